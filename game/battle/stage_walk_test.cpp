// The stage path walk on the sample battle map against a scripted game server: the place loop, mode 2, the
// saved position, the reports, the placing on zones and the zone camera.
#include "game/battle/stage_walk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/testing/build_paths.h"
#include "framework/core/file_utils.h"
#include "game/battle/battle_zone.h"
#include "game/battle/battle_zone_camera_param.h"
#include "game/battle/monster_entity.h"
#include "game/battle/testing/walk_server_test.h"
#include "game/scene/camera_target_entity.h"
#include "game/scene/game_camera.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {
namespace {

using ::testing::ElementsAre;

float Distance(engine::Vector3 a, engine::Vector3 b) {
  return glm::length(engine::Vector3(a.x - b.x, 0, a.z - b.z));
}

class StageWalkTest : public testing::WalkServerTest {
 protected:
  std::shared_ptr<pb::CSBattlePosUpdate> LastReport() {
    const auto reports = SentOf<pb::CSBattlePosUpdate>(pb::MsgDef::CSBattlePosUpdate);
    return reports.empty() ? nullptr : reports.back();
  }
  std::vector<MonsterEntity*> Wave(int num) const {
    std::vector<MonsterEntity*> monsters;
    for (const auto& monster : battle.MonsterDict().at(num)) monsters.push_back(monster.get());
    return monsters;
  }
};

TEST_F(StageWalkTest, APlaceFightWalksZoneToZoneThenBackToTheStartAndEntersTheSameFightAgain) {
  EnterMap(Enter(1, pb::EStageMonsterType::SMPlace, 2));
  ASSERT_NE(Path(), nullptr);
  EXPECT_EQ(Path()->m_pathType, ScenePathType::LayAside);
  EXPECT_TRUE(battle.Active());
  // Wave k waits on the k-th zone: Camp1 at z -10, Camp2 at z 20, monsters on their waiting spots 5 ahead.
  EXPECT_FLOAT_EQ(Wave(1)[0]->Position().z, -5);
  EXPECT_FLOAT_EQ(Wave(1)[0]->Position().x, 1.5f);
  EXPECT_FLOAT_EQ(Wave(2)[1]->Position().z, 25);
  EXPECT_EQ(Wave(2)[1]->PositionCenter(), Wave(2)[1]->Position());

  // From the start to Camp1, where the client reports the zone reached and asks for the first wave.
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStart));
  EXPECT_LT(Distance(Own()->Position(), {0, 0, -15}), 1.5f + StageWalk::kArriveDistance + 0.2f);
  auto report = LastReport();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->dBattlePos()->point(), 1);
  EXPECT_EQ(report->dBattlePos()->posPct(), 100);
  EXPECT_EQ(report->battleKey(), "key-1");

  Deliver(WaveStart(T));
  EXPECT_TRUE(battle.IsStartFight());
  Deliver(End(pb::EFightEnd::EndWin, 1));
  // On past the bend to Camp2, where the next wave is asked for.
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStartNext));
  EXPECT_EQ(Path()->NextWaypointIndex(), 3);
  EXPECT_LT(Distance(Own()->Position(), {0, 0, 15}), 1.5f + StageWalk::kArriveDistance + 0.2f);
  auto next = std::make_shared<pb::SCFightStartNext>();
  next->setResultCode(0);
  Deliver(next);
  Deliver(End(pb::EFightEnd::EndWin, 2));
  EXPECT_FALSE(battle.HasEnterFight());

  // Past the last waypoint the players jump back to the start, walk to Camp1 and enter the stage again.
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightEnter, 1, 40));
  const auto enter = SentOf<pb::CSFightEnter>(pb::MsgDef::CSFightEnter).back();
  EXPECT_EQ(enter->stageSn(), 1);
  EXPECT_EQ(enter->type(), pb::EStageMonsterType::SMPlace);
  EXPECT_EQ(Path()->NextWaypointIndex(), 1);
  // Every wave back on its zone, where a monster wanders within 1.5 of its spot.
  EXPECT_LT(Distance(Wave(2)[1]->Position(), Wave(2)[1]->PositionCenter()), 1.5f + 0.01f);
  EXPECT_FLOAT_EQ(Wave(2)[1]->PositionCenter().z, 25);
  EXPECT_FALSE(Wave(1)[0]->IsDead());

  // The same fight: the players already stand at the zone, so the start is asked for at once.
  Deliver(Enter(1, pb::EStageMonsterType::SMPlace, 2));
  EXPECT_EQ(Count(pb::MsgDef::CSFightStart), 2u);
  EXPECT_TRUE(panels.empty());  // a place fight opens no result or fail screen
}

