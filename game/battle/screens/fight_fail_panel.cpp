/*
 * Drives the defeat screen. The panel finds its widgets at init and hands clicks to its
 * controller, which on each show picks banner, slogan and links. A timeout show leaves one
 * scheduled callback pending; show, hide and teardown share it, and each cancels it. A link click
 * travels from the list item through the panel to the controller, which branches on the row's type
 * and then on the battle's current stage type, so the lost fight's stage must still be set in
 * BattleModule at that moment.
 */
#include "game/battle/screens/fight_fail_panel.h"

#include <cstdint>
#include <vector>

#include "engine/hook_call.h"
#include "engine/ui/tween.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/battle/screens/fight_fail_links.h"
#include "game/battle/stage_types.h"
#include "game/config/conf_fight_fail_link.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/fight/arena.msg.h"

namespace game {

using engine::RunHook;

namespace {

constexpr std::int32_t kResourceIndex = 1;

}  // namespace

void FightFailLinkItem::Awake() {
  UIListItem::Awake();
  Bind();
}

// Awake and UpdateData both come here, so the widgets are bound whichever runs first, and the flag
// keeps the click from being connected twice.
void FightFailLinkItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  m_contentLb = FindNamedWidget<engine::ui::Text>(transform(), "m_contentLb");
  m_itemBtn = FindNamedWidget<engine::ui::Button>(transform(), "m_itemBtn");
  m_click = BindClick(m_itemBtn, this, [this] { onClick.Invoke(this); });
}

void FightFailLinkItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must match
  // exactly: a shared_ptr to a non-const row would be refused.
  const auto* row = std::any_cast<std::shared_ptr<const ConfFightFailLink>>(&data);
  m_cfgFightFailLink = row ? *row : nullptr;
  SetText(m_contentLb, m_cfgFightFailLink ? m_cfgFightFailLink->content() : std::string());
}

void FightFailPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::DesktopSec);
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_timeoutGo = FindObject("m_timeoutGo");
  m_failGo = FindObject("m_failGo");
  m_timeoutSloganGo = FindObject("m_timeoutSloganGo");
  m_failSloganGo = FindObject("m_failSloganGo");
  m_linkGo = FindObject("m_linkGo");
  m_linkList = BindList<FightFailLinkItem>(*this, "m_linkList");
  // Without the tween m_timeoutAnimTime keeps its 0, and the switch is then scheduled with no
  // delay.
  if (m_timeoutGo) {
    if (const auto* tween = m_timeoutGo->GetComponent<engine::ui::TweenAnimation>())
      m_timeoutAnimTime = tween->duration();
  }
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { Ctrl()->OnCloseClick(); }));
  if (m_linkList) m_linkList->onItemClick = [this](UIListItem* item) { Ctrl()->OnLinkItemClick(item); };
}

FightFailCtrl* FightFailPanel::Ctrl() const { return static_cast<FightFailCtrl*>(ctrl()); }

void FightFailPanel::OnDeInit() {
  m_clicks.Clear();
  // This handler captures the panel but is not held in m_clicks, so it has to be dropped
  // separately.
  if (m_linkList) m_linkList->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void FightFailCtrl::Init() {
  m_panel = static_cast<FightFailPanel*>(Panel);
  BaseCtrl::Init();
}

void FightFailCtrl::DeInit() {
  // The pending callback targets this controller and must not outlive it.
  CancelBannerSwitch();
  BaseCtrl::DeInit();
}

void FightFailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* boxed = std::any_cast<bool>(&data);
  // Missing data, or data that is not a bool, counts as a plain defeat.
  const bool timeout = boxed && *boxed;
  // A switch left from an earlier show would otherwise cut the new timeout banner short.
  CancelBannerSwitch();
  SetShown(m_panel->m_timeoutGo, timeout);
  SetShown(m_panel->m_failGo, !timeout);
  if (timeout) {
    if (auto* app = Quillon::ApplicationMgr::Get())
      app->ScheduleCallback(m_panel->m_timeoutAnimTime, false, BannerCallback());
  }
  SetShown(m_panel->m_timeoutSloganGo, timeout);
  SetShown(m_panel->m_failSloganGo, !timeout);
  RefreshLinkList();
}

void FightFailCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  CancelBannerSwitch();
  SetShown(m_panel->m_timeoutGo, false);
  SetShown(m_panel->m_failGo, false);
}

// Scheduling and cancelling both build the callback here, so the cancel names the same target,
// method and label as the schedule.
Quillon::ScheduledCallback FightFailCtrl::BannerCallback() {
  return Quillon::ScheduledCallback(this, &FightFailCtrl::ShowFailBanner, "ShowFailBanner");
}

void FightFailCtrl::CancelBannerSwitch() {
  if (auto* app = Quillon::ApplicationMgr::Get()) app->CancelScheduledCallback(BannerCallback());
}

void FightFailCtrl::ShowFailBanner(const Quillon::UserData&) {
  SetShown(m_panel->m_timeoutGo, false);
  SetShown(m_panel->m_failGo, true);
}

void FightFailCtrl::RefreshLinkList() {
  const auto links = FightFailLinks::Choose();
  // Each element is boxed as the shared_ptr type that FightFailLinkItem::UpdateData casts back to.
  ShowRows(m_panel->m_linkList, std::vector<std::any>(links.begin(), links.end()));
  SetShown(m_panel->m_linkGo, !links.empty());
}

void FightFailCtrl::OnLinkItemClick(UIListItem* item) {
  auto* link = dynamic_cast<FightFailLinkItem*>(item);
  // A copy, not a reference: the row stays alive through StopFight even if the list item is
  // rebound or destroyed.
  const auto row = link ? link->CfgFightFailLink() : nullptr;
  if (!row) return;
  if (row->type() == FightFailLinks::kSetUpAgainType) {
    OnBattleDeployClick();
    return;
  }
  BattleModule::Instance().StopFight();
  if (const auto& go = FightEndScreenHooks::Get().resourceGoto) go(row->resourceGetSn(), kResourceIndex);
}

void FightFailCtrl::OnBattleDeployClick() {
  const BattleModule& battle = BattleModule::Instance();
  const std::int32_t stageType = battle.StageType();
  if (IsChapterStage(stageType)) {
    BattleDeployModule::Instance().Start(battle.StageSn(), pb::ECardDeploy::mainChallenge, -1);
  } else if (IsStageType(stageType, pb::EStageType::STArena)) {
    auto deploy = std::make_shared<pb::CSArenaFightDeploy>();
    const auto& arenaSn = DeployHooks::Get().arena.currArenaSn;
    // With no hook installed the request still goes out, with arena sn 0.
    deploy->setArenaSn(arenaSn ? arenaSn() : 0);
    ConnectAPI::QueuePacket(deploy);
  } else if (IsStageType(stageType, pb::EStageType::STHomeChallenge)) {
    BattleDeployModule::Instance().Start(battle.StageSn(), pb::ECardDeploy::activChallenge, -1);
  }
}

void FightFailCtrl::OnCloseClick() {
  const std::int32_t stageType = BattleModule::Instance().StageType();
  const auto& modes = BattleHooks::Get().modes;
  if (IsStageType(stageType, pb::EStageType::STHomeChallenge)) {
    RunHook(modes.showHomeActivity);
  } else if (IsStageType(stageType, pb::EStageType::STArena)) {
    RunHook(modes.showArenaHall);
  } else {
    BattleModule::Instance().EnterPlaceFight(false);
  }
}

}  // namespace game
