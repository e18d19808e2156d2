/*
 * Keeps the server's latest contest messages and answers questions about them against the server
 * clock at the moment of the call. Handlers store or merge a message; a successful claim then
 * shows the reward and broadcasts an event to the screens. Each second the red points are worked
 * out afresh from that state, and notices are raised for moments passed since the previous check.
 * Entering takes two calls in order: StartContestDeploy records the contest, and StartContestFight
 * later sends the entry for what was recorded.
 */
#include "game/social/unioncontest/union_contest_module.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/battle_deploy_module.h"
#include "game/config/conf_union_level.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/social/notice/notice_module.h"
#include "game/social/union/faction_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/msg_def.h"
#include "protocol/social/contest_rules.h"

namespace game {

namespace {

std::int64_t Now() { return TimeManager::Instance().ServerTime(); }

void ShowProduce(const std::vector<std::shared_ptr<pb::DProduce>>& drops) {
  PanelManager::Instance().Open(PanelRegistry::Find("GetProducePanel"), drops);
}

// Thresholds are kept in seconds but handed to the formatter in milliseconds: 3600 goes in as
// 3600000.
std::string ThresholdText(std::int32_t seconds) {
  return CommonUtils::TimeToDisplay(static_cast<std::int64_t>(seconds) * 1000, true);
}

void Notice(std::int32_t sn, std::int64_t now, std::vector<std::string> parameters) {
  NoticeModule::Instance().AddSystemNotice(sn, now, std::move(parameters));
}

}  // namespace

void UnionContestModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  auto& h = EHandler();
  h.RegMsg(pb::MsgDef::SCUnionContestConfInfo,
           On<pb::SCUnionContestConfInfo>(this, [this](const auto& msg) { m_regularInfoList = msg; }));
  // Keeps the inner info, not the message. A null one reads as no final: no legs, and contest sn
  // 0.
  h.RegMsg(
      pb::MsgDef::SCUnionContestFinalConfInfo,
      On<pb::SCUnionContestFinalConfInfo>(this, [this](const auto& msg) { m_finalInfo = msg->dInfo(); }));
  h.RegMsg(pb::MsgDef::SCUnionContestInfo, On<pb::SCUnionContestInfo>(this, [this](const auto& msg) {
             // Replaces the whole list, so a box absent from the message is gone; the plan change
             // below merges into what is there.
             m_regularAwardInfoList.info() = msg->info();
           }));
  h.RegMsg(pb::MsgDef::SCUnionContestPlanChange,
           On<pb::SCUnionContestPlanChange>(
               this, [this](const auto& msg) { pb::contest::Merge(m_regularAwardInfoList, *msg); }));
  h.RegMsg(pb::MsgDef::SCUnionContestDraw,
           On<pb::SCUnionContestDraw>(this, [this](const auto& msg) { OnDraw(*msg); }));
  h.RegMsg(pb::MsgDef::SCUnionContestRankAwardDrawChange,
           On<pb::SCUnionContestRankAwardDrawChange>(
               this, [this](const auto& msg) { pb::contest::Merge(m_rankAwardStatusList, *msg); }));
  h.RegMsg(pb::MsgDef::SCUnionContestDrawRank,
           On<pb::SCUnionContestDrawRank>(this, [this](const auto& msg) { OnDrawRank(*msg); }));
  h.RegMsg(pb::MsgDef::SCUnionContestFinalDraw,
           On<pb::SCUnionContestFinalDraw>(this, [this](const auto& msg) { OnFinalDraw(*msg); }));
  h.RegMsg(
      pb::MsgDef::SCUnionContestMyHurtMax,
      On<pb::SCUnionContestMyHurtMax>(this, [this](const auto& msg) { m_maxHurtList.info() = msg->info(); }));
  h.RegMsg(pb::MsgDef::SCUnionContestCanFightChange,
           On<pb::SCUnionContestCanFightChange>(this,
                                                [this](const auto& msg) { m_regularCanChallengeMsg = msg; }));
  h.RegMsg(
      pb::MsgDef::SCUnionContestFinalChallenge,
      On<pb::SCUnionContestFinalChallenge>(this, [this](const auto& msg) { m_finalChallengeList = msg; }));
  // An accepted entry changes nothing here; the module next hears of the fight through its end
  // message.
  h.RegMsg(pb::MsgDef::SCUnionContestEnter, On<pb::SCUnionContestEnter>(this, [](const auto& msg) {
             if (msg->sysMsg() != 0) PopupManager::ShowTips(msg->sysMsg());
           }));
  h.RegMsg(pb::MsgDef::SCUnionContestFightEnd,
           On<pb::SCUnionContestFightEnd>(this, [this](const auto& msg) { OnFightEnd(msg); }));
  // Without this the next interval would span the whole disconnection and announce moments that
  // passed during it.
  h.RegEvent(GameEvent::GameCenter_IsReconnected,
             MessengerCallback<>::Bind(this, [this] { m_lastServerTime = 0; }));
}

