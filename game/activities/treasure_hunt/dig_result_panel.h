// The hunt's result: every loot line of the team's end of hunt (5412) and how long the hunt took.
//
//   open            waits until the module holds 5412, then shows
//   show            the duration (the module's TotalTime in whole seconds, hours shown); one cell per drop,
//                   weapons first (by quality down, then type up), then items (by quality down); from the top
//   cell            the weapon's or the item's icon; the frame "Weapon_quality_" + the quality's name (an
//                   item's quality less 2); the count shown only above 0
//   close           (the close button, the back key) asks the team back to the task map (5211 stage 3) and
//                   closes; the map change follows the server's 5212
#pragma once

#include <any>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfItem;
class ConfWeaponBase;

class TreasureHuntDigResultItem final : public engine::Cloneable<TreasureHuntDigResultItem, UIListItem> {
 public:
  struct ItemData {
    std::shared_ptr<const ConfWeaponBase> cfgWeapon;
    std::shared_ptr<const ConfItem> cfgItem;
    int count = 0;
  };

  TreasureHuntDigResultItem() = default;
  TreasureHuntDigResultItem(const TreasureHuntDigResultItem& other) : Cloneable(other) {}

  engine::ui::Image* m_qualityImg = nullptr;
  engine::ui::Image* m_weaponIconImg = nullptr;
  engine::ui::Image* m_produceIconImg = nullptr;
  engine::ui::Text* m_numLb = nullptr;
  engine::GameObject* m_numGo = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  const ItemData& data() const { return m_data; }

 private:
  void Bind();
  bool m_bound = false;
  ItemData m_data;
};

class TreasureHuntDigResultPanel final : public engine::Cloneable<TreasureHuntDigResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntDigResultPanel";

  engine::ui::Text* m_totalTimeLb = nullptr;
  UIList* m_list = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntDigResultCtrl final : public BaseCtrl {
 public:
  void Init() override;
  bool RequestPanelData(const std::any&) override { return true; }
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override { OnCloseClick(); }
  void OnCloseClick();

 private:
  TreasureHuntDigResultPanel* m_panel = nullptr;
};

}  // namespace game
