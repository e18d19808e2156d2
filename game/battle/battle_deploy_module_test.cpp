/*
 * Drives the staging that BattleDeployModule sets up before a fight and checks what it leaves in
 * the scene, the panel list and the sent messages. A test starts a staging through Stage or
 * deploy.Start, steps time with Run, and ends it with Stop(true), which moves the camera back
 * first, or with ForceStop, which cuts it short. The module is a singleton, so one staging has to
 * end before the next can start. Table rows and hooks set here supply the game data, which fixes
 * the expected maps, monsters and distances in advance.
 */
#include "game/battle/battle_deploy_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "game/battle/battle_deploy_camera_param.h"
#include "game/battle/battle_zone.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/monster_entity.h"
#include "game/battle/testing/walk_server_test.h"
#include "game/config/conf_stage_monster.h"
#include "game/scene/world_module.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/social/union_boss.msg.h"

namespace game {
namespace {

using Kind = pb::ECardDeploy;

// Staging on the sample battle map "Place" (its challenge path Gate, Trial1..Trial3 and a deploy camera
// move of 1 s from distance 50 to 20). Stage 1 has three challenge waves, the last of monsters at slots 1
// and 3; stage 5 places on map 11, which has no row.
class DeployTest : public testing::WalkServerTest {
 protected:
  DeployTest() {
    Rows<ConfStage>(R"([
      {"sn": 1, "type": 101, "mode": 1, "limitSec": 90, "mapSN": 10, "placeMapSN": 10},
      {"sn": 5, "type": 101, "mapSN": 10, "placeMapSN": 11},
      {"sn": 301, "type": 301, "mapSN": 10}, {"sn": 501, "type": 501, "mapSN": 10}])");
    // Stage 1 has rows for waves 1 and 3 that differ in their monsters, so the monster count shows
    // which wave was staged.
    Rows<ConfStageMonster>(R"([
      {"sn": 1, "type": 2, "num": 1, "numAll": 3, "confStageMonstersub": [{"pos": 1, "monsterSn": 7}]},
      {"sn": 1, "type": 2, "num": 3, "numAll": 3,
       "confStageMonstersub": [{"pos": 1, "monsterSn": 7}, {"pos": 3, "monsterSn": 7}]},
      {"sn": 301, "type": 2, "num": 1, "numAll": 1, "confStageMonstersub": [{"pos": 2, "monsterSn": 7}]}])");
    BattleHooks::Get().player.curRepSn = [] { return 1; };
    deploy.Init();
  }
  // A staging left active would make the next test's Start be ignored. The hooks are reset last,
  // after the step that follows the stop.
  ~DeployTest() override {
    deploy.ForceStop();
    Run(0.1f);
    DeployHooks::Get().Reset();
  }

  // Starts and steps until the deploy screen has opened (the camera move included).
  void Stage(std::int32_t stageSn, Kind kind, std::int32_t mapSn = -1) {
    // Opened() searches the whole list, so a panel left from an earlier staging in the same test
    // would end the loop below at once.
    panels.clear();
    panelData.clear();
    deploy.Start(stageSn, kind, mapSn);
    // At most 80 steps of 0.05 s, that is 4 s, which leaves room for the scene to load besides the
    // 1 s camera move.
    for (int frame = 0; frame < 80 && !Opened(); ++frame) Run(0.05f);
    ASSERT_TRUE(Opened());
  }
  bool Opened() const { return std::find(panels.begin(), panels.end(), "FightSetupPanel") != panels.end(); }
  // The waiting spot of the zone of the map for a team of that size (waypoints are inactive objects).
  engine::Vector3 Spot(const std::string& zone, int amount, int index) const {
    // The index counts from zero: the monster at slot 3 of a team of three is asked for with
    // amount 3 and index 2.
    for (BattleZone* found : scenes.GetSceneComponents<BattleZone>("Place")) {
      if (found->gameObject()->name() == zone) return found->GetPosition(false, amount, index, true, false);
    }
    // An unknown zone name fails the test without stopping it, so a vector still has to be
    // returned.
    ADD_FAILURE() << zone;
    return {};
  }
  // The flags in the order they were sent: {true, false} reads as a detach followed by a reattach.
  std::vector<bool> Separations() {
    std::vector<bool> sent;
    for (const auto& msg : SentOf<pb::CSFightSeparate>(pb::MsgDef::CSFightSeparate))
      sent.push_back(msg->isSeparate());
    return sent;
  }

  BattleDeployModule& deploy = BattleDeployModule::Instance();
};