// Puts the queries back to their answers for missing data: counts, best damage and award levels 0,
// no reward to claim. The zeroed time also keeps the next login from announcing what passed in
// between.
void UnionContestModule::Reset() {
  BaseModule::Reset();
  m_regularInfoList.reset();
  m_finalInfo.reset();
  m_regularAwardInfoList.info().clear();
  m_rankAwardStatusList.dRankAwardDraw().clear();
  m_maxHurtList.info().clear();
  m_lastServerTime = 0;
  m_regularCanChallengeMsg.reset();
  m_finalChallengeList.reset();
}

// Goes further than Reset by also forgetting the deployed contest and the last fight's end.
void UnionContestModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
  m_isRegularDeploy = false;
  m_contestIndex = 0;
  m_fightEndMsg.reset();
}

void UnionContestModule::UpdatePerSec() {
  BaseModule::UpdatePerSec();
  RefreshRedPoints();
  UpdateSystemNotice();
}

// Schedules.

int UnionContestModule::RegularCount() const {
  // The cap is applied before narrowing to int: a schedule of seven gives 5, a missing one 0.
  if (!m_regularInfoList) return 0;
  return static_cast<int>(std::min<std::size_t>(m_regularInfoList->dInfo().size(), kMaxContests));
}

// The pointer belongs to the schedule message, so use it at once and don't keep it across a reset
// or a new schedule. An entry can itself be null, which is why loops bounded by RegularCount still
// test the result.
const pb::DUnionContestConfInfo* UnionContestModule::Regular(int index) const {
  if (index < 0 || index >= RegularCount()) return nullptr;
  return m_regularInfoList->dInfo()[static_cast<std::size_t>(index)].get();
}

bool UnionContestModule::IsRegularContestStarted(int index) const {
  const auto* contest = Regular(index);
  return contest && pb::contest::HasStarted(*contest, Now());
}

bool UnionContestModule::IsRegularContesting(int index) const {
  const auto* contest = Regular(index);
  return contest && pb::contest::IsOpen(*contest, Now());
}

// Leaves the clock out. The kept push speaks for a single contest: a refusal for sn 101 blocks
// 101, while 100 and 102 still read as fightable. Without a push, each scheduled contest does.
bool UnionContestModule::IsRegularCanChallenge(int index) const {
  const auto* contest = Regular(index);
  if (!contest) return false;
  const auto& latest = m_regularCanChallengeMsg;
  return !latest || latest->contestSn() != contest->contestSn() || latest->isCanFight();
}

bool UnionContestModule::IsRegularContestingAndCanChallenge(int index) const {
  const auto* contest = Regular(index);
  return contest && pb::contest::CanFight(*contest, m_regularCanChallengeMsg.get(), Now());
}

// Stops at the first contest that has not started, so it relies on the schedule being sorted by
// opening time. With openings at 0, 10 and 20 h, a call at 12 h stops at index 2 and returns 1
// with that contest's sn.
int UnionContestModule::GetLatestRegularContest(std::int32_t& contestSn) const {
  int latest = -1;
  contestSn = 0;
  for (int i = 0; i < RegularCount() && IsRegularContestStarted(i); ++i) {
    latest = i;
    contestSn = Regular(i)->contestSn();
  }
  return latest;
}

std::int32_t UnionContestModule::GetRegularContestSnByIndex(int index) const {
  const auto* contest = Regular(index);
  return contest ? contest->contestSn() : 0;
}

std::int64_t UnionContestModule::GetMaxHurtByContestSn(std::int32_t contestSn) const {
  const auto* entry = pb::contest::Find(m_maxHurtList, contestSn);
  return entry ? entry->hurtMax() : 0;
}

