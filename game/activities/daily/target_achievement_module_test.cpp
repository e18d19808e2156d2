// The target achievement module: the records in first-stored order, the phase taken from the first record
// of a whole set only, the dot, the claim reply, and the rules the screens read off the records.
#include "game/activities/daily/target_achievement_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/activities/daily/target_achievement_rules.h"
#include "game/activities/daily/testing/target_test_data.h"
#include "game/battle/battle_module.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;

// Plain numbers for the record builder; they match pb::ETargetStatus's TStatusNot, TStatusFinish
// and TStatusDraw.
constexpr int kStatusNot = 0;
constexpr int kStatusFinish = 1;
constexpr int kStatusDraw = 2;

// A refused claim is a reply whose result was left unset, so the tests also rely on that field
// reading false by default.
std::shared_ptr<pb::SCGetTargetAward> ClaimReply(std::int32_t sn, bool result) {
  auto msg = std::make_shared<pb::SCGetTargetAward>();
  msg->setTargetSn(sn);
  if (result) msg->setResult(true);
  return msg;
}

// Drives the real module singleton through its message handlers and records both of its
// broadcasts. Init and DeInit bracket each test, and the base fixture is given the names of the
// panels the module may open.
class TargetAchievementModuleTest : public t::PlayerScreensTest {
 protected:
  TargetAchievementModuleTest()
      : PlayerScreensTest({"GetProducePanel", "TargetAchievementPanel", "TargetAchievement2Panel",
                           "TargetAchievement3Panel"}) {
    // The handlers look up config rows by sn, so the tables have to be there before the first
    // message.
    t::LoadTargetTables();
    module.Init();
    // The scoped connections are kept in m_heard, which ends the subscriptions together with the
    // fixture whose vectors the callbacks write to.
    m_heard.emplace_back(Messenger::AddListener(
        GameEvent::TargetAchievement_UpdateInfo,
        MessengerCallback<bool>::Bind(this, [this](bool all) { updates.push_back(all); })));
    m_heard.emplace_back(Messenger::AddListener(
        GameEvent::TargetAchievement_GetReward,
        MessengerCallback<std::int32_t>::Bind(this, [this](std::int32_t sn) { claims.push_back(sn); })));
  }
  ~TargetAchievementModuleTest() override { module.DeInit(); }

  // Dispatches by the message's own id, so the module's registration is tested along with its
  // handler, then lets three frames pass before the test looks at screens and dots.
  void Receive(std::shared_ptr<pb::msg_base> msg) {
    MsgHandler::Call(msg->_msgid(), msg);
    Frames(3);
  }
  // Keeps the map's iteration order, so comparing with ElementsAre checks the places as well as
  // the sns.
  std::vector<std::int32_t> HeldSns() const {
    std::vector<std::int32_t> sns;
    for (const auto& [sn, record] : module.AchievementDict()) sns.push_back(sn);
    return sns;
  }
  // Opens the phase's screen, checks that playAnim reached it as true, and closes it again so that
  // the next call starts with no screen left over. The result is empty when nothing opened.
  std::string OpenedScreen() {
    t::ShownScreens().clear();
    module.OpenPanel(true);
    Frames(3);
    const std::vector<std::string> names = ShownNames();
    if (names.empty()) return "";
    EXPECT_EQ(std::any_cast<bool>(t::ShownScreens().back().data), true);
    Manager().Close(PanelRegistry::Find(names.back()), false);
    Frames(2);
    return names.back();
  }

  TargetAchievementModule& module = TargetAchievementModule::Instance();
  std::vector<bool> updates;
  std::vector<std::int32_t> claims;

 private:
  std::vector<engine::ScopedConnection> m_heard;
};

TEST_F(TargetAchievementModuleTest, AWholeSetTakesItsPhaseFromItsFirstRecord) {
  EXPECT_EQ(module.Phase(), 1);
  const std::pair<std::int32_t, std::string> cases[] = {
      {t::kPhase2, "TargetAchievement2Panel"},
      {t::kPhase3, "TargetAchievement3Panel"},
      {t::kFirst, "TargetAchievementPanel"},
  };
  for (const auto& [first, screen] : cases) {
    SCOPED_TRACE(first);
    // In the first two cases the leading sn comes again later in the set; it is held once, in its
    // first place, so it still decides the phase.
    Receive(t::TargetSet({t::Target(first, kStatusNot), t::Target(t::kPhase2, kStatusNot),
                          t::Target(t::kPhase3, kStatusNot)}));
    EXPECT_EQ(OpenedScreen(), screen);
  }
  // Each whole set is announced once, with true.
  EXPECT_THAT(updates, ElementsAre(true, true, true));

  // A first record without a row keeps the phase.
  Receive(t::TargetSet({t::Target(t::kPhase2, kStatusNot)}));
  // Sn 999 has no row. The phase 3 record behind it is not consulted, so the phase stays at 2.
  Receive(t::TargetSet({t::Target(999, kStatusNot), t::Target(t::kPhase3, kStatusNot)}));
  EXPECT_EQ(module.Phase(), 2);
  // And an empty set leaves none held.
  Receive(t::TargetSet({}));
  EXPECT_THAT(HeldSns(), IsEmpty());
  EXPECT_EQ(module.Phase(), 2);
}

