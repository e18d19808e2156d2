// The boss screens' rules on small records: shares, ranks, orders, suits, log headers and offers.
#include "game/social/unionboss/union_boss_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/config/conf_languages.h"
#include "game/config/conf_union_level.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/testing/game_test.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/fight/fight.msg.h"

namespace game::union_boss {
namespace {

using ::testing::ElementsAre;

// Sets just the id, the one field of the human base that the rules look at.
std::shared_ptr<pb::DHumanBase> Human(std::int64_t id) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(id);
  return base;
}

// The hit points are raw damage at one door, as the boss state holds them, not a share. The
// partner id is carried along, but RankPairs does not read it: its caller has already formed the
// pairs.
std::shared_ptr<pb::DUnionBossDoorMember> Fighter(std::int64_t id, std::int64_t hp, int times,
                                                  std::int64_t bro = 0) {
  auto member = std::make_shared<pb::DUnionBossDoorMember>();
  member->setDHumanBase(Human(id));
  member->setBossHP(hp);
  member->setTimes(times);
  member->setBroHumanId(bro);
  return member;
}

// A door of one monster of that many hit points, with its fighters.
std::shared_ptr<pb::DUnionBossDoor> Door(int idx, std::int64_t maxHp, FactionModule::DoorMembers fighters) {
  auto door = std::make_shared<pb::DUnionBossDoor>();
  door->setIdx(idx);
  auto wave = std::make_shared<pb::DUnionMonsters>();
  auto monster = std::make_shared<pb::DUnionMonsterPos>();
  monster->setDMonsterPos(std::make_shared<pb::DMonsterPos>());
  monster->dMonsterPos()->setHpMax(maxHp);
  // Current hit points are half the maximum, so a share reckoned against the wrong one of the two
  // would come out doubled and fail the test.
  monster->dMonsterPos()->setHpCur(maxHp / 2);
  wave->dUnionMonsterPos().push_back(monster);
  door->dUnionMonsters().push_back(wave);
  door->dUnionBossDoorMember() = std::move(fighters);
  return door;
}

std::shared_ptr<pb::DUnionMember> Member(std::int64_t id, std::int64_t bro = 0, bool regular = true) {
  auto member = std::make_shared<pb::DUnionMember>();
  member->setDHumanBase(Human(id));
  member->setBroHumanId(bro);
  member->setIsRegulars(regular);
  return member;
}

// Needs a row with a human base; the rows built from Fighter and Member have one.
std::int64_t IdOf(const std::shared_ptr<pb::DUnionBossDoorMember>& row) {
  return row->dHumanBase()->humanId();
}

// Loads the language rows before a test body runs, so texts compare against short known words such
// as "none".
class UnionBossRulesTest : public testing::GameTest {
 protected:
  UnionBossRulesTest() {
    std::string rows;
    for (const auto& [sn, text] :
         {std::pair{"Code_Faction_NoPro", "none"}, std::pair{"Code_Chat_1", "now"},
          std::pair{"Code_Chat_2", "m"}, std::pair{"Code_Chat_3", "h"}, std::pair{"Code_Chat_4", "d"}}) {
      // Both language columns get the same text, so the expectations hold under either. The comma
      // goes before the second and later rows, because JSON allows none at the end.
      rows += std::string(rows.empty() ? "" : ",") + R"({"sn": ")" + sn + R"(", "zhCN": ")" + text +
              R"(", "enUS": ")" + text + R"("})";
    }
    testing::LoadTable<ConfLanguages>("Languages", "[" + rows + "]");
  }
};

// Four door groups, one of them without a map, leave three fight doors and so a full progress of
// 300. Progress 240 then fills 240 / 300 = 0.8 of the bar.
TEST_F(UnionBossRulesTest, ProgressShowsTwoDecimalsUntilFullAndOnlyMappedDoorsCount) {
  testing::LoadTable<ConfUnionBoss>("UnionBoss", R"([{"sn": 1, "seq": 1, "confUnionBosssub2": [
    {"doorMapSn": 3}, {"doorMapSn": 0}, {"doorMapSn": 4}, {"doorMapSn": 5}]}])");
  const auto row = ConfUnionBoss::Get(1, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(FightDoors(*row), 3);
  const Progress partly = ProgressOf(240.0f, 300.0f);
  EXPECT_EQ(partly.text, "240.00%");
  EXPECT_TRUE(partly.textShown);
  EXPECT_FALSE(partly.passed);
  EXPECT_FLOAT_EQ(partly.fill, 0.8f);
  // Exactly full already counts as passed, which is the boundary between showing the text and
  // showing the mark.
  const Progress done = ProgressOf(300.0f, 300.0f);
  EXPECT_FALSE(done.textShown);
  EXPECT_TRUE(done.passed);
  EXPECT_FLOAT_EQ(ProgressOf(5.0f, 0.0f).fill, 0.0f);  // a boss without fight doors divides by nothing
  // Progress texts round to two decimals, whereas DamageShare cuts off.
  EXPECT_EQ(PercentText(12.345), "12.35%");
}