TEST_F(StageWalkTest, GivingUpAFightJumpsToTheNextZoneAndAsksForTheStageThere) {
  EnterMap(Enter(1, pb::EStageMonsterType::SMPlace, 2));
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStart));  // standing at Camp1, waypoint 1
  StageWalk::Instance().TeleportToNextBattleZone();
  // The fight is given up past Camp1; the next zone from there is Camp2 (waypoint 3), where the players
  // stand on their fighting spots.
  EXPECT_FALSE(battle.HasEnterFight());
  EXPECT_EQ(Count(pb::MsgDef::CSFightQuit), 1u);
  EXPECT_EQ(Path()->NextWaypointIndex(), 3);
  EXPECT_LT(Distance(Own()->Position(), {-1.5f, 0, 18}), 0.01f);
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightEnter, 1, 1));
}

TEST_F(StageWalkTest, AModeTwoChallengeStandsStillFromTheFirstWaveOnAndAsksForTheNextAtOnce) {
  EnterMap(Enter(2, pb::EStageMonsterType::SMChallenge, 3));
  EXPECT_EQ(Path()->m_pathType, ScenePathType::Challenge);
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStart));
  Deliver(WaveStart(T));
  Run(2);  // to the fighting spot
  const engine::Vector3 standing = Own()->Position();
  Deliver(End(pb::EFightEnd::EndWin, 1));
  Run(1.9f);
  EXPECT_EQ(Count(pb::MsgDef::CSFightStartNext), 0u);
  Run(0.2f);
  EXPECT_EQ(Count(pb::MsgDef::CSFightStartNext), 1u);
  EXPECT_FALSE(Own()->IsMoving());
  EXPECT_LT(Distance(Own()->Position(), standing), 0.01f);
}

TEST_F(StageWalkTest, TheNextWaveOfAModeTwoChallengeIsPlacedWithoutMovingTheFallenOfTheWaveWon) {
  EnterMap(Enter(2, pb::EStageMonsterType::SMChallenge, 3));
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStart));
  Deliver(WaveStart(T));
  Run(2);  // the first wave on its fighting spots
  ASSERT_FALSE(battle.MonsterDict().contains(2));
  std::vector<engine::Vector3> fought;
  for (MonsterEntity* monster : Wave(1)) fought.push_back(monster->Position());
  Deliver(End(pb::EFightEnd::EndWin, 1));
  // The next wave is asked for after the win's pause and comes with the server's answer.
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStartNext));
  Run(1.0f);
  ASSERT_TRUE(battle.MonsterDict().contains(2));  // the won wave brought the next one
  const std::vector<MonsterEntity*> fallen = Wave(1);
  ASSERT_EQ(fallen.size(), fought.size());
  for (std::size_t i = 0; i < fallen.size(); ++i)
    EXPECT_LT(Distance(fallen[i]->Position(), fought[i]), 0.01f);
}

