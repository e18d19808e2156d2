/*
 * Fills the result screen from the server's message, then runs a chain of steps once it closes.
 * The panel looks up its widgets and forwards clicks; the controller keeps the message and a
 * sorted copy of its drops, which the show steps read and the closing steps read again. Closing
 * goes from OnCloseClick through NextStep to OnFinal, either directly or by way of a messenger
 * listener. A single connection, m_waiting, holds the current wait, so the chain waits for one
 * event at a time. A shortcut is just a remembered choice that OnFinal consumes at the end.
 */
#include "game/battle/screens/fight_result_panel.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/battle/screens/fight_result_update_mod_item.h"
#include "game/battle/stage_types.h"
#include "game/config/conf_item.h"
#include "game/config/conf_stage.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/fcm_button.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/instance.msg.h"

namespace game {

namespace {

constexpr std::int32_t kFightResultPanelLotteryTicketSn = 10020;
constexpr std::int32_t kAssistantOrderSn = 14;
constexpr std::int32_t kFightResultPanelResourceIndex = 1;
constexpr std::size_t kMaxUpdateMods = 3;

std::string StageName(std::int32_t stageSn) {
  const auto stage = ConfStage::Get(stageSn);
  return stage ? stage->name() : std::string();
}

// Takes a fraction, not a percentage: 0.1234 becomes "12.34%" and 0.075 becomes "7.5%".
std::string Percent(float fraction) {
  const Quillon::FormatArg args[] = {static_cast<double>(fraction) * 100};
  return CommonUtils::FormatText("{0:0.##}%", args);
}

// An item without a config row counts as order 0, which puts it ahead of items with a positive
// order.
std::int32_t ItemOrder(const pb::DProduce& drop) {
  const auto item = ConfItem::Get(drop.sn());
  return item ? item->order() : 0;
}

}  // namespace

void FightResultPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::DesktopSec);
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  lstAllItems = BindList<ProduceItem>(*this, "lstAllItems");
  m_repeatChallengeTipsGo = FindObject("m_repeatChallengeTipsGo");
  txtMyChallenge = FindWidget<engine::ui::Text>("txtMyChallenge");
  txtBroChallenge = FindWidget<engine::ui::Text>("txtBroChallenge");
  txtDiffChallenge = FindWidget<engine::ui::Text>("txtDiffChallenge");
  btnFCM = FindWidget<FCMButton>("btnFCM");
  m_updateModGo = FindObject("m_updateModGo");
  m_updateModList = BindList<FightResultUpdateModItem>(*this, "m_updateModList");
  m_gotoLotteryBtn = FindWidget<engine::ui::Button>("m_gotoLotteryBtn");
  m_gotoAssistantOrderBtn = FindWidget<engine::ui::Button>("m_gotoAssistantOrderBtn");
  m_gotoNextStageBtn = FindWidget<engine::ui::Button>("m_gotoNextStageBtn");
  m_newbieRankPassGo = FindObject("m_newbieRankPassGo");
  m_newbieRankPassLb = FindWidget<engine::ui::Text>("m_newbieRankPassLb");
  m_stageRankPassGo = FindObject("m_stageRankPassGo");
  m_stageRankPassLb = FindWidget<engine::ui::Text>("m_stageRankPassLb");
  // The handlers ask for the controller at click time, so nothing about it has to be known while
  // binding.
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { Ctrl()->OnCloseClick(); }));
  m_clicks.Add(BindClick(m_gotoLotteryBtn, this, [this] { Ctrl()->OnGotoLotteryClick(); }));
  m_clicks.Add(BindClick(m_gotoAssistantOrderBtn, this, [this] { Ctrl()->OnGotoAssistantOrderClick(); }));
  m_clicks.Add(BindClick(m_gotoNextStageBtn, this, [this] { Ctrl()->OnGotoNextStageClick(); }));
}

