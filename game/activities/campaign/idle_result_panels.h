// The idle earnings of the stage place: the collect popup, the instant-earnings purchase and a bought batch.
//
//   IdleResultPanel (an SCInstPlaceEnd)   the time earned beside "stagePlaceTimeMax", the bar, the drops by
//                                         item type, order, quality (highest first) and sn; the close button
//                                         sends 2207 and closes; a true 2208 stamps PreGetRewardTime (server
//                                         seconds) and flies the shown drops
//   AddIdleResultPanel                    free or priced by the cost of the day's next purchase (u + 1); the
//                                         buy button greyed once the day's purchases are used; 2215, and on
//                                         2216 the bought batch popup and a redraw
//   IdleResult_buyPanel (a DCPEarnings)   an own purchase (empty uuid) flies its drops at once; a partner's
//                                         batch is drawn with 2219 and flies once 2220 accepts it
//
// The handlers stay while the screens exist, so replies that come after a popup closed are still handled.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DCPEarnings;
class DProduce;
class SCInstPlaceEnd;
}  // namespace pb

namespace game {

class IdleResultPanel final : public engine::Cloneable<IdleResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "IdleResultPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* lstAllItems = nullptr;
  engine::ui::Text* txtTimes = nullptr;
  engine::ui::Image* proTimes = nullptr;
  engine::ui::Text* txtMaxTimes = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class IdleResultCtrl final : public BaseCtrl {
 public:
  using Drops = std::vector<std::shared_ptr<pb::DProduce>>;

  // By item type, then order, then quality (highest first), then sn.
  static void SortDrops(Drops& drops);

  void Init() override;
  void RegMsgAndEvents() override;
  // Takes the SCInstPlaceEnd.
  void OnPanelShow(const std::any& data) override;
  void OnRewardClick();

 private:
  IdleResultPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCInstPlaceEnd> m_msg;
};

class AddIdleResultPanel final : public engine::Cloneable<AddIdleResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "AddIdleResultPanel";

  engine::ui::Button* btnFree = nullptr;
  engine::ui::Button* btnBuy = nullptr;
  engine::GameObject* goFreeTimes = nullptr;
  engine::GameObject* goBuyTimes = nullptr;
  engine::ui::Text* txtFreeTimes = nullptr;
  engine::ui::Text* txtBuyTimes = nullptr;
  engine::ui::Text* txtTime = nullptr;
  engine::ui::Text* txtCost = nullptr;
  engine::ui::Text* txtMyTimes = nullptr;
  engine::ui::Text* txtCPTimes = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class AddIdleResultCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnBuyClick();
  void Refresh();

 private:
  AddIdleResultPanel* m_panel = nullptr;
};

class IdleResult_buyPanel final : public engine::Cloneable<IdleResult_buyPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "IdleResult_buyPanel";

  UIList* lstAllItems = nullptr;
  engine::ui::Text* txtTimes = nullptr;
  engine::ui::Image* proTimes = nullptr;
  engine::ui::Text* txtRecvTimes = nullptr;
  engine::ui::Text* txtMaxTimes = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Button* btnRecv = nullptr;
  engine::GameObject* goPro = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class IdleResult_buyCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  // Takes a std::shared_ptr<pb::DCPEarnings>.
  void OnPanelShow(const std::any& data) override;
  void OnRecvClick();

 private:
  IdleResult_buyPanel* m_panel = nullptr;
  std::shared_ptr<pb::DCPEarnings> m_data;
  // The partner's batch asked for and not yet answered: its overlay waits for the server's yes.
  std::shared_ptr<pb::DCPEarnings> m_drawing;
};

}  // namespace game