// Returns drawIndex and hands out drawIndexMax. Without an entry both are 0, so the out parameter
// does not keep the caller's old value.
std::int32_t UnionContestModule::GetRegularAwardLevel(std::int32_t contestSn,
                                                      std::int32_t& maxAwardLevel) const {
  const auto* entry = pb::contest::Find(m_regularAwardInfoList, contestSn);
  maxAwardLevel = entry ? entry->drawIndexMax() : 0;
  return entry ? entry->drawIndex() : 0;
}

bool UnionContestModule::CanAcceptRegularRankAward(int index) const {
  const auto* contest = Regular(index);
  const auto* entry = contest ? pb::contest::Find(m_rankAwardStatusList, contest->contestSn()) : nullptr;
  return entry && entry->isCanDraw();
}

// The final's flag lies in the same list as the regular contests' flags, under the final's own sn,
// so it cannot be looked up before the final schedule is here.
bool UnionContestModule::CanAcceptFinalRankAward() const {
  if (!m_finalInfo) return false;
  const auto* entry = pb::contest::Find(m_rankAwardStatusList, m_finalInfo->contestSn());
  return entry && entry->isCanDraw();
}

int UnionContestModule::FinalLegCount() const {
  if (!m_finalInfo) return 0;
  return static_cast<int>(std::min<std::size_t>(m_finalInfo->dFinalInfo().size(), kMaxContests));
}

const pb::DFinalInfo* UnionContestModule::FinalLeg(int index) const {
  if (index < 0 || index >= FinalLegCount()) return nullptr;
  return m_finalInfo->dFinalInfo()[static_cast<std::size_t>(index)].get();
}

// Tests the start of preparation alone, so a leg stays started after it is over; the phase checks
// below each match a single phase.
bool UnionContestModule::IsFinalContestStarted(int index) const {
  const auto* leg = FinalLeg(index);
  return leg && Now() >= leg->timePrepare();
}

bool UnionContestModule::IsFinalPreparing(int index) const {
  const auto* leg = FinalLeg(index);
  return leg && pb::contest::PhaseAt(*leg, Now()) == pb::contest::FinalStagePhase::Preparing;
}

bool UnionContestModule::IsFinalContesting(int index) const {
  const auto* leg = FinalLeg(index);
  return leg && pb::contest::PhaseAt(*leg, Now()) == pb::contest::FinalStagePhase::Entry;
}

bool UnionContestModule::IsFinalContestChecking(int index) const {
  const auto* leg = FinalLeg(index);
  return leg && pb::contest::PhaseAt(*leg, Now()) == pb::contest::FinalStagePhase::Settling;
}

// The cast is reached only once FinalLeg has accepted the index, so a negative one cannot wrap to
// a huge position.
bool UnionContestModule::IsFinalCanChallenge(int index) const {
  const auto* leg = FinalLeg(index);
  return leg &&
         pb::contest::CanFight(*leg, static_cast<std::size_t>(index), m_finalChallengeList.get(), Now());
}

bool UnionContestModule::IsFinalCanChallenge() const {
  for (int r = 0; r < FinalLegCount(); ++r) {
    if (IsFinalCanChallenge(r)) return true;
  }
  return false;
}

// Gives the first leg taking entries. The result is also -1 while legs are merely preparing or
// settling, so it does not mean that there is no final.
int UnionContestModule::GetFinalContestingStageIndex() const {
  for (int r = 0; r < FinalLegCount(); ++r) {
    if (IsFinalContesting(r)) return r;
  }
  return -1;
}

// Entering.

bool UnionContestModule::IsUnionContestUnlock() const {
  // Two lookups can fail: the player may have no union, and the level may have no row in the
  // table. Both read as locked.
  const auto& own = FactionModule::Instance().MyUnion();
  const auto level = own ? ConfUnionLevel::Get(own->level()) : nullptr;
  return level && level->contest();
}

void UnionContestModule::OpenContestPanel() const {
  // The lock is tested first, so a player whose union lacks the contest gets that tip even before
  // the first contest opens.
  if (!IsUnionContestUnlock()) return PopupManager::ShowTips(kLockedMsg);
  if (!IsRegularContestStarted(0)) return PopupManager::ShowTips(kNotBegunMsg);
  widgets::OpenScreen("UnionContest.UnionContestPanel", std::int32_t{IsFinalContestStarted(0) ? 1 : 0});
}

