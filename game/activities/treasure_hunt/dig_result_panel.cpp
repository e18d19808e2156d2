/*
 * Shows the loot and duration of a finished hunt and asks for the map switch when it is closed. On
 * show, the controller takes the module's end message, has DigResultLines turn it into sorted
 * lines, fetches the config row of each and hands the cells to the list, whose rows draw
 * themselves in UpdateData. IsPanelDataReady reports whether that message is there yet. The panel
 * leads its close button to the controller.
 */
#include "game/activities/treasure_hunt/dig_result_panel.h"

#include <vector>

#include "game/activities/treasure_hunt/dig_drop_stats_panel.h"
#include "game/activities/treasure_hunt/dig_result.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/config/conf_item.h"
#include "game/config/conf_weapon_base.h"
#include "game/player/card_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

// Looks the row's widgets up on the first call; m_bound makes later calls return at once, as
// UpdateData calls this each time.
void TreasureHuntDigResultItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_qualityImg = FindNamedWidget<engine::ui::Image>(root, "m_qualityImg");
  m_weaponIconImg = FindNamedWidget<engine::ui::Image>(root, "m_weaponIconImg");
  m_produceIconImg = FindNamedWidget<engine::ui::Image>(root, "m_produceIconImg");
  m_numLb = FindNamedWidget<engine::ui::Text>(root, "m_numLb");
  m_numGo = FindNamed(root, "m_numGo");
}

void TreasureHuntDigResultItem::UpdateData(const std::any& data) {
  Bind();
  const auto* item = std::any_cast<ItemData>(&data);
  // The pointer form of any_cast gives null for an empty value or another type, and the row then
  // keeps what it showed before.
  if (!item) return;
  m_data = *item;
  const bool isWeapon = m_data.cfgWeapon != nullptr;
  SetShown(m_weaponIconImg, isWeapon);
  SetShown(m_produceIconImg, !isWeapon);
  std::int32_t quality = 0;
  if (isWeapon) {
    widgets::LoadSprite(m_weaponIconImg, m_data.cfgWeapon->icon());
    quality = m_data.cfgWeapon->quality();
  } else if (m_data.cfgItem) {
    widgets::LoadSprite(m_produceIconImg, m_data.cfgItem->icon());
    // Item qualities run two steps above the weapons' frames.
    quality = m_data.cfgItem->quality() - 2;
  }
  // An item of quality 5 gets the frame of weapon quality 3, while a cell with neither config row
  // uses quality 0.
  widgets::LoadSprite(m_qualityImg, "Weapon_quality_" + CardModule::GetQualityName(quality));
  SetText(m_numLb, std::to_string(m_data.count));
  SetShown(m_numGo, m_data.count > 0);
}

void TreasureHuntDigResultPanel::OnInit() {
  BasePanel::OnInit();
  m_totalTimeLb = FindWidget<engine::ui::Text>("m_totalTimeLb");
  m_list = BindList<TreasureHuntDigResultItem>(*this, "m_list");
  // The close button asks the team back instead of only closing.
  if (btnClosePanel) {
    // Handlers bound earlier are dropped first, so that a click does not run them beside
    // OnCloseClick.
    btnClosePanel->onClick.Clear();
    auto* result = static_cast<TreasureHuntDigResultCtrl*>(ctrl());
    m_clicks.Add(BindClick(btnClosePanel, this, [result] { result->OnCloseClick(); }));
  }
}

void TreasureHuntDigResultPanel::OnDeInit() {
  // The click handler holds a plain pointer to the controller, so it is released before the base
  // class takes the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void TreasureHuntDigResultCtrl::Init() {
  m_panel = static_cast<TreasureHuntDigResultPanel*>(Panel);
  BaseCtrl::Init();
}

bool TreasureHuntDigResultCtrl::IsPanelDataReady() {
  return TreasureHuntModule::Instance().TeamDigEndMsg() != nullptr;
}

void TreasureHuntDigResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  SetText(m_panel->m_totalTimeLb, DigDurationText());
  std::vector<std::any> cells;
  if (const auto& end = hunt.TeamDigEndMsg()) {
    for (const ResultLine& line : DigResultLines(*end)) {
      TreasureHuntDigResultItem::ItemData cell;
      if (line.isWeapon) {
        // A weapon whose row is missing leaves cfgWeapon null, so UpdateData draws the cell as an
        // item without loading an icon.
        cell.cfgWeapon = ConfWeaponBase::Get(line.sn);
      } else {
        cell.cfgItem = ConfItem::Get(line.sn);
      }
      cell.count = line.count;
      cells.emplace_back(cell);
    }
  }
  ShowRows(m_panel->m_list, cells);
}

void TreasureHuntDigResultCtrl::OnCloseClick() {
  TreasureHuntModule::Instance().SendSwitchMapMsg(true);
  ClosePanel();
}

}  // namespace game
