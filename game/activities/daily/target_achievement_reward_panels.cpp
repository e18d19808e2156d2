/*
 * Fills two linked screens from the target records held by TargetAchievementModule. Each panel
 * finds its widgets in OnInit, and its controller keeps a typed pointer to that panel from Init
 * and fills the lists in OnPanelShow. The summed rewards come from target_rules::PreviewRewards,
 * while each detail row works out its own rewards from its config row. Lists take their rows as
 * std::any, so the wrapped type must match what the row class casts back to.
 */
#include "game/activities/daily/target_achievement_reward_panels.h"

#include <algorithm>

#include "game/activities/daily/target_achievement_entry.h"
#include "game/activities/daily/target_achievement_module.h"
#include "game/activities/daily/target_achievement_rules.h"
#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/conf_target_achievement.h"
#include "game/screens/widgets/produce_item.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/cards/target.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {

namespace {

// Null when the panel has no controller or one of another type, so a caller tests the result
// before using it.
template <class TCtrl>
TCtrl* CtrlOf(const BasePanel& panel) {
  return dynamic_cast<TCtrl*>(panel.ctrl());
}

}  // namespace

// ---- TargetAchievementRewardPanel ----

void TargetAchievementRewardPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_list = BindList<ProduceItem>(*this, "m_list");
  m_detailBtn = FindWidget<engine::ui::Button>("m_detailBtn");
  m_phaseGoArr = target_screens::PhaseMarks(FindObject("m_phaseGoArr"));
  m_clicks.Add(BindClick(m_closeBtn, this, [this] {
    if (ctrl()) ctrl()->ClosePanel();
  }));
  m_clicks.Add(BindClick(m_detailBtn, this, [this] {
    if (auto* preview = CtrlOf<TargetAchievementRewardCtrl>(*this)) preview->OnDetailClick();
  }));
}

// The click handlers capture this panel, so they are dropped before the base class takes its own
// part down.
void TargetAchievementRewardPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// The refresh methods use m_panel unchecked, so Init has to run before the first OnPanelShow.
void TargetAchievementRewardCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<TargetAchievementRewardPanel*>(Panel);
}

void TargetAchievementRewardCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  RefreshPhaseShow();
  RefreshList();
}

void TargetAchievementRewardCtrl::RefreshPhaseShow() { target_screens::ShowPhase(m_panel->m_phaseGoArr); }

void TargetAchievementRewardCtrl::RefreshList() {
  const auto rewards = target_rules::PreviewRewards();
  ShowRows(m_panel->m_list, std::vector<std::any>(rewards.begin(), rewards.end()));
}

void TargetAchievementRewardCtrl::OnDetailClick() {
  PanelManager::Instance().Open(PanelRegistry::Find(TargetAchievementRewardDetailPanel::kClassName),
                                std::any());
}

// ---- TargetAchievementRewardDetailItem ----

void TargetAchievementRewardDetailItem::RegisterEvent() {
  UIListItem::RegisterEvent();
  // UpdateData calls this for every record, and the flag keeps the widget lookup to once per row.
  // The copy constructor leaves the flag and the pointers at their defaults, so a cloned row looks
  // up its own widgets and not those of its source.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  m_rewardGo = FindNamed(root, "m_rewardGo");
  m_list = BindList<ProduceItem>(root, "m_list");
}

void TargetAchievementRewardDetailItem::UpdateData(const std::any& data) {
  RegisterEvent();
  // The pointer form of any_cast gives null for another type instead of throwing; that case, an
  // empty record and a missing config row all end at the return below.
  const auto* record = std::any_cast<std::shared_ptr<pb::DTargetInfo>>(&data);
  const auto row = record && *record ? ConfTargetAchievement::Get((*record)->sn()) : nullptr;
  if (!row) return;
  SetText(m_nameLb, row->name());
  SetShown(m_rewardGo, (*record)->eTargetStatus() == pb::ETargetStatus::TStatusDraw);
  RefreshList(*row);
}

void TargetAchievementRewardDetailItem::RefreshList(const ConfTargetAchievement& row) {
  const auto rewards = TargetAchievementModule::Rewards(row, false);
  ShowRows(m_list, std::vector<std::any>(rewards.begin(), rewards.end()));
}

// ---- TargetAchievementRewardDetailPanel ----

void TargetAchievementRewardDetailPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_list = BindList<TargetAchievementRewardDetailItem>(*this, "m_list");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] {
    if (ctrl()) ctrl()->ClosePanel();
  }));
}

void TargetAchievementRewardDetailPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void TargetAchievementRewardDetailCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<TargetAchievementRewardDetailPanel*>(Panel);
}

void TargetAchievementRewardDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  RefreshList();
}

void TargetAchievementRewardDetailCtrl::RefreshList() {
  std::vector<std::shared_ptr<pb::DTargetInfo>> records;
  for (const auto& [sn, record] : TargetAchievementModule::Instance().AchievementDict()) {
    // The sort below reads sn through every pointer, so empty records must be left out here.
    if (record) records.push_back(record);
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& x, const auto& y) { return x->sn() < y->sn(); });
  ShowRows(m_panel->m_list, std::vector<std::any>(records.begin(), records.end()));
}

}  // namespace game
