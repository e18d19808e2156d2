// The furniture tips popup and the stored-furniture list.
//
//   FurnitureTipsPanel        the piece's tile, name and description; its hp bonus ("? ? ?" below quality 1,
//                             hidden for fruit) or a fruit's proceeds; the buttons TipsButtonsFor offers:
//                             place / move (StartEditFurniture), go to upgrade (UpgradeFurniturePanel),
//                             scrap one, give (after the confirm dialog: CSHomeCPDonateFurniture), add or
//                             remove a wish (CSHomeWishFurnitureChange), OK. It closes after each, except a
//                             refused add (a tip) and a gift, which closes on a successful
//                             SCHomeCPDonateFurniture and stays with the server's tip otherwise. Opened with
//                             a FurnitureTipsData, or with a reward cell's datum (the piece alone: only OK).
//   UnuseFurnitureListPanel   one row per stored decoration piece, rebuilt on show and on event 91 while
//                             visible; scrap sells at once every row that cannot raise a suite
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/home/core/furniture_tips_data.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game::Home {

class FurnitureItem;

class FurnitureTipsPanel final : public engine::Cloneable<FurnitureTipsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.FurnitureTipsPanel";

  FurnitureItem* furnitureItem = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  engine::GameObject* goHp = nullptr;
  engine::ui::Text* txtHp = nullptr;
  engine::GameObject* goProceeds = nullptr;
  engine::ui::Image* imgProceeds = nullptr;
  engine::ui::Text* txtProceeds = nullptr;
  engine::ui::Button* btnPlace = nullptr;
  engine::ui::Button* btnMove = nullptr;
  engine::ui::Button* btnUpgrade = nullptr;
  engine::ui::Button* btnScrap = nullptr;
  engine::ui::Button* btnGive = nullptr;
  engine::ui::Button* btnAddWish = nullptr;
  engine::ui::Button* btnRemoveWish = nullptr;
  engine::ui::Button* btnOk = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FurnitureTipsCtrl final : public BaseCtrl {
 public:
  using PanelData = FurnitureTipsData;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnPlace();
  void OnUpgrade();
  void OnScrap();
  void OnGive();
  void OnAddWish();
  void OnRemoveWish();

 private:
  void Donate() const;

  FurnitureTipsPanel* m_panel = nullptr;
  PanelData m_data;
};

class UnuseFurnitureListPanel final : public engine::Cloneable<UnuseFurnitureListPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.UnuseFurnitureListPanel";

  UIList* lstFurniture = nullptr;
  engine::ui::Button* btnScrap = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class UnuseFurnitureListCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnScrap();

 private:
  void Rebuild();

  UnuseFurnitureListPanel* m_panel = nullptr;
};

}  // namespace game::Home
