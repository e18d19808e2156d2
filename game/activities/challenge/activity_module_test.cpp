// The activity module: records and the window that decides what is asked for, the three home challenge
// dots, the fight partner with its deploys, the two reward look-ups and what a relogin keeps.
#include "game/activities/challenge/activity_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/challenge/testing/challenge_test_data.h"
#include "game/config/conf_npc.h"
#include "game/player/card_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game {
namespace {

namespace t = testing;
using t::kChallengeNow;
using ::testing::ElementsAre;

// The local player's id. The partners in these tests use 0 and 2002, so a reply for the player can
// be told from one for the partner.
constexpr std::int64_t kPlayerId = 1001;

// Sets the sn alone, the one field GetBroCardInfo compares.
std::shared_ptr<pb::DCardInfo> Card(std::int32_t cardSn) {
  auto base = std::make_shared<pb::DCardBaseInfo>();
  base->setCardSn(cardSn);
  auto card = std::make_shared<pb::DCardInfo>();
  card->setDBaseInfo(base);
  return card;
}

std::shared_ptr<pb::DCardDeploy> Deploy(pb::ECardDeploy kind, std::vector<std::int32_t> cardSns) {
  auto deploy = std::make_shared<pb::DCardDeploy>();
  deploy->setECardDeploy(kind);
  deploy->cardSns() = std::move(cardSns);
  return deploy;
}

// The order matters to the tests: index 1 holds card 41 and also the activChallenge deploy. The
// name is a marker that an NPC partner must lose.
std::shared_ptr<pb::SCActivityFightDeploy> Partner(std::int64_t humanId, std::int32_t playerSn) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(humanId);
  base->setPlayerSn(playerSn);
  base->setName("server name");
  auto bro = std::make_shared<pb::DBro>();
  bro->setDHumanBase(base);
  bro->dCardInfo() = {Card(31), Card(41)};
  bro->dCardDeploy() = {Deploy(pb::ECardDeploy::mainPlace, {31}),
                        Deploy(pb::ECardDeploy::activChallenge, {41})};
  auto msg = std::make_shared<pb::SCActivityFightDeploy>();
  msg->setDBro(bro);
  return msg;
}

// The reply carries card 99, which the partner does not have, so a deploy that was taken over
// differs from the original 31 and 41.
std::shared_ptr<pb::SCCardDeploy> DeployReply(std::int64_t id, pb::ECardDeploy kind,
                                              std::int32_t resultCode = 0) {
  auto msg = std::make_shared<pb::SCCardDeploy>();
  msg->setResultCode(resultCode);
  msg->setId(id);
  msg->setDCardDeploy(Deploy(kind, {99}));
  return msg;
}

// Find's result is used unchecked, so the dot must already exist in the manager.
std::int32_t Badge(RedPointType type) { return RedPointManager::Instance().Find(type)->m_selfNoticeNum; }

// Runs each test with a level 10 player, the clock at kChallengeNow and an initialised module, and
// collects the three events the module broadcasts. The clock is set before any activity is
// delivered, since the module compares the window with it on arrival.
class ActivityModuleTest : public t::WidgetsTest, protected t::HeardEvents {
 protected:
  ActivityModuleTest() {
    t::LoadChallengeRewards();
    Deliver(t::Snapshot(kPlayerId, 10));
    TimeManager::Instance().SetServerTime(kChallengeNow);
    activities.Init();
    Hear({GameEvent::Activity_OnSCActivityProgress, GameEvent::Activity_OnSCActivityRank,
          GameEvent::Activity_BroDeployChange});
  }
  ~ActivityModuleTest() override {
    activities.DeInit();
    // The module is a singleton and outlives the test. A plain Reset would carry the current kind
    // and the snapshot over into the next one.
    activities.ResetSingleton();
  }
  // Open for another 60 s and closing after 120 s, which leaves a minute in which the activity has
  // ended but not closed.
  void Open() {
    Deliver(
        t::Activities({t::Window(kChallengeNow - 1000, kChallengeNow + 60'000, kChallengeNow + 120'000)}));
  }

