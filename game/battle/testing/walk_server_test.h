// Test fixture of the stage walk and the end routines: the battle room's fixture (battle_test.h) with the
// scene module, the sample battle map "Place" (map 10: a place path Start, Camp1, Bend, Camp2 and a
// challenge path Gate, Trial1, Trial2, Trial3), the battle module with the walk installed as the client
// installs it, and a connection to a scripted game server on a manual clock (server time T). Player fighters
// stand on the model "Fighter", monsters on ConfMonster 7. Stages: 1 a chapter stage of mode 1 (placeMapSN
// and mapSN 10), 2 of mode 2; 110, 111, 201, 301, 401, 501, 502 a stage of that type each (sn = type).
//
//   class WalkTest : public game::testing::WalkServerTest {};
//   TEST_F(WalkTest, ...) { EnterMap(Enter(1, SMPlace, 2)); ASSERT_TRUE(RunUntilSent(CSFightStart)); }
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_install.h"
#include "game/battle/battle_module.h"
#include "game/battle/player_entity.h"
#include "game/battle/stage_walk.h"
#include "game/battle/testing/battle_messages.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_map.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_stage.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_module.h"
#include "game/scene/scene_path.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/shell/link/time_manager.h"
#include "game/testing/scripted_game_server.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/msg_def.h"

namespace game::testing {

class WalkServerTest : public BattleTest {
 protected:
  static constexpr std::int64_t kOwnId = 1001;
  static constexpr std::int64_t T = 1'700'000'000'000;
  static constexpr int kMapSn = 10;

  // A player fighter without cards on the test model.
  class WalkingPlayer : public PlayerEntity {};

  WalkServerTest() {
    Rows<ConfMap>(R"([{"sn": 10, "type": 10, "asset": "Place"}])");
    Rows<ConfMonster>(R"([{"sn": 7, "modelSn": "Fighter"}])");
    Rows<ConfStage>(R"([
      {"sn": 1, "type": 101, "mode": 1, "limitSec": 90, "mapSN": 10, "placeMapSN": 10},
      {"sn": 2, "type": 101, "mode": 2, "limitSec": 90, "mapSN": 10, "placeMapSN": 10},
      {"sn": 110, "type": 110, "mapSN": 10}, {"sn": 111, "type": 111, "mapSN": 10},
      {"sn": 201, "type": 201, "mapSN": 10}, {"sn": 301, "type": 301, "mapSN": 10},
      {"sn": 401, "type": 401, "mapSN": 10}, {"sn": 501, "type": 501, "mapSN": 10},
      {"sn": 502, "type": 502, "mapSN": 10}])");
    // The map's own camera is the main one.
    engine::GameObject::Find("Main Camera")->setTag("Untagged");
    own = std::make_shared<pb::DHuman>();
    own->setDHumanBase(std::make_shared<pb::DHumanBase>());
    own->dHumanBase()->setHumanId(kOwnId);
    BattleHooks& hooks = BattleHooks::Get();
    hooks.Reset();
    hooks.player.humanInfo = [this] { return own; };
    hooks.team.teamData = [this] {
      if (teamId.empty()) return std::shared_ptr<pb::DTeamData>();
      auto team = std::make_shared<pb::DTeamData>();
      team->setDTeamInfo(std::make_shared<pb::DTeamInfo>());
      team->dTeamInfo()->setDTeam(std::make_shared<pb::DTeam>());
      team->dTeamInfo()->dTeam()->setTeamID(teamId);
      return team;
    };
    hooks.playerFighter.create = [this](std::shared_ptr<pb::DFightHuman> human, bool) {
      auto player = std::make_shared<WalkingPlayer>();
      player->Init();
      player->ID = human->dHumanBase()->humanId();
      player->setPosType(human->dHumanPos()->ePosType());
      player->setHpMax(100);
      player->setHpCur(100);
      player->LoadAssetBySn(kModelSn, BundleType::Character, PrefabLoader::PrefabCategory::Player);
      return std::static_pointer_cast<FighterEntity>(player);
    };
    hooks.modes.unionBossDoorMapSn = [] { return std::optional<std::int32_t>(kMapSn); };
    hooks.openPanel = [this](std::string_view name, std::any data) {
      panels.emplace_back(name);
      panelData.push_back(std::move(data));
    };
    SceneHooks::Get().battle.stop = [] { BattleModule::Instance().Stop(); };
    SceneHooks::Get().battle.isChallenge = [] { return BattleModule::Instance().IsChallenge(); };
    TimeManager::Instance().Init();
    TimeManager::Instance().SetServerTime(T);
    scenes.Init();
    loop.AddFrameService([this] { scenes.Update(); });

