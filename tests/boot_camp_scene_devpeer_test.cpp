// The boot camp's scene against the local peer in one process, as the client composes it, on the sample camp
// scene and models: entering builds the player's own camp (five seats, a horse by each member's sex, a name
// plate over every loaded member), paging on builds the next camp and drops those two away, the last camp
// holds the one member left; a member's profile opens on the camp's pages in the seat order 3, 1, 0, 2, 4,
// and a swipe turns to the neighbouring page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/widgets.h"
#include "game/activities/boot_camp/boot_camp_member_panels.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/activities/boot_camp/camp_scene.h"
#include "game/config/conf_param.h"
#include "game/player/testing/player_screens_test.h"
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

TEST_F(BootCampSceneDevPeerTest, AMembersProfileOpensOnTheCampsPagesInTheSeatOrder) {
  testing::StandInScreens profile({"BootCampRecruitInfoPanel"});
  ASSERT_NO_FATAL_FAILURE(EnterCamp());
  PlayUntil([] { return false; }, 1);  // the entry's loading settles
  // The member and the page the profile was opened with, or nothing when it was not opened.
  const auto opened = [this](std::int64_t humanId, int step) -> std::vector<std::int64_t> {
    const std::size_t before = testing::ShownScreens().size();
    camp.ShowCampEntityInfo(humanId, step);
    if (!PlayUntil([before] { return testing::ShownScreens().size() > before; }, 1)) return {};
    const auto* ids = std::any_cast<std::vector<std::int64_t>>(&testing::ShownScreens().back().data);
    return ids && ids->size() == 3 ? std::vector<std::int64_t>{(*ids)[1], (*ids)[2]}
                                   : std::vector<std::int64_t>{};
  };
  // Seats 0 to 4 hold 1001, 2001, 2002, 2003, 2004; the pages run over seats 3, 1, 0, 2, 4.
  EXPECT_THAT(opened(2003, 0), ElementsAre(2003, 0)) << "a tap on seat 3: the first page";
  EXPECT_THAT(opened(2003, 1), ElementsAre(2001, 1));
  EXPECT_THAT(opened(2001, 1), ElementsAre(1001, 2));
  EXPECT_THAT(opened(1001, 1), ElementsAre(2002, 3));
  EXPECT_THAT(opened(2002, 1), ElementsAre(2004, 4));
  EXPECT_THAT(opened(2004, -1), ElementsAre(2002, 3)) << "and back";
  EXPECT_THAT(opened(2004, 1), ::testing::IsEmpty()) << "no page past the fifth";
  EXPECT_THAT(opened(2003, -1), ::testing::IsEmpty()) << "none before the first";
  EXPECT_THAT(opened(2005, 0), ::testing::IsEmpty()) << "a member of another camp";
}
TEST_F(BootCampSceneDevPeerTest, ASwipeInTheProfileTurnsToTheNeighbouringPage) {
  ASSERT_NO_FATAL_FAILURE(EnterCamp());
  PlayUntil([] { return false; }, 1);  // the entry's loading settles
  camp.ShowCampEntityInfo(2003, 0);
  ASSERT_TRUE(PlayUntil([] { return View(BootCampRecruitInfoPanel::kClassName) != nullptr; }, 3));
  auto* profile = dynamic_cast<BootCampRecruitInfoCtrl*>(View(BootCampRecruitInfoPanel::kClassName)->ctrl());
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(PlayUntil([profile] { return profile->HumanId() == 2003; }, 1));
  const auto swipe = [this, profile](float dx) {
    profile->OnPageSwipe(dx);
    PlayUntil([] { return false; }, 0.2);
    return std::pair{profile->HumanId(), profile->PosIndex()};
  };
  EXPECT_EQ(swipe(-80), std::pair(std::int64_t{2001}, 1)) << "to the left: the next page";
  EXPECT_EQ(swipe(80), std::pair(std::int64_t{2003}, 0)) << "to the right: the one before";
  EXPECT_EQ(swipe(80), std::pair(std::int64_t{2003}, 0)) << "nothing before the first";
}

}  // namespace
}  // namespace game
