/*
 * Keeps one event record per kind and decides which kinds deserve a red dot. The list message
 * stores records while keeping use counts already held, and the use message writes new counts into
 * them. Once a second the ActivityEntry dot is worked out again from IsActivityShowRed, which
 * checks limit and end first and the kind's own test last. The event wall reads the same shared
 * records through ActivityDailyDict.
 */
#include "game/activities/pass_and_offers/activity_daily_module.h"

#include <algorithm>
#include <optional>

#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/home/core/home_module.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/cards/daily_limits.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using pb::EActivityDaily;

bool Dot(RedPointType type) { return RedPointManager::Instance().IsShowRed(type); }

// Without a limit an event is never used up.
bool UsedUp(const pb::DActivityDaily& record) {
  const std::optional<std::int32_t> left = pb::ActivityDailyUsesLeft(record);
  // An empty optional means no limit and differs from 0 left: 3 uses of 3 are used up, 50 uses
  // with limit 0 are not.
  return left && *left == 0;
}

}  // namespace

void ActivityDailyModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCActivityDaily,
                    On<pb::SCActivityDaily>(this, [this](const auto& msg) { OnSCActivityDaily(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCActivityDailyUse, On<pb::SCActivityDailyUse>(this, [this](const auto& msg) {
                      OnSCActivityDailyUse(*msg);
                    }));
}

void ActivityDailyModule::Reset() {
  BaseModule::Reset();
  m_activityDailyDict.Clear();
}

void ActivityDailyModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
}

void ActivityDailyModule::UpdatePerSec() {
  BaseModule::UpdatePerSec();
  // Polled, because an event can end and other features' dots can change without an event message.
  // An empty map gives false, which switches the dot off.
  const bool show = std::any_of(m_activityDailyDict.begin(), m_activityDailyDict.end(),
                                [this](const auto& entry) { return IsActivityShowRed(entry.first); });
  RedPointManager::Instance().UpdateStatus(RedPointType::ActivityEntry, show, 0);
}

std::int32_t ActivityDailyModule::GetLeftActivityValue(EActivityDaily kind) const {
  const Record record = m_activityDailyDict.Find(kind);
  // Limit 8 with 2 uses gives 6. A result of 0 can mean no record as well as no uses left, so it
  // does not tell whether the kind is held.
  return record ? record->numLimit() - record->useValue() : 0;
}

bool ActivityDailyModule::IsOver(const pb::DActivityDaily& record, std::int64_t serverTime) {
  return pb::ActivityDailyIsOver(record, serverTime) || UsedUp(record);
}

bool ActivityDailyModule::IsActivityShowRed(EActivityDaily kind) const {
  const Record record = m_activityDailyDict.Find(kind);
  // Ended or used-up events stay in the map, so they have to be ruled out here; a lit dot of the
  // kind's feature would otherwise still count. The end is judged by server time.
  if (!record || IsOver(*record, TimeManager::Instance().ServerTime())) return false;
  return KindWantsAttention(kind);
}

bool ActivityDailyModule::KindWantsAttention(EActivityDaily kind) {
  const PlayerModule& player = PlayerModule::Instance();
  switch (kind) {
    case EActivityDaily::EAD_DigFreeNum: {
      // Only there to be passed to GetLeftDailyValue; the returned number left decides.
      std::int32_t used = 0;
      return player.HasFun(pb::EMod::ModTeamDig, true) &&
             player.GetLeftDailyValue(pb::EDailyResetType::DigFreeNum, used) > 0;
    }
    case EActivityDaily::EAD_DigDropAdd:
      return TreasureHuntModule::Instance().CanDigForTimes(1);
    case EActivityDaily::EAD_HomeOrderBusinessMultiple:
      return HomeModule::Instance().CanAcceptPrizeOrChallengeInCommerce();
    case EActivityDaily::EAD_HomeOrderAppointMultiple:
      return Dot(RedPointType::HomeAssistantOrder);
    case EActivityDaily::EAD_HomeChallengeMultiple:
      return Dot(RedPointType::HomeChallenge);
    case EActivityDaily::EAD_StagePlaceMultiple:
      // PlaceAward suffices alone, while the purchase dot counts only once its feature is
      // unlocked.
      return Dot(RedPointType::PlaceAward) ||
             (player.HasFun(pb::EMod::ModStageBuyEarnings, true) && Dot(RedPointType::BuyStageEarningsNum));
    case EActivityDaily::EAD_ActiveDailyMultiple:
      return Dot(RedPointType::DailyReward);
    case EActivityDaily::EAD_ActiveWeekMultiple:
      return Dot(RedPointType::WeeklyReward);
    case EActivityDaily::EAD_UnionBossMultiple:
      return Dot(RedPointType::UnionBossTimes);
    case EActivityDaily::EAD_UnionContestMultiple:
      return Dot(RedPointType::UnionContest);
    case EActivityDaily::EAD_CPDailyScoreMultiple:
    case EActivityDaily::EAD_ArenaMultiple:
      return false;
  }
  // Reached for a kind number the switch does not name, which the enum's fixed underlying type can
  // hold; such an event is kept but never lights the dot.
  return false;
}

void ActivityDailyModule::OnSCActivityDaily(const pb::SCActivityDaily& msg) {
  for (const Record& record : msg.dActivityDaily()) {
    if (!record) continue;
    // A resent list must not reset the counts of 1404.
    if (const Record held = m_activityDailyDict.Find(record->eActivityDaily()))
      record->setUseValue(held->useValue());
    // The new record brings its own limit, end and serial, and only the count is carried over: 2
    // held uses against a new limit of 8 leave 6. Of two records of one kind in the same message,
    // the second takes the first's count.
    m_activityDailyDict.Store(record->eActivityDaily(), record);
  }
}

void ActivityDailyModule::OnSCActivityDailyUse(const pb::SCActivityDailyUse& msg) {
  for (const auto& use : msg.dActivityDailyUse()) {
    if (!use) continue;
    // The value replaces the count and is not added to it. A count for a kind not held is dropped,
    // so a record arriving later starts with its own useValue.
    if (const Record held = m_activityDailyDict.Find(use->eActivityDaily())) held->setUseValue(use->value());
  }
}

}  // namespace game