  ActivityModule& activities = ActivityModule::Instance();
};

// Offsets are in milliseconds from now, and the two cases at offset 0 pin that both ends of the
// window count as inside.
TEST_F(ActivityModuleTest, ProgressAndRankingAreAskedOnlyInsideTheActivitysWindow) {
  const struct {
    const char* name;
    std::int64_t start, close;
    bool asked;
  } cases[] = {
      {"closed before now", -120'000, -1, false},
      {"not yet open", 1, 120'000, false},
      {"opens now", 0, 120'000, true},
      {"closes now", -120'000, 0, true},
  };
  std::size_t asked = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // tmEnd is set equal to tmStart, so the "closes now" case is asked for although its tmEnd is
    // long past: tmClose alone decides the far end.
    Deliver(t::Activities(
        {t::Window(kChallengeNow + c.start, kChallengeNow + c.start, kChallengeNow + c.close)}));
    // Still one record after several messages, because each has the same kind and replaces the
    // last.
    ASSERT_EQ(activities.AllActivitys().size(), 1u);
    EXPECT_EQ(activities.GetActivity(pb::EActivity::Activ_HomeChallenge)->tmClose(), kChallengeNow + c.close);
    if (c.asked) ++asked;
    // The expected number is the running total, as sent packets add up over the cases: 0, 0, 1, 2.
    EXPECT_EQ(Sent<pb::CSActivityProgress>(asked).size(), asked);
    EXPECT_EQ(Sent<pb::CSActivityRank>(asked).size(), asked);
  }
}

// The cases share one module, so each also shows that the walk overwrites what the previous one
// left: the three unreached chests of the second case have to put out the first case's dot.
TEST_F(ActivityModuleTest, TheChestWalkSetsTheRewardsDotOrCountsTheUnreachedChests) {
  const struct {
    std::vector<std::int32_t> starBoxs;
    bool dot;
    std::int32_t badge;
  } cases[] = {
      {{2, 2, 1, 0, 0}, true, 0},
      {{0, 0, 0}, false, 3},
      {{2, 0, 1}, false, 1},
      {{2, 2, 2}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.starBoxs));
    Deliver(t::Progress({11, 12, 13}, {}, c.starBoxs));
    EXPECT_EQ(t::Dot(RedPointType::HomeChallengeRewards), c.dot);
    EXPECT_EQ(Badge(RedPointType::HomeChallengeRewards), c.badge);
  }
  // One broadcast for each of the four cases, whether or not a dot changed.
  EXPECT_EQ(std::count(events.begin(), events.end(), GameEvent::Activity_OnSCActivityProgress), 4);
}

TEST_F(ActivityModuleTest, TheFirstStageDotShowsWhileOpenWithNothingPassedAndTheRankDotWhileTheChestWaits) {
  Deliver(t::Progress({11, 12}, {}, {}));
  EXPECT_FALSE(t::Dot(RedPointType::HomeChallengeTmp)) << "no activity record";
  Open();
  Deliver(t::Progress({11, 12}, {}, {}));
  EXPECT_TRUE(t::Dot(RedPointType::HomeChallengeTmp));
  Deliver(t::Progress({11, 12}, {2}, {}));
  EXPECT_FALSE(t::Dot(RedPointType::HomeChallengeTmp));
  // One millisecond past tmEnd and well before tmClose, so it is the end and not the close that
  // puts the dot out.
  TimeManager::Instance().SetServerTime(kChallengeNow + 60'001);
  Deliver(t::Progress({11, 12}, {}, {}));
  EXPECT_FALSE(t::Dot(RedPointType::HomeChallengeTmp)) << "after tmEnd";

  // Needs no progress or open window: the rank dot follows the ranking's chest state alone, lit at
  // 1 and dark at 2.
  Deliver(t::Ranking({}, 1));
  EXPECT_TRUE(t::Dot(RedPointType::HomeChallengeRankRewards));
  Deliver(t::Ranking({}, 2));
  EXPECT_FALSE(t::Dot(RedPointType::HomeChallengeRankRewards));
  EXPECT_EQ(events.back(), GameEvent::Activity_OnSCActivityRank);
}

TEST_F(ActivityModuleTest, ThePartnerFallsBackToTheRegularOneUntilTheServersComesThenTakesItsDeploys) {
  t::LoadTable<ConfNpc>("Npc", R"([{"sn": 7, "name": "Npc_name_7"}])");
  // The fallback message takes its kind from here, which the second expectation below checks.
  activities.setCurActivity(pb::EActivity::Activ_HomeChallenge);
  // Read before the partner message: the regular partner, and nothing held by the read.
  const auto regular = activities.ActivityDeploy();
  EXPECT_EQ(regular->dBro(), PlayerModule::Instance().BroInfo());
  EXPECT_EQ(regular->eActivity(), pb::EActivity::Activ_HomeChallenge);
  EXPECT_FALSE(activities.HasActivityDeploy());

  // Human id 0 marks an NPC, and its playerSn 7 picks the Npc row loaded above.
  Deliver(Partner(0, 7));
  ASSERT_TRUE(activities.HasActivityDeploy());
  // Kept for the rest of the test: deploy replies alter this same object, so the later checks see
  // them without asking the module again.
  const auto bro = activities.ActivityDeploy()->dBro();
  EXPECT_EQ(bro->dHumanBase()->name(), ConfNpc::Get(7)->name()) << "an NPC partner takes its table name";
  EXPECT_EQ(activities.GetBroCardInfo(41), bro->dCardInfo()[1]);
  EXPECT_EQ(activities.GetBroCardInfo(55), nullptr);

  // The player's own deploy reply and a refused one change nothing here.
  Deliver(DeployReply(kPlayerId, pb::ECardDeploy::activChallenge));
  // The id matches the partner this time, so only the result code 5 keeps it out.
  Deliver(DeployReply(0, pb::ECardDeploy::activChallenge, 5));
  EXPECT_THAT(bro->dCardDeploy()[1]->cardSns(), ElementsAre(41));
  EXPECT_TRUE(events.empty());

  Deliver(DeployReply(0, pb::ECardDeploy::activChallenge));
  // The partner has no arena1 deploy, so this reply takes the appending path while the one before
  // takes the replacing path.
  Deliver(DeployReply(0, pb::ECardDeploy::arena1));
  ASSERT_EQ(bro->dCardDeploy().size(), 3u);
  EXPECT_THAT(bro->dCardDeploy()[1]->cardSns(), ElementsAre(99)) << "replaced in place";
  EXPECT_EQ(bro->dCardDeploy()[2]->eCardDeploy(), pb::ECardDeploy::arena1) << "appended";
  EXPECT_THAT(events, ElementsAre(GameEvent::Activity_BroDeployChange, GameEvent::Activity_BroDeployChange));
  Frames(2);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(ActivityModule::kBroDeployTip));

  activities.ClearActivityDeploy();
  EXPECT_FALSE(activities.HasActivityDeploy());
  // Without a held partner the card comes from the regular partner's store.
  EXPECT_EQ(activities.GetBroCardInfo(41) != nullptr, CardModule::Instance().GetBroCardInfo(41) != nullptr);
}

// Bands alternate so that a walk stopping at the first row outside the band would be caught. The
// table has no seq 5, which makes seq 6 unreachable although its band fits level 15.
TEST_F(ActivityModuleTest, RewardRowsFollowTheLevelBandAndStopAtTheFirstMissingRow) {
  t::LoadTable<ConfActivityProgressReward>("ActivityProgressReward", R"([
    {"sn": 1, "seq": 1, "minLV": 1, "maxLV": 10, "star": 5}, {"sn": 1, "seq": 2, "minLV": 11, "maxLV": 20, "star": 6},
    {"sn": 1, "seq": 3, "minLV": 1, "maxLV": 10, "star": 7}, {"sn": 1, "seq": 4, "minLV": 11, "maxLV": 20, "star": 8},
    {"sn": 1, "seq": 6, "minLV": 11, "maxLV": 20, "star": 9}])");
  std::vector<std::int32_t> seqs;
  for (const auto& row : ActivityModule::GetRewardsByLv(pb::EActivity::Activ_HomeChallenge, 15))
    seqs.push_back(row->seq());
  EXPECT_THAT(seqs, ElementsAre(2, 4)) << "seq 6 lies past the missing seq 5";
  // Kind 2 has no row at seq 1, so the walk ends at once with an empty list.
  EXPECT_TRUE(ActivityModule::GetRewardsByLv(static_cast<pb::EActivity>(2), 15).empty());

  // The count of 2 at seq 3 is the point of this table: it ends the walk there although seq 3 and
  // 4 exist and fit level 15.
  t::LoadTable<ConfActivityRankReward>("ActivityRankReward", R"([
    {"sn": 1, "seq": 1, "count": 4, "minLV": 1, "maxLV": 10, "rank": 1},
    {"sn": 1, "seq": 2, "count": 4, "minLV": 11, "maxLV": 20, "rank": 1},
    {"sn": 1, "seq": 3, "count": 2, "minLV": 11, "maxLV": 20, "rank": 2},
    {"sn": 1, "seq": 4, "count": 4, "minLV": 11, "maxLV": 20, "rank": 3}])");
  const struct {
    std::int32_t lv, rank, seq;  // seq 0: nothing
  } cases[] = {{15, 1, 2}, {5, 1, 1}, {15, 2, 0}, {15, 3, 0}, {15, 9, 0}};
  // For level 15, rank 1 skips seq 1 by its band and stops at seq 2. Ranks 2 and 3 find nothing
  // because the walk ends at seq 3 before comparing it, and rank 9 ends there too.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lv " << c.lv << " rank " << c.rank);
    const auto row = ActivityModule::GetRankRewards(pb::EActivity::Activ_HomeChallenge, c.lv, c.rank);
    EXPECT_EQ(row ? row->seq() : 0, c.seq);
  }
}