TEST_F(StageWalkTest, AReloginForgetsTheWalksCameraTarget) {
  EnterMap(Enter(1, pb::EStageMonsterType::SMPlace, 2));
  const auto inWorld = [](const BaseEntity* entity) {
    const auto& all = WorldModule::Instance().EntityList();
    return std::any_of(all.begin(), all.end(), [entity](const auto& held) { return held.get() == entity; });
  };
  const CameraTargetEntity* target = StageWalk::Instance().CameraTarget();
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(inWorld(target));
  battle.Reset();
  EXPECT_EQ(StageWalk::Instance().CameraTarget(), nullptr);
  EXPECT_FALSE(inWorld(target));
}

TEST_F(StageWalkTest, TheSavedPositionPlacesThePlayers) {
  struct Case {
    const char* name;
    int point, posPct;
    float z;            // where the own player stands right after the answer
    bool startsAtOnce;  // CSFightStart without walking
  };
  for (const Case& c : {Case{"nothing stored", 0, 0, -30, false}, Case{"at Camp1", 1, 100, -12, true},
                        Case{"half way to Camp1", 1, 50, -20, false}}) {
    SCOPED_TRACE(c.name);
    battle.StopFight();
    const std::size_t starts = Count(pb::MsgDef::CSFightStart);
    EnterMap(Enter(1, pb::EStageMonsterType::SMPlace, 2), BattlePos(c.point, c.posPct));
    EXPECT_TRUE(battle.HasRecvBattlePos());
    // A walk from a random point within 2 has gone on for a few frames.
    EXPECT_NEAR(Own()->Position().z, c.z, c.startsAtOnce ? 0.01f : 3.5f);
    EXPECT_EQ(Count(pb::MsgDef::CSFightStart), starts + (c.startsAtOnce ? 1 : 0));
    ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStart, starts + 1));
  }
}

TEST_F(StageWalkTest, ReportsWaitForTheSavedPositionAndStopInAWaveAndWhileReconnecting) {
  teamId = "team-9";
  Deliver(Enter(1, pb::EStageMonsterType::SMPlace, 2));
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSBattlePos, 1, 10));
  Run(2);
  EXPECT_EQ(Count(pb::MsgDef::CSBattlePosUpdate), 0u);  // before the saved position

  // The time gathered meanwhile sends the first report on the next frame: half way along the leg.
  Deliver(BattlePos(1, 50));
  Frames(1, kFrame);
  auto report = LastReport();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->dBattlePos()->point(), 1);
  EXPECT_NEAR(report->dBattlePos()->posPct(), 50, 12);  // placed within 2 of the middle of a leg of 20
  EXPECT_EQ(report->battleKey(), "team-9");             // in a team, under the team's id

  // At the zone, until the wave starts: 100 %, at once and then once a second.
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStart));
  EXPECT_EQ(LastReport()->dBattlePos()->posPct(), 100);
  const std::size_t arrived = Count(pb::MsgDef::CSBattlePosUpdate);
  Run(2.5f);
  EXPECT_EQ(Count(pb::MsgDef::CSBattlePosUpdate), arrived + 2);
  Deliver(WaveStart(T));
  const std::size_t beforeWave = Count(pb::MsgDef::CSBattlePosUpdate);
  Run(3);
  EXPECT_EQ(Count(pb::MsgDef::CSBattlePosUpdate), beforeWave);

  // The wave's end passes Camp1 and reports it at once; a reconnection holds the reports back.
  Deliver(End(pb::EFightEnd::EndWin, 1));
  EXPECT_EQ(Count(pb::MsgDef::CSBattlePosUpdate), beforeWave + 1);
  EXPECT_EQ(LastReport()->dBattlePos()->point(), 2);
  Messenger::Broadcast(GameEvent::GameCenter_Pause, false);
  Run(4);
  EXPECT_EQ(Count(pb::MsgDef::CSBattlePosUpdate), beforeWave + 1);
}

