// The union against the local peer in one process, on the peer's standing clock: the union info the login
// asks for with the five requests it brings, the hall entered from the main screen's union tab, the boss
// screen on the way back from a boss fight, and joining, leaving and founding as the peer decides them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "game/battle/battle_hooks.h"
#include "game/config/conf_map.h"
#include "game/config/conf_union_level.h"
#include "game/config/conf_union_position.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_screens_test.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/interactive/testing/town_test.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/main_ui_panel.h"
#include "game/shell/account/game_center_module.h"
#include "game/social/union/faction_hall_panels.h"
#include "game/social/union/faction_module.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/msg_def.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class UnionDevPeerTest : public testing::TownWorldTest {
 protected:
  UnionDevPeerTest() : peer(ShippedScript(), Options()), standIns({"RescueTownMainPanel"}) {
    EXPECT_TRUE(peer.Start());
    Rows<ConfMap>(R"([{"sn": 4, "type": 4, "asset": "Street"}, {"sn": 8, "type": 5, "asset": "Street"}])");
    Rows<ConfUnionPosition>(R"([{"sn": 0, "name": "Member"}, {"sn": 1, "name": "Elite", "rights": [1]},
      {"sn": 2, "name": "Assistant", "rights": [1, 2, 3, 4, 5]}, {"sn": 3, "name": "Captain", "rights": [1, 2, 3, 4, 5]}])");
    Rows<ConfUnionLevel>(R"([{"sn": 1, "maxRole": 20, "exp": 100}, {"sn": 2, "maxRole": 30, "exp": 300}])");
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    faction.Init();
    loop.AddFrameService([this] { faction.Update(); });
  }
  ~UnionDevPeerTest() override {
    faction.Reset();
    faction.DeInit();
    MainScreenHooks::Get().Reset();
    BattleHooks::Get().Reset();
  }

  static devpeer::DevPeer::Options Options() {
    devpeer::DevPeer::Options options = StandingClock();
    options.log = [](const std::string& line) { std::fprintf(stderr, "peer: %s\n", line.c_str()); };
    return options;
  }
  std::function<bool(const std::function<bool()>&)> Pump() {
    return [this](const std::function<bool()>& done) { return PumpUntil(done); };
  }
  bool LogIn() {
    // A first login, so that the player module announces it (the town's fixture counts as logged in).
    GameCenterModule::Instance().setIsLogined(false);
    if (!ConnectToPort(peer.gamePort())) return false;
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    return PumpUntil([] { return PlayerModule::Instance().humanInfo() != nullptr; });
  }
  bool Open(std::string_view className) const {
    return PanelManager::Instance().IsPanelOpened(PanelRegistry::Find(className));
  }

  devpeer::DevPeer peer;
  testing::StandInScreens standIns;
  FactionModule& faction = FactionModule::Instance();
};

TEST_F(UnionDevPeerTest, TheLoginsUnionBringsItsMembersBossAndLootThenTheHallFromTheUnionTab) {
  ASSERT_TRUE(LogIn());
  // 1701 at login; the 1702 naming union 7 asks for the members, both bosses, the pool and the log.
  ASSERT_TRUE(PumpUntil([this] {
    return faction.allMembers() && faction.BossInfo() && faction.PreBossInfo() && faction.AllocationLogs() &&
           faction.BossClothings().size() == 3;
  }));
  EXPECT_EQ(faction.UnionId(), 7);
  EXPECT_EQ(faction.MyUnion()->name(), "Lions");
  EXPECT_EQ(faction.allMembers()->size(), 6u);
  EXPECT_EQ(faction.GetMyPosition(), pb::EUnionPost::Post_Captain);
  EXPECT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::UnionApplies));  // Mia applies
  EXPECT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::UnionBossTimes));
  EXPECT_FLOAT_EQ(faction.getDoorPro(0), 50.0f);
  EXPECT_FLOAT_EQ(faction.getPreDoorPro(0), 100.0f);
  EXPECT_TRUE(faction.MemberHasClothing(1002, 7302));  // allotted by the log

  MainScreenHooks::Get().tabs[main_ui::kUnionTab].show();
  ASSERT_TRUE(PumpUntil([this] { return faction.IsShow(); }));
  EXPECT_EQ(peer.state().Integer("/stage/current"), static_cast<int>(pb::EStage::StageUnion));
  ASSERT_TRUE(PumpUntil([this] { return Open(FactionMainPanel::kClassName); }));
  auto* hall = dynamic_cast<FactionMainPanel*>(
      PanelManager::Instance().FindOpenedPanel(PanelRegistry::Find(FactionMainPanel::kClassName)));
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->txtName->text(), "Lions");
  EXPECT_EQ(hall->txtCount->text(), "5/30");
  EXPECT_EQ(hall->txtOnline->text(), "5");  // Ines is away

  MainScreenHooks::Get().tabs[main_ui::kUnionTab].hide();
  Step(2);
  EXPECT_FALSE(faction.IsShow());
  EXPECT_FALSE(Open(FactionMainPanel::kClassName));
}

