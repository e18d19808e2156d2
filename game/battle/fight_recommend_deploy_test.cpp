/*
 * Checks how recommended card groups are picked, ordered, compared and sent, using small
 * configuration tables loaded as JSON. Build asks for a single group directly and returns its card
 * sns, while Sent collects the deploy requests that reached the test server. Both work on the one
 * FightRecommendDeploy instance, which keeps the card lists of its last RecommendDeploy call, so
 * the order of calls matters.
 */
#include "game/battle/fight_recommend_deploy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/deploy_hooks.h"
#include "game/battle/fight_deploy_utils.h"
#include "game/config/conf_arena.h"
#include "game/config/conf_card.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_server_test.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using Kind = pb::ECardDeploy;

constexpr std::int64_t kOwn = 1001;
constexpr std::int64_t kMate = 2002;

// Cards by sn: series (1 single, 2 group, 3 assistant, 4 cure), race, deployOrder.
//   11 series 1 race 1    12 series 1 race 3    13 series 2 race 1    14 series 3 race 1
//   15 series 4 race 1    16 series 1 race 1 order 5    17 series 1 race 1 order 2    18 series 2 race 2
class RecommendTest : public testing::PlayerServerTest {
 protected:
  // The stage rows separate the rules: stage 1 has a race, stages 2 and 4 have none, and stage 2's
  // list is one entry short. The three slots opened at the end are a default that a test can
  // change with Unlock.
  RecommendTest() {
    testing::LoadTable<ConfCard>("Card", R"([
      {"sn": 11, "series": 1, "race": 1}, {"sn": 12, "series": 1, "race": 3},
      {"sn": 13, "series": 2, "race": 1}, {"sn": 14, "series": 3, "race": 1},
      {"sn": 15, "series": 4, "race": 1}, {"sn": 16, "series": 1, "race": 1, "deployOrder": 5},
      {"sn": 17, "series": 1, "race": 1, "deployOrder": 2}, {"sn": 18, "series": 2, "race": 2}])");
    testing::LoadTable<ConfWeaponBase>("WeaponBase", R"([{"sn": 501, "type": 1}, {"sn": 502, "type": 2}])");
    testing::LoadTable<ConfStage>("Stage", R"([
      {"sn": 1, "type": 102, "race": 2, "recommendDeploy1": [1, 1, 2, 1], "recommendDeploy2": [2, 1, 2, 1],
       "placeDeploy1": [2, 1, 1, 1], "placeDeploy2": [2, 1, 1, 1]},
      {"sn": 2, "type": 102, "recommendDeploy1": [1, 1, 2]},
      {"sn": 4, "type": 102, "recommendDeploy1": [1, 0, 0, 1], "recommendDeploy2": [2, 0, 0, 2]},
      {"sn": 3, "type": 301, "recommendDeploy1": [1, 1, 2, 1], "recommendDeploy2": [1, 2, 1, 2]},
      {"sn": 61, "type": 110, "recommendDeploy1": [1, 1, 1, 1]},
      {"sn": 62, "type": 110, "recommendDeploy1": [1, 1, 1, 1]},
      {"sn": 63, "type": 110, "recommendDeploy1": [1, 1, 1, 1]}])");
    testing::LoadTable<ConfArena>(
        "Arena",
        R"([{"sn": 7, "stageNum": 3, "confArenasub": [{"stageSn": 61}, {"stageSn": 62}, {"stageSn": 63}]}])");
    module.Init();
    Deliver(testing::Snapshot(kOwn));
    Unlock(kOwn, 3);
  }
  // The hooks outlive the fixture, so without the reset the arena test's currArenaSn would still
  // answer 7 in later tests.
  ~RecommendTest() override { DeployHooks::Get().Reset(); }

  void Unlock(std::int64_t id, int slots) {
    Deliver(testing::UnlockAll(id, {{pb::EMod::ModBroDeploy, slots}}));
  }
  void GivePartner() {
    auto msg = std::make_shared<pb::SCBroData>();
    msg->setResultCode(0);
    auto bro = std::make_shared<pb::DBro>();
    bro->setDHumanBase(testing::HumanBase(kMate));
    msg->setDBro(bro);
    Deliver(msg);
  }
  static std::shared_ptr<CardItemData> Card(std::int32_t sn, std::int32_t combat) {
    auto data = std::make_shared<CardItemData>();
    data->info = testing::Card(sn, 1, {}, combat);
    return data;
  }
  static std::shared_ptr<pb::DWeaponInfo> Weapon(std::int32_t sn) {
    auto weapon = std::make_shared<pb::DWeaponInfo>();
    weapon->setWeaponSn(sn);
    return weapon;
  }
  std::vector<std::shared_ptr<pb::CSCardDeploy>> Sent() {
    // The probe is queued behind the deploy requests, so once the server has seen it, nothing sent
    // earlier is still under way. An empty result therefore proves that no request was made.
    ConnectAPI::QueuePacket(Request(++probes));
    EXPECT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSClothingAddLv).size() == probes; }));
    std::vector<std::shared_ptr<pb::CSCardDeploy>> sent;
    // Reads the server's whole record, so a second call returns the earlier requests again.
    for (const auto& frame : server.Frames(pb::MsgDef::CSCardDeploy))
      sent.push_back(std::static_pointer_cast<pb::CSCardDeploy>(frame.message));
    return sent;
  }
  // One group built from the configuration with a fresh exclude set.
  std::vector<std::int32_t> Build(const FightRecommendDeploy::Config& config,
                                  FightRecommendDeploy::Cards cards, std::int32_t& score,
                                  std::int32_t stageSn = 1) {
    // GetRecommendCardDeploy takes no cards and works from the lists this call leaves behind;
    // without it the previous case's cards would be scored.
    recommend.RecommendDeploy(*ConfStage::Get(4), Kind::mainChallenge, {}, cards, {}, {});  // keeps the lists
    std::set<std::int32_t> exclude;
    return recommend
        .GetRecommendCardDeploy(Kind::mainChallenge, config, true, score, *ConfStage::Get(stageSn), exclude)
        ->cardSns();
  }

  FightRecommendDeploy& recommend = FightRecommendDeploy::Instance();
};