TEST_F(DeployTest, StagesTheLastWaveOnItsZoneAndOpensTheScreenAfterTheCamera) {
  // Wave 3 of 3 goes to zone Trial3. The amount is the number of monsters, 2, while the index
  // follows the slot: slots 1 and 3 give indices 0 and 2, leaving the spot between them free.
  Stage(1, Kind::mainChallenge);
  EXPECT_EQ(deploy.MapSn(), 10);
  const auto data = std::any_cast<std::pair<std::int32_t, Kind>>(panelData.back());
  EXPECT_EQ(data, std::make_pair(1, Kind::mainChallenge));
  ASSERT_EQ(deploy.MonsterList().size(), 2u);
  EXPECT_EQ(deploy.MonsterList()[0]->Position(), Spot("Trial3", 2, 0));
  EXPECT_EQ(deploy.MonsterList()[1]->Position(), Spot("Trial3", 2, 2));
  EXPECT_TRUE(deploy.MonsterList()[0]->DisableRandomMove());
  const auto* camera = engine::GameObject::Find("Camera")->GetComponent<GameCamera>();
  EXPECT_FLOAT_EQ(camera->distance, 20);
  // No fight ran: nothing to detach from.
  EXPECT_TRUE(Separations().empty());
  EXPECT_TRUE(deploy.IsActive());
  EXPECT_TRUE(BattleHooks::Get().modes.deployActive());
}

TEST_F(DeployTest, StartWhileActiveIsIgnoredAndTheMapFollowsTheKind) {
  // A map of -1 leaves the choice to the kind: mainPlace reads placeMapSN (11) and mainChallenge
  // reads mapSN (10). A map given by the caller, 12 in the last start, is used as it is.
  deploy.Start(5, Kind::mainPlace, -1);
  Run(0.2f);
  EXPECT_EQ(deploy.MapSn(), 11);  // placeMapSN
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "找不到地图Sn:11"));
  // The error leaves the staging active: another start is ignored until the scene is left.
  deploy.Start(1, Kind::mainChallenge, -1);
  EXPECT_EQ(deploy.StageSn(), 5);
  deploy.ForceStop();
  Run(0.1f);
  EXPECT_FALSE(deploy.IsActive());
  deploy.Start(5, Kind::mainChallenge, -1);
  EXPECT_EQ(deploy.MapSn(), 10);  // mapSN
  deploy.ForceStop();
  Run(0.1f);
  deploy.Start(5, Kind::unionBoss, 12);
  EXPECT_EQ(deploy.MapSn(), 12);  // a door's own map
}

TEST_F(DeployTest, CancellingAChapterChallengeReturnsToThePlaceFightAndTheMap) {
  Stage(1, Kind::mainChallenge);
  // The way back takes the camera 1 s, so the staging is still active after 0.5 s and over after
  // 1.5 s.
  deploy.Stop(true);
  Run(0.5f);
  EXPECT_TRUE(deploy.IsActive());  // the camera is still moving back
  Run(1);
  EXPECT_FALSE(deploy.IsActive());
  EXPECT_TRUE(deploy.MonsterList().empty());
  const auto enters = SentOf<pb::CSFightEnter>(pb::MsgDef::CSFightEnter);
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0]->stageSn(), 1);
  EXPECT_TRUE(battle.WillOpenMapUI());
}

TEST_F(DeployTest, LeavingTheSceneDuringACancelStillEndsTheStaging) {
  Stage(1, Kind::mainChallenge);
  // Remembered before the stop empties the list, so that its removal from the world can be checked
  // as well.
  const auto monster = deploy.MonsterList()[0];
  deploy.Stop(true);
  Run(0.2f);
  // Comes 0.2 s into the 1 s camera move. The checks follow without another step, so the stop has
  // to take effect within the call.
  deploy.ForceStop();
  EXPECT_FALSE(deploy.IsActive());
  EXPECT_TRUE(deploy.MonsterList().empty());
  const auto& entities = WorldModule::Instance().EntityList();
  EXPECT_EQ(std::find(entities.begin(), entities.end(), monster), entities.end());
  // One enter request in all: cutting the cancel short neither loses it nor sends it twice.
  EXPECT_EQ(SentOf<pb::CSFightEnter>(pb::MsgDef::CSFightEnter).size(), 1u);
}

TEST_F(DeployTest, ABountyDetachesFromARunningFightAndReattachesOnCancel) {
  // A place fight has to be running first; without one no separation is sent, as the first test
  // shows.
  EnterMap(Enter(1, pb::EStageMonsterType::SMPlace, 2));
  Stage(301, Kind::bounty);
  EXPECT_EQ(Separations(), std::vector<bool>{true});
  deploy.Stop(true);
  Run(1.5f);
  EXPECT_EQ(Separations(), (std::vector<bool>{true, false}));
}

