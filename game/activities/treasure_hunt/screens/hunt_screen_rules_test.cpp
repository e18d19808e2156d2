// The hunt screens' rules as the screens use them: the members' slots on both screens, the procedure's
// buttons, steering, the team name's width, the reward-times steps, free digs, the money checked first,
// quick join, the loot over the own head, the leader's path and the entrance's levels.
#include "game/activities/treasure_hunt/screens/hunt_screen_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "protocol/core/weapon_records.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// The base record is needed because Ids reads the id through it without a null check. The default
// status, EMS_Null, does not count as ready for a member who is not the leader.
std::shared_ptr<pb::DMemberInfo> Member(std::int64_t id, bool leader = false,
                                        pb::EMemberStatus status = pb::EMemberStatus::EMS_Null) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(id);
  auto member = std::make_shared<pb::DMemberInfo>();
  member->setDHumanBase(base);
  member->setIsLeader(leader);
  member->setEMemberStatus(status);
  return member;
}

// The slots as ids, 0 for an empty one.
std::vector<std::int64_t> Ids(const MemberList& slots) {
  // Test members need ids other than 0, or they would look like empty slots.
  std::vector<std::int64_t> ids;
  for (const auto& slot : slots) ids.push_back(slot ? slot->dHumanBase()->humanId() : 0);
  return ids;
}

TEST(HuntScreenRulesTest, TheMainScreenPutsTheLeaderFirstAndTheDetailScreenLast) {
  // The record need not list the leader first.
  EXPECT_THAT(Ids(HeadOrder({Member(2), Member(1, true)})), ElementsAre(1, 2, 0, 0));
  // A leader listed last moves to the front while 2 and 3 keep their order.
  EXPECT_THAT(Ids(HeadOrder({Member(2), Member(3), Member(1, true)})), ElementsAre(1, 2, 3, 0));
  // The single leader is padded to 1, null, null, null and then reversed.
  EXPECT_THAT(Ids(PortraitOrder({Member(1, true)})), ElementsAre(0, 0, 0, 1));
  // With the leader already first no swap takes place; only the padding and the reversal act.
  EXPECT_THAT(Ids(PortraitOrder({Member(1, true), Member(2), Member(3)})), ElementsAre(0, 3, 2, 1));
  // The detail screen swaps the leader with the first entry rather than moving it.
  EXPECT_THAT(Ids(PortraitOrder({Member(2), Member(3), Member(1, true)})), ElementsAre(0, 2, 3, 1));
  // Even an empty team fills four slots, so a screen can index them without checking the size.
  EXPECT_THAT(Ids(HeadOrder({})), ElementsAre(0, 0, 0, 0));
}

TEST(HuntScreenRulesTest, ProcedureButtonsFollowTheTeamAndTheLeadersWalk) {
  struct Case {
    const char* name;
    // The cases fill this by position: onTaskMap, hasTeam, isLeader, hasTask, leaderWalking,
    // othersReady, taskNoticeOpen. All are bool, so reordering the struct's fields would still
    // compile but change what each case means.
    ProcedureState state;
    ProcedureButtons shown;
  };
  // An empty pair of braces as the expected value means that no button is shown.
  const Case cases[] = {
      {"no team", {true, false, false, false, false, true, false}, {true, false, false}},
      {"no team, dig map", {false, false, false, false, false, true, false}, {}},
      {"leader, all ready", {true, true, true, false, false, true, false}, {false, true, false}},
      {"leader, a member not ready", {true, true, true, false, false, false, false}, {}},
      {"member", {true, true, false, false, false, true, false}, {}},
      {"leader with a task", {true, true, true, true, false, true, false}, {false, false, true}},
      {"leader with a task, notice open", {true, true, true, true, false, true, true}, {}},
      {"leader walking", {true, true, true, true, true, true, false}, {}},
      {"leader with a task, dig map", {false, true, true, true, false, true, false}, {}},
  };
  for (const Case& c : cases) {
    // The trace puts the case name into a failure message, as all cases share one assertion.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProcedureButtonsFor(c.state), c.shown);
  }
  // The leader's own status here is EMS_Null, which shows that the leader is exempt from the
  // check.
  EXPECT_TRUE(OthersReady({Member(1, true), Member(2, false, pb::EMemberStatus::EMS_Ready)}));
  // Any status other than EMS_Ready holds the team back, EMS_Start included.
  EXPECT_FALSE(OthersReady({Member(1, true), Member(2, false, pb::EMemberStatus::EMS_Start)}));
}

