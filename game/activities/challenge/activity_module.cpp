/*
 * Keeps the server's latest word on the timed activities and turns it into red dots, events and
 * requests. An activity message stores its records and asks for progress and ranking of those
 * inside their window; each answer is stored, drives ProcessRed and is then broadcast, so
 * listeners find the new state in the module. Separately it holds the partner of the next activity
 * fight and patches that partner's deploys in place. The current kind must be set before a fight
 * is started or a snapshot taken, because both read it.
 */
#include "game/activities/challenge/activity_module.h"

#include <algorithm>

#include "game/config/conf_activity_progress_reward.h"
#include "game/config/conf_activity_rank_reward.h"
#include "game/config/conf_npc.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/cards/card.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr auto kActivityModuleHomeChallenge = pb::EActivity::Activ_HomeChallenge;

// Gives 0 for a missing partner or base as well as for an NPC, whose human id is 0.
std::int64_t IdOf(const pb::DBro* bro) { return bro && bro->dHumanBase() ? bro->dHumanBase()->humanId() : 0; }

// Both ends belong to the band: level 10 lies in 1 to 10, level 11 does not.
bool InBand(std::int32_t lv, std::int32_t minLV, std::int32_t maxLV) { return minLV <= lv && lv <= maxLV; }

}  // namespace

// Progress, ranking and fight deploy are passed on as shared pointers because the module keeps the
// whole message; the other two handlers only take parts out of theirs.
void ActivityModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCActivity,
                    On<pb::SCActivity>(this, [this](const auto& msg) { OnSCActivity(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCActivityProgress,
                    On<pb::SCActivityProgress>(this, [this](const auto& msg) { OnSCActivityProgress(msg); }));
  EHandler().RegMsg(pb::MsgDef::SCActivityRank,
                    On<pb::SCActivityRank>(this, [this](const auto& msg) { OnSCActivityRank(msg); }));
  EHandler().RegMsg(
      pb::MsgDef::SCActivityFightDeploy,
      On<pb::SCActivityFightDeploy>(this, [this](const auto& msg) { OnSCActivityFightDeploy(msg); }));
  EHandler().RegMsg(pb::MsgDef::SCCardDeploy,
                    On<pb::SCCardDeploy>(this, [this](const auto& msg) { OnSCCardDeploy(*msg); }));
}

void ActivityModule::Reset() {
  BaseModule::Reset();
  m_dictActivityInfo.Clear();
  m_dictProgress.Clear();
  m_dictRank.Clear();
  m_activityDeploy = nullptr;
}

// Also clears what Reset leaves alone: the current kind, the snapshot and the fight index.
void ActivityModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
  m_curActivity = {};
  m_bakProgress = nullptr;
  m_bakRank = nullptr;
  m_homeChallengeFightIdx = 0;
}

std::vector<ActivityModule::Activity> ActivityModule::AllActivitys() const {
  std::vector<Activity> all;
  for (const auto& [type, activity] : m_dictActivityInfo) all.push_back(activity);
  return all;
}

// Copies pointers, not contents. The snapshot stays at the old state because a later answer is a
// new message that replaces the map's pointer and leaves the old object untouched. It has to be
// taken before the fight's fresh answers arrive.
void ActivityModule::BakActivityData(std::int32_t idx) {
  m_bakProgress = curProgress();
  m_bakRank = curRank();
  m_homeChallengeFightIdx = idx;
}

ActivityModule::Deploy ActivityModule::ActivityDeploy() const {
  if (m_activityDeploy) return m_activityDeploy;
  // Built anew on each call and not kept, so HasActivityDeploy stays false. Its dBro is the
  // regular partner's own object, so a change made through it would reach PlayerModule's data.
  auto regular = std::make_shared<pb::SCActivityFightDeploy>();
  regular->setDBro(PlayerModule::Instance().BroInfo());
  regular->setEActivity(m_curActivity);
  return regular;
}

// A held partner that lacks the card gives null; the regular partner's cards are consulted only
// when no partner is held.
std::shared_ptr<pb::DCardInfo> ActivityModule::GetBroCardInfo(std::int32_t cardSn) const {
  if (!m_activityDeploy) return CardModule::Instance().GetBroCardInfo(cardSn);
  const auto& bro = m_activityDeploy->dBro();
  if (!bro) return nullptr;
  for (const auto& card : bro->dCardInfo()) {
    if (card && card->dBaseInfo() && card->dBaseInfo()->cardSn() == cardSn) return card;
  }
  return nullptr;
}