void FightResultPanel::OnDeInit() {
  // The handlers capture this panel, so they are disconnected before the base class tears down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

FightResultCtrl* FightResultPanel::Ctrl() const { return static_cast<FightResultCtrl*>(ctrl()); }

void FightResultCtrl::Init() {
  // The cast is unchecked: this controller has to be paired with a FightResultPanel.
  m_panel = static_cast<FightResultPanel*>(Panel);
  BaseCtrl::Init();
}

// Entries must be non-null, since the comparison dereferences both sides. The last line is reached
// with equal types, so testing a alone covers b as well. The stable sort leaves ties in the order
// the server sent them.
void FightResultCtrl::SortDrops(Drops& drops) {
  std::stable_sort(drops.begin(), drops.end(), [](const auto& a, const auto& b) {
    if (a->type() != b->type()) return a->type() > b->type();
    return a->type() == pb::EDropConfType::ConfTypeItem && ItemOrder(*a) < ItemOrder(*b);
  });
}

void FightResultCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast yields null for a payload of another type instead of throwing. A
  // missing or null message becomes an empty one, so the steps below can read m_msg unchecked; it
  // then shows as a result without drops.
  const auto* msg = std::any_cast<std::shared_ptr<pb::SCInstEnterEnd>>(&data);
  m_msg = msg && *msg ? *msg : std::make_shared<pb::SCInstEnterEnd>();
  m_drops = m_msg->drops();
  // Null entries go before the sort, whose comparison would dereference them.
  std::erase(m_drops, nullptr);
  SortDrops(m_drops);
  ShowRows(m_panel->lstAllItems, std::vector<std::any>(m_drops.begin(), m_drops.end()));
  SetShown(m_panel->lstAllItems, !m_drops.empty());
  SetShown(m_panel->m_repeatChallengeTipsGo, m_drops.empty());
  // Hidden up front because ShowReminder returns early in several cases and would otherwise leave
  // the button as the previous result had it.
  SetShown(m_panel->btnFCM, false);
  if (m_drops.empty()) ShowRepeatChallenge();
  ShowReminder();
  ShowRank();
  ShowUpdateMods();
  ShowShortcuts();
}

// The distance is the player's challenge stage minus the stage fought, so 20 against 12 gives 8.
void FightResultCtrl::ShowRepeatChallenge() {
  const std::int32_t challengeSn = PlayerModule::Instance().CurChallengeSn();
  SetText(m_panel->txtMyChallenge, StageName(challengeSn));
  SetText(m_panel->txtBroChallenge, StageName(m_msg->stageSn()));
  SetText(m_panel->txtDiffChallenge,
          CommonUtils::GetLocString("Code_FightResult_StageDiff", challengeSn - m_msg->stageSn()));
}

void FightResultCtrl::ShowReminder() {
  const PlayerModule& player = PlayerModule::Instance();
  const auto stage = ConfStage::Get(m_msg->stageSn());
  // Any failed condition leaves the button hidden. The stage type comes from the message's stage,
  // not from the battle module's current one.
  if (!m_panel->btnFCM || !BattleModule::Instance().BroHasRewards() || !stage ||
      !IsStageType(stage->type(), pb::EStageType::STChapter) || player.Partner().BroIsOnline())
    return;
  const auto& bro = player.BroInfo();
  if (!bro || !bro->dHumanBase()) return;
  // The recipient is set before Check, which has the last word on whether the button appears.
  m_panel->btnFCM->SetAids({bro->dHumanBase()->accountId()});
  // The send limits live on the device only; the server has to hold the reminders to its own limit.
  m_panel->btnFCM->Check("");
}

void FightResultCtrl::ShowRank() {
  const PlayerModule& player = PlayerModule::Instance();
  const bool stageRank = player.IsStageRankUnlock();
  const auto& bootCampActive = BattleHooks::Get().fightEnd.bootCampActive;
  // The hook is an optional callback, so it is tested before the call. An unlocked stage rank
  // rules the boot camp out, so at most one of the two blocks is visible.
  const bool bootCamp = !stageRank && bootCampActive && bootCampActive();
  SetShown(m_panel->m_stageRankPassGo, stageRank);
  SetShown(m_panel->m_newbieRankPassGo, bootCamp);
  if (stageRank) SetText(m_panel->m_stageRankPassLb, Percent(player.StageRankPct()));
  if (bootCamp) {
    const auto& pct = FightEndScreenHooks::Get().progress.bootCampStageRankPct;
    SetText(m_panel->m_newbieRankPassLb, Percent(pct ? pct() : 0));
  }
}

void FightResultCtrl::ShowUpdateMods() {
  std::vector<FightResultUpdateModItem::Entry> entries;
  // The dictionary holds one entry per kind, by kind.
  for (const auto& [kind, mod] : BattleModule::Instance().UpdateModDict()) entries.push_back({kind, mod});
  // Entries arrive in kind order, and the stable sort keeps that order within the finished and the
  // unfinished group.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.mod.isFinish && !b.mod.isFinish; });
  // Cutting after the sort means that a finished entry is not dropped in favour of an unfinished
  // one.
  if (entries.size() > kMaxUpdateMods) entries.resize(kMaxUpdateMods);
  ShowRows(m_panel->m_updateModList, std::vector<std::any>(entries.begin(), entries.end()));
  SetShown(m_panel->m_updateModGo, !entries.empty());
}

