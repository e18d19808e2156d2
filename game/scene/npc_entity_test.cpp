/*
 * Exercises NPCs made from a config row and from a server record, on real rows and a loaded town
 * map. The fixture's constructor fills the rows, SetUp then loads the map whose path the server
 * records refer to, and the destructor empties the widget hooks, which are static and shared by
 * every NPC. Tests that need a model wait for it with Loaded before they look at skins, agents or
 * the widget.
 */
#include "game/scene/npc_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/random.h"
#include "game/config/conf_act_npc.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_map.h"
#include "game/config/conf_npc.h"
#include "game/scene/testing/scene_walker_test.h"
#include "protocol/fight/stage.msg.h"

namespace game {
namespace {

using testing::Near;

using Quillon::LogLevel;
using ::testing::ElementsAre;

class NpcTest : public testing::SceneWalkerTest {
 protected:
  NpcTest() {
    Rows<ConfModel>(
        R"([{"sn": "Hero", "assetName": "Hero", "sex": 1}, {"sn": "Face", "assetName": "Face"}])");
    Rows<ConfBodyPart>(R"([{"sn": 31, "type": 3, "modelSn": "Face"}])");
    // Positions are in hundredths: "100;0;100" is (1, 0, 1), and with two numbers they are x and
    // z, so "300;200" is (3, 0, 2). Row 3 has three positions but one rotation; row 4 has an empty
    // list.
    Rows<ConfNpc>(R"([
      {"sn": 3, "name": "Smith", "modelSn": "Hero", "bodyParts": [31],
       "position": ["100;0;100", "-200;50;-100", "300;200"], "rotation": [90]},
      {"sn": 4, "name": "Nobody", "modelSn": "Hero", "position": []},
      {"sn": 5, "name": "Guard", "modelSn": "Hero"}])");
    // Row 51 points at Npc row 6, which does not exist, so that a record can get past the first
    // lookup and fail at the second.
    Rows<ConfActNpc>(R"([{"sn": 50, "npcSn": 5}, {"sn": 51, "npcSn": 6}])");
  }
  ~NpcTest() override { NpcEntity::InfoWidget() = {}; }
  // The town map entered, with its path 7: A (-5, 0, 0), B server point 0 at the origin, C server point 1 at
  // (5, 0, 0).
  void SetUp() override {
    Rows<ConfMap>(R"([{"sn": 1, "type": 4, "asset": "Town"}])");
    SceneModule& scenes = SceneModule::Instance();
    scenes.Init();
    scenes.LoadScene(1, CacheMapType::Other, false);
    // The map loads over several frames, 30 at the most here. A failed assertion in SetUp keeps
    // the test's body from running on a half-made scene.
    ASSERT_TRUE(FramesUntil([&] { return !scenes.IsLoadingMap(); }, 30));
    ASSERT_NE(scenes.GetScenePath(7), nullptr);
  }

  // The defaults name a path and an activity row that exist, so a failing case spoils one argument
  // at a time. The id carries posIdx and comes back in the logged errors.
  static std::shared_ptr<pb::DStageNPC> Record(int posIdx, int pathId = 7, int actNpcSn = 50) {
    auto record = std::make_shared<pb::DStageNPC>();
    record->setId("npc-" + std::to_string(posIdx));
    record->setActNpcSn(actNpcSn);
    record->setPathId(pathId);
    record->setPosIdx(posIdx);
    return record;
  }
  static std::shared_ptr<NpcEntity> NewNpc() { return Register(std::make_shared<NpcEntity>()); }
};

TEST_F(NpcTest, ALocalNpcStandsAtARandomEntryOfItsRowFacingThatEntrysRotationDressedInItsParts) {
  const engine::Vector3 places[] = {{1, 0, 1}, {-2, 0, -1}, {3, 0, 2}};
  std::set<int> seen;
  // Seeds are tried until each of the three entries has come up. The probe, seeded alike,
  // foretells the entry Init will draw, which holds as long as Init's first draw is the pick among
  // the positions.
  for (std::uint64_t seed = 0; seen.size() < 3 && seed < 50; ++seed) {
    engine::Random probe(seed);
    const int index = probe.Range(0, 3);
    if (!seen.insert(index).second) continue;
    SCOPED_TRACE(index);
    // Seeded again right before the NPC is made: any other draw from the shared generator in
    // between would make the foretold index wrong.
    engine::Random::Shared().InitState(seed);
    auto npc = NewNpc();
    ASSERT_TRUE(npc->Init(ConfNpc::Get(3)));
    EXPECT_EQ(npc->ID, 3);
    EXPECT_EQ(npc->Name(), "Smith");
    EXPECT_THAT(npc->Position(), Near(places[index]));
    // Only the first entry has a rotation: the others face the forward axis.
    const engine::Vector3 facing = index == 0 ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 0, 1);
    // A rotation of 90 turns the forward axis (0, 0, 1) to (1, 0, 0).
    EXPECT_THAT(npc->Forward(), Near(facing));
    // An entry without a rotation leaves the move direction at zero, although the NPC does face
    // somewhere.
    EXPECT_THAT(npc->MoveDir(), Near(index == 0 ? facing : engine::Vector3(0, 0, 0)));
    ASSERT_TRUE(Loaded(*npc));
    EXPECT_NE(npc->SkinMgr().GetSkin(EntitySkinType::Head), nullptr);
    EXPECT_FALSE(npc->MoveAgent()->enabled());
    EXPECT_EQ(npc->MoveAgent()->obstacleAvoidanceType, engine::ObstacleAvoidanceType::NoObstacleAvoidance);
    WorldModule::Instance().RemoveEntityImmediate(npc.get());
  }
  // Fails the test if 50 seeds were not enough to reach all three entries.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(NpcTest, AnNpcWithoutItsRowsPlaceOrServerPointIsNotMade) {
  struct Case {
    const char* name;
    std::function<bool(NpcEntity&)> init;
    const char* logged;
  };
  const Case cases[] = {
      {"a local row of no position", [](NpcEntity& n) { return n.Init(ConfNpc::Get(4)); },
       "Npc 4: no position"},
      {"an unknown server point", [](NpcEntity& n) { return n.Init(Record(2)); },
       "Stage NPC npc-2: no server point 2 on path 7"},
      {"an unknown path", [](NpcEntity& n) { return n.Init(Record(0, 8)); },
       "Stage NPC npc-0: no server point 0 on path 8"},
      {"an activity row of no NPC row", [](NpcEntity& n) { return n.Init(Record(0, 7, 51)); },
       "Stage NPC npc-0: no Npc row 6"},
      {"no activity row", [](NpcEntity& n) { return n.Init(Record(0, 7, 52)); },
       "Stage NPC npc-0: no ActNpc row 52"},
  };
  // The log is emptied for each case, so exactly one error must come from this Init. The empty
  // bundle name shows that no model was asked for before the refusal.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.Clear();
    NpcEntity npc;
    EXPECT_FALSE(c.init(npc));
    EXPECT_FALSE(npc.IsInit());
    EXPECT_EQ(npc.BundleName(), "");
    EXPECT_THAT(m_log.Messages(LogLevel::Error), ElementsAre(c.logged));
  }
  NpcEntity npc;
  // The pointer type is spelled out because a bare nullptr would fit the row and the record
  // overload equally well.
  EXPECT_FALSE(npc.Init(std::shared_ptr<const ConfNpc>()));
}

