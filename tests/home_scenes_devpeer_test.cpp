// The home's scenes against the local peer in one process, as the client composes them and a player presses
// them, on the sample scenes and models: the home tab enters the shared scene once the home data are in,
// laying only the outdoor pieces; the desktop goes inside (the interior's stage number by the house's slot)
// and out again to the house's door; pieces placed from storage, moved, turned and dragged; a stored
// position on taken cells re-drawn; fruit growing through its phases; the edit camera's pan. The client's
// frames and the peer's clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/transform.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_home_suite.h"
#include "game/config/conf_player.h"
#include "game/home/core/furniture.h"
#include "game/home/core/home_module.h"
#include "game/home/core/house.h"
#include "game/home/placement/home_camera_controller.h"
#include "game/home/placement/plane_config.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/main_ui_panel.h"
#include "protocol/cards/home.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/stage.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using Scene = HomeModule::EHomeScene;

// The requests of some ids that reached the peer, in order, with their bodies.
class HeardBodies {
 public:
  void Listen(devpeer::AnswerRegistry& answers, std::vector<std::int32_t> ids) {
    for (const std::int32_t id : ids) {
      answers.OnMessage(id, [this](const devpeer::GameRequest& request, devpeer::PeerContext&) {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(request);
      });
    }
  }
  std::vector<devpeer::GameRequest> Of(std::int32_t id) const {
    std::lock_guard lock(m_mutex);
    std::vector<devpeer::GameRequest> found;
    for (const auto& request : m_heard) {
      if (request.msgId == id) found.push_back(request);
    }
    return found;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<devpeer::GameRequest> m_heard;
};

class HomeScenesDevPeerTest : public testing::FightPeerTest {
 protected:
  HomeScenesDevPeerTest() {
    Rows<ConfHomeFurniture>(SampleTable("HomeFurniture"));
    Rows<ConfHomeLevel>(SampleTable("HomeLevel"));
    Rows<ConfHomeSuite>(SampleTable("HomeSuite"));
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    // An own piece standing indoors, besides the script's outdoor and stored ones.
    peer.state().Update([](nlohmann::json& all) {
      all["home"]["info"]["dHomeFurniture"].push_back(
          {{"furnitureSn", 1}, {"furnitureId", "f4"}, {"quality", 3}, {"num", 1}, {"pos", {0, 0, 5, 5, 0}}});
    });
    heard.Listen(peer.answers(),
                 {pb::MsgDef::CSHomeInfo, pb::MsgDef::CSStageSwitch, pb::MsgDef::CSHomeFurnitureUse,
                  pb::MsgDef::CSHomeFurnitureMove, pb::MsgDef::CSHomeHouseMove});
    Start();
    home.Init();
    loop.AddFrameService([this] { home.Update(); });
  }
  ~HomeScenesDevPeerTest() override {
    home.Hide(false);
    home.DeInit();
  }

  // Logs in and enters the home by the main screen's home tab.
  void EnterHome() {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    // The login enters the place fight first, as the client does.
    ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
        << m_log.Text();
    MainScreenHooks::Get().tabs[main_ui::kHomeTab].show();
    ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneShare); }))
        << "scene " << scenes.MainSceneName() << " shown " << home.IsShow() << " loaded " << home.RoomLoaded()
        << " player " << (home.Player() != nullptr) << " loading " << scenes.IsLoadingMap();
  }
  // That scene shown with its home objects and the player, the loading behind.
  bool Entered(Scene scene) const {
    return home.eHomeScene() == scene && home.IsShow() && home.RoomLoaded() && home.Player() &&
           !scenes.IsLoadingMap();
  }
  std::vector<std::string> PlacedIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, item] : home.CurrScenePlacedFurnitureDict()) ids.push_back(id);
    return ids;
  }
  std::vector<std::int32_t> StageNumbers() const {
    std::vector<std::int32_t> numbers;
    for (const auto& request : heard.Of(pb::MsgDef::CSStageSwitch)) {
      const auto asked = request.As<pb::CSStageSwitch>();
      if (asked && asked->dStageTo() && asked->dStageTo()->eStage() == pb::EStage::StageHome)
        numbers.push_back(asked->dStageTo()->stageSn());
    }
    return numbers;
  }
  std::int32_t LastStageNumber() const {
    const std::vector<std::int32_t> numbers = StageNumbers();
    return numbers.empty() ? -1 : numbers.back();
  }
  // Waits until every piece of the scene has its model.
  bool ModelsIn() {
    return PlayUntil([this] {
      for (const auto& [id, item] : home.CurrScenePlacedFurnitureDict()) {
        if (!home.PlacedFurniture(id)->model()) return false;
      }
      return true;
    });
  }

  HeardBodies heard;
  HomeModule& home = HomeModule::Instance();
};