TEST_F(StageWalkTest, FightersTakeTheirFightingSpotsAndTheZoneCameraSettingPlaysAndGoesBack) {
  EnterMap(Enter(1, pb::EStageMonsterType::SMChallenge, 2));
  auto* camera = scenes.GetSceneComponent<GameCamera>("Place");
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStart));
  Deliver(WaveStart(T));
  EXPECT_FALSE(camera->m_isRearView);
  Run(0.25f);
  EXPECT_GT(camera->pitchAngle, 24.0f);  // half way from the template's 30 to the zone's 24
  EXPECT_LT(camera->pitchAngle, 30.0f);
  Run(3);
  EXPECT_FLOAT_EQ(camera->pitchAngle, 24);
  EXPECT_EQ(camera->targetOffset, engine::Vector3(0, 1, 0));
  // Trial1 at z -20: the player's fighting spot 2 behind, the monsters' 2 ahead.
  EXPECT_LT(Distance(Own()->Position(), {-41.5f, 0, -22}), StageWalk::kBattleSpotDistance + 0.2f);
  EXPECT_LT(Distance(Wave(1)[0]->Position(), {-38.5f, 0, -18}), StageWalk::kBattleSpotDistance + 0.2f);
  EXPECT_EQ(battle.GetBattleCenter(pb::EPosType::Pos11, false), engine::Vector3(-40, 0, -18));
  EXPECT_LT(glm::length(battle.GetBattleForward(pb::EPosType::Pos1) - engine::Vector3(0, 0, -1)), 1e-5f);
  // The camera target follows the players.
  ASSERT_NE(StageWalk::Instance().CameraTarget(), nullptr);
  EXPECT_LT(Distance(StageWalk::Instance().CameraTarget()->Position(), Own()->Position()), 0.01f);

  // A lost wave ends the fight: after the fail screen's wait the setting goes back.
  Deliver(End(pb::EFightEnd::EndLose, 1));
  Run(6);
  EXPECT_THAT(panels, ElementsAre("FightFailPanel"));
  EXPECT_FLOAT_EQ(camera->pitchAngle, 30);
  EXPECT_TRUE(camera->m_isRearView);
}

TEST_F(StageWalkTest, APathTooShortToWalkLeavesThePlayersAtItsStartInsteadOfRestartingWithoutEnd) {
  // The test data's map of one waypoint takes the place of the sample's scenes.
  const std::filesystem::path shipped = m_folder.Shipped();
  std::filesystem::copy_file(std::filesystem::path(build_paths::kAssetTestdataDir) / "stops.bundle",
                             shipped / Quillon::FileUtils::PlatformName() / "scene.bundle",
                             std::filesystem::copy_options::overwrite_existing);
  nlohmann::json bundles = nlohmann::json::parse(std::ifstream(shipped / "bundle.json"));
  for (auto& bundle : bundles["AllBundles"]) {
    if (bundle["name"] == "scene.bundle") bundle["allAssets"] = {"OneStop"};
  }
  std::ofstream(shipped / "bundle.json") << bundles.dump();
  AssetLoaderEx::LoadConf();
  Rows<ConfMap>(R"([{"sn": 11, "type": 10, "asset": "OneStop"}])");
  Rows<ConfStage>(R"([{"sn": 3, "type": 101, "mode": 1, "limitSec": 90, "placeMapSN": 11}])");

  EnterMap(Enter(3, pb::EStageMonsterType::SMPlace, 1));
  ASSERT_NE(Path(), nullptr);
  EXPECT_EQ(Path()->waypointCount(), 1);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "too few to walk"));
  EXPECT_LT(Distance(Own()->Position(), {0, 0, 0}), 2.01f);
  Run(2);
  EXPECT_FALSE(Own()->IsMoving());
  EXPECT_EQ(Count(pb::MsgDef::CSFightStart) + Count(pb::MsgDef::CSFightEnter), 0u);
}