TEST_F(NpcTest, TwoServerNpcsOfOnePathWalkApartEachByItsOwnProgressAndNeverBackwards) {
  auto first = NewNpc();
  auto second = NewNpc();
  // Server points and waypoints are counted apart: A is waypoint 0 without a server point, so
  // server point 0 is waypoint 1 and server point 1 is waypoint 2.
  ASSERT_TRUE(first->Init(Record(0)));   // at B, waypoint 1
  ASSERT_TRUE(second->Init(Record(1)));  // at C, waypoint 2
  EXPECT_EQ(first->ID, 5);
  EXPECT_EQ(first->cfgActNpc()->sn(), 50);
  EXPECT_THAT(first->Position(), Near(engine::Vector3(0, 0, 0)));
  EXPECT_THAT(second->Position(), Near(engine::Vector3(5, 0, 0)));
  ASSERT_TRUE(Loaded(*first));
  ASSERT_TRUE(Loaded(*second));

  first->GoToTargetPosIdx(1);  // the second NPC's progress does not hold the first back
  EXPECT_EQ(first->nextWaypointIndex(), 2);
  EXPECT_TRUE(first->IsPathFinding());
  EXPECT_FALSE(first->MoveAgent()->enabled()) << "it walks with its agent disabled";
  EXPECT_FLOAT_EQ(first->MoveAgent()->stoppingDistance, NpcEntity::kLegStopDistance);
  EXPECT_EQ(first->moveLevel(), MoveLevel::Run);
  second->GoToTargetPosIdx(0);  // behind it: ignored
  EXPECT_FALSE(second->IsMoving());
  EXPECT_EQ(second->nextWaypointIndex(), 2);
  second->GoToTargetPosIdx(5);  // no such server point: ignored
  EXPECT_EQ(second->targetPosIdx(), 1);

  ASSERT_TRUE(FramesUntil([&] { return !first->IsMoving(); }, 300, kStep));
  // The leg may end 0.1 short of C, at x = 4.9, so the tolerance is a little wider than
  // kLegStopDistance.
  EXPECT_NEAR(first->Position().x, 5, 0.15f);
  EXPECT_THAT(second->Position(), Near(engine::Vector3(5, 0, 0)));
}

TEST_F(NpcTest, TheInformationWidgetIsTakenWithTheModelAndGivenBackWithIt) {
  std::vector<std::string> calls;
  engine::GameObject* widget = engine::GameObject::Create("Info");
  engine::Component* plate = widget->transform();
  // The hooks hold references to this test's locals. They only record the calls, and the destroy
  // hook checks that it is handed the very component that add returned.
  NpcEntity::InfoWidget().add = [&](NpcEntity* npc) -> engine::Component* {
    calls.push_back("add " + npc->Name());
    return plate;
  };
  NpcEntity::InfoWidget().destroy = [&](engine::Component* given) {
    calls.push_back(given == plate ? "destroy" : "destroy another");
  };
  auto npc = NewNpc();
  ASSERT_TRUE(npc->Init(ConfNpc::Get(3)));
  ASSERT_TRUE(Loaded(*npc));
  EXPECT_EQ(npc->infoUI(), plate);
  // The NPC is removed within the test, while the locals the destroy hook refers to still exist;
  // the frame after it lets the removal take effect. The test's own pointer keeps the NPC readable
  // afterwards.
  WorldModule::Instance().RemoveEntity(npc.get());
  Step(1);
  EXPECT_EQ(npc->infoUI(), nullptr);
  EXPECT_THAT(calls, ElementsAre("add Smith", "destroy"));
}

}  // namespace
}  // namespace game