TEST(HuntScreenRulesTest, TheJoystickHidesWhileTheTeamMovesThePlayer) {
  struct Case {
    const char* name;
    // Filled by position: ownDigging, digUpTreasure, readyToDig, inTeam, isLeader, onDigMap,
    // autoDig.
    JoystickState state;
    bool shown;
  };
  // The digging and box cases describe a leader inside the site without automatic digging, where
  // the later rules would show the joystick. Only the first check can hide it there.
  const Case cases[] = {
      {"alone", {false, false, false, false, false, false, false}, true},
      {"member before the site", {false, false, false, true, false, false, false}, false},
      {"member in the site", {false, false, true, true, false, true, false}, true},
      {"leader before the site", {false, false, false, true, true, false, false}, true},
      {"leader on the dig map with auto dig", {false, false, false, true, true, true, true}, false},
      {"digging", {true, false, true, true, true, true, false}, false},
      {"box coming up", {false, true, true, true, true, true, false}, false},
      {"auto dig on the task map", {false, false, false, false, false, false, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JoystickShown(c.state), c.shown);
  }
}

TEST(HuntScreenRulesTest, TheTeamNameIsTrimmedAndMeasuredWithWideCharactersCountingTwo) {
  // Widths from 4 to 12 are accepted, so the first case sits exactly on the lower bound.
  const std::vector<std::int32_t> bounds = {4, 12};
  struct Case {
    std::string typed;
    std::string trimmed;
    bool fits;
  };
  // The literal with the letter a is split because a hex escape takes in every hex digit that
  // follows, and a is one.
  const Case cases[] = {
      {"\xE5\xAE\x9D\xE8\x97\x8F", "\xE5\xAE\x9D\xE8\x97\x8F", true},  // two wide characters: 4
      {"\xE5\xAE\x9D"
       "a",
       "\xE5\xAE\x9D"
       "a",
       false},                                               // one wide and one letter: 3
      {"  Dig\t", "Dig", false},                             // blanks do not count
      {"\xE3\x80\x80 Digger \xE3\x80\x80", "Digger", true},  // nor the ideographic space
      {"Diggers in a row", "Diggers in a row", false},       // 16
      {"   ", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(TrimName(c.typed), c.trimmed);
    // The blank name trims to width 0, which is below the minimum of 4.
    EXPECT_EQ(TeamNameFits(TrimName(c.typed), bounds), c.fits);
  }
  // With one bound only the minimum applies, so a name far wider than 12 passes.
  EXPECT_TRUE(TeamNameFits("A very long team name indeed", {4}));
}

TEST(HuntScreenRulesTest, RewardTimesMoveTogetherWithinTheirBounds) {
  // Team 3 with own 0 means the three times already set are not the player's to take back.
  RewardTimesChoice choice(3, 0, 5);
  EXPECT_TRUE(choice.Increase());
  EXPECT_TRUE(choice.Increase());
  // The count stands at 5 of 5, so the third step is refused and neither count moves.
  EXPECT_FALSE(choice.Increase());
  EXPECT_EQ(choice.teamTimes(), 5);
  EXPECT_EQ(choice.myTimes(), 2);
  EXPECT_TRUE(choice.AtMax());
  EXPECT_FLOAT_EQ(choice.Fill(), 1.0f);
  // Two steps succeed and the third is refused at own 0, which leaves the team at its starting 3.
  for (int i = 0; i < 3; ++i) choice.Decrease();
  EXPECT_EQ(choice.teamTimes(), 3);
  EXPECT_EQ(choice.myTimes(), 0);

  RewardTimesChoice fromFour(4, 1, 5);
  // The gap is 5 - 4 = 1, so the own count goes from 1 to 2.
  EXPECT_TRUE(fromFour.Maximum());
  EXPECT_EQ(fromFour.teamTimes(), 5);
  EXPECT_EQ(fromFour.myTimes(), 2);
  // A second call finds no gap and reports that nothing changed.
  EXPECT_FALSE(fromFour.Maximum());

  // A level without a maximum draws an empty bar instead of dividing by nothing.
  RewardTimesChoice noMaximum(0, 0, 0);
  EXPECT_FLOAT_EQ(noMaximum.Fill(), 0.0f);
  // With both at 0 the team count already equals the maximum, so the step is refused.
  EXPECT_FALSE(noMaximum.Increase());
}

TEST(HuntScreenRulesTest, FreeDigsAndTheMoneyCheckedFirst) {
  EXPECT_EQ(FreeDigsUsed(4, 2, 10), 8);
  // 4 * 3 = 12 digs are needed but only 10 are free, so the free digs cap the result.
  EXPECT_EQ(FreeDigsUsed(4, 3, 10), 10);
  EXPECT_EQ(FreeDigsUsed(4, 2, 0), 0);
  // Both are short here, and the coins are reported because they are checked first.
  EXPECT_EQ(FirstShortage(0, 10, 0, 10), Shortage::Coin);
  // Ten coins against a cost of ten are enough, so the check moves on to gold.
  EXPECT_EQ(FirstShortage(10, 10, 0, 10), Shortage::Gold);
  EXPECT_EQ(FirstShortage(10, 10, 10, 10), Shortage::None);
}

// The members are blank records, since quick join looks only at how many there are.
std::shared_ptr<pb::DTeamInfo> Team(int members, const std::string& password) {
  auto team = std::make_shared<pb::DTeamInfo>();
  team->setTeamPWD(password);
  for (int i = 0; i < members; ++i) team->dMember().push_back(std::make_shared<pb::DMember>());
  return team;
}

TEST(HuntScreenRulesTest, QuickJoinSkipsFullAndLockedTeams) {
  // Index 0 is full and index 1 has room but a password, so index 2 is taken.
  EXPECT_EQ(QuickJoinIndex({Team(4, ""), Team(3, "1234"), Team(2, "")}), 2);
  EXPECT_EQ(QuickJoinIndex({Team(4, ""), Team(1, "9")}), -1);
  EXPECT_EQ(QuickJoinIndex({}), -1);
}

std::shared_ptr<pb::DWeaponInfo> Weapon(std::int32_t sn, std::int32_t score) {
  auto weapon = std::make_shared<pb::DWeaponInfo>();
  weapon->setWeaponSn(sn);
  weapon->setScore(score);
  return weapon;
}

TEST(HuntScreenRulesTest, TheOwnBoxShowsItsFirstFiveBestWeaponsByScore) {
  // Weapons 1xx are of quality 3, 2xx of quality 2.
  const WeaponQuality quality = [](std::int32_t sn) { return sn < 200 ? 3 : 2; };
  // Weapon 201 is dropped for its quality despite its score of 99, and it uses up none of the five
  // places.
  const auto shown = OwnPickupWeapons({Weapon(101, 10), Weapon(201, 99), Weapon(102, 30), Weapon(103, 20),
                                       Weapon(104, 50), Weapon(105, 40), Weapon(106, 90)},
                                      quality);
  std::vector<std::int32_t> sns;
  for (const auto& weapon : shown) sns.push_back(weapon->weaponSn());
  // The sixth (106, the best) comes after the first five and is left out.
  EXPECT_THAT(sns, ElementsAre(104, 105, 102, 103, 101));
}

TEST(HuntScreenRulesTest, TheLeadersPathIsTruncatedToWholeMetres) {
  // The legs are 5 and 7.9, and their sum of 12.9 is cut to 12 rather than rounded to 13.
  EXPECT_EQ(PathLength({{0, 0, 0}, {3, 0, 4}, {3, 0, 11.9f}}), 12);
  EXPECT_EQ(PathLength({{0, 0, 0}, {12.9f, 0, 0}}), 12);
  // One corner makes no leg, so the length is 0.
  EXPECT_EQ(PathLength({{1, 0, 1}}), 0);
}

TEST(HuntScreenRulesTest, TheEntranceListsUnlockedLevelsAndTheNextLockedOne) {
  // sn, unlock stage.
  const std::vector<DigLevel> levels = {{1, 0}, {3, 10}, {2, 5}, {4, 20}, {5, 20}};
  // Writes each row as its sn, with L for a locked level and * for the latest, so that one string
  // checks order and both flags.
  const auto describe = [&levels](std::int32_t stage) {
    std::string out;
    for (const SelectMapEntry& e : SelectMapEntries(levels, stage)) {
      out += std::to_string(levels[e.row].sn) + (e.unlocked ? "" : "L") + (e.isLatest ? "*" : "") + " ";
    }
    return out;
  };
  // Stage -1 is below even the first level's 0, so only the locked level of lowest stage is
  // listed.
  EXPECT_EQ(describe(-1), "1L ");
  // Level 3, at stage 10, is the nearest locked one, and its greater sn puts it ahead of the
  // unlocked 2 and 1.
  EXPECT_EQ(describe(5), "3L 2* 1 ");
  EXPECT_EQ(describe(10), "4L 3* 2 1 ");  // of two locked at stage 20 the first in the table
  // Nothing is locked any more, so no L row appears and the greatest sn is the latest.
  EXPECT_EQ(describe(20), "5* 4 3 2 1 ");

  // The invitation's latest level is the last row before the first locked one, in table order.
  EXPECT_TRUE(IsLatestDigLevel(levels, 1, 5));
  // The stages run 0, 10, 5, 20, 20 in table order. At 5 the second row is locked and ends the run
  // at level 1, although level 2 is unlocked as well.
  EXPECT_FALSE(IsLatestDigLevel(levels, 2, 5));
  EXPECT_TRUE(IsLatestDigLevel(levels, 2, 10));
  // The entrance list marks level 3 as latest at this stage, but here the run ends at level 2,
  // whose stage is 5.
  EXPECT_FALSE(IsLatestDigLevel(levels, 3, 10));
  // Level 99 is not in the table, so the answer is false before any stage is compared.
  EXPECT_FALSE(IsLatestDigLevel(levels, 99, 20));
}

}  // namespace
}  // namespace game
