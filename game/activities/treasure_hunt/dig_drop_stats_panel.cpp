/*
 * Fills a statistics screen from TreasureHuntModule: the controller writes the dug-site count once
 * per show and rewrites the duration on each update while the panel is visible. The panel looks
 * its labels up in OnInit, and the controller takes a typed pointer to the panel in Init, which
 * the show and update steps write through. DigDurationText stands outside the classes so that
 * another screen can print the duration in the same form.
 */
#include "game/activities/treasure_hunt/dig_drop_stats_panel.h"

#include <algorithm>
#include <cmath>

#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/scene/role_head_info.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"

namespace game {

std::string DigDurationText() {
  // Flooring comes before the scaling, so 75.9 seconds is passed on as 75000 and the fraction
  // never reaches the display.
  const auto seconds = static_cast<std::int64_t>(std::floor(TreasureHuntModule::Instance().TotalTime()));
  return CommonUtils::TimeToDisplay(seconds * 1000, true);
}

void TreasureHuntDropStatsItem::Init(const std::any& data) {
  UIListItem::Init(data);
  const engine::Transform* root = transform();
  m_headInfo = FindNamedWidget<RoleHeadInfo>(root, "m_headInfo");
  m_bestWeaponItem = FindNamedWidget<WeaponItem>(root, "m_bestWeaponItem");
  if (engine::GameObject* list = FindNamed(root, "m_weaponList")) {
    m_weaponList = list->GetComponent<UIList>();
    if (!m_weaponList) m_weaponList = list->AddComponent<UIList>();
    m_weaponList->InitTemplete<WeaponItem>();
  }
}

void TreasureHuntDropStatsPanel::OnInit() {
  BasePanel::OnInit();
  m_treasureBoxProgressLb = FindWidget<engine::ui::Text>("m_treasureBoxProgressLb");
  m_totalTimeLb = FindWidget<engine::ui::Text>("m_totalTimeLb");
  m_list = BindList<TreasureHuntDropStatsItem>(*this, "m_list");
}

void TreasureHuntDropStatsCtrl::Init() {
  m_panel = static_cast<TreasureHuntDropStatsPanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntDropStatsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  const std::vector<int> sites = hunt.SiteList();
  const auto dug =
      std::count_if(sites.begin(), sites.end(), [&hunt](int site) { return hunt.HasDigged(site); });
  SetText(m_panel->m_treasureBoxProgressLb, std::to_string(dug) + "/" + std::to_string(sites.size()));
  ShowTime();
}

void TreasureHuntDropStatsCtrl::Update() {
  // The null test covers an update that comes before Init has set m_panel.
  if (m_panel && m_panel->Visible()) ShowTime();
}

void TreasureHuntDropStatsCtrl::ShowTime() { SetText(m_panel->m_totalTimeLb, DigDurationText()); }

}  // namespace game