void FightResultCtrl::ShowShortcuts() {
  const auto& hasNewUnlockMod = BattleHooks::Get().modes.hasNewUnlockMod;
  const bool unlockWaiting =
      !PlayerModule::Instance().newUnlockMod().empty() || (hasNewUnlockMod && hasNewUnlockMod());
  // Reads the number from the first drop with this sn and does not add up several. While an unlock
  // waits it reports 0, which hides both shortcuts as long as their configured thresholds are
  // above zero.
  const auto count = [&](std::int32_t sn) -> std::int32_t {
    if (unlockWaiting) return 0;
    const auto drop =
        std::find_if(m_drops.begin(), m_drops.end(), [sn](const auto& d) { return d->sn() == sn; });
    return drop == m_drops.end() ? 0 : (*drop)->num();
  };
  const bool lottery = count(kFightResultPanelLotteryTicketSn) >=
                       ParamConfig::GetValue<std::int32_t>(ParamKey::gotoCardLotteryValue);
  const bool assistantOrder = !lottery && count(kAssistantOrderSn) >= ParamConfig::GetValue<std::int32_t>(
                                                                          ParamKey::gotoAssistantOrderValue);
  SetShown(m_panel->m_gotoLotteryBtn, lottery);
  SetShown(m_panel->m_gotoAssistantOrderBtn, assistantOrder);
  SetShown(m_panel->m_gotoNextStageBtn,
           IsStageType(BattleModule::Instance().StageType(), pb::EStageType::STSmall));
}

void FightResultCtrl::OnGotoLotteryClick() {
  // The choice is stored before closing, because without drops OnCloseClick can run through to
  // OnFinal within the same call.
  m_shortcut = Shortcut::Lottery;
  OnCloseClick();
}

void FightResultCtrl::OnGotoAssistantOrderClick() {
  m_shortcut = Shortcut::AssistantOrder;
  OnCloseClick();
}

void FightResultCtrl::OnGotoNextStageClick() {
  m_shortcut = Shortcut::NextStage;
  OnCloseClick();
}

void FightResultCtrl::OnCloseClick() {
  ClosePanel();
  if (m_drops.empty()) {
    NextStep();
    return;
  }
  // Drops are sorted, but the search covers the whole list; the first card found is the one handed
  // to the card screen.
  const auto card = std::find_if(m_drops.begin(), m_drops.end(), [](const auto& drop) {
    return drop->type() == pb::EDropConfType::ConfTypeCard;
  });
  if (card == m_drops.end()) {
    // The listener is in place before the popup opens, so its end cannot be missed.
    m_waiting = Messenger::AddListener(GameEvent::GetBooty_OnShowEnd, MessengerCallback<>::Bind(this, [this] {
                                         // Released before NextStep, which may store a new wait in
                                         // m_waiting; clearing afterwards would cut that one off.
                                         m_waiting = {};
                                         NextStep();
                                       }));
  } else {
    WaitForHide("CardMergeResultPanel", &FightResultCtrl::NextStep);
  }
  widgets::OpenScreen("GetBootyPanel", m_drops);
  if (card != m_drops.end()) {
    auto merge = std::make_shared<pb::SCCardMerge>();
    merge->setCardSn((*card)->sn());
    widgets::OpenScreen("CardMergeResultPanel", merge);
  }
}

// UI_Hide reports whichever panel was hidden, so the type is looked up once and compared on each
// event. Storing the connection in m_waiting replaces an earlier wait.
void FightResultCtrl::WaitForHide(const char* className, void (FightResultCtrl::*next)()) {
  const PanelType type = PanelRegistry::Find(className);
  m_waiting = Messenger::AddListener(
      GameEvent::UI_Hide, MessengerCallback<BasePanel*>::Bind(this, [this, type, next](BasePanel* hidden) {
        if (!hidden || hidden->type() != type) return;
        // As with the popup, the connection is cleared first so that the next step can set its
        // own.
        m_waiting = {};
        (this->*next)();
      }));
}

// ShowLevelUp both opens a held level-up show and tells whether there is one to wait for.
void FightResultCtrl::NextStep() {
  if (PlayerModule::Instance().ShowLevelUp()) {
    WaitForHide("LvUpShowPanel", &FightResultCtrl::OnFinal);
  } else {
    OnFinal();
  }
}

void FightResultCtrl::OnFinal() {
  BattleModule& battle = BattleModule::Instance();
  const auto& go = FightEndScreenHooks::Get().resourceGoto;
  // The choice is taken and reset in one step, so it cannot carry over to the next result.
  const Shortcut chosen = std::exchange(m_shortcut, Shortcut::None);
  switch (chosen) {
    case Shortcut::Lottery:
    case Shortcut::AssistantOrder:
      battle.StopFight();
      // Without the hook the fight is still stopped, but no link is followed.
      if (go)
        go(ParamConfig::GetValue<std::int32_t>(chosen == Shortcut::Lottery
                                                   ? ParamKey::gotoCardLotteryResourceGetSn
                                                   : ParamKey::gotoAssistantOrderResourceGetSn),
           kFightResultPanelResourceIndex);
      break;
    case Shortcut::NextStage:
      BattleDeployModule::Instance().Start(PlayerModule::Instance().CurRepSn(),
                                           pb::ECardDeploy::mainChallenge, -1);
      break;
    case Shortcut::None:
      battle.EnterPlaceFight(false);
      break;
  }
}

}  // namespace game