TEST_F(ActivityModuleTest, AFightSendsItsStageAndARelogInKeepsTheSnapshotButDropsTheRecords) {
  Open();
  Deliver(t::Progress({11, 12}, {3}, {0, 0}));
  Deliver(t::Ranking({t::Entry(4, 3, 9000, {kPlayerId})}));
  Deliver(Partner(2002, 1));
  // Has to come before the next two calls: the snapshot is taken from the current kind's progress
  // and ranking, and the fight request carries the kind.
  activities.setCurActivity(pb::EActivity::Activ_HomeChallenge);
  activities.BakActivityData(1);
  activities.StartFight(12);
  const auto enter = Sent<pb::CSActivityFightEnter>();
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0]->stageSn(), 12);
  EXPECT_EQ(enter[0]->eActivity(), pb::EActivity::Activ_HomeChallenge);

  // Fetched before Reset empties the map, to compare the snapshot by pointer with the very message
  // that was held.
  const auto progress = activities.curProgress();
  activities.Reset();
  EXPECT_TRUE(activities.AllActivitys().empty());
  EXPECT_EQ(activities.curProgress(), nullptr);
  EXPECT_EQ(activities.curRank(), nullptr);
  EXPECT_FALSE(activities.HasActivityDeploy());
  // The current kind survives, so the null progress and ranking above come from emptied maps and
  // not from a changed kind.
  EXPECT_EQ(activities.curActivity(), pb::EActivity::Activ_HomeChallenge);
  EXPECT_EQ(activities.BakProgress(), progress);
  EXPECT_NE(activities.BakRank(), nullptr);
  EXPECT_EQ(activities.HomeChallengeFightIdx(), 1);
}

}  // namespace
}  // namespace game
