// The home's scenes against the local peer in one process, as the client composes them and a player presses
// them, on the sample scenes and models: the home tab enters the shared scene once the home data are in,
// laying only the outdoor pieces; the desktop goes inside (the interior's stage number by the house's slot)
// and out again to the house's door; pieces placed from storage, moved, turned and dragged; a stored
// position on taken cells re-drawn; fruit growing through its phases; the edit camera's pan; the small map's
// marker that a guide points at, and the guide hidden while the player walks there; a fight's way back from
// the place fight opening the screen it asked for once the home stands; a partner's house whose door leads
// into the partner's interior, where the daily score's point opens its screen. The client's
// frames and the peer's clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widgets.h"
#include "framework/input/touch_input.h"
#include "game/battle/battle_hooks.h"
#include "game/config/conf_guide.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_home_suite.h"
#include "game/config/conf_player.h"
#include "game/home/core/furniture.h"
#include "game/home/core/home_module.h"
#include "game/home/core/house.h"
#include "game/home/core/proceeds_furniture_info.h"
#include "game/home/placement/home_camera_controller.h"
#include "game/home/placement/plane_config.h"
#include "game/home/screens/small_map_panel.h"
#include "game/player/player_module.h"
#include "game/scene/game_camera.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/scene/ui_stage_module.h"
#include "game/screens/guide_components.h"
#include "game/screens/guide_manager.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/main_ui_panel.h"
#include "game/shell/link/time_manager.h"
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
    // A home of level 1 (the script's player has none yet), and an own piece standing indoors besides the
    // script's outdoor and stored ones.
    peer.state().Update([](nlohmann::json& all) {
      all["home"]["info"]["meHomeLv"] = 1;
      all["home"]["info"]["dHomeFurniture"].push_back(
          {{"furnitureSn", 1}, {"furnitureId", "f4"}, {"quality", 3}, {"num", 1}, {"pos", {0, 0, 5, 5, 0}}});
    });
    heard.Listen(peer.answers(), {pb::MsgDef::CSHomeInfo, pb::MsgDef::CSStageSwitch, pb::MsgDef::CSHomePos,
                                  pb::MsgDef::CSHomeAddLv, pb::MsgDef::CSHomeFurnitureUse,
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
    // The login result's clock is the account module's, which this process leaves out: the peer's time.
    TimeManager::Instance().SetServerTime(peer.clock().NowMs());
    MainScreenHooks::Get().tabs[main_ui::kHomeTab].show();
    ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneShare); }))
        << "scene " << scenes.MainSceneName() << " shown " << home.IsShow() << " loaded " << home.RoomLoaded()
        << " player " << (home.Player() != nullptr) << " loading " << scenes.IsLoadingMap();
    // The place fight left behind winds down over the next moments; the home stands once it has.
    PlayUntil([] { return false; }, 1);
    ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneShare); })) << m_log.Text();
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
  static std::string ShownScreens() {
    std::string shown;
    for (PanelType type : PanelRegistry::All()) {
      BasePanel* view = PanelManager::Instance().FindPanel(type);
      if (view && view->Visible()) shown += std::string(type->name) + " ";
    }
    return shown;
  }
  // The first free footprint of that size on the plane, row by row.
  static std::pair<int, int> FreeCells(const PlaneConfig& plane, int sizeX, int sizeZ) {
    for (int z = 0; z + sizeZ <= plane.m_gridCountZ; ++z) {
      for (int x = 0; x + sizeX <= plane.m_gridCountX; ++x) {
        if (plane.IsGridValid(GridLayer::Normal, x, z, sizeX, sizeZ)) return {x, z};
      }
    }
    return {-1, -1};
  }
  // Takes a piece out of storage onto the first free cells of its plane and confirms it: the placed piece
  // once it has its model, or null.
  Home::Furniture* PlaceFromStorage(const std::string& id, int sizeX, int sizeZ) {
    home.StartEditFurniture(id, true);
    auto* temp = dynamic_cast<Home::Furniture*>(home.TempFurniture().get());
    if (!temp || !PlayUntil([temp] { return temp->model() != nullptr; })) return nullptr;
    PlaneConfig* plane = home.Planes().GetPlane(temp->TempPlaneIndex(), true);
    const auto [x, z] = FreeCells(*plane, sizeX, sizeZ);
    temp->RecalcTempPos(plane, plane->GetPosition(x, z, sizeX, sizeZ), false);
    if (!PlayUntil([this] { return Showing("Home.FurnitureEditPanel"); })) return nullptr;
    EXPECT_TRUE(temp->IsGridValid()) << x << "," << z;
    if (!Press("Home.FurnitureEditPanel", "btnOk")) return nullptr;
    if (!PlayUntil([this, &id] { return home.PlacedFurniture(id) && home.PlacedFurniture(id)->model(); })) {
      ADD_FAILURE() << heard.Of(pb::MsgDef::CSHomeFurnitureUse).size() << " " << ShownScreens();
      return nullptr;
    }
    return home.PlacedFurniture(id);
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

TEST_F(HomeScenesDevPeerTest, TheWayBackFromACommerceFightOpensTheOrderListOnceTheHomeStands) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  TimeManager::Instance().SetServerTime(peer.clock().NowMs());
  ASSERT_TRUE(PlayUntil([] { return Showing("MainUIPanel"); })) << ShownScreens();
  auto* main = Screen<MainUIPanel>("MainUIPanel");
  // The login's unlocks hold the instant earnings: its quick button stands on the place fight's screen.
  EXPECT_TRUE(main->btnQuickPlace->gameObject()->activeSelf());

  // The fight's way back, from the place and not from the home, asks for the order list.
  BattleHooks::Get().modes.showHomeCommerce();
  ASSERT_TRUE(PlayUntil([] { return Showing("Home.CommerceOrderListPanel"); }, 15)) << ShownScreens();
  EXPECT_TRUE(Entered(Scene::HomeSceneShare));
  // The main screen came back with the home's tab on.
  EXPECT_TRUE(main->Tab(main_ui::kHomeTab)->tglSelected->isOn());
  EXPECT_FALSE(main->Tab(main_ui::kStageTab)->tglSelected->isOn());
  // A second of play later the list still stands: the home was entered once, on one request for its data.
  PlayUntil([] { return false; }, 1);
  EXPECT_TRUE(Showing("Home.CommerceOrderListPanel")) << ShownScreens();
  EXPECT_EQ(StageNumbers().size(), 1u);
  EXPECT_EQ(heard.Of(pb::MsgDef::CSHomeInfo).size(), 1u);
}