// Sends the current kind, so setCurActivity must have run before; otherwise the request carries
// kind 0.
void ActivityModule::StartFight(std::int32_t stageSn) const {
  auto enter = std::make_shared<pb::CSActivityFightEnter>();
  enter->setEActivity(m_curActivity);
  enter->setStageSn(stageSn);
  ConnectAPI::QueuePacket(enter);
}

// Counts activities, not packets: each one counted has queued two requests. A result of 0 means
// that no answer is to be expected from this call.
int ActivityModule::GetHomeActivityDatas() const {
  int asked = 0;
  for (const auto& [type, activity] : m_dictActivityInfo) {
    if (activity && GetActivityDatas(*activity)) ++asked;
  }
  return asked;
}

bool ActivityModule::InWindow(const pb::DActivity& activity) {
  const std::int64_t now = TimeManager::Instance().ServerTime();
  return activity.tmStart() <= now && now <= activity.tmClose();
}

void ActivityModule::AskProgressAndRank(pb::EActivity type) {
  auto progress = std::make_shared<pb::CSActivityProgress>();
  progress->setEActivity(type);
  ConnectAPI::QueuePacket(progress);
  auto rank = std::make_shared<pb::CSActivityRank>();
  rank->setEActivity(type);
  ConnectAPI::QueuePacket(rank);
}

bool ActivityModule::GetActivityDatas(const pb::DActivity& activity) const {
  if (!InWindow(activity)) return false;
  AskProgressAndRank(activity.eActivity());
  return true;
}

// Rows of several level bands may be interleaved under one kind, so a row outside the band is
// skipped and only a missing seq ends the walk. With bands 1-10 and 11-20 alternating over seq 1
// to 4, level 15 gets seq 2 and 4.
std::vector<ActivityModule::ProgressReward> ActivityModule::GetRewardsByLv(pb::EActivity type,
                                                                           std::int32_t lv) {
  std::vector<ProgressReward> rows;
  const auto sn = static_cast<std::int32_t>(type);
  for (std::int32_t seq = 1;; ++seq) {
    const auto row = ConfActivityProgressReward::Get(sn, seq);
    if (!row) break;
    if (InBand(lv, row->minLV(), row->maxLV())) rows.push_back(row);
  }
  return rows;
}

ActivityModule::RankReward ActivityModule::GetRankRewards(pb::EActivity type, std::int32_t lv,
                                                          std::int32_t rank) {
  const auto sn = static_cast<std::int32_t>(type);
  for (std::int32_t seq = 1;; ++seq) {
    const auto row = ConfActivityRankReward::Get(sn, seq);
    // The row's own count bounds the walk, except at seq 1. A row at seq 3 with count 2 ends the
    // search before its band and rank are looked at.
    if (!row || (seq > 1 && row->count() < seq)) return nullptr;
    if (InBand(lv, row->minLV(), row->maxLV()) && row->rank() == rank) return row;
  }
}

// An entry can list several roles, and it is the player's own as soon as one of them has the id.
// Null entries, roles and bases are passed over.
std::shared_ptr<pb::DActivRank> ActivityModule::OwnEntry(const pb::SCActivityRank* rank, std::int64_t humanId,
                                                         bool last) {
  if (!rank) return nullptr;
  const auto lists = [humanId](const std::shared_ptr<pb::DActivRank>& entry) {
    return entry &&
           std::any_of(entry->dRankHuman().begin(), entry->dRankHuman().end(), [humanId](const auto& role) {
             return role && role->dHumanBase() && role->dHumanBase()->humanId() == humanId;
           });
  };
  const auto& entries = rank->DActivRank();
  if (last) {
    // Searching backwards yields the entry nearest the end when the role is listed more than once.
    const auto found = std::find_if(entries.rbegin(), entries.rend(), lists);
    return found == entries.rend() ? nullptr : *found;
  }
  const auto found = std::find_if(entries.begin(), entries.end(), lists);
  return found == entries.end() ? nullptr : *found;
}