TEST_F(DeployTest, UnionBossDoorShowsItsLivingMonstersLaidOutWithTheDead) {
  auto door = std::make_shared<pb::DUnionBossDoor>();
  auto wave = std::make_shared<pb::DUnionMonsters>();
  wave->setNum(2);
  for (int slot = 1; slot <= 3; ++slot) {
    auto record = std::make_shared<pb::DMonsterPos>();
    record->setSn(7);
    record->setEPosType(static_cast<pb::EPosType>(slot));
    record->setHpMax(100);
    // Slot 2 is dead, slots 1 and 3 live with 40 of 100.
    record->setHpCur(slot == 2 ? 0 : 40);
    auto entry = std::make_shared<pb::DUnionMonsterPos>();
    entry->setDMonsterPos(record);
    wave->dUnionMonsterPos().push_back(entry);
  }
  door->dUnionMonsters().push_back(wave);
  DeployHooks::Get().unionBoss.doors = [door] {
    return std::vector<std::shared_ptr<pb::DUnionBossDoor>>{door};
  };
  int doorIdx = 1;
  // Captured by reference, so assigning doorIdx below changes the hook's answer without setting
  // the hook again.
  DeployHooks::Get().unionBoss.doorIdx = [&doorIdx] { return doorIdx; };
  Stage(501, Kind::unionBoss, 10);
  // With one door the valid index is 0. Index 1 is logged as an error, and the screen still opens,
  // with no monsters.
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "狩猎门超出范围doorIdx:1;Count:1"));
  EXPECT_TRUE(deploy.MonsterList().empty());
  deploy.ForceStop();
  Run(0.1f);

  doorIdx = 0;
  Stage(501, Kind::unionBoss, 10);
  ASSERT_EQ(deploy.MonsterList().size(), 2u);
  // Wave number 2 picks zone Trial2. The second living monster stands at slot 3, so it takes index
  // 2 of a team of 3, the dead one included.
  EXPECT_EQ(deploy.MonsterList()[1]->Position(), Spot("Trial2", 3, 2));
  EXPECT_EQ(deploy.MonsterList()[1]->HpCur(), 40);
}

TEST_F(DeployTest, ACommerceOrderShowsItsWoundedMonstersByPercentage) {
  auto monster = [](int slot, int hpCurPer) {
    auto made = std::make_shared<pb::DHomeMonster>();
    made->setSn(7);
    made->setEPosType(static_cast<pb::EPosType>(slot));
    made->setHpCurPer(hpCurPer);
    return made;
  };
  DeployHooks::Get().commerceOrderMonsters = [&] {
    return std::optional(std::vector{monster(1, 0), monster(2, 35)});
  };
  Stage(1, Kind::homeBusiness);
  ASSERT_EQ(deploy.MonsterList().size(), 1u);
  EXPECT_EQ(deploy.MonsterList()[0]->HpMax(), 1000000);
  // The order's 35 becomes the current value unchanged, against a maximum of 1000000.
  EXPECT_EQ(deploy.MonsterList()[0]->HpCur(), 35);
  // Slot 1 has nothing left and is not created, yet the layout stays that of two monsters, so slot
  // 2 keeps index 1.
  EXPECT_EQ(deploy.MonsterList()[0]->Position(), Spot("Trial1", 2, 1));  // the skipped one counts
}

TEST_F(DeployTest, TheCameraMovesAlongItsCurveAndBackToTheMapsOwnView) {
  deploy.Start(1, Kind::mainChallenge, -1);
  GameCamera* camera = nullptr;
  // The scene appears some steps after Start, so the camera is looked up again after each one. The
  // loop ends at the step that first shows the starting distance.
  for (int frame = 0; frame < 40 && !(camera && camera->distance == 50); ++frame) {
    Run(0.05f);
    camera = scenes.GetSceneComponent<GameCamera>("Place");
  }
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->distance, 50);  // the first step at once
  Run(0.5f);
  // 30 units in 1 s make 15 after 0.5 s. One step of 0.05 s is worth 1.5, so the tolerance of 1.6
  // allows for being a step off.
  EXPECT_NEAR(camera->distance, 35, 1.6f);  // halfway from 50 to 20
  EXPECT_FALSE(Opened());
  Run(0.6f);
  EXPECT_TRUE(Opened());
  deploy.Stop(true);
  Run(1.2f);
  EXPECT_FLOAT_EQ(camera->distance, 14);  // the map's own
  EXPECT_FALSE(deploy.IsActive());
}

}  // namespace
}  // namespace game
