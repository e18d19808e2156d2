// The boot camp's scene against the local peer in one process, as the client composes it, on the sample camp
// scene and models: entering builds the player's own camp (five seats, a horse by each member's sex, a name
// plate over every loaded member), paging on builds the next camp and drops those two away, the last camp
// holds the one member left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/widgets.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/activities/boot_camp/camp_scene.h"
#include "game/config/conf_model.h"
#include "game/config/conf_param.h"
#include "game/config/conf_player.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/link/time_manager.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class BootCampSceneDevPeerTest : public testing::FightPeerTest {
 protected:
  BootCampSceneDevPeerTest() {
    Rows<ConfPlayer>(SampleTable("Player"));
    Rows<ConfModel>(SampleTable("Model"));
    Rows<ConfParam>(SampleTable("Param"));
    Start();
    // The overlay's pools again, now that the composition registered the plates' kinds (the client composes
    // before its first preload).
    UIStageModule::Instance().LoadResource();
    // The profile asks the peer's account centre for the member's role.
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    camp.Init();
    loop.AddFrameService([this] { camp.Update(); });
  }
  ~BootCampSceneDevPeerTest() override {
    camp.Leave();
    camp.DeInit();
  }

  // Logs in (the login enters the place fight, as the client does), then enters the camp from there.
  void EnterCamp() {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && camp.NewbieInfo(); })) << m_log.Text();
    TimeManager::Instance().SetServerTime(peer.clock().NowMs());
    camp.Enter(true);
    ASSERT_TRUE(PlayUntil([this] { return camp.IsInScene(); })) << m_log.Text();
  }
  std::vector<std::int64_t> MemberIds(int index) const {
    std::vector<std::int64_t> ids;
    for (const CampPlayerEntity* member : camp.CampMembers(index))
      ids.push_back(member && member->Human() ? member->Human()->dHumanBase()->humanId() : 0);
    return ids;
  }
  std::vector<std::string> HorseModels(int index) const {
    std::vector<std::string> models;
    for (const ShowEntity* horse : camp.CampHorses(index)) models.push_back(horse ? horse->ModelSn() : "-");
    return models;
  }

  BootCampModule& camp = BootCampModule::Instance();
};

TEST_F(BootCampSceneDevPeerTest, EnteringBuildsTheOwnCampAndPagingKeepsOnlyTheNeighbours) {
  ASSERT_NO_FATAL_FAILURE(EnterCamp());
  // Eleven members, five a camp: the player's own camp first, seated in the scene list's order.
  EXPECT_EQ(camp.CurrCampIndex(), 0);
  EXPECT_TRUE(camp.IsFirstCamp());
  EXPECT_EQ(camp.BuiltCampCount(), 1);
  EXPECT_THAT(MemberIds(0), ElementsAre(1001, 2001, 2002, 2003, 2004));
  // Player kind 1 is male: the first horse; kind 2 the second.
  const std::vector<std::string> horses = HorseModels(0);
  EXPECT_EQ(horses[1], "horse_01");
  EXPECT_EQ(horses[2], "horse_02");
  EXPECT_TRUE(Showing("BootCampPanel"));

  // Each loaded member wears a plate with its name, the player's own in its colour.
  ASSERT_TRUE(PlayUntil([this] {
    for (CampPlayerEntity* member : camp.CampMembers(0))
      if (!member || !member->playerName()) return false;
    return true;
  })) << m_log.Text();
  const CampPlayerName* ownPlate = camp.CampMembers(0)[0]->playerName();
  const CampPlayerName* otherPlate = camp.CampMembers(0)[1]->playerName();
  EXPECT_EQ(otherPlate->nameLb()->text(), "Brisk");
  EXPECT_NE(ownPlate->nameLb()->color(), otherPlate->nameLb()->color());
  EXPECT_FALSE(otherPlate->progressLb()->text().empty());

  camp.SwitchNextCamp();
  EXPECT_EQ(camp.CurrCampIndex(), 1);
  EXPECT_EQ(camp.BuiltCampCount(), 2) << "the neighbour already built stays";
  EXPECT_THAT(MemberIds(1), ElementsAre(2005, 2006, 2007, 2008, 2009));
  camp.SwitchNextCamp();
  EXPECT_EQ(camp.CurrCampIndex(), 2);
  EXPECT_TRUE(camp.IsLastCamp());
  EXPECT_THAT(MemberIds(0), ElementsAre(0, 0, 0, 0, 0)) << "two camps away: its entities removed";
  EXPECT_THAT(MemberIds(2), ElementsAre(2010, 0, 0, 0, 0));
  EXPECT_THAT(HorseModels(2), ElementsAre("horse_02", "-", "-", "-", "-"));
  camp.SwitchNextCamp();
  EXPECT_EQ(camp.CurrCampIndex(), 2) << "nothing past the last camp";
  camp.SwitchPrevCamp();
  camp.SwitchPrevCamp();
  camp.SwitchPrevCamp();
  EXPECT_EQ(camp.CurrCampIndex(), 0);
  EXPECT_THAT(MemberIds(0), ElementsAre(1001, 2001, 2002, 2003, 2004)) << "built again on the way back";
}

}  // namespace
}  // namespace game