TEST_F(UnionDevPeerTest, BackFromABossFightTheBossScreenOpensOnceShown) {
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(PumpUntil([this] { return faction.UnionId() == 7; }));
  BattleHooks::Get().modes.showUnionBoss();
  ASSERT_TRUE(PumpUntil([this] { return faction.IsShow(); }));
  ASSERT_TRUE(PumpUntil([] { return !testing::StandInScreens::ShownNames().empty(); }));
  EXPECT_THAT(testing::StandInScreens::ShownNames(), Contains("RescueTownMainPanel"));
  EXPECT_EQ(faction.openPanelType(), FactionModule::OpenPanelType::None);

  faction.Hide(true);
  faction.ShowFaction(FactionModule::OpenPanelType::None);
  ASSERT_TRUE(PumpUntil([this] { return faction.IsShow(); }));
  Step(4);
  const auto shown = testing::StandInScreens::ShownNames();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "RescueTownMainPanel"), 1);
}

TEST_F(UnionDevPeerTest, OutsideAUnionTheApplicationWaitsAndAnOpenUnionAdmitsAtOnce) {
  peer.state().Set("/union/myUnionId", 0);
  int infos = 0;
  const engine::ScopedConnection heard = Messenger::AddListener(
      GameEvent::Union_InfoChange, MessengerCallback<>::Bind(this, [&infos] { ++infos; }));
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(PumpUntil([&infos] { return infos == 1; }));
  EXPECT_EQ(faction.UnionId(), 0);

  // Owls need approval: an application, listed as applied to.
  auto join = std::make_shared<pb::CSUnionJoin>();
  join->setUnionId(8);
  ASSERT_EQ(AskPeer<pb::SCUnionJoin>(join, pb::MsgDef::SCUnionJoin, Pump())->resultCode(), 0);
  faction.SendCSUnionInfo();
  ASSERT_TRUE(PumpUntil([this] { return faction.AllApplisUnion().size() == 1; }));
  EXPECT_EQ(faction.AllApplisUnion()[0]->name(), "Owls");
  EXPECT_EQ(faction.UnionId(), 0);

  // A quick join takes the first union that admits at once; its info comes before the join's answer.
  auto quick = std::make_shared<pb::CSUnionJoin>();
  quick->setUnionId(0);
  ASSERT_EQ(AskPeer<pb::SCUnionJoin>(quick, pb::MsgDef::SCUnionJoin, Pump())->resultCode(), 0);
  EXPECT_EQ(faction.UnionId(), 7);
  ASSERT_TRUE(PumpUntil([this] { return faction.GetMyMember() != nullptr; }));
  EXPECT_EQ(faction.GetMyPosition(), pb::EUnionPost::Post_Normal);

  // Already in one: the peer refuses another.
  ASSERT_EQ(AskPeer<pb::SCUnionJoin>(join, pb::MsgDef::SCUnionJoin, Pump())->resultCode(), 42010);

  // Leaving ends the membership.
  auto leave = std::make_shared<pb::CSUnionLeave>();
  leave->setUnionId(7);
  ASSERT_EQ(AskPeer<pb::SCUnionLeave>(leave, pb::MsgDef::SCUnionLeave, Pump())->resultCode(), 0);
  ASSERT_TRUE(PumpUntil([this] { return faction.UnionId() == 0; }));
  EXPECT_EQ(faction.MyUnion(), nullptr);
}

TEST_F(UnionDevPeerTest, TouchingAHallItemWalksThereThenOpensWhatTheItemStandsFor) {
  // The test street's clickable lottery spot stands in for each of the hall's items in turn.
  testing::StandInScreens hallScreens({"RescueTownMainPanel", "RescueTownShopPanel"});
  int contestOpenings = 0;
  PlayerHooks::Get().faction.openContestPanel = [&contestOpenings] { ++contestOpenings; };
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(PumpUntil([this] { return faction.UnionId() == 7; }));
  faction.ShowFaction(FactionModule::OpenPanelType::None);
  ASSERT_TRUE(PumpUntil([this] { return faction.IsShow() && faction.Player(); }));
  SceneItem* spot = nullptr;
  for (const auto& weak : faction.SceneItemList()) {
    if (SceneItem* item = weak.Get(); item && item->type == SceneItemType::CardLottery) spot = item;
  }
  ASSERT_NE(spot, nullptr);
  const auto touch = [this, spot](SceneItemType type) {
    spot->type = type;
    faction.Player()->SetPosition({0, 0, 0}, false);  // each walk starts away from the spot
    spot->OnClick(spot->gameObject());
  };
  // The walk takes clock time: frames of a step each, for at most half a minute.
  const auto Walk = [this](const std::function<bool()>& arrived) { return FramesUntil(arrived, 600, kStep); };

  touch(SceneItemType::FactionBoss);
  EXPECT_TRUE(testing::StandInScreens::ShownNames().empty()) << "nothing opens before the walk ends";
  ASSERT_TRUE(Walk([] { return !testing::StandInScreens::ShownNames().empty(); }));
  EXPECT_THAT(testing::StandInScreens::ShownNames(), ElementsAre("RescueTownMainPanel"));
  touch(SceneItemType::FactionStorehouse);
  ASSERT_TRUE(Walk([] { return testing::StandInScreens::ShownNames().size() == 2; }));
  EXPECT_EQ(testing::StandInScreens::ShownNames().back(), "RescueTownShopPanel");
  touch(SceneItemType::FactionActivity);
  ASSERT_TRUE(Walk([&contestOpenings] { return contestOpenings == 1; }));
  // Any other item of the hall is not open yet.
  touch(SceneItemType::FactionDaily);
  ASSERT_TRUE(Walk([this] { return Open("TipsPanel"); }));
  EXPECT_EQ(testing::StandInScreens::ShownNames().size(), 2u);
  PlayerHooks::Get().faction.openContestPanel = nullptr;
}

}  // namespace
}  // namespace game
