// The other teams' diggers as their statuses arrive: chains behind their leaders, site entries and the
// box's release, digs, and changes applied only for the members the wire carries.
#include "game/activities/treasure_hunt/treasure_hunt_all_team_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/fight/dig.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

constexpr std::int32_t kOwnTeam = 1;

std::shared_ptr<pb::DDigStatus> Status(std::int64_t role, std::int32_t team, bool leader = false) {
  auto s = std::make_shared<pb::DDigStatus>();
  s->setHumanId(role);
  s->setTeamSN(team);
  s->setIsLeader(leader);
  s->setIsEnterSite(false);
  return s;
}

class AllTeamInfoTest : public ::testing::Test {
 protected:
  TreasureHuntAllTeamInfo info{TreasureHuntAllTeamInfo::Seams{
      [](std::int32_t team) { return team == kOwnTeam; },
      [this] { return onTaskMap; },
      [this](std::int64_t role, bool m) { mounted[role] = m; },
      [this](std::int64_t role, std::int32_t tool) { tools[role] = tool; },
      [this](std::int64_t role, bool box) { digs.emplace_back(role, box); },
      [this](std::int64_t role, std::optional<std::int64_t> leader) { following[role] = leader; },
  }};
  bool onTaskMap = false;
  std::map<std::int64_t, bool> mounted;
  std::map<std::int64_t, std::int32_t> tools;
  std::vector<std::pair<std::int64_t, bool>> digs;
  std::map<std::int64_t, std::optional<std::int64_t>> following;
};

TEST_F(AllTeamInfoTest, ATeamWalksAsAChainBehindItsLeaderAndStopsInASite) {
  info.AddPlayers({Status(12, 5), Status(11, 5, true), Status(13, 5)});
  EXPECT_THAT(*info.GetMemberList(13), ElementsAre(11, 12, 13));
  EXPECT_EQ(following[11], std::nullopt);
  EXPECT_EQ(following[12], 11);
  EXPECT_EQ(following[13], 12);
  EXPECT_TRUE(mounted[12]);

  // The leader enters a site: dismounted, the chain stops.
  auto enter = std::make_shared<pb::DDigStatus>();
  enter->setHumanId(11);
  enter->setIsEnterSite(true);
  info.ChangePlayerStatus({enter});
  EXPECT_FALSE(mounted[11]);
  EXPECT_EQ(following[12], std::nullopt);

  // A change that only says the site is left does not mount: the box's finish does.
  auto left = std::make_shared<pb::DDigStatus>();
  left->setHumanId(11);
  left->setIsEnterSite(false);
  info.ChangePlayerStatus({left});
  EXPECT_FALSE(mounted[11]);
  EXPECT_TRUE(info.Status(11)->isEnterSite());
  info.OnEnterSiteFinish(12);
  EXPECT_TRUE(mounted[11]);
  EXPECT_EQ(following[12], 11);

  // Leaving view: out of the team; the last one gone, the team goes.
  info.RemovePlayers({11});
  EXPECT_THAT(*info.GetMemberList(12), ElementsAre(12, 13));
  info.RemovePlayers({12, 13});
  EXPECT_EQ(info.GetMemberList(12), nullptr);
}

TEST_F(AllTeamInfoTest, ChangesApplyOnlyTheCarriedMembersOfStoredRoles) {
  info.AddPlayers({Status(21, 6, true), Status(22, 6)});
  auto tool = std::make_shared<pb::DDigStatus>();
  tool->setHumanId(22);
  tool->setDigTool(3);
  auto unknown = std::make_shared<pb::DDigStatus>();
  unknown->setHumanId(99);
  unknown->setIsDigging(true);
  info.ChangePlayerStatus({tool, unknown});
  EXPECT_EQ(tools[22], 3);
  EXPECT_EQ(info.Status(22)->teamSN(), 6);  // not carried: kept
  EXPECT_EQ(info.Status(99), nullptr);

  // A dig carried (even unchanged) starts one, finding the box as told.
  auto dig = std::make_shared<pb::DDigStatus>();
  dig->setHumanId(22);
  dig->setIsDigging(true);
  dig->setIsDigBox(true);
  info.ChangePlayerStatus({dig, dig});
  EXPECT_THAT(digs, ElementsAre(Pair(22, true), Pair(22, true)));

  // A new leader moves to the front.
  auto lead = std::make_shared<pb::DDigStatus>();
  lead->setHumanId(22);
  lead->setIsLeader(true);
  info.ChangePlayerStatus({lead});
  EXPECT_THAT(*info.GetMemberList(21), ElementsAre(22, 21));
}

TEST_F(AllTeamInfoTest, TheOwnTeamIsNeverMovedAndTheTaskMapHasNoSitesOrDigs) {
  auto own = Status(31, kOwnTeam, true);
  own->setIsEnterSite(true);
  own->setIsDigging(true);
  info.AddPlayers({own, Status(32, kOwnTeam)});
  EXPECT_THAT(mounted, IsEmpty());
  EXPECT_THAT(following, IsEmpty());
  EXPECT_THAT(digs, IsEmpty());

  onTaskMap = true;
  auto other = Status(41, 8, true);
  other->setIsEnterSite(true);
  other->setIsDigging(true);
  other->setDigTool(2);
  info.AddPlayers({other});
  EXPECT_THAT(digs, IsEmpty());
  EXPECT_FALSE(mounted.contains(41));
  EXPECT_EQ(tools[41], 2);  // the tool is shown on either map
}

}  // namespace
}  // namespace game
