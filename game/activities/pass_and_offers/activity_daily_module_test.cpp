// The bonus events: one record per kind merged from 1402 with the held use counts kept, the counts of 1404,
// the uses left, and the attention rule with the wall's dot.
#include "game/activities/pass_and_offers/activity_daily_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
namespace t = testing;
using Kind = pb::EActivityDaily;

constexpr std::int64_t kHourMs = 3'600'000;

// Reads the clock the module itself judges by, so event times can be given relative to it.
std::int64_t ServerNow() { return TimeManager::Instance().ServerTime(); }

// The event began an hour ago and ends endsIn milliseconds from now. With endsIn 0 the end equals
// the current server time, which already counts as ended.
std::shared_ptr<pb::DActivityDaily> Event(Kind kind, std::int32_t numLimit, std::int32_t useValue,
                                          std::int64_t endsIn = kHourMs, std::int32_t sn = 1) {
  auto event = std::make_shared<pb::DActivityDaily>();
  event->setActivitySn(sn);
  event->setEActivityDaily(kind);
  event->setNumLimit(numLimit);
  event->setUseValue(useValue);
  event->setTmStart(ServerNow() - kHourMs);
  event->setTmEnd(ServerNow() + endsIn);
  return event;
}

std::shared_ptr<pb::SCActivityDaily> Events(std::vector<std::shared_ptr<pb::DActivityDaily>> events) {
  auto msg = std::make_shared<pb::SCActivityDaily>();
  msg->dActivityDaily() = std::move(events);
  return msg;
}

std::shared_ptr<pb::SCActivityDailyUse> Uses(Kind kind, std::int32_t value) {
  auto use = std::make_shared<pb::DActivityDailyUse>();
  use->setEActivityDaily(kind);
  use->setValue(value);
  auto msg = std::make_shared<pb::SCActivityDailyUse>();
  msg->dActivityDailyUse().push_back(use);
  return msg;
}

class ActivityDailyModuleTest : public t::PlayerScreensTest {
 protected:
  ActivityDailyModuleTest() : PlayerScreensTest({}) {
    // The server time must be set before a test builds its events, because Event derives start and
    // end from it.
    TimeManager::Instance().SetServerTime(1'800'000'000'000);
    module.Init();
  }
  // The module is a singleton that outlives the fixture, so the Init of each test needs its DeInit
  // here.
  ~ActivityDailyModuleTest() override { module.DeInit(); }

  // Hands the message straight to the handler registered under its id, without a connection.
  void Receive(std::shared_ptr<pb::msg_base> msg) { MsgHandler::Call(msg->_msgid(), msg); }
  // Returns the kinds in the map's own order, so a test can check positions as well as membership.
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const auto& [kind, record] : module.ActivityDailyDict()) kinds.push_back(kind);
    return kinds;
  }
  // Sets a dot directly, standing in for the feature that would normally light it.
  static void Light(RedPointType type, bool on = true) {
    RedPointManager::Instance().UpdateStatus(type, on, 0);
  }

  ActivityDailyModule& module = ActivityDailyModule::Instance();
};

TEST_F(ActivityDailyModuleTest, AResentEventKeepsItsHeldUseCountAndTheOtherKindsStay) {
  Receive(Events({Event(Kind::EAD_DigFreeNum, 5, 1), Event(Kind::EAD_ArenaMultiple, 3, 0)}));
  Receive(Uses(Kind::EAD_DigFreeNum, 2));
  // The 2 replaces the 1 sent with the record: 5 - 2 leaves 3. Adding the counts would leave 2.
  EXPECT_EQ(module.GetLeftActivityValue(Kind::EAD_DigFreeNum), 3);

  // Another event of the same kind, with its own count: the held count stays.
  Receive(
      Events({Event(Kind::EAD_HomeChallengeMultiple, 2, 0), Event(Kind::EAD_DigFreeNum, 8, 0, kHourMs, 9)}));
  // The home challenge came first in the second message but lands last, because a resent kind
  // keeps the place it was first stored at.
  EXPECT_THAT(Kinds(),
              ElementsAre(Kind::EAD_DigFreeNum, Kind::EAD_ArenaMultiple, Kind::EAD_HomeChallengeMultiple));
  const auto dig = module.ActivityDailyDict().Find(Kind::EAD_DigFreeNum);
  // Serial 9 shows that the new record was taken, while the count of 2 came from the old one; the
  // new limit of 8 then leaves 6.
  EXPECT_EQ(dig->activitySn(), 9);
  EXPECT_EQ(dig->useValue(), 2);
  EXPECT_EQ(module.GetLeftActivityValue(Kind::EAD_DigFreeNum), 6);

  // A count for a kind never sent changes nothing; nor is anything left of it.
  Receive(Uses(Kind::EAD_DigDropAdd, 4));
  // The count for the unknown kind must not create a record, so the three kinds remain.
  EXPECT_EQ(module.ActivityDailyDict().size(), 3u);
  EXPECT_EQ(module.GetLeftActivityValue(Kind::EAD_DigDropAdd), 0);

  module.Reset();
  EXPECT_TRUE(module.ActivityDailyDict().empty());
}