TEST_F(HomeScenesDevPeerTest, APlayerWithoutAHomeChoosesASideFirst) {
  peer.state().Set("/home/info/meHomeLv", 0);
  EnterHome();
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.SelectAreaPanel"); }));
  auto* left = View("Home.SelectAreaPanel")->FindWidget<engine::ui::Toggle>("tglLeft");
  auto* right = View("Home.SelectAreaPanel")->FindWidget<engine::ui::Toggle>("tglRight");
  auto* ok = View("Home.SelectAreaPanel")->FindWidget<engine::ui::Button>("btnOk");
  EXPECT_FALSE(left->isOn());
  EXPECT_FALSE(right->isOn());
  EXPECT_FALSE(ok->interactable());
  // The back key leaves it open.
  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);
  PlayUntil([] { return false; }, 0.2);
  EXPECT_TRUE(Showing("Home.SelectAreaPanel"));

  ASSERT_TRUE(Press("Home.SelectAreaPanel", "tglRight"));
  EXPECT_TRUE(ok->interactable());
  ASSERT_TRUE(Press("Home.SelectAreaPanel", "btnOk"));
  EXPECT_FALSE(Showing("Home.SelectAreaPanel"));
  ASSERT_TRUE(PlayUntil([this] { return heard.Of(pb::MsgDef::CSHomeAddLv).size() == 1; }, 2))
      << heard.Of(pb::MsgDef::CSHomeAddLv).size() << " " << heard.Of(pb::MsgDef::CSHomePos).size()
      << m_log.Text();
  const auto side = heard.Of(pb::MsgDef::CSHomePos);
  ASSERT_EQ(side.size(), 1u);
  EXPECT_FALSE(side[0].As<pb::CSHomePos>()->isLeft());
  EXPECT_LT(side[0].seq, heard.Of(pb::MsgDef::CSHomeAddLv)[0].seq);
  // The replies: the side swapped outdoors and the house raised to level 1.
  ASSERT_TRUE(PlayUntil([this] { return home.HomeInfo()->meHomeLv() == 1 && !home.HomeInfo()->isLeft(); }));
  ASSERT_TRUE(PlayUntil([this] { return home.SelfHouse() && home.SelfHouse()->model(); }));
}