void UnionContestModule::StartContestDeploy(bool isRegular, int contestIndex) {
  const pb::DUnionContestConfInfo* contest = isRegular ? Regular(contestIndex) : nullptr;
  const pb::DFinalInfo* leg = isRegular ? nullptr : FinalLeg(contestIndex);
  // Beyond the schedules there is neither a stage nor a deploy kind to fight with.
  if (!contest && !leg) return;
  const std::int32_t stageSn = contest ? contest->stageSn() : leg->stageSn();
  // Recorded for StartContestFight, which takes no arguments. Regular contest 2 and final leg 2
  // both deploy as kind 13 (11 + 2), so this flag is what tells them apart later. The early return
  // above leaves the previous record untouched.
  m_isRegularDeploy = isRegular;
  m_contestIndex = contestIndex;
  BattleDeployModule::Instance().Start(stageSn, static_cast<pb::ECardDeploy>(kFirstDeployKind + contestIndex),
                                       -1);
}

// The phase is checked again because the contest can close while the player is still arranging the
// deploy. A passed check also proves that the schedule entry read in its branch exists.
void UnionContestModule::StartContestFight() {
  auto enter = std::make_shared<pb::CSUnionContestEnter>();
  if (m_isRegularDeploy && IsRegularContesting(m_contestIndex)) {
    enter->setContestSn(Regular(m_contestIndex)->contestSn());
    ConnectAPI::QueuePacket(enter);
  } else if (!m_isRegularDeploy && IsFinalContesting(m_contestIndex)) {
    enter->setContestSn(m_finalInfo->contestSn());
    // Legs count from 0 here and from 1 in the message: leg 2 is sent as 3. A regular entry leaves
    // the field unset.
    enter->setContestIdx(m_contestIndex + 1);
    ConnectAPI::QueuePacket(enter);
  } else {
    PopupManager::ShowTips(kFightOverMsg);
  }
  // An end left over from the previous fight would make HasReceiveFightEndMsg true before the new
  // fight has ended.
  m_fightEndMsg.reset();
}

// Replies.

void UnionContestModule::OnDraw(const pb::SCUnionContestDraw& msg) {
  // A refusal returns before the merge, so the state stays as it was and no event goes out.
  if (msg.sysMsg() != 0) return PopupManager::ShowTips(msg.sysMsg());
  pb::contest::Merge(m_regularAwardInfoList, msg);
  ShowProduce(msg.drops());
  Messenger::Broadcast(GameEvent::UnionContest_RegularProgressAwardChange);
}

void UnionContestModule::OnDrawRank(const pb::SCUnionContestDrawRank& msg) {
  if (msg.sysMsg() != 0) return PopupManager::ShowTips(msg.sysMsg());
  pb::contest::Merge(m_rankAwardStatusList, msg);
  ShowProduce(msg.drops());
  // Sent after the merge, so that a listener reading the module back finds the flag already
  // updated.
  Messenger::Broadcast(GameEvent::UnionContest_RegularRankAwardChange);
}

void UnionContestModule::OnFinalDraw(const pb::SCUnionContestFinalDraw& msg) {
  if (msg.sysMsg() != 0) return PopupManager::ShowTips(msg.sysMsg());
  // Goes into the list shared with the regular contests, where CanAcceptFinalRankAward looks it
  // up.
  pb::contest::Merge(m_rankAwardStatusList, msg);
  ShowProduce(msg.award());
  Messenger::Broadcast(GameEvent::UnionContest_FinalRankAwardChange);
}

void UnionContestModule::OnFightEnd(const std::shared_ptr<pb::SCUnionContestFightEnd>& msg) {
  // Kept even for a refused fight, because the battle asks HasReceiveFightEndMsg whether the end
  // has come.
  m_fightEndMsg = msg;
  // A refused fight keeps the best damage; the result screen shows the refusal.
  pb::contest::Merge(m_maxHurtList, *msg);
}

// Once a second.