TEST_F(ActivityDailyModuleTest, TheAttentionRuleChecksTheLimitAndTheEndBeforeTheKindsDot) {
  struct Case {
    const char* name;
    std::shared_ptr<pb::DActivityDaily> event;
    bool expected;
  };
  // Every dot a kind may read is lit, and every unlock granted but the stage earnings purchase.
  for (RedPointType dot : {RedPointType::DailyReward, RedPointType::WeeklyReward, RedPointType::HomeChallenge,
                           RedPointType::HomeAssistantOrder, RedPointType::UnionBossTimes,
                           RedPointType::UnionContest, RedPointType::BuyStageEarningsNum})
    Light(dot);
  // With the dots lit, a false result has to come from the limit, the end, a lock or the kind's
  // own rule. PlaceAward is not among the lit ones, so the stage place case rests on the purchase
  // dot, which is lit but locked.
  const Case cases[] = {
      {"no limit, used 5 times", Event(Kind::EAD_ActiveDailyMultiple, 0, 5), true},
      {"used up", Event(Kind::EAD_ActiveDailyMultiple, 3, 3), false},
      {"ended", Event(Kind::EAD_ActiveDailyMultiple, 0, 0, 0), false},
      {"weekly", Event(Kind::EAD_ActiveWeekMultiple, 2, 1), true},
      {"partner score", Event(Kind::EAD_CPDailyScoreMultiple, 0, 0), false},
      {"arena", Event(Kind::EAD_ArenaMultiple, 0, 0), false},
      {"union contest", Event(Kind::EAD_UnionContestMultiple, 0, 0), true},
      {"stage place, purchase locked", Event(Kind::EAD_StagePlaceMultiple, 0, 0), false},
      {"free digs, digging locked", Event(Kind::EAD_DigFreeNum, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty map, since an event left from an earlier one could light the shared
    // wall dot by itself.
    module.Reset();
    Receive(Events({c.event}));
    EXPECT_EQ(module.IsActivityShowRed(c.event->eActivityDaily()), c.expected);
    // The wall's dot changes only in this once-a-second call, so the test makes it by hand. Cases
    // expecting false that follow a true one also show that the dot goes out again.
    module.UpdatePerSec();
    EXPECT_EQ(t::Dot(RedPointType::ActivityEntry), c.expected);
  }

  // A kind whose own dot is off, and one never sent, are off.
  module.Reset();
  // The purchase is still locked, so PlaceAward alone decides and the result follows it on and
  // off.
  Receive(Events({Event(Kind::EAD_StagePlaceMultiple, 0, 0)}));
  Light(RedPointType::PlaceAward);
  EXPECT_TRUE(module.IsActivityShowRed(Kind::EAD_StagePlaceMultiple));
  Light(RedPointType::PlaceAward, false);
  EXPECT_FALSE(module.IsActivityShowRed(Kind::EAD_StagePlaceMultiple));
  // The home challenge dot is still lit from above, so only the missing record makes this false.
  EXPECT_FALSE(module.IsActivityShowRed(Kind::EAD_HomeChallengeMultiple));
}

TEST_F(ActivityDailyModuleTest, AnEventIsOverWhenEndedOrUsedUpButNeverUsedUpWithoutALimit) {
  // 50 uses against a limit of 0 do not end the event, as 0 stands for no limit.
  EXPECT_FALSE(ActivityDailyModule::IsOver(*Event(Kind::EAD_ArenaMultiple, 0, 50), ServerNow()));
  // Nothing is used up here; the end time alone makes it over.
  EXPECT_TRUE(ActivityDailyModule::IsOver(*Event(Kind::EAD_ArenaMultiple, 0, 0, 0), ServerNow()));
  // Two of two uses finish the event although it still has an hour to run; with one of two it goes
  // on.
  EXPECT_TRUE(ActivityDailyModule::IsOver(*Event(Kind::EAD_ArenaMultiple, 2, 2), ServerNow()));
  EXPECT_FALSE(ActivityDailyModule::IsOver(*Event(Kind::EAD_ArenaMultiple, 2, 1), ServerNow()));
}

}  // namespace
}  // namespace game