void ActivityModule::ProcessRed(pb::EActivity type) const {
  if (type != kActivityModuleHomeChallenge) return;
  RedPointManager& dots = RedPointManager::Instance();
  // Cleared first, so that a missing progress or chests that are all in state 2 leave neither a
  // dot nor a count.
  dots.UpdateStatus(RedPointType::HomeChallengeRewards, false, 0);
  if (const Progress progress = GetProgress(kActivityModuleHomeChallenge)) {
    const auto* d = progress->dActivProgress().get();
    std::int32_t unreached = 0;
    // A missing progress record is walked as an empty list.
    for (const std::int32_t state : d ? d->starBoxs() : std::vector<std::int32_t>{}) {
      if (state == 0) ++unreached;
      if (state == 1) {
        dots.UpdateStatus(RedPointType::HomeChallengeRewards, true, 0);
        // Stops at the first chest in state 1, so later ones are not counted: {2, 2, 1, 0, 0}
        // leaves unreached at 0 and the dot lit, while {0, 0, 0} has no such chest and gives the
        // count 3.
        break;
      }
    }
    if (unreached > 0) dots.UpdateStatus(RedPointType::HomeChallengeRewards, false, unreached);
    const Activity activity = GetActivity(kActivityModuleHomeChallenge);
    const std::int64_t now = TimeManager::Instance().ServerTime();
    // Ends at tmEnd, earlier than InWindow, which runs to tmClose: this dot goes out while
    // progress can still be asked for.
    const bool open = activity && activity->tmStart() <= now && now <= activity->tmEnd();
    dots.UpdateStatus(RedPointType::HomeChallengeTmp, open && (!d || d->passStars().empty()), 0);
  }
  // Kept apart from the progress branch because either answer may arrive first.
  if (const Rank rank = GetRank(kActivityModuleHomeChallenge))
    dots.UpdateStatus(RedPointType::HomeChallengeRankRewards, rank->rankBox() == 1, 0);
}

void ActivityModule::OnSCActivity(const pb::SCActivity& msg) {
  for (const Activity& activity : msg.dActivity()) {
    if (activity) m_dictActivityInfo.Store(activity->eActivity(), activity);
  }
  // Runs over all held records, not just those in this message, so a repeated message asks again
  // for each one still inside its window.
  GetHomeActivityDatas();
}

// The store comes first because ProcessRed reads the progress back from the map.
void ActivityModule::OnSCActivityProgress(const Progress& msg) {
  m_dictProgress.Store(msg->eActivity(), msg);
  ProcessRed(msg->eActivity());
  Messenger::Broadcast(GameEvent::Activity_OnSCActivityProgress);
}

void ActivityModule::OnSCActivityRank(const Rank& msg) {
  m_dictRank.Store(msg->eActivity(), msg);
  ProcessRed(msg->eActivity());
  Messenger::Broadcast(GameEvent::Activity_OnSCActivityRank);
}

void ActivityModule::OnSCActivityFightDeploy(const Deploy& msg) {
  m_activityDeploy = msg;
  const auto& bro = msg->dBro();
  // Only an NPC partner goes on to be renamed; a real player keeps the name the server sent.
  if (!bro || !bro->dHumanBase() || bro->dHumanBase()->humanId() != 0) return;
  if (const auto npc = ConfNpc::Get(bro->dHumanBase()->playerSn())) bro->dHumanBase()->setName(npc->name());
}

void ActivityModule::OnSCCardDeploy(const pb::SCCardDeploy& msg) {
  // The same message also answers deploys that are not the partner's, so replies for another id
  // leave without a tip or event.
  if (!m_activityDeploy || msg.resultCode() != 0) return;
  const auto& bro = m_activityDeploy->dBro();
  if (!bro || msg.id() != IdOf(bro.get()) || !msg.dCardDeploy()) return;
  // A reference into the held message: the change below is seen by whoever already has this
  // partner's pointer.
  auto& deploys = bro->dCardDeploy();
  const auto kind = msg.dCardDeploy()->eCardDeploy();
  const auto same = std::find_if(deploys.begin(), deploys.end(), [kind](const auto& deploy) {
    return deploy && deploy->eCardDeploy() == kind;
  });
  if (same != deploys.end()) {
    *same = msg.dCardDeploy();
  } else {
    deploys.push_back(msg.dCardDeploy());
  }
  PopupManager::ShowTips(kBroDeployTip);
  Messenger::Broadcast(GameEvent::Activity_BroDeployChange);
}

}  // namespace game