void UnionContestModule::RefreshRedPoints() const {
  auto& dots = RedPointManager::Instance();
  for (int i = 0; i < RegularCount(); ++i) {
    if (!Regular(i)) continue;
    const std::int32_t sn = Regular(i)->contestSn();
    // Whether the contest was fought is judged by the presence of a best-damage entry, not by its
    // value. GetMaxHurtByContestSn would not do, since it gives 0 both for no entry and for an
    // entry of 0.
    const bool red = pb::contest::CanClaimProgress(pb::contest::Find(m_regularAwardInfoList, sn)) ||
                     CanAcceptRegularRankAward(i) ||
                     (IsRegularContestingAndCanChallenge(i) && !pb::contest::Find(m_maxHurtList, sn));
    if (const auto type = UnionContestRegularType(i)) dots.UpdateStatus(*type, red, 0);
  }
  if (m_finalInfo) {
    dots.UpdateStatus(RedPointType::UnionContestFinal, CanAcceptFinalRankAward(), 0);
    dots.UpdateStatus(RedPointType::UnionContestFinalJoin, IsFinalCanChallenge(), 0);
  }
}

void UnionContestModule::UpdateSystemNotice() {
  // Returning here records no time, so after a reset the first check that gets past this finds 0
  // and merely stores the clock.
  if (!m_regularInfoList || !m_finalInfo || !PlayerModule::Instance().HasFun(pb::EMod::ModUnion, true))
    return;
  const std::int64_t now = Now();
  if (m_lastServerTime != 0) {
    UpdateRegularNotices(now);
    UpdateFinalNotices(now);
  }
  // Moves on only after both updates have read it; set earlier, it would leave them an empty
  // interval. A start at T is announced when previous < T <= now: with T 5000, the check from 4500
  // to 5500 raises it and the one from 5500 does not.
  m_lastServerTime = now;
}

void UnionContestModule::UpdateRegularNotices(std::int64_t now) const {
  // Walks the started contests in opening order and raises at most one opening notice per check,
  // numbered from 1 for the player.
  for (int i = 0; i < RegularCount() && IsRegularContestStarted(i); ++i) {
    if (Regular(i)->timeOpen() > m_lastServerTime) {
      Notice(kOpenNotice, now, {std::to_string(i + 1)});
      break;
    }
  }
  for (int i = 0; i < RegularCount(); ++i) {
    const auto* contest = Regular(i);
    // Both bounds are strict, so no countdown is raised at the exact moment of opening or closing.
    if (!contest || !(contest->timeOpen() < now && now < contest->timeClose())) continue;
    const std::int32_t k = CommonUtils::CheckCountdownTimeArray(m_lastServerTime, now, contest->timeClose(),
                                                                m_regularSystemNoticeTimeArr);
    // k is a position in the largest-first thresholds: 2 stands for 3600 seconds. A negative k
    // means there is nothing to announce.
    if (k >= 0) {
      Notice(
          kCloseCountdownNotice, now,
          {std::to_string(i + 1), ThresholdText(m_regularSystemNoticeTimeArr[static_cast<std::size_t>(k)])});
    }
    // Ends the search at the first open contest, whether or not a notice was raised, so one check
    // counts down to one closing at most.
    break;
  }
}

void UnionContestModule::UpdateFinalNotices(std::int64_t now) const {
  // A final without legs has no start to count down to.
  const auto* first = FinalLeg(0);
  if (!first) return;
  // Counts down to the first leg's preparation, the moment IsFinalContestStarted(0) turns true;
  // later legs get no countdown.
  const std::int32_t k = CommonUtils::CheckCountdownTimeArray(m_lastServerTime, now, first->timePrepare(),
                                                              m_finalSystemNoticeTimeArr);
  if (k >= 0)
    Notice(kFinalCountdownNotice, now,
           {ThresholdText(m_finalSystemNoticeTimeArr[static_cast<std::size_t>(k)])});
  if (now >= first->timePrepare() && first->timePrepare() > m_lastServerTime)
    Notice(kFinalStartNotice, now, {});
  // The first leg's start raises two notices in one check, the final's start above and this one
  // with number 1; a later leg raises just this one. Stopping at the first leg not started relies
  // on legs sorted by preparation time.
  for (int r = 0; r < FinalLegCount() && IsFinalContestStarted(r); ++r) {
    if (FinalLeg(r)->timePrepare() > m_lastServerTime) {
      Notice(kLegStartNotice, now, {std::to_string(r + 1)});
      break;
    }
  }
}

}  // namespace game
