// The arena screens' rules: the ladder, the banner, the final win's rank group and shortcut, the list rank
// labels and the pass times on the UTC+8 clock.
#include "game/activities/arena/arena_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/arena/testing/arena_test_data.h"
#include "game/testing/game_test.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Loads the sample tables before each test, because the shortcut rule and the label for rank 0
// read their limits from the parameters.
class ArenaRulesTest : public testing::GameTest {
 protected:
  ArenaRulesTest() { testing::LoadArenaTables(); }
};

std::shared_ptr<pb::DProduce> Reward(std::int32_t sn, std::int32_t num) {
  auto produce = std::make_shared<pb::DProduce>();
  produce->setSn(sn);
  produce->setNum(num);
  return produce;
}

TEST_F(ArenaRulesTest, TheLadderRunsTenArenasEachSideDownToTheFirst) {
  // Around 3 the lower end is cut at 1, so 13 down to 1 makes 13 arenas. Around 30 nothing is cut:
  // 10 above, 10 below and the arena itself make 21.
  const auto low = arena::LadderArenas(3);
  ASSERT_EQ(low.size(), 13u);
  EXPECT_EQ(low.front(), 13);
  EXPECT_EQ(low.back(), 1);
  const auto high = arena::LadderArenas(30);
  ASSERT_EQ(high.size(), 21u);
  EXPECT_EQ(high.front(), 40);
  EXPECT_EQ(high.back(), 20);
}

TEST_F(ArenaRulesTest, TheFinalStageTakesTheLastBanner) {
  EXPECT_EQ(arena::BannerIndex(3, 0, 4), 0);
  EXPECT_EQ(arena::BannerIndex(3, 1, 4), 1);
  // Index 2 is the last of 3 stages, so banner 2 is passed over for banner 3, the last of 4.
  EXPECT_EQ(arena::BannerIndex(3, 2, 4), 3);
  EXPECT_EQ(arena::BannerIndex(2, 1, 4), 3);
  EXPECT_EQ(arena::BannerIndex(1, 0, 4), -1) << "a single stage shows no banner";
}

TEST_F(ArenaRulesTest, TheFinalWinShowsOneRankGroupAndAtMostOneShortcut) {
  EXPECT_EQ(arena::RankChangeOf(0, 0), arena::RankChange::NotInRank);
  EXPECT_EQ(arena::RankChangeOf(15, 15), arena::RankChange::Unchanged);
  // Entering the ranking from 0 is a change; NotInRank needs 0 on both sides.
  EXPECT_EQ(arena::RankChangeOf(0, 37), arena::RankChange::Changed);
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<pb::DProduce>> rewards;
    arena::Shortcut expected;
  };
  // The sample limits are 20 of item 10020 and 30 of item 14. Reaching a limit exactly is enough
  // and one less is not. With both reached the lottery wins, although its item stands second in
  // the list.
  const std::vector<Case> cases = {
      {"nothing", {}, arena::Shortcut::None},
      {"both counts reached", {Reward(14, 30), Reward(10020, 20)}, arena::Shortcut::Lottery},
      {"only the orders' item", {Reward(14, 30), Reward(10020, 19)}, arena::Shortcut::AssistantOrder},
      {"short of both", {Reward(14, 29), Reward(10020, 19)}, arena::Shortcut::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(arena::ShortcutOf(c.rewards), c.expected);
  }
}

TEST_F(ArenaRulesTest, RowRanksAndPassTimes) {
  EXPECT_EQ(arena::RowRankText(4), "4.");
  EXPECT_EQ(arena::RowRankText(0), "500+.");
  EXPECT_EQ(arena::RankSprite(1), "rank_img_0010");
  // 2026-12-29 00:00:00.001 at UTC+8 is still the 28th in UTC.
  const std::int64_t justAfterMidnight = 1798473600001;
  EXPECT_EQ(arena::PassTime(justAfterMidnight, "yyyy.MM.dd"), "2026.12.29");
  EXPECT_EQ(arena::PassTime(justAfterMidnight, "HH:mm:ss"), "00:00:00");
  // Two milliseconds earlier is 23:59:59.999 of the day before, so the date and the minute both
  // step back.
  EXPECT_EQ(arena::PassTime(justAfterMidnight - 2, "yyyy.MM.dd HH:mm"), "2026.12.28 23:59");
}

}  // namespace
}  // namespace game