TEST_F(RecommendTest, PicksByRaceScoreAndSlots) {
  struct Case {
    const char* name;
    int slots;
    FightRecommendDeploy::Config config;
    FightRecommendDeploy::Cards cards;
    std::vector<std::int32_t> group;
    std::int32_t score;
  };
  // A group lists slots 1 to 3, with 0 for an empty one. The best card takes the highest open slot
  // and the second best slot 1: with three open, 11 at 1300 goes to slot 3 and 12 at 1200 to slot
  // 1. With two open, 11 lands in slot 2 instead.
  const std::vector<Case> cases = {
      // Stage race 2 is countered by race 1: 1000 scores 1300 and beats the race-3 card's 1200.
      {"race bonus", 3, {1, 1, 1, 1}, {Card(12, 1200), Card(11, 1000)}, {12, 0, 11}, 1300 + 1200},
      {"combat 0 never", 3, {1, 1, 1, 1}, {Card(11, 0)}, {0, 0, 0}, 0},
      // Only slot 1: the highest-slot pick is replaced but stays counted and excluded.
      {"only slot 1", 1, {1, 1, 1, 1}, {Card(11, 1000), Card(12, 800)}, {12, 0, 0}, 1300 + 800},
      {"slots 1 and 2", 2, {1, 1, 1, 1}, {Card(11, 1000), Card(12, 800)}, {12, 11, 0}, 1300 + 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unlock(kOwn, c.slots);
    std::int32_t score = 0;
    EXPECT_EQ(Build(c.config, c.cards, score), c.group);
    EXPECT_EQ(score, c.score);
  }
  // Stage 2 has no race: equal scores go to the earlier card in the list.
  Unlock(kOwn, 3);
  std::int32_t score = 0;
  // Both cards are series 2, so both fit. 13 is first in the list and takes slot 3, 18 follows in
  // slot 1, and without a race bonus the total is 500 + 500.
  EXPECT_THAT(Build({1, 2, 2, 2}, {Card(13, 500), Card(18, 500)}, score, 2), ElementsAre(18, 0, 13));
  EXPECT_EQ(score, 1000);
}

TEST_F(RecommendTest, SortsOneSeriesByDeployOrder) {
  // 16 and 17 share series 1 with orders 5 and 2, so they change places, while 13 of series 2
  // keeps the middle slot.
  std::vector<std::int32_t> sns = {16, 13, 17};
  FightRecommendDeploy::SortCard(sns);
  EXPECT_THAT(sns, ElementsAre(17, 13, 16));
  std::vector<std::int32_t> gap = {16, 0, 17};
  FightRecommendDeploy::SortCard(gap);
  EXPECT_THAT(gap, ElementsAre(16, 0, 17));  // an empty slot ends the ordering
  // Race 1 counters race 2, yet the answer for 1 is 4: the lookup gives the race that counters its
  // argument, not the one it beats. An unknown race such as 9 gives 0.
  EXPECT_EQ(FightRecommendDeploy::GetRestrainRace(1), 4);
  EXPECT_EQ(FightRecommendDeploy::GetRestrainRace(4), 3);
  EXPECT_EQ(FightRecommendDeploy::GetRestrainRace(9), 0);
}

TEST_F(RecommendTest, DeployChangeCountsMissingPositionsAsEmpty) {
  const auto group = [](std::int32_t weaponSn, std::vector<std::int32_t> cardSns) {
    auto made = std::make_shared<pb::DCardDeploy>();
    made->setWeaponSn(weaponSn);
    made->cardSns() = std::move(cardSns);
    return made;
  };
  const auto old = group(501, {101, 102, 0});
  EXPECT_FALSE(FightDeployUtils::IsDeployChange(old.get(), *group(501, {101, 102, 0})));
  EXPECT_TRUE(FightDeployUtils::IsDeployChange(old.get(), *group(502, {101, 102, 0})));
  EXPECT_TRUE(FightDeployUtils::IsDeployChange(old.get(), *group(501, {102, 101, 0})));  // a reorder
  const auto shorter = group(501, {101, 102});
  // The two-card list reads as 101, 102, 0, so it equals old, while a 103 in the third position is
  // a change.
  EXPECT_FALSE(FightDeployUtils::IsDeployChange(shorter.get(), *old));
  EXPECT_TRUE(FightDeployUtils::IsDeployChange(shorter.get(), *group(501, {101, 102, 103})));
  EXPECT_TRUE(FightDeployUtils::IsDeployChange(nullptr, *old));
}

TEST_F(RecommendTest, PlayerAndPartnerSplitByTotals) {
  GivePartner();
  Unlock(kMate, 3);
  auto mateWeapon = [](std::int32_t sn) {
    auto weapon = std::make_shared<pb::DWeaponDeployInfo>();
    weapon->setWeaponSn(sn);
    return weapon;
  };
  // Stage 4: configuration 1 wants weapon type 1 and series 1, configuration 2 type 2 and series 2; each side
  // holds one card of each, so s1, s2 are the own cards' combat and p1, p2 the partner's.
  struct Case {
    std::int32_t s2;
    std::int32_t ownWeapon, mateWeapon;
  };
  std::size_t before = 0;
  // The split with the higher combined combat wins. With s2 = 4500, the player on configuration 1
  // gives 5000 + 3000 = 8000 and the swap 4500 + 4000 = 8500, so the player gets weapon 502. With
  // s2 = 4000 both give 8000, and the tie leaves configuration 1 with the player.
  for (const Case& c : {Case{4500, 502, 501}, Case{4000, 501, 502}}) {
    SCOPED_TRACE(c.s2);
    recommend.RecommendDeploy(*ConfStage::Get(4), Kind::mainChallenge, {Weapon(501), Weapon(502)},
                              {Card(11, 5000), Card(18, c.s2)}, {mateWeapon(501), mateWeapon(502)},
                              {Card(11, 4000), Card(18, 3000)});
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), before + 2);
    EXPECT_EQ(sent[before]->id(), kOwn);
    EXPECT_EQ(sent[before]->dCardDeploy()->weaponSn(), c.ownWeapon);
    EXPECT_EQ(sent[before + 1]->id(), kMate);
    EXPECT_EQ(sent[before + 1]->dCardDeploy()->weaponSn(), c.mateWeapon);
    before = sent.size();
  }
}

