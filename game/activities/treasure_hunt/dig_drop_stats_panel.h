// The team's loot statistics: how many of the task's sites are dug and how long the hunt has run. Nothing
// opens it and nothing fills its list yet; the cells are laid out for a member's head and weapons.
//
//   show            "{dug}/{sites}" of the module's registry; the duration as on the result screen
//   every frame     the duration again, while the screen is visible
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class RoleHeadInfo;
class WeaponItem;

class TreasureHuntDropStatsItem final : public engine::Cloneable<TreasureHuntDropStatsItem, UIListItem> {
 public:
  TreasureHuntDropStatsItem() = default;
  TreasureHuntDropStatsItem(const TreasureHuntDropStatsItem& other) : Cloneable(other) {}

  RoleHeadInfo* m_headInfo = nullptr;
  WeaponItem* m_bestWeaponItem = nullptr;
  UIList* m_weaponList = nullptr;

  void Init(const std::any& data) override;
};

class TreasureHuntDropStatsPanel final : public engine::Cloneable<TreasureHuntDropStatsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntDropStatsPanel";

  engine::ui::Text* m_treasureBoxProgressLb = nullptr;
  engine::ui::Text* m_totalTimeLb = nullptr;
  UIList* m_list = nullptr;

 protected:
  void OnInit() override;
};

class TreasureHuntDropStatsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

 private:
  void ShowTime();
  TreasureHuntDropStatsPanel* m_panel = nullptr;
};

// The duration the hunt's screens show: whole seconds of the module's TotalTime, hours shown.
std::string DigDurationText();

}  // namespace game