    EXPECT_TRUE(ConnectAsRunningGame(m_session, server,
                                     [this](const std::function<bool()>& done) { return PumpUntil(done); }));
    battle.Init();
    InstallStageWalk();
    loop.AddFrameService([this] { battle.Update(); });
  }
  ~WalkServerTest() override {
    battle.Stop();
    battle.DeInit();
    BattleHooks::Get().Reset();
    SceneHooks::Get() = SceneHooks{};
    GameManager::Instance().RemoveModule(m_session);
    m_session.DeInit();
    StageWalk::Instance().Reset();
    SceneModule::Instance().ClearAllScene();
  }

  // The message as the server sends it, handled once this returns.
  void Deliver(std::shared_ptr<pb::msg_base> msg) {
    ASSERT_TRUE(DeliverAndWait(server, std::move(msg),
                               [this](const std::function<bool()>& done) { return PumpUntil(done); }));
  }

  // Steps frames of 0.05 s of game time until the server has read `count` frames of the id, for at most
  // `seconds`. After each frame the server catches up with what was sent, so the frames stepped do not hang
  // on the peer's thread.
  bool RunUntilSent(std::int32_t id, std::size_t count = 1, float seconds = 30) {
    const int frames = static_cast<int>(seconds / kFrame);
    for (int frame = 0; frame < frames; ++frame) {
      if (Count(id) >= count) return true;
      Frames(1, kFrame);
    }
    return Count(id) >= count;
  }
  // Steps frames for that long, in 0.05 s frames.
  void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
  // Every frame of the id the server has read so far, once what is queued has gone out.
  template <class Msg>
  std::vector<std::shared_ptr<Msg>> SentOf(std::int32_t id) {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSFightStageStatus>());
    const std::size_t probes = ++m_probes;
    EXPECT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSFightStageStatus).size() == probes; }));
    std::vector<std::shared_ptr<Msg>> sent;
    for (const auto& frame : server.Frames(id)) sent.push_back(std::static_pointer_cast<Msg>(frame.message));
    return sent;
  }
  std::size_t Count(std::int32_t id) { return SentOf<pb::msg_base>(id).size(); }

  static std::shared_ptr<pb::DHumanPos> Human(std::int64_t id, pb::EPosType pos) {
    return FightingHuman(id, pos);
  }
  // An entry of the stage with the own player at Pos11 and waves of `perWave` monsters.
  static std::shared_ptr<pb::SCFightEnter> Enter(std::int32_t stageSn, pb::EStageMonsterType type, int waves,
                                                 int perWave = 2) {
    return FightEnter(kOwnId, T, stageSn, type, waves, std::vector<std::int32_t>(perWave, 7));
  }
  static std::shared_ptr<pb::SCBattlePos> BattlePos(int point, int posPct) {
    auto pos = std::make_shared<pb::SCBattlePos>();
    if (point != 0 || posPct != 0) {
      pos->setDBattlePos(std::make_shared<pb::DBattlePos>());
      pos->dBattlePos()->setPoint(point);
      pos->dBattlePos()->setPosPct(posPct);
    }
    return pos;
  }
  static std::shared_ptr<pb::SCFightStart> WaveStart(std::int64_t tmStart) { return WaveStarted(tmStart); }
  static std::shared_ptr<pb::SCFightEnd> End(pb::EFightEnd how, int numCur, std::int64_t tmEnd = T) {
    auto end = std::make_shared<pb::SCFightEnd>();
    end->setEFightEnd(how);
    end->setNumCur(numCur);
    end->setTmEnd(tmEnd);
    return end;
  }

  // Delivers the entry, runs the map switch until the client asks for the saved position, answers it and
  // steps until the battle-map routine has ended.
  void EnterMap(std::shared_ptr<pb::SCFightEnter> enter, std::shared_ptr<pb::SCBattlePos> saved = nullptr) {
    const std::size_t asked = server.Frames(pb::MsgDef::CSBattlePos).size();
    Deliver(std::move(enter));
    ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSBattlePos, asked + 1, 10));
    Deliver(saved ? saved : BattlePos(0, 0));
    for (int frame = 0; frame < 40 && scenes.IsLoadingMap(); ++frame) Frames(1, kFrame);
    ASSERT_FALSE(scenes.IsLoadingMap());
  }

  ScenePath* Path() const { return StageWalk::Instance().GetScenePath(); }
  FighterEntity* Own() const { return battle.GetFighterEntityByPos(pb::EPosType::Pos11); }

  static constexpr double kFrame = 0.05;
  ScriptedGameServer server;
  BattleModule& battle = BattleModule::Instance();
  SceneModule& scenes = SceneModule::Instance();
  std::shared_ptr<pb::DHuman> own;
  std::string teamId;  // the own team's id; none without a team
  std::vector<std::string> panels;
  std::vector<std::any> panelData;

 private:
  StandInSession m_session;
  std::size_t m_probes = 0;
};

}  // namespace game::testing