TEST_F(RecommendTest, ShortConfigurationsAreRefusedAndLogged) {
  // Stage 2's list has three entries instead of four, a weapon type and three series. The refusal
  // must log an error and send nothing.
  recommend.RecommendDeploy(*ConfStage::Get(2), Kind::mainChallenge, {}, {Card(11, 100)}, {}, {});
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "推荐配置1错误StageSn:2"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RecommendTest, ArenaFillsTheLastPageFirstWithoutSharingCards) {
  DeployHooks::Get().arena.currArenaSn = [] { return 7; };
  // The call names only arena1, but arena 7 from the hook lists three stages, so three requests
  // follow, with arena3 first.
  recommend.RecommendDeploy(*ConfStage::Get(61), Kind::arena1, {Weapon(501)},
                            {Card(11, 900), Card(12, 800), Card(16, 700), Card(17, 600), Card(13, 500)}, {},
                            {});
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]->dCardDeploy()->eCardDeploy(), Kind::arena3);
  EXPECT_EQ(sent[2]->dCardDeploy()->eCardDeploy(), Kind::arena1);
  std::set<std::int32_t> used;
  for (const auto& request : sent) {
    for (const std::int32_t sn : request->dCardDeploy()->cardSns()) {
      // Five cards cannot fill three pages of three slots without repeats, so some entries are 0;
      // those may recur and stay out of the check.
      if (sn != 0) {
        EXPECT_TRUE(used.insert(sn).second) << sn;
      }
    }
  }
}

}  // namespace
}  // namespace game
