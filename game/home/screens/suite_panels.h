// The suite screen and the quality-raised popup.
//
//   FurnitureSutiePanel   (opened with a bool: to add a wish) the suites in SuiteListRows order with the
//                         locked preview last, their total hp, the stored-furniture count and its badge, the
//                         wish area (shown when opened to wish or by its show button; its hide button closes
//                         the whole screen when opened to wish). While visible: 95 refreshes the rows in
//                         place, the count and a shown wish list; 96 and 97 the rows and the wish list; 91
//                         the count. Order and preview change only when the screen is shown again.
//   FurnitureSuiteItem    a suite: quality picture and name, its name, the raise button
//   (CSHomeFurnitureSuite-
//                         AddQuality) while it can be raised, the top mark above quality 5, its bonus, its
//                         pieces as tiles (clicks off when locked), the lock line naming the unlocking stage
//   UpgradeSuitePanel     (a DHomeFurnitureSuite) the raised suite's quality, name and bonus
#pragma once

#include <any>
#include <cstdint>

#include "engine/ui/widgets.h"
#include "game/home/screens/suite_rules.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game::Home {

// A suite's quality as a picture and a name.
struct SuiteQualityView {
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Text* txtQuality = nullptr;
  engine::GameObject* goTop = nullptr;

  void Bind(const engine::Transform* root);
  void Show(std::int32_t quality) const;
};

class FurnitureSuiteItem final : public engine::Cloneable<FurnitureSuiteItem, UIListItem> {
 public:
  using ItemData = SuiteRowData;

  FurnitureSuiteItem() = default;
  FurnitureSuiteItem(const FurnitureSuiteItem& other) : Cloneable(other) {}

  SuiteQualityView quality;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Button* btnUpgrade = nullptr;
  engine::GameObject* goBonus = nullptr;
  engine::ui::Text* txtBonus = nullptr;
  UIList* lstPieces = nullptr;
  engine::GameObject* goLock = nullptr;
  engine::ui::Text* txtLock = nullptr;

  void UpdateData(const std::any& data) override;
  void RefreshInfo();
  std::int32_t TotalAddHp() const { return m_totalAddHp; }
  const ItemData& Data() const { return m_data; }

 private:
  void Bind();
  void OnUpgradeClick() const;

  bool m_bound = false;
  ItemData m_data;
  std::int32_t m_totalAddHp = 0;
  engine::ScopedConnection m_click;
};

class FurnitureSutiePanel final : public engine::Cloneable<FurnitureSutiePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.FurnitureSutiePanel";

  UIList* lstSuite = nullptr;
  engine::ui::ScrollRect* scrSuite = nullptr;
  engine::ui::Text* txtTotal = nullptr;
  engine::GameObject* goWish = nullptr;
  UIList* lstWish = nullptr;
  engine::ui::Button* btnShowWish = nullptr;
  engine::ui::Button* btnHideWish = nullptr;
  engine::ui::Button* btnUnuse = nullptr;
  engine::ui::Text* txtUnuseNum = nullptr;
  engine::GameObject* goUnuseBadge = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FurnitureSutieCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnShowWishClick();
  void OnHideWishClick();
  void OnShowUnuseFurnitureClick();
  bool ShowWishList() const { return m_showWishList; }

 private:
  void RefreshList(bool recreate);
  void RefreshTotal();
  void RefreshUnuseCount();
  void FillWishList();

  FurnitureSutiePanel* m_panel = nullptr;
  bool m_showWishList = false;
  bool m_quickJumpFromWish = false;
};

class UpgradeSuitePanel final : public engine::Cloneable<UpgradeSuitePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.UpgradeSuitePanel";

  SuiteQualityView quality;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtBonus = nullptr;

 protected:
  void OnInit() override;
};

class UpgradeSuiteCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  UpgradeSuitePanel* m_panel = nullptr;
};

}  // namespace game::Home