TEST_F(TargetAchievementModuleTest, AChangeKeepsThePlacesAndThePhaseAndTellsTheFightResult) {
  // The phase 2 record comes first, which sets the phase to 2 for the rest of the test.
  Receive(t::TargetSet({t::Target(t::kPhase2, kStatusNot), t::Target(t::kFirst, kStatusNot)}));
  updates.clear();

  // The change names a new phase 3 record before the held phase 2 one. The new sn still goes last,
  // and the phase does not move although the message begins with phase 3.
  Receive(t::TargetChange({t::Target(t::kPhase3, kStatusNot), t::Target(t::kPhase2, kStatusFinish, 4)}));
  EXPECT_THAT(HeldSns(), ElementsAre(t::kPhase2, t::kFirst, t::kPhase3));
  EXPECT_EQ(module.GetAchievementBySn(t::kPhase2)->targetValue(), 4);
  EXPECT_EQ(module.GetAchievementBySn(t::kTop), nullptr);
  EXPECT_EQ(module.Phase(), 2);
  EXPECT_EQ(OpenedScreen(), "TargetAchievement2Panel");
  EXPECT_THAT(updates, ElementsAre(false));
  // The change carried two records; the one read back for the fight result is the finished one.
  EXPECT_EQ(BattleModule::Instance().UpdateModDict().at(BattleModule::UpdateModType::TargetAchievement),
            (BattleModule::UpdateMod{t::kPhase2, true}));

  // After a relogin nothing is held, and the last phase known still opens.
  module.Reset();
  EXPECT_THAT(HeldSns(), IsEmpty());
  EXPECT_EQ(OpenedScreen(), "TargetAchievement2Panel");
}

TEST_F(TargetAchievementModuleTest, TheDotFollowsAnyFinishedTargetTheAwardIncluded) {
  // The ordinary target is already claimed, so the finished award alone has to light the dot.
  Receive(t::TargetSet({t::Target(t::kFirst, kStatusDraw), t::Target(t::kAward, kStatusFinish)}));
  EXPECT_TRUE(t::Dot(RedPointType::TargetAchievement));
  Receive(t::TargetChange({t::Target(t::kAward, kStatusDraw)}));
  EXPECT_FALSE(t::Dot(RedPointType::TargetAchievement));
  // A record first seen in a change counts as well, and the whole set below then replaces it with
  // an unfinished one, which turns the dot off.
  Receive(t::TargetChange({t::Target(t::kTop, kStatusFinish)}));
  EXPECT_TRUE(t::Dot(RedPointType::TargetAchievement));
  Receive(t::TargetSet({t::Target(t::kTop, kStatusNot)}));
  EXPECT_FALSE(t::Dot(RedPointType::TargetAchievement));
}

TEST_F(TargetAchievementModuleTest, AGrantedClaimShowsItsRewardsByKindAndTellsTheScreens) {
  Receive(t::TargetSet({t::Target(t::kAward, kStatusFinish)}));
  updates.clear();

  // Two replies that must have no effect: a refused claim for a known target, and a granted one
  // for an sn without a row.
  Receive(ClaimReply(t::kAward, false));
  Receive(ClaimReply(999, true));
  EXPECT_THAT(ShownNames(), IsEmpty());
  EXPECT_THAT(claims, IsEmpty());

  Receive(ClaimReply(t::kAward, true));
  ASSERT_THAT(ShownNames(), ElementsAre("GetProducePanel"));
  // The pointer form of any_cast gives null on a type mismatch, so the assertion below reports it
  // and nothing is thrown.
  const auto* rewards = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&t::ShownScreens()[0].data);
  ASSERT_TRUE(rewards && rewards->size() == 2);
  // The award row lists a card first and then 100 of an item; the popup gets them in that order,
  // not grouped by kind.
  EXPECT_EQ((*rewards)[0]->type(), pb::EDropConfType::ConfTypeCard);
  EXPECT_EQ((*rewards)[0]->sn(), 7);
  EXPECT_EQ((*rewards)[1]->type(), pb::EDropConfType::ConfTypeItem);
  EXPECT_EQ((*rewards)[1]->num(), 100);
  EXPECT_THAT(claims, ElementsAre(t::kAward));
  // The record waits for the server's change.
  EXPECT_EQ(module.GetAchievementBySn(t::kAward)->eTargetStatus(), pb::ETargetStatus::TStatusFinish);
  // A claim reply is announced as a reward only; the update event belongs to messages that store
  // records.
  EXPECT_THAT(updates, IsEmpty());
}