// A zone with team sizes of one and two: root k holds the spots of k + 1 fighters.
class BattleZoneTest : public testing::BattleTest {
 protected:
  BattleZoneTest() {
    Floor();
    zoneObject = engine::GameObject::Create("Zone");
    zoneObject->transform()->setPosition({0, 0, 10});
    zone = zoneObject->AddComponent<BattleZone>();
    Root("One", {{0, 0, 0}});
    Root("Two", {{-2, 0, 0}, {2, 0, 0}});
    Root("Empty", {});
    zone->names.friendBattle = {"One", "Two"};
    zone->names.enemyBattle = {"Empty"};
    zone->Init();
  }
  void Root(const std::string& name, const std::vector<engine::Vector3>& spots) {
    engine::GameObject* root = engine::GameObject::Create(name, zoneObject->transform());
    root->transform()->setLocalPosition({0, 0, 0});
    for (engine::Vector3 spot : spots) {
      engine::GameObject::Create("Spot", root->transform())->transform()->setLocalPosition(spot);
    }
  }
  engine::GameObject* zoneObject = nullptr;
  BattleZone* zone = nullptr;
};

TEST_F(BattleZoneTest, MoreFightersOrAHigherIndexThanTheZoneHasTakeItsLastLayoutAndSpot) {
  struct Case {
    int amount, index;
    engine::Vector3 spot;
  };
  for (const Case& c : {Case{1, 0, {0, 0, 10}}, Case{2, 1, {2, 0, 10}}, Case{5, 0, {-2, 0, 10}},
                        Case{2, 7, {2, 0, 10}}, Case{0, 0, {0, 0, 10}}}) {
    SCOPED_TRACE(c.amount * 10 + c.index);
    EXPECT_EQ(zone->GetPosition(true, c.amount, c.index, false, false), c.spot);
  }
  EXPECT_EQ(zone->GetBattleCenter(true, 2), engine::Vector3(0, 0, 10));
  // A random spot stays within 1.5 of the spot, on the ground.
  const engine::Vector3 near = zone->GetPosition(true, 2, 1, false, true);
  EXPECT_LE(Distance(near, {2, 0, 10}), 1.5f + 0.01f);
}

TEST_F(BattleZoneTest, ASideWithoutRootsOrARootWithoutSpotsGivesTheZeroPointAndTheWorldForward) {
  EXPECT_EQ(zone->GetPosition(false, 1, 0, false, false), engine::Vector3(0, 0, 0));  // no spots
  EXPECT_EQ(zone->GetBattleCenter(false, 1), engine::Vector3(0, 0, 0));
  EXPECT_EQ(zone->GetPosition(true, 1, 0, true, true), engine::Vector3(0, 0, 0));  // no prepare roots
  EXPECT_EQ(zone->GetForward(false, 3, 0, true), engine::Vector3(0, 0, 1));
  EXPECT_EQ(zone->GetTransform(false, 1, 0, false), nullptr);
}

TEST_F(BattleZoneTest, TheCameraSettingFollowsItsCurveUnclampedAndGoesBackToTheTemplatesValues) {
  engine::GameObject* eye = engine::GameObject::Find("Main Camera");
  auto* camera = eye->AddComponent<GameCamera>();
  camera->pitchAngle = 40;
  camera->BackupOriginValues();
  auto* setting = engine::GameObject::Create("ZoneCamera")->AddComponent<BattleZoneCameraParam>();
  setting->m_duration = 1;
  setting->m_pitchAngle = 20;
  // Overshoots to 1.5 half way and comes back to 1.
  setting->m_curve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  setting->Play(false);
  Frames(10, 0.05);  // k = 0.5
  EXPECT_NEAR(camera->pitchAngle, 40 + (20 - 40) * 1.5f, 0.01f);
  Frames(12, 0.05);
  EXPECT_FLOAT_EQ(camera->pitchAngle, 20);
  EXPECT_FALSE(setting->m_trigger);

  setting->Restore(true);
  EXPECT_FLOAT_EQ(camera->pitchAngle, 40);
  setting->m_duration = 0;  // no duration: the change is done in one frame
  setting->Play(false);
  Frames(1, 0.05);
  EXPECT_FLOAT_EQ(camera->pitchAngle, 20);
}

}  // namespace
}  // namespace game
