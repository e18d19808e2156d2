// The two upgrades that raise the home's hp bonus, and the home's property sheet.
//
//   UpgradeFurniturePanel         (a furniture sn) the piece in the sn's suite slot beside the best piece of
//                                 the sn outside the suites (the first met among equals), each with "+hp";
//                                 confirm sends CSHomeFurnitureSuiteChange for it and closes
//   PropertyPanel                 the home level's row: icon, name, desc, level, "+hp"; the requirement line
//                                 while the player is below needLv; the price; the button "Code_Home_2" at
//                                 level 0, else "Code_Home_3", usable only while HomeCanUpgrade, opens the
//                                 comparison. It shows the state of the moment it opens.
//   UpgradeHouseComparisonPanel   this level against the next; confirm sends CSHomeAddLv and closes both
//   UpgradeHouseResultPanel       the new level; the property sheet opens again when it hides
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class RedPoint;

namespace Home {

class FurnitureItem;

class UpgradeFurniturePanel final : public engine::Cloneable<UpgradeFurniturePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.UpgradeFurniturePanel";

  FurnitureItem* curItem = nullptr;
  engine::ui::Text* txtCurHp = nullptr;
  FurnitureItem* newItem = nullptr;
  engine::ui::Text* txtNewHp = nullptr;
  engine::ui::Button* btnConfirm = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class UpgradeFurnitureCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnConfirm();

 private:
  UpgradeFurniturePanel* m_panel = nullptr;
  std::int32_t m_furnitureSn = 0;
  std::int32_t m_suiteSn = 0;
  std::int32_t m_index = 0;
  std::string m_furnitureId;
};

// A home level's row as the sheet, the comparison and the result show it.
struct HomeLevelView {
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtLevel = nullptr;
  engine::ui::Text* txtHp = nullptr;

  void Bind(const BasePanel& view, const std::string& suffix);
  // False when the table has no row of that level.
  bool Show(std::int32_t level) const;
};

class PropertyPanel final : public engine::Cloneable<PropertyPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.PropertyPanel";

  HomeLevelView level;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  engine::GameObject* goRequire = nullptr;
  engine::ui::Text* txtRequire = nullptr;
  engine::ui::Image* imgCost = nullptr;
  engine::ui::Text* txtCost = nullptr;
  engine::ui::Button* btnUpgrade = nullptr;
  engine::ui::Text* txtUpgrade = nullptr;
  RedPoint* rpUpgrade = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class PropertyCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  PropertyPanel* m_panel = nullptr;
};

class UpgradeHouseComparisonPanel final : public engine::Cloneable<UpgradeHouseComparisonPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.UpgradeHouseComparisonPanel";

  HomeLevelView current;
  HomeLevelView next;
  engine::ui::Button* btnConfirm = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class UpgradeHouseComparisonCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnConfirm();

 private:
  UpgradeHouseComparisonPanel* m_panel = nullptr;
};

class UpgradeHouseResultPanel final : public engine::Cloneable<UpgradeHouseResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.UpgradeHouseResultPanel";

  HomeLevelView level;

 protected:
  void OnInit() override;
};

class UpgradeHouseResultCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

 private:
  UpgradeHouseResultPanel* m_panel = nullptr;
};

}  // namespace Home
}  // namespace game