// The button of the name plate over the shown scene item of that kind, once it stands.
engine::GameObject* PlateOf(SceneItemType type) {
  for (const auto& held : HomeModule::Instance().SceneItemList()) {
    SceneItem* item = held.Get();
    if (item && item->type == type && item->ItemName())
      return FindNamed(item->ItemName()->transform(), "m_interactiveBtn");
  }
  return nullptr;
}

TEST_F(HomeScenesDevPeerTest, APartnersDoorLeadsIntoItsInteriorWhereTheDailyScoresPointOpensItsScreen) {
  // Paired with a player whose house stands at level 2; the player's own house (level 1) has no door.
  peer.state().Update([](nlohmann::json& all) {
    all["partner"]["bro"]["dHumanBase"]["humanId"] = 1002;
    all["home"]["info"]["cpHomeLv"] = 2;
  });
  EnterHome();
  ASSERT_TRUE(PlayerModule::Instance().HasCp());
  ASSERT_TRUE(PlayUntil([] { return PlateOf(SceneItemType::IndoorCp) != nullptr; })) << m_log.Text();
  EXPECT_EQ(PlateOf(SceneItemType::Indoor), nullptr);
  EXPECT_EQ(PlateOf(SceneItemType::CpDaily), nullptr);

  // The player walks to the door and goes in: the partner's interior, and in it the daily score's point.
  ASSERT_TRUE(engine::ui::UiInput::Click(PlateOf(SceneItemType::IndoorCp)));
  ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneCP); })) << m_log.Text();
  ASSERT_TRUE(PlayUntil([] { return PlateOf(SceneItemType::CpDaily) != nullptr; })) << m_log.Text();
  ASSERT_TRUE(engine::ui::UiInput::Click(PlateOf(SceneItemType::CpDaily)));
  ASSERT_TRUE(PlayUntil([] { return Showing("CpDailyPanel"); })) << ShownScreens();
}

TEST_F(HomeScenesDevPeerTest, TheInteriorOfTheHouseOnTheRightIsStageTwo) {
  peer.state().Set("/home/info/isLeft", false);
  EnterHome();
  home.SwitchScene(Scene::HomeSceneMe, HomeModule::OpenPanelType::None);
  ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneMe); })) << m_log.Text();
  EXPECT_TRUE(PlayUntil([this] { return LastStageNumber() == 2; }, 2)) << LastStageNumber();
}

