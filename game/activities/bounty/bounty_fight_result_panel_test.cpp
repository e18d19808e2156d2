// The bounty's result screen: the members' shares of the damage ranked, the shares of members who left, the
// rank labels, and the close (by hand or after 5 s) that flies the drops once and leaves a dropped team.
#include "game/activities/bounty/bounty_fight_result_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/bounty/testing/bounty_test.h"
#include "game/battle/player_entity.h"
#include "game/scene/world_module.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"

namespace game {
namespace {

using ::testing::ElementsAreArray;

// Drives the real screen through the fixture's panel helpers: a test puts members in the world,
// opens the screen with a fight end and an award, and reads the rows back as strings.
class BountyFightResultPanelTest : public testing::BountyTest {
 protected:
  // The world module outlives the test, so each member is taken out again here; one left behind
  // would still be standing in the world when a later test counts rows. m_players still holds the
  // entities at this point, so the raw pointers are valid.
  ~BountyFightResultPanelTest() override {
    for (const auto& entity : m_players) WorldModule::Instance().RemoveEntityImmediate(entity.get());
  }

  // A member standing in the fight's world.
  void InWorld(std::int64_t id) {
    auto human = std::make_shared<pb::DFightHuman>();
    human->setDHumanBase(testing::HumanBase(id));
    human->setDHumanPos(std::make_shared<pb::DHumanPos>());
    // The position record carries the id as well as the base record, so both name the same member.
    human->dHumanPos()->setId(id);
    auto entity = std::make_shared<PlayerEntity>();
    entity->Init(human);
    WorldModule::Instance().AddEntity(entity);
    m_players.push_back(entity);
  }
  // Sends the entries in the order given, so a test can hand them over unsorted. Damage is
  // negative, as a loss of health: −600 is more damage than −300. The award is one drop, whatever
  // the entries.
  void OpenWith(const std::vector<std::pair<std::int64_t, std::int64_t>>& hurts) {
    auto end = std::make_shared<pb::SCTeamBountyFightEnd>();
    for (const auto& [id, hurt] : hurts) {
      auto entry = std::make_shared<pb::DMemberHurt>();
      entry->setId(id);
      entry->setHurt(hurt);
      end->dMemberHurt().push_back(entry);
    }
    auto award = std::make_shared<pb::SCTeamBountyAward>();
    auto drop = std::make_shared<pb::DProduce>();
    drop->setSn(2);
    drop->setNum(5);
    award->drops().push_back(drop);
    OpenAndShow("BountyFightResultPanel", std::make_pair(end, award));
  }
  // Each row as "<rank> <id> <share>", the rank as its sprite or its label.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    Shown<BountyFightResultPanel>()->m_hurtList->Foreach<BountyFightResultHurtItem>(
        [&rows](BountyFightResultHurtItem* row) {
          // Hidden rows are skipped, so the result has one string for each row the player sees.
          if (!row->gameObject()->activeSelf()) return;
          const std::string rank =
              row->m_rankImg->gameObject()->activeSelf() ? row->m_rankImg->sprite() : row->m_rankLb->text();
          // The string is the rank, the share and a closing " self" on the player's own row, as in
          // "bounty_img_0031 60.00% self".
          rows.push_back(rank + " " + row->m_hurtLb->text() + (row->goIsSelf->activeSelf() ? " self" : ""));
        });
    return rows;
  }

 private:
  std::vector<std::shared_ptr<PlayerEntity>> m_players;
};

TEST_F(BountyFightResultPanelTest, SharesAreRankedAndCountEveryMembersDamage) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, std::int64_t>> hurts;
    std::vector<std::string> rows;
  };
  // The shares follow from the totals: −600 of −1000 is 60.00%, the two signs cancelling. In the
  // second case the total is −2000 with the absent member's −1000, so −600 gives 30.00% and −400
  // gives 20.00%. The last case has a total of 0 and must not divide by it.
  const Case cases[] = {
      {"three members",
       {{kMate, -300}, {kOwnId, -600}, {kMate2, -100}},
       {"bounty_img_0031 60.00% self", "bounty_img_0032 30.00%", "bounty_img_0033 10.00%"}},
      // 9001 left the scene: no row, but its damage stays in the total.
      {"a member gone",
       {{kOwnId, -600}, {9001, -1000}, {kMate, -400}},
       {"bounty_img_0031 30.00% self", "bounty_img_0032 20.00%"}},
      {"five members",
       {{kOwnId, -1}, {kMate, -1}, {kMate2, -1}, {7003, -1}, {7004, -1}},
       {"bounty_img_0031 20.00% self", "bounty_img_0032 20.00%", "bounty_img_0033 20.00%", "4th 20.00%",
        "5th 20.00%"}},
      {"no damage at all", {{kOwnId, 0}}, {"bounty_img_0031 0.00% self"}},
  };
  // All five stand in the world for every case, yet the first case expects three rows: a row needs
  // a damage entry as well as a member present.
  for (const std::int64_t id : {kOwnId, kMate, kMate2, std::int64_t{7003}, std::int64_t{7004}}) InWorld(id);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWith(c.hurts);
    EXPECT_THAT(Rows(), ElementsAreArray(c.rows));
    if (c.rows.size() == 5) Picture("bounty", "BountyFightResult");
    Manager().Close(Type("BountyFightResultPanel"), false);
    Frames(2);
  }
  // 1 × 100 ÷ 3 is 33.333…, cut to two decimals.
  EXPECT_EQ(BountyFightResultHurtItem::ShareText(1, 3), "33.33%");
}

TEST_F(BountyFightResultPanelTest, AHandCloseFliesTheDropsOnceAndTheTimerThenDoesNothing) {
  InWorld(kOwnId);
  OpenWith({{kOwnId, -10}});
  EXPECT_EQ(Shown<BountyFightResultPanel>()->m_dropsList->Count(), 1);
  ASSERT_TRUE(Click("BountyFightResultPanel", "m_closeBtn"));
  Frames(2);
  EXPECT_FALSE(Opened("BountyFightResultPanel"));
  EXPECT_TRUE(Opened("GetBootyPanel"));
  // The overlay is closed before the wait, so that a second flight of the drops would open it
  // again and be noticed.
  Manager().Close(Type("GetBootyPanel"), false);
  Frames(2);
  // 30 frames of 0.2 s make 6 s.
  Frames(30, 0.2);  // past the 5 s
  EXPECT_FALSE(Opened("GetBootyPanel"));
}

TEST_F(BountyFightResultPanelTest, TheTimerClosesAndLeavesTheBountyOfATeamDroppedInTheFight) {
  int halls = 0;
  // Counts the calls to the hall in place of opening it, so the test can tell one leave from two.
  BountyHooks::Get().showHall = [&halls] { ++halls; };
  InWorld(kOwnId);
  // Marks the team as gone during the fight, which the close has to act on.
  bounty.setWillLeave(true);
  OpenWith({{kOwnId, -10}});
  // 20 frames of 0.2 s are 4 s, still short of the 5 s; the 10 frames after the check bring it to
  // 6 s.
  Frames(20, 0.2);
  EXPECT_TRUE(Opened("BountyFightResultPanel"));
  Frames(10, 0.2);
  EXPECT_FALSE(Opened("BountyFightResultPanel"));
  EXPECT_EQ(halls, 1);
  // The mark is cleared with the leave, so it cannot cause another one.
  EXPECT_FALSE(bounty.WillLeave());
}

}  // namespace
}  // namespace game
