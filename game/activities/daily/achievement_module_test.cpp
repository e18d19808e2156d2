// The achievement module: one record per need type, the dot, the claim reply and its rewards' kinds, and
// what a fight result is told.
#include "game/activities/daily/achievement_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/daily/testing/daily_test_data.h"
#include "game/battle/battle_module.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using testing::Dot;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;
using pb::EStatus;

// The default sysMsg of 0 makes an accepted claim; the module takes any other value as a refusal.
std::shared_ptr<pb::SCAchievementAward> Claimed(std::int32_t sn, std::int32_t sysMsg = 0) {
  auto msg = std::make_shared<pb::SCAchievementAward>();
  msg->setSysMsg(sysMsg);
  msg->setSn(sn);
  return msg;
}

// The module is a singleton, so each test wraps it in its own Init and DeInit instead of creating
// one. The config tables are loaded first, since the handlers look up a row for each record they
// get.
class AchievementModuleTest : public t::PlayerScreensTest, protected t::HeardEvents {
 protected:
  AchievementModuleTest() : PlayerScreensTest({"GetProducePanel"}) {
    t::LoadDailyTables();
    module.Init();
    Hear({GameEvent::Achievement_InfoChange});
  }
  ~AchievementModuleTest() override { module.DeInit(); }

  // Goes through MsgHandler by the message's own id, so the tests also cover the registration of
  // the handlers and not only their bodies. The three frames run before the caller's checks.
  void Receive(std::shared_ptr<pb::msg_base> msg) {
    MsgHandler::Call(msg->_msgid(), msg);
    Frames(3);
  }

  AchievementModule& module = AchievementModule::Instance();
};

TEST_F(AchievementModuleTest, RecordsAreKeptByNeedTypeTheLaterWinning) {
  // Four records leave two entries: the two level goals share a need type, and 999 has no row and
  // is skipped even though it is finished.
  Receive(t::Goals(
      {t::Goal(t::kLevelGoal, 30, EStatus::EStatusFinish), t::Goal(t::kStageGoal, 1012, EStatus::EStatusNot),
       t::Goal(t::kLevelGoal2, 31, EStatus::EStatusNot), t::Goal(999, 1, EStatus::EStatusFinish)}));

  ASSERT_EQ(module.AchievementDict().size(), 2u);
  EXPECT_EQ(module.Find(t::kLevelNeed)->sn(), t::kLevelGoal2);
  EXPECT_EQ(module.Find(t::kStageNeed)->value(), 1012);
  EXPECT_FALSE(Dot(RedPointType::Achievement));  // the finished one was replaced
  // One event for the whole message, although three of its records were stored.
  EXPECT_THAT(events, ElementsAre(GameEvent::Achievement_InfoChange));
  // The fight result hears the need type, not the sn, of the last record.
  EXPECT_EQ(BattleModule::Instance().UpdateModDict().at(BattleModule::UpdateModType::Achievement),
            (BattleModule::UpdateMod{t::kLevelNeed, false}));

  // A later message keeps the need types it does not list.
  Receive(t::Goals({t::Goal(t::kCardGoal, 3, EStatus::EStatusFinish)}));
  // Level and stage remain from the first message and the card goal joins them: 2 + 1 = 3. The dot
  // comes on although the other two are unfinished, as one finished record is enough.
  EXPECT_EQ(module.AchievementDict().size(), 3u);
  EXPECT_TRUE(Dot(RedPointType::Achievement));
  EXPECT_EQ(BattleModule::Instance().UpdateModDict().at(BattleModule::UpdateModType::Achievement),
            (BattleModule::UpdateMod{t::kCardNeed, true}));
}

TEST_F(AchievementModuleTest, AClaimMarksTheRecordAndShowsItsRewardsByKind) {
  Receive(t::Goals({t::Goal(t::kStageGoal, 1020, EStatus::EStatusFinish)}));
  ASSERT_TRUE(Dot(RedPointType::Achievement));
  // Drops the event of the info message, so that the later check for no events speaks of the claim
  // alone.
  events.clear();

  Receive(Claimed(t::kStageGoal));
  EXPECT_EQ(module.Find(t::kStageNeed)->status(), EStatus::EStatusDraw);
  EXPECT_FALSE(Dot(RedPointType::Achievement));
  EXPECT_THAT(events, IsEmpty());
  ASSERT_THAT(ShownNames(), ElementsAre("GetProducePanel"));
  // The pointer form of any_cast gives null on another type instead of throwing, so the assertion
  // below guards both the type and the indexing that follows it.
  const auto* rewards = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&t::ShownScreens()[0].data);
  ASSERT_TRUE(rewards && rewards->size() == 2);
  EXPECT_EQ((*rewards)[0]->type(), pb::EDropConfType::ConfTypeCard);
  EXPECT_EQ((*rewards)[0]->sn(), 7);
  EXPECT_EQ((*rewards)[1]->type(), pb::EDropConfType::ConfTypeFurniture);

  // Without a held record of its need type the claim still shows its rewards.
  Receive(Claimed(t::kCardGoal));
  // The first popup is still open, so its name appears twice and the new one's data is at index 1.
  ASSERT_THAT(ShownNames(), ElementsAre("GetProducePanel", "GetProducePanel"));
  const auto* items = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&t::ShownScreens()[1].data);
  ASSERT_TRUE(items && items->size() == 1);
  EXPECT_EQ((*items)[0]->type(), pb::EDropConfType::ConfTypeItem);
}

TEST_F(AchievementModuleTest, ARefusedClaimShowsOnlyItsTip) {
  Receive(t::Goals({t::Goal(t::kStageGoal, 1020, EStatus::EStatusFinish)}));
  // Any sysMsg but 0 would do here; the number only has to come back in the tip.
  Receive(Claimed(t::kStageGoal, 4105));
  EXPECT_EQ(Tip(), "msg 4105");
  // The refusal must leave record and dot as they were, because the reward is still there to be
  // claimed.
  EXPECT_EQ(module.Find(t::kStageNeed)->status(), EStatus::EStatusFinish);
  EXPECT_TRUE(Dot(RedPointType::Achievement));
  EXPECT_THAT(ShownNames(), IsEmpty());
}

}  // namespace
}  // namespace game
