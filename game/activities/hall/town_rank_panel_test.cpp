// The town rankings as a player pulls them: both answers before the screen shows, each page replacing the
// rows, the paging pause, the own entry's rank, and the own union's place.
#include "game/activities/hall/town_rank_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/activities/hall/town_rank_hooks.h"
#include "game/activities/hall/town_rank_install.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "protocol/social/rank.msg.h"
#include "protocol/social/union.msg.h"

namespace game {
namespace {

namespace t = testing;

// The id the snapshot logs in with, so an entry carrying it is the player's own.
constexpr std::int64_t kSelf = 7001;

std::shared_ptr<pb::DCombatRank> Entry(std::int64_t humanId, std::int32_t rank) {
  auto entry = std::make_shared<pb::DCombatRank>();
  entry->setDHumanBase(t::HumanBase(humanId));
  entry->setRank(rank);
  return entry;
}

// Numbers the rows as if a page held ten: the first row of page 2 gets human id 9020 and rank 11.
// No selfRank is set unless the test adds one.
std::shared_ptr<pb::SCRankCombat> Page(std::int32_t page, std::int32_t maxPage, int rows) {
  auto msg = std::make_shared<pb::SCRankCombat>();
  msg->setRankPage(page);
  msg->setMaxPage(maxPage);
  for (int i = 0; i < rows; ++i)
    msg->dCombatRank().push_back(Entry(9000 + page * 10 + i, (page - 1) * 10 + i + 1));
  return msg;
}

std::shared_ptr<pb::DUnion> Union(std::int32_t id) {
  auto entry = std::make_shared<pb::DUnion>();
  entry->setUnionId(id);
  entry->setName("union " + std::to_string(id));
  return entry;
}

class TownRankTest : public t::WidgetsTest {
 protected:
  TownRankTest() {
    InstallTownRank();
    Deliver(t::Snapshot(kSelf, 10));
  }
  TownRankPanel* Screen() { return static_cast<TownRankPanel*>(Loaded("TownRankPanel")); }
  // Any y below 0 counts as a pull past the end.
  void Pull() { Screen()->m_combatRankSr->onValueChanged.Invoke({0, -0.2f}); }
  // Walks through the whole opening: one request of each kind, then the ranking answer, then the
  // union answer. The screen has to stay hidden between the two answers.
  void OpenWith(std::shared_ptr<pb::SCRankCombat> page, std::vector<std::shared_ptr<pb::DUnion>> unions) {
    Open("TownRankPanel");
    Frames(2);
    ASSERT_EQ(Sent<pb::CSRankCombat>().size(), 1u);
    const auto query = Sent<pb::CSUnionQuery>();
    ASSERT_EQ(query.size(), 1u);
    EXPECT_EQ(query[0]->name(), "");
    Deliver(std::move(page));
    Frames(2);
    // The panel may not be loaded yet, hence the null test before Visible.
    EXPECT_FALSE(Screen() && Screen()->Visible());
    auto list = std::make_shared<pb::SCUnionQuery>();
    list->dUnion() = std::move(unions);
    Deliver(list);
    Frames(4);
    ASSERT_TRUE(Screen()->Visible());
  }
};

TEST_F(TownRankTest, APulledPageReplacesTheRowsAndPullsWaitForASecondAfterAnAnswer) {
  // The answer says page 2 of 5, so the next pull has to ask for 3; the page the server reports
  // counts, not the one requested.
  auto first = Page(2, 5, 10);
  first->setSelfRank(Entry(kSelf, 0));
  OpenWith(first, {});
  EXPECT_TRUE(Screen()->goPersonal->activeSelf());
  EXPECT_FALSE(Screen()->goFaction->activeSelf());
  EXPECT_EQ(Screen()->lstRank->Count(), 10);
  // The own entry unranked: "-" and no medal.
  EXPECT_EQ(Screen()->MySelf->txtRank->text(), "-");
  EXPECT_FALSE(Screen()->MySelf->imgRank->gameObject()->activeSelf());
  Picture("hall", "TownRank");

  // 11 frames of 0.1 s make 1.1 s, just past the one-second pause after the answer.
  Frames(11, 0.1);
  Pull();
  auto asked = Sent<pb::CSRankCombat>(2);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->rankPage(), 3);
  // This page has 4 rows and no selfRank, so the list shrinks from 10 to 4 instead of growing to
  // 14, and the pinned own entry disappears.
  Deliver(Page(3, 5, 4));
  Frames(2);
  EXPECT_EQ(Screen()->lstRank->Count(), 4);
  EXPECT_FALSE(Screen()->MySelf->gameObject()->activeSelf());
  // Both pulls fall within the pause after page 3, so the total stays at two requests: the opening
  // one and the first pull.
  Pull();
  Pull();
  EXPECT_EQ(Sent<pb::CSRankCombat>(3).size(), 2u);
}

TEST_F(TownRankTest, TheOwnUnionShowsItsPlaceInTheListOrADash) {
  TownRankHooks::Get().faction.myUnion = [] { return Union(44); };
  // Union 44 is fourth in the list, and its id plays no part in the place shown.
  OpenWith(Page(1, 1, 3), {Union(1), Union(2), Union(3), Union(44), Union(5)});
  EXPECT_TRUE(Screen()->myFactionItem->activeSelf());
  EXPECT_EQ(Screen()->txtIdx->text(), "4.");
  EXPECT_EQ(Screen()->lstFactionRank->Count(), 5);
  EXPECT_EQ(TownRankCtrl::UnionPlace({Union(1)}, 44), "-");

  TownRankHooks::Get().faction.myUnion = nullptr;
  // Closing drops the held answers, so OpenWith goes through the full request sequence again, this
  // time without an own union.
  Manager().Close(PanelRegistry::Find("TownRankPanel"), false);
  Frames(2);
  OpenWith(Page(1, 1, 3), {Union(1)});
  EXPECT_FALSE(Screen()->myFactionItem->activeSelf());
}

}  // namespace
}  // namespace game