// The case with a maximum of zero has 7 hit points of damage, so its result of 0 comes from the
// door and not from an idle fighter.
TEST_F(UnionBossRulesTest, SharesAreHundredthsOfAPercentTruncatedInSixtyFourBits) {
  struct Case {
    std::int64_t hp, max, share;
  };
  const Case cases[] = {
      {30, 100, 3000},
      {1, 3, 3333},
      {7, 0, 0},
      {0, 100, 0},
      {std::int64_t{1} << 60, std::int64_t{1} << 61, 5000}};  // hp * 10000 overflows 64 bits
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    EXPECT_EQ(DamageShare(c.hp, c.max), c.share);
  }
}

TEST_F(UnionBossRulesTest, AMemberOfTwoDoorsIsOneRowWithFightsAddedAndNonFightersAndApplicantsFollow) {
  // Door 0 has 200 hit points, door 1 has 400: member 1 took 30 % and 45 %.
  const Doors doors = {Door(0, 200, {Fighter(1, 60, 2), Fighter(2, 20, 1)}),
                       Door(1, 400, {Fighter(1, 180, 3)})};
  const FactionModule::Members members = {Member(1), Member(2), Member(3), Member(4, 0, false)};
  const auto rows = DamageRows(doors, &members);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(IdOf(rows[0]), 1);
  // 60 of 200 is 3000 and 180 of 400 is 4500. Adding hit points before dividing would give 240 of
  // 600, or 4000, and fail here.
  EXPECT_EQ(rows[0]->bossHP(), 7500);
  EXPECT_EQ(rows[0]->times(), 5);
  EXPECT_EQ(DamageText(rows[0]->bossHP()), "75.<size=22>00</size>%");
  EXPECT_EQ(doors[0]->dUnionBossDoorMember()[0]->bossHP(), 60);  // the rows are copies: the boss state stays
  // Those who did not fight come after the fighters, in the order of the member list.
  EXPECT_EQ(IdOf(rows[2]), 3);
  EXPECT_EQ(rows[2]->times(), 0);
  EXPECT_EQ(DamageText(rows[2]->bossHP()), "none");
  EXPECT_EQ(IdOf(rows[3]), 4);  // the applicant is listed too
}

TEST_F(UnionBossRulesTest, PairsRankBySummedShareLargestFirst) {
  const auto a = Fighter(1, 1000, 1, 2);
  const auto b = Fighter(2, 3000, 1, 1);
  const auto c = Fighter(3, 3500, 1);
  const auto d = Fighter(4, 0, 0);
  // The pairs start in the reverse of the expected order, so a sort that does nothing, or one that
  // sorts upwards, fails.
  std::vector<DoorMembers> pairs = {{d}, {c}, {a, b}};
  RankPairs(pairs);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].size(), 2u);  // 4000 together beats 3500 alone
  EXPECT_EQ(IdOf(pairs[1][0]), 3);
  EXPECT_EQ(IdOf(pairs[2][0]), 4);
}

// Cut to 32 bits, 2^31 + 5 turns negative and 2^40 becomes 0. Fighter 3 would then come before
// fighter 1, which the second check below catches.
TEST_F(UnionBossRulesTest, TheDoorListComparesFullSixtyFourBitDamage) {
  DoorMembers members = {Fighter(1, (std::int64_t{1} << 31) + 5, 1), Fighter(2, std::int64_t{1} << 40, 1),
                         Fighter(3, 0, 1)};
  SortByDamage(members);
  EXPECT_EQ(IdOf(members[0]), 2);
  EXPECT_EQ(IdOf(members[1]), 1);
  EXPECT_EQ(DoorDamageText(1, 4), "25.<size=22>00</size>%");
  EXPECT_EQ(DoorDamageText(5, 0), "0.<size=22>00</size>%");  // a door without hit points divides by nothing
  EXPECT_EQ(DoorDamageText(0, 4), "none");
}

// From level 3 down the drops read 6, 3, then 3, 4, 4, 5, 1, then 1, 2. Without repeats that is 6,
// 3, 4, 5, 1, 2, which splits into a suit of four and a shorter one of two.
TEST_F(UnionBossRulesTest, SuitsListEveryDropOnceFromTheUnionsLevelDownInFours) {
  testing::LoadTable<ConfUnionLevel>("UnionLevel", R"([{"sn": 1, "bossSn": 10}, {"sn": 2, "bossSn": 20},
    {"sn": 3, "bossSn": 30}])");
  testing::LoadTable<ConfUnionBoss>("UnionBoss", R"([{"sn": 10, "seq": 1, "clothingDrop": [1, 2]},
    {"sn": 20, "seq": 1, "clothingDrop": [3, 4]}, {"sn": 20, "seq": 2, "clothingDrop": [4, 5, 1]},
    {"sn": 20, "seq": 4, "clothingDrop": [99]}, {"sn": 30, "seq": 1, "clothingDrop": [6, 3]}])");
  // Seq 4 of boss 20 follows a gap, so it is never reached.
  EXPECT_THAT(AllocationSuits(3), ElementsAre(ElementsAre(6, 3, 4, 5), ElementsAre(1, 2)));
  // A level 1 union sees the drops of boss 10 and nothing from the levels above it.
  EXPECT_THAT(AllocationSuits(1), ElementsAre(ElementsAre(1, 2)));
  EXPECT_TRUE(AllocationSuits(7).empty());  // a level beyond the table lists nothing
}