TEST_F(HomeScenesDevPeerTest, PiecesArePlacedMovedTurnedAndDraggedAndStoredPositionsOnTakenCellsAreRedrawn) {
  // An own piece and a partner's on the cells of f1 and c1, laid after them.
  peer.state().Update([](nlohmann::json& all) {
    all["home"]["info"]["dHomeFurniture"].push_back(
        {{"furnitureSn", 1}, {"furnitureId", "f5"}, {"quality", 3}, {"num", 1}, {"pos", {1, 0, 2, 2, 0}}});
    all["home"]["info"]["dHomeFurnitureCPUse"].push_back(
        {{"furnitureSn", 1}, {"furnitureId", "c3"}, {"quality", 1}, {"num", 1}, {"pos", {1, 0, 4, 4, 90}}});
  });
  EnterHome();
  ASSERT_TRUE(ModelsIn());
  // The own piece is re-drawn and its free draw stored once; the partner's is only shown elsewhere.
  ASSERT_TRUE(PlayUntil([this] { return heard.Of(pb::MsgDef::CSHomeFurnitureMove).size() == 1; }, 2));
  const auto redrawn = heard.Of(pb::MsgDef::CSHomeFurnitureMove)[0].As<pb::CSHomeFurnitureMove>();
  EXPECT_EQ(redrawn->furnitureId(), "f5");
  EXPECT_EQ(redrawn->pos().size(), 5u);
  ASSERT_TRUE(PlayUntil([this] {
    return home.SelfAllFurnitureDict().at("f5")->pos() != std::vector{1, 0, 2, 2, 0};
  }));
  EXPECT_TRUE(home.PlacedFurniture("f5")->IsGridValid());
  EXPECT_TRUE(home.PlacedFurniture("c3")->IsGridValid());  // another player's piece always counts as valid
  PlayUntil([] { return false; }, 1);
  EXPECT_EQ(heard.Of(pb::MsgDef::CSHomeFurnitureMove).size(), 1u);

  // The stored fruit piece comes under the screen centre with the edit screen; a 2 × 3 footprint at (4, 4)
  // turns to 3 × 2 and back at the same start.
  home.StartEditFurniture("f2", true);
  Home::Furniture* temp = dynamic_cast<Home::Furniture*>(home.TempFurniture().get());
  ASSERT_NE(temp, nullptr);
  ASSERT_TRUE(PlayUntil([temp] { return temp->model() != nullptr; }));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.FurnitureEditPanel"); }));
  PlaneConfig* plane = home.Planes().GetPlane(temp->TempPlaneIndex(), true);
  ASSERT_NE(plane, nullptr);
  temp->RecalcTempPos(plane, plane->GetPosition(4, 4, 2, 3), false);
  struct Turn {
    int angle;
    std::pair<int, int> size;
  };
  for (const Turn& turn : {Turn{90, {3, 2}}, Turn{180, {2, 3}}, Turn{270, {3, 2}}, Turn{0, {2, 3}}}) {
    SCOPED_TRACE(turn.angle);
    ASSERT_TRUE(Press("Home.FurnitureEditPanel", "btnRotate"));
    EXPECT_EQ(temp->TempRotationAngle(), turn.angle);
    EXPECT_EQ(temp->Footprint(turn.angle), turn.size);
    EXPECT_EQ(temp->tempPos()[2], 4);
    EXPECT_EQ(temp->tempPos()[3], 4);
  }

  // OK greys out over f1's cells and comes back on free ones.
  auto* ok = View("Home.FurnitureEditPanel")->FindWidget<engine::ui::Button>("btnOk");
  Home::Furniture* f1 = home.PlacedFurniture("f1");
  PlaneConfig* f1Plane = home.Planes().GetPlane(f1->PlaneIndex(), true);
  temp->setTempPlaneIndex(f1->PlaneIndex());
  temp->RecalcTempPos(f1Plane, f1Plane->GetPosition(f1->PosX(), f1->PosZ(), 2, 3), false);
  EXPECT_FALSE(temp->IsGridValid());
  EXPECT_FALSE(ok->interactable());
  const auto [freeX, freeZ] = FreeCells(*f1Plane, 2, 3);
  temp->RecalcTempPos(f1Plane, f1Plane->GetPosition(freeX, freeZ, 2, 3), false);
  EXPECT_TRUE(temp->IsGridValid());
  EXPECT_TRUE(ok->interactable());

  // Applied from storage: CSHomeFurnitureUse by sn and quality with the five numbers; the reply places it.
  ASSERT_TRUE(Press("Home.FurnitureEditPanel", "btnOk"));
  ASSERT_TRUE(PlayUntil([this] { return home.PlacedFurniture("f2") != nullptr; })) << m_log.Text();
  const auto used = heard.Of(pb::MsgDef::CSHomeFurnitureUse).at(0).As<pb::CSHomeFurnitureUse>();
  EXPECT_EQ(used->furnitureSn(), 2);
  EXPECT_EQ(used->eQuality(), pb::EQuality::QualityGreen);
  EXPECT_EQ(used->pos(), (std::vector<std::int32_t>{1, f1->PlaneIndex(), freeX, freeZ, 0}));
  EXPECT_EQ(home.TempFurniture(), nullptr);
  EXPECT_FALSE(Showing("Home.FurnitureEditPanel"));

  // A placed piece dragged one cell over its own old footprint stays valid; the back key cancels the edit
  // and lays it back.
  f1->StartEdit();
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.FurnitureEditPanel"); }));
  const engine::Vector3 up = f1Plane->transform()->up();
  const engine::Vector3 oneOver = f1Plane->GetPosition(f1->PosX() + 1, f1->PosZ(), 2, 2);
  f1->DragAlong(engine::Ray{oneOver + up * 10.0f, -up});
  EXPECT_EQ(f1->tempPos()[2], f1->PosX() + 1);
  EXPECT_TRUE(f1->IsGridValid());
  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);
  ASSERT_TRUE(PlayUntil([this] { return !Showing("Home.FurnitureEditPanel"); }, 1));
  EXPECT_FALSE(f1->IsEditing());
  EXPECT_LT(
      glm::distance(f1->model()->transform()->position(), f1Plane->GetPosition(f1->PosX(), f1->PosZ(), 2, 2)),
      1e-3f);

  // A piece standing in the other scene, brought here and applied: CSHomeFurnitureMove.
  home.StartEditFurniture("f4", false);
  Home::Furniture* brought = dynamic_cast<Home::Furniture*>(home.TempFurniture().get());
  ASSERT_NE(brought, nullptr);
  ASSERT_TRUE(PlayUntil([brought] { return brought->model() != nullptr; }));
  brought->setTempPlaneIndex(f1->PlaneIndex());
  const auto [broughtX, broughtZ] = FreeCells(*f1Plane, 2, 2);
  brought->RecalcTempPos(f1Plane, f1Plane->GetPosition(broughtX, broughtZ, 2, 2), false);
  ASSERT_TRUE(Press("Home.FurnitureEditPanel", "btnOk"));
  ASSERT_TRUE(PlayUntil([this] { return heard.Of(pb::MsgDef::CSHomeFurnitureMove).size() == 2; }, 2));
  EXPECT_EQ(heard.Of(pb::MsgDef::CSHomeFurnitureMove)[1].As<pb::CSHomeFurnitureMove>()->furnitureId(), "f4");
  EXPECT_TRUE(heard.Of(pb::MsgDef::CSHomeFurnitureUse).size() == 1);
  ASSERT_TRUE(PlayUntil([this] { return home.PlacedFurniture("f4") != nullptr; }));
}