TEST_F(TargetAchievementModuleTest, ProgressTextsFollowTheirParamType) {
  // One record with value 3 is read against three different rows, so the wording can only come
  // from the row: 7 to go is 10 less 3, while the next row prints both numbers.
  const auto record = t::Target(t::kFirst, kStatusNot, 3);
  const std::pair<std::int32_t, std::string> cases[] = {
      {t::kFirst, "7 to go"}, {t::kSub, "Done 3/10"}, {t::kTop, "As it stands"}};
  for (const auto& [sn, text] : cases) {
    SCOPED_TRACE(sn);
    EXPECT_EQ(target_rules::ProgressText(*record, *ConfTargetAchievement::Get(sn)), text);
  }
}

TEST_F(TargetAchievementModuleTest, TheEntryPicksTheOpenTargetOfHighestPriorityTheEarlierOnATie) {
  struct Case {
    std::vector<std::shared_ptr<pb::DTargetInfo>> records;
    std::int32_t expected;  // 0: none
  };
  // The records' order matters in these cases: on equal priority the first one listed is expected,
  // while a higher priority wins even from last place.
  const Case cases[] = {
      {{t::Target(t::kFifth, kStatusNot), t::Target(t::kFourth, kStatusNot)}, t::kFifth},
      {{t::Target(t::kFourth, kStatusNot), t::Target(t::kTop, kStatusNot)}, t::kTop},
      // The sub-target waits for its unclaimed prerequisite; finished and claimed ones are not open.
      {{t::Target(t::kTop, kStatusDraw), t::Target(t::kSub, kStatusNot), t::Target(t::kFirst, kStatusFinish),
        t::Target(t::kFourth, kStatusNot)},
       t::kFourth},
      {{t::Target(t::kFirst, kStatusDraw), t::Target(t::kSub, kStatusNot)}, t::kSub},
      // Without its prerequisite held it counts as claimed; the award (planType 0) never qualifies.
      {{t::Target(t::kAward, kStatusNot), t::Target(t::kSub, kStatusNot)}, t::kSub},
      {{t::Target(t::kAward, kStatusNot)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto msg = std::make_shared<pb::SCTargetInfo>();
    // Each case goes in as a whole set, so no record of the previous case remains to influence the
    // choice.
    msg->dTargetInfo() = c.records;
    Receive(msg);
    const auto chosen = target_rules::NotFinishedTarget();
    // Having no target is mapped to 0, so a wrong choice and a missing one both show up as a plain
    // number.
    EXPECT_EQ(chosen ? chosen->sn() : 0, c.expected);
  }
}

TEST_F(TargetAchievementModuleTest, ThePreviewSumsItemsAndShowsTheBetterCardFirst) {
  Receive(t::TargetSet({t::Target(t::kAward, kStatusNot), t::Target(t::kFirst, kStatusDraw),
                        t::Target(t::kSub, kStatusNot), t::Target(t::kTop, kStatusNot),
                        t::Target(t::kFourth, kStatusNot)}));
  // Each cell is written as type, sn and count, so 0:2x200 is 200 of item 2; one comparison then
  // covers the kinds, the sums and the order.
  std::vector<std::string> cells;
  for (const auto& produce : target_rules::PreviewRewards())
    cells.push_back(std::to_string(static_cast<int>(produce->type())) + ":" + std::to_string(produce->sn()) +
                    "x" + std::to_string(produce->num()));
  // Cards 8 (quality 3) and 7, then item 3 (order 1) and item 2 (order 2) with both hundreds.
  EXPECT_THAT(cells, ElementsAre("3:8x0", "3:7x0", "0:3x6", "0:2x200"));
}

TEST_F(TargetAchievementModuleTest, TheProgressLeavesTheAwardOutOfTheDivisor) {
  // The divisor is the total less one: 3 of 6 gives 3 / 5 = 0.6 and 5 of 6 gives 1. Claiming the
  // sixth would give 6 / 5 and is capped at 1, and totals of 1 and 0, which leave no positive
  // divisor, give 0.
  const std::pair<target_rules::Claims, float> cases[] = {
      {{3, 6}, 0.6f}, {{5, 6}, 1.0f}, {{6, 6}, 1.0f}, {{0, 1}, 0.0f}, {{0, 0}, 0.0f}};
  for (const auto& [claims, progress] : cases) {
    SCOPED_TRACE(claims.claimed);
    EXPECT_FLOAT_EQ(target_rules::TotalProgress(claims), progress);
  }
}

}  // namespace
}  // namespace game
