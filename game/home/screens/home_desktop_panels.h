// The home's three small screens.
//
//   Home.HomePanel (Desktop)  the overlay of every home scene: go outside (not outdoors), go inside and the
//                             small map (outdoors only), design (not in the partner's interior), property,
//                             suite; the joystick drives the home's player; the back key skips it
//   Home.SelectAreaPanel      the side of a player without a home: nothing chosen and OK greyed at first;
//                             OK sends CSHomePos {isLeft} then CSHomeAddLv and closes; the back key does
//                             nothing
//   OutdoorPanel (Desktop)    the city's overlay: the card lottery entry, its dot from 300 gold on; the shop
//                             button does nothing
#pragma once

#include <any>

#include "engine/component.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class PlayerControl;
class RedPoint;

namespace Home {

class HomePanel final : public engine::Cloneable<HomePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.HomePanel";

  engine::ui::Button* btnGoOutside = nullptr;
  engine::ui::Button* btnGoInside = nullptr;
  engine::ui::Button* btnProperty = nullptr;
  engine::ui::Button* btnDesign = nullptr;
  engine::ui::Button* btnSuite = nullptr;
  engine::ui::Button* btnSmallMap = nullptr;
  PlayerControl* playCtrl = nullptr;
  RedPoint* rpProperty = nullptr;
  RedPoint* rpDesign = nullptr;
  RedPoint* rpSuite = nullptr;
  RedPoint* rpSmallMap = nullptr;
  RedPoint* rpRole = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class HomeCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  HomePanel* m_panel = nullptr;
};

class SelectAreaPanel final : public engine::Cloneable<SelectAreaPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.SelectAreaPanel";

  engine::ui::Toggle* tglLeft = nullptr;
  engine::ui::Toggle* tglRight = nullptr;
  engine::ui::Button* btnOk = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class SelectAreaCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  // The side must be chosen: the back key leaves the screen open.
  void CancelPanel() override {}
  void OnToggle(bool on);
  void OnOk();

 private:
  SelectAreaPanel* m_panel = nullptr;
};

class OutdoorPanel final : public engine::Cloneable<OutdoorPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "OutdoorPanel";
  static constexpr long kLotteryDotGold = 300;

  engine::ui::Button* btnShop = nullptr;
  engine::ui::Button* btnCardLottery = nullptr;
  engine::GameObject* goCardLotteryRed = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class OutdoorCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void Update() override;

 private:
  OutdoorPanel* m_panel = nullptr;
};

void RegisterDesktopScreens();

}  // namespace Home
}  // namespace game