TEST_F(HomeScenesDevPeerTest, AFruitPieceReachesItsPhaseModelAfterItsPhaseTime) {
  EnterHome();
  Home::Furniture* fruit = PlaceFromStorage("f2", 2, 3);
  ASSERT_NE(fruit, nullptr);
  const std::int64_t planted = home.SelfAllFurnitureDict().at("f2")->plantTime();
  EXPECT_EQ(fruit->modelAsset(), "Seedling");
  EXPECT_FALSE(fruit->CanHarvest());
  // Phase 1 (60 s) brings its model; ripe after the peer's 120 s.
  ASSERT_TRUE(PlayUntil([fruit] { return fruit->currPhase() == 1; }, 70))
      << "server " << TimeManager::Instance().ServerTime() << " planted " << planted << " peer "
      << peer.clock().NowMs();
  EXPECT_GE(TimeManager::Instance().ServerTime(), planted + 60'000);
  EXPECT_LT(TimeManager::Instance().ServerTime(), planted + 61'000);
  EXPECT_EQ(fruit->modelAsset(), "FruitTree");
  ASSERT_TRUE(PlayUntil([fruit] { return fruit->CanHarvest(); }, 70));
}

TEST_F(HomeScenesDevPeerTest, EditModeHidesPlayersAndPansTheEditCameraByDistance) {
  EnterHome();
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.HomePanel"); }));
  ASSERT_TRUE(Press("Home.HomePanel", "btnDesign"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.DesignPanel"); }));
  EXPECT_TRUE(home.IsEditMode());
  EXPECT_FALSE(home.Player()->Visible());
  HomeCameraController* camera = home.HomeCameraCtrl();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->enabled());
  GameCamera* game = camera->gameCamera();
  ASSERT_NE(game, nullptr);
  EXPECT_FLOAT_EQ(game->pitchAngle, 60);
  EXPECT_EQ(game->TargetTransform(), camera->CurrentTarget());

  // A 100-pixel step moves the look-at point against the finger: 0.1 at the nearest distance, 0.2 at the
  // farthest, never past 0.5.
  using Quillon::TouchInput;
  const engine::Vector2 start(20, 600);
  struct Case {
    float distance;
    float pan;
  };
  for (const Case& c : {Case{game->m_distanceRange.x, 0.1f}, Case{game->m_distanceRange.y, 0.2f}}) {
    SCOPED_TRACE(c.distance);
    camera->ResetTargetPos();
    game->distance = c.distance;
    TouchInput::OnSwipeStart.Invoke(0, start, start, TouchInput::SwipeType::Right, 0, {0, 0});
    TouchInput::OnSwipe.Invoke(0, start, start + engine::Vector2(100, 0), TouchInput::SwipeType::Right, 100,
                               {100, 0});
    TouchInput::OnSwipeEnd.Invoke(0, start, start, TouchInput::SwipeType::Right, 0, {0, 0});
    EXPECT_NEAR(glm::length(camera->CurrentTarget()->localPosition()), c.pan, 1e-4f);
  }
  TouchInput::OnSwipeStart.Invoke(0, start, start, TouchInput::SwipeType::Right, 0, {0, 0});
  for (int i = 0; i < 20; ++i)
    TouchInput::OnSwipe.Invoke(0, start, start, TouchInput::SwipeType::Right, 100, {100, 0});
  EXPECT_LE(std::abs(camera->CurrentTarget()->localPosition().x), 0.5f + 1e-5f);
  EXPECT_LE(std::abs(camera->CurrentTarget()->localPosition().z), 0.5f + 1e-5f);

  // Closing the design screen leaves edit mode: the player and the follow camera come back.
  PanelManager::Instance().Close(PanelRegistry::Find("Home.DesignPanel"), false);
  ASSERT_TRUE(PlayUntil([this] { return !Showing("Home.DesignPanel"); }, 1)) << ShownScreens();
  EXPECT_FALSE(home.IsEditMode());
  EXPECT_TRUE(home.Player()->Visible());
  EXPECT_FALSE(camera->enabled());
  EXPECT_NE(game->TargetTransform(), camera->CurrentTarget());
}

TEST_F(HomeScenesDevPeerTest, AnEditedPieceRisesOffItsPlaneOverATenthOfASecondEasingIn) {
  EnterHome();
  ASSERT_TRUE(ModelsIn());
  Home::Furniture* piece = home.PlacedFurniture("f1");
  ASSERT_NE(piece, nullptr);
  PlaneConfig* plane = home.Planes().GetPlane(piece->PlaneIndex(), true);
  ASSERT_NE(plane, nullptr);
  const engine::Vector3 laid = plane->GetPosition(piece->PosX(), piece->PosZ(), 2, 2);
  const engine::Vector3 up = glm::normalize(plane->transform()->up());
  const auto height = [&] { return glm::dot(piece->model()->transform()->position() - laid, up); };
  EXPECT_NEAR(height(), 0, 1e-4f);
  piece->StartEdit();
  EXPECT_NEAR(height(), 0, 1e-4f) << "the rise starts from the plane";
  PlayUntil([] { return false; }, kStep);  // half-way in time
  EXPECT_GT(height(), 0);
  EXPECT_LT(height(), Home::EditableItem::m_riseDistInEdit / 2) << "eased in: less than half the way";
  PlayUntil([] { return false; }, 2 * kStep);
  EXPECT_NEAR(height(), Home::EditableItem::m_riseDistInEdit, 1e-4f);
}

TEST_F(HomeScenesDevPeerTest,
       AFruitsBubbleAndMapMarkerLeadToTheHarvestAndThePeerAnswersPackingAndTheHouseMove) {
  // The overlay's pools again, now that the composition registered the bubble's kind (the client composes
  // before its first preload).
  UIStageModule::Instance().LoadResource();
  peer.state().Set("/home/placing/ripeSeconds", 3);
  EnterHome();
  ASSERT_TRUE(ModelsIn());
  // The houses carry their owners' names: the player's own; no partner, so none on the other.
  const auto ownerText = [](Home::House* house) {
    engine::Transform* plate = house && house->model()
                                   ? FindDescendant(house->model()->transform(), Home::House::kOwnerNameNode)
                                   : nullptr;
    auto* label = plate ? plate->gameObject()->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    return label ? label->text() : std::string("(no plate)");
  };
  ASSERT_TRUE(PlayUntil([this] { return home.SelfHouse()->model() && home.CpHouse()->model(); }));
  const std::string own = home.SelfHouse()->OwnerName();
  ASSERT_FALSE(own.empty());
  EXPECT_THAT(ownerText(home.SelfHouse()), ::testing::HasSubstr(own));
  EXPECT_EQ(home.CpHouse()->OwnerName(), "");
  EXPECT_THAT(ownerText(home.CpHouse()), ::testing::Not(::testing::HasSubstr(own)));

  // The fruit piece placed from storage wears a bubble counting down to its ripeness.
  Home::Furniture* fruit = PlaceFromStorage("f2", 2, 3);
  ASSERT_NE(fruit, nullptr);
  Home::ProceedsFurnitureInfo* bubble = fruit->proceedsFurnitureInfo();
  ASSERT_NE(bubble, nullptr);
  const std::int64_t planted = home.SelfAllFurnitureDict().at("f2")->plantTime();
  EXPECT_TRUE(bubble->txtTime()->gameObject()->activeSelf());
  EXPECT_FALSE(bubble->goReady()->activeSelf());
  EXPECT_LT(bubble->sliderProgress()->value(), 1.0f);
  EXPECT_EQ(home.PlacedFurniture("f1")->proceedsFurnitureInfo(), nullptr) << "no fruit: no bubble";
  // The small map marks every active scene item, and a fruit piece only once it is ripe.
  const auto mapMarkers = [this]() -> std::pair<int, std::vector<Home::Furniture*>> {
    PanelManager::Instance().Open(PanelRegistry::Find(Home::SmallMapPanel::kClassName),
                                  static_cast<InteractiveSceneModule*>(&home));
    if (!PlayUntil([] { return Showing(Home::SmallMapPanel::kClassName); })) return {-1, {}};
    auto* map = Screen<Home::SmallMapPanel>(Home::SmallMapPanel::kClassName);
    std::vector<Home::Furniture*> ripe;
    map->lstFurniture->Foreach<Home::SmallMapProceedsFurnitureItem>(
        [&ripe](Home::SmallMapProceedsFurnitureItem* row) { ripe.push_back(row->furniture()); });
    const int items = map->lstSceneItems->Count();
    PanelManager::Instance().Close(PanelRegistry::Find(Home::SmallMapPanel::kClassName), false);
    PlayUntil([] { return false; }, kStep);
    return {items, ripe};
  };
  int activeItems = 0;
  for (const auto& held : home.SceneItemList()) {
    if (held.Get() && held.Get()->gameObject()->activeSelf()) ++activeItems;
  }
  ASSERT_GT(activeItems, 0);
  EXPECT_EQ(mapMarkers(), std::make_pair(activeItems, std::vector<Home::Furniture*>{}));
  home.setIsEditMode(true);
  EXPECT_FALSE(bubble->txtTime()->gameObject()->activeSelf()) << "edit mode hides the bubbles";
  home.setIsEditMode(false);
  EXPECT_TRUE(bubble->txtTime()->gameObject()->activeSelf());

  // Ripe: the ready mark and the button, which walks the player there to harvest; the peer replants it.
  ASSERT_TRUE(PlayUntil([fruit] { return fruit->CanHarvest(); }, 5));
  PlayUntil([] { return false; }, kStep);
  EXPECT_FALSE(bubble->txtTime()->gameObject()->activeSelf());
  EXPECT_TRUE(bubble->goReady()->activeSelf());
  EXPECT_FLOAT_EQ(bubble->sliderProgress()->value(), 1.0f);
  EXPECT_EQ(mapMarkers(), std::make_pair(activeItems, std::vector<Home::Furniture*>{fruit}));
  ASSERT_TRUE(bubble->btnHarvest()->gameObject()->activeSelf());
  bubble->btnHarvest()->onClick.Invoke();
  ASSERT_TRUE(PlayUntil([] { return Opened("GetProducePanel"); })) << "the harvest's yield shown";
  const auto peerPlanted = [this] {
    for (const auto& piece : peer.state().Get("/home/info/dHomeFurniture")) {
      if (piece.value("furnitureId", "") == "f2") return piece.value("plantTime", std::int64_t{0});
    }
    return std::int64_t{0};
  };
  EXPECT_GT(peerPlanted(), planted) << "the peer planted it again";

  PanelManager::Instance().Close(PanelRegistry::Find("GetProducePanel"), false);
  PlayUntil([] { return false; }, 2 * kStep);

  // Packed from the edit screen (3811): back in storage. The house moved (3853): stored where it was put.
  home.PlacedFurniture("f1")->StartEdit();  // a fruit piece is not packed
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.FurnitureEditPanel"); }));
  ASSERT_TRUE(Press("Home.FurnitureEditPanel", "btnPack"));
  ASSERT_TRUE(PlayUntil([this] { return home.PlacedFurniture("f1") == nullptr; }));
  EXPECT_TRUE(home.SelfAllFurnitureDict().at("f1")->pos().empty());
  Home::House* house = home.SelfHouse();
  house->StartEdit();
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.FurnitureEditPanel"); }));
  const int angle = house->RotationAngle();
  house->Rotate(90);
  house->ApplyEdit();
  const std::vector<std::int32_t> sent(house->tempPos().begin(), house->tempPos().end());
  EXPECT_EQ(sent[4], (angle + 90) % 360);
  ASSERT_TRUE(PlayUntil([this] { return !heard.Of(pb::MsgDef::CSHomeHouseMove).empty(); }));
  ASSERT_TRUE(PlayUntil([this, &sent] { return home.HomeInfo()->housePos() == sent; }));
}

TEST_F(HomeScenesDevPeerTest,
       DuringTheCommerceGuideTheMapPointsAtTheCommerceOrderAndItsTapHidesTheGuideOnTheWay) {
  // Any guide template will do: the markers only ask which guide plays.
  Rows<ConfGuide>(R"([{"sn": 10, "prefabName": "Guide_CardList", "content": "Orders|Go"}])");
  GuideManager& guide = GuideManager::Instance();
  guide.Init();
  EnterHome();
  guide.PlayGuide(10);
  ASSERT_TRUE(PlayUntil([&guide] { return guide.curGuideObject() != nullptr; }));
  PanelManager::Instance().Open(PanelRegistry::Find(Home::SmallMapPanel::kClassName),
                                static_cast<InteractiveSceneModule*>(&home));
  ASSERT_TRUE(PlayUntil([] { return Showing(Home::SmallMapPanel::kClassName); }));
  auto* map = Screen<Home::SmallMapPanel>(Home::SmallMapPanel::kClassName);
  std::vector<SceneItemType> targets;
  std::vector<SceneItemType> others;
  Home::SmallMapSceneItem* commerce = nullptr;
  map->lstSceneItems->Foreach<Home::SmallMapSceneItem>([&](Home::SmallMapSceneItem* row) {
    const auto* button = row->GetComponentInChildren<GuideButton>(true);
    if (!row->Item()) return;
    (button && button->enabled() ? targets : others).push_back(row->Item()->type);
    if (row->Item()->type == SceneItemType::HomeCommerceOrder) commerce = row;
  });
  EXPECT_THAT(targets, ElementsAre(SceneItemType::HomeCommerceOrder));
  EXPECT_THAT(others, ::testing::IsSupersetOf({SceneItemType::HomeNormalOrder, SceneItemType::HomeActivity}));
  ASSERT_NE(commerce, nullptr);

  // The tap walks the player there behind the guide's blocker, the step hidden and the map closed.
  ASSERT_TRUE(Press(commerce, "btnItem"));
  const auto blocked = [] {
    return PanelManager::Instance().IsPanelOpen(PanelRegistry::Find("HideGuidePanel"));
  };
  EXPECT_FALSE(guide.curGuideObject()->activeSelf());
  EXPECT_TRUE(blocked());
  ASSERT_TRUE(PlayUntil([] { return !Showing(Home::SmallMapPanel::kClassName); }));
  EXPECT_TRUE(guide.isInGuide());
  // On arrival the guide shows its step again and the blocker goes.
  ASSERT_TRUE(PlayUntil([&guide] { return guide.curGuideObject()->activeSelf(); })) << m_log.Text();
  EXPECT_FALSE(blocked());
  guide.Reset();
  guide.DeInit();
}

}  // namespace
}  // namespace game