TEST_F(UnionBossRulesTest, TheLogIsNewestFirstUnderOneHeaderPerRelativeTime) {
  constexpr std::int64_t kMinute = 60'000;
  constexpr std::int64_t kHour = 60 * kMinute;
  constexpr std::int64_t kDay = 24 * kHour;
  constexpr std::int64_t kNow = 1'900'000'000'000;
  // The operator id is not zero, so an entry can be told from a header, whose id stays 0.
  auto entry = [](std::int64_t time, std::int32_t sn) {
    auto log = std::make_shared<pb::DAllocationLog>();
    log->setTime(time);
    log->setOperatorHumanId(9);
    log->setClothingSn(sn);
    return log;
  };
  // The ages are out of order on purpose: 3 days 10 hours, 10 minutes, 3 days 5 hours, and 15
  // minutes twice. The two oldest differ by hours but share one heading, since the relative time
  // counts whole days there.
  Logs logs = {entry(kNow - 3 * kDay - 10 * kHour, 1), entry(kNow - 10 * kMinute, 2),
               entry(kNow - 3 * kDay - 5 * kHour, 3), entry(kNow - 15 * kMinute, 4),
               entry(kNow - 15 * kMinute, 5)};
  const Logs shown = LogWithHeaders(logs, kNow);
  std::vector<std::int32_t> order;
  for (const auto& record : shown) order.push_back(record->operatorHumanId() == 0 ? 0 : record->clothingSn());
  // Headers (0) for 10 min, 15 min and 3 days; entries of equal times keep their order.
  EXPECT_THAT(order, ElementsAre(0, 2, 0, 4, 5, 0, 3, 1));
  // The header carries the time of the first entry below it.
  EXPECT_EQ(shown[0]->time(), kNow - 10 * kMinute);
  EXPECT_EQ(logs.front()->clothingSn(), 2);  // the module's list is sorted in place
  Logs none;
  EXPECT_TRUE(LogWithHeaders(none, kNow).empty());
}

TEST_F(UnionBossRulesTest, TheDistributionOffersFollowNeedPoolOwnershipAndTheAllotRight) {
  struct Case {
    const char* name;
    int need, pool;
    bool mine, right;
    bool exchange, receive, sell, sellGroup;
  };
  // The fifth case shows that a waiting copy hides the sell button but leaves the sell group up.
  // In the last, need and pool are both above zero, so neither buying nor selling is offered even
  // to someone with the right.
  const Case cases[] = {
      {"nobody lacks it, copies in the pool, allotter", 0, 2, false, true, false, false, true, true},
      {"nobody lacks it, copies in the pool, no right", 0, 2, false, false, false, false, false, false},
      {"someone lacks it, none in the pool, allotter", 1, 0, false, true, true, false, false, false},
      {"someone lacks it, none in the pool, no right", 1, 0, false, false, false, false, false, false},
      {"a copy waits for the player", 0, 1, true, true, false, true, false, true},
      {"someone lacks it and a copy waits in the pool", 2, 1, false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DistributionOffer offer = Distribution(c.need, c.pool, c.mine, c.right);
    EXPECT_EQ(offer.exchange, c.exchange);
    EXPECT_EQ(offer.receive, c.receive);
    EXPECT_EQ(offer.sell, c.sell);
    EXPECT_EQ(offer.sellGroup, c.sellGroup);
  }
}

// The experience is left unset and still yields a cell with 0. A screen can therefore count on the
// last two cells being money and experience, after however many drops there are.
TEST_F(UnionBossRulesTest, FightRewardsEndWithMoneyAndExperienceEvenAtZero) {
  pb::SCUnionBossFightResult result;
  auto drop = std::make_shared<pb::DProduce>();
  drop->setSn(501);
  drop->setNum(2);
  result.drops().push_back(drop);
  result.setAddMoney(30);
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  for (const auto& cell : FightRewards(result)) cells.emplace_back(cell->sn(), cell->num());
  EXPECT_THAT(cells, ElementsAre(std::pair{501, 2}, std::pair{kMoneyItem, 30}, std::pair{kExpItem, 0}));
}

}  // namespace
}  // namespace game::union_boss