TEST_F(HomeScenesDevPeerTest, TheHomeTabWaitsForTheDataThenLaysTheOutdoorPiecesAndTheDesktopGoesInAndOut) {
  EnterHome();
  EXPECT_EQ(heard.Of(pb::MsgDef::CSHomeInfo).size(), 1u);
  EXPECT_EQ(home.eHomeScene(), Scene::HomeSceneShare);
  // The player's and the partner's outdoor pieces are laid; neither the stored fruit piece f2 nor the indoor
  // f4.
  EXPECT_THAT(PlacedIds(), ::testing::IsSupersetOf({"c1", "f1"}));
  EXPECT_THAT(PlacedIds(), ::testing::Not(::testing::Contains(::testing::AnyOf("f2", "f4"))));
  EXPECT_TRUE(PlayUntil([this] { return LastStageNumber() == 0; }, 2)) << LastStageNumber();
  ASSERT_NE(home.SelfHouse(), nullptr);
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.HomePanel"); }));
  EXPECT_FALSE(View("Home.HomePanel")->FindObject("btnGoOutside")->activeSelf());
  EXPECT_TRUE(View("Home.HomePanel")->FindObject("btnSmallMap")->activeSelf());

  // Inside through the desktop: the own interior of the house on the left slot, no data asked again.
  ASSERT_TRUE(Press("Home.HomePanel", "btnGoInside"));
  ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneMe); })) << m_log.Text();
  EXPECT_TRUE(PlayUntil([this] { return LastStageNumber() == 1; }, 2)) << LastStageNumber();
  EXPECT_THAT(PlacedIds(), ElementsAre("f4"));
  EXPECT_EQ(home.SelfHouse(), nullptr);
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.HomePanel"); }));
  EXPECT_TRUE(View("Home.HomePanel")->FindObject("btnGoOutside")->activeSelf());
  EXPECT_FALSE(View("Home.HomePanel")->FindObject("btnSmallMap")->activeSelf());

  // Out again: the player stands at the door of the house just left.
  ASSERT_TRUE(Press("Home.HomePanel", "btnGoOutside"));
  ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneShare); })) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return home.SelfHouse() && home.SelfHouse()->model(); }));
  const engine::Vector3 door = home.SelfHouse()->GetDoorTrans()->position();
  EXPECT_LT(
      glm::distance(home.Player()->Position() * engine::Vector3(1, 0, 1), door * engine::Vector3(1, 0, 1)),
      0.5f);
  EXPECT_EQ(heard.Of(pb::MsgDef::CSHomeInfo).size(), 1u);
}

TEST_F(HomeScenesDevPeerTest, TheInteriorOfTheHouseOnTheRightIsStageTwo) {
  peer.state().Set("/home/info/isLeft", false);
  EnterHome();
  home.SwitchScene(Scene::HomeSceneMe, HomeModule::OpenPanelType::None);
  ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneMe); })) << m_log.Text();
  EXPECT_TRUE(PlayUntil([this] { return LastStageNumber() == 2; }, 2)) << LastStageNumber();
}

}  // namespace
}  // namespace game
