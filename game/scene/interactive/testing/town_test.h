// Test fixtures of the walkable public scenes (TownTest; TownWorldTest without its server): the walking
// fixture's floor and rows (scene_walker_test.h) on a connection to a scripted game server, the panel manager
// with its layer canvases, the interactive kinds, installed as the client installs it (the NPC plates on the
// overlay), logged in, the town on map 4 (the test bundle's "Street") and the own player's snapshot (human
// 1001, ConfPlayer 1 on the model "Hero"), the deploy staging's starts recorded. The town module is
// initialised and updated once a frame; the tests drive the server and read what it got.
//
//   class TownTest : public game::testing::TownTest {};
//   TEST_F(TownTest, ...) { TownModule::Instance().ShowTown(); Deliver(Switch(pb::EStage::StageTown)); }
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/app/application_mgr.h"
#include "game/config/conf_map.h"
#include "game/config/conf_player.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/scene/interactive/interactive_install.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/interactive/town_screens.h"
#include "game/scene/map_types.h"
#include "game/scene/npc_entity.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/testing/scene_walker_test.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/msg_def.h"

namespace game::testing {

// The town's world without a game server: the client side of TownTest, for a test that brings its own
// server (the local peer).
class TownWorldTest : public ConnectAPITestOn<SceneWalkerTest> {
 protected:
  TownWorldTest() {
    root->AddComponent<Quillon::ApplicationMgr>();
    Services().isGaming = [] { return true; };
    PanelManager::CreateLayerCanvases();
    PanelManager::Instance().Init();
    loop.AddFrameService([] { PanelManager::Instance().Update(); });
    GameCenterModule::Instance().setIsLogined(true);
    InstallInteractiveScenes(ShellSeams::Get());
    // The overlay's pools again, now that the NPC plate's kind exists.
    UIStageModule::Instance().LoadResource();
    Rows<ConfMap>(R"([{"sn": 4, "type": 4, "asset": "Street"}, {"sn": 9, "type": 5, "asset": "Street"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Hero", "nakedBodyParts": []}])");
    PlayerModule::Instance().Init();
    TownModule::Instance().Init();
    // The game manager's per-frame call of the module.
    loop.AddFrameService([] { TownModule::Instance().Update(); });
  }
  ~TownWorldTest() override {
    TownModule::Instance().DeInit();
    PlayerModule::Instance().DeInit();
    SceneHooks::Get() = SceneHooks{};
    NpcEntity::InfoWidget() = {};
  }
};

class TownTest : public TownWorldTest {
 protected:
  static constexpr std::int64_t kOwnId = 1001;

  TownTest() {
    EXPECT_TRUE(ConnectTo(server));
    SceneHooks::Get().battle.startDeploy = [this](int stageSn, int kind, int mapSn) {
      deploys.push_back({stageSn, kind, mapSn});
    };
    auto snapshot = Snapshot(kOwnId);
    snapshot->dHuman()->dHumanBase()->setPlayerSn(1);
    snapshot->dHuman()->setDModel(std::make_shared<pb::DModel>());
    EXPECT_TRUE(DeliverFrom(server, snapshot));
  }

  void Deliver(std::shared_ptr<pb::msg_base> msg) { ASSERT_TRUE(DeliverFrom(server, std::move(msg))); }

  static std::shared_ptr<pb::SCStageSwitch> Switch(pb::EStage kind, std::int32_t sn = 0) {
    auto stage = std::make_shared<pb::DStage>();
    stage->setEStage(kind);
    stage->setStageSn(sn);
    auto msg = std::make_shared<pb::SCStageSwitch>();
    msg->setDStageTo(stage);
    return msg;
  }
  static std::shared_ptr<pb::DVector2> Cm(std::int32_t x, std::int32_t y) {
    auto v = std::make_shared<pb::DVector2>();
    v->setX(x);
    v->setY(y);
    return v;
  }
  static std::shared_ptr<pb::DStageHuman> Human(std::int64_t id, std::int32_t x, std::int32_t z) {
    auto human = std::make_shared<pb::DStageHuman>();
    human->setId(id);
    human->setName("Visitor");
    human->setPlayerSn(1);
    human->setPos(Cm(x, z));
    human->setDir(Cm(0, 100));
    human->setDModel(std::make_shared<pb::DModel>());
    return human;
  }
  static std::shared_ptr<pb::SCStageHumanAppear> Appear(
      std::vector<std::shared_ptr<pb::DStageHuman>> humans) {
    auto msg = std::make_shared<pb::SCStageHumanAppear>();
    for (auto& human : humans) msg->dStageHuman().push_back(std::move(human));
    return msg;
  }

  // The messages of that class the server has read, in order; everything queued before has arrived.
  template <class T>
  std::vector<std::shared_ptr<T>> Sent(std::int32_t msgId) {
    ConnectAPI::QueuePacket(Request(++probes));
    EXPECT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSClothingAddLv).size() == probes; }));
    std::vector<std::shared_ptr<T>> sent;
    for (const auto& frame : server.Frames(msgId)) sent.push_back(std::static_pointer_cast<T>(frame.message));
    return sent;
  }
  // The kinds of the stage switches sent so far.
  std::vector<pb::EStage> SwitchesSent() {
    std::vector<pb::EStage> kinds;
    for (const auto& msg : Sent<pb::CSStageSwitch>(pb::MsgDef::CSStageSwitch))
      kinds.push_back(msg->dStageTo()->eStage());
    return kinds;
  }

  // Shows the town and lets its map load (the stage not yet confirmed).
  void ShowTownMap() {
    TownModule::Instance().ShowTown();
    Step(8);
  }
  // Shows the town through to Shown.
  void EnterTown() {
    ShowTownMap();
    Deliver(Switch(pb::EStage::StageTown));
    ASSERT_TRUE(FramesUntil([] { return TownModule::Instance().IsShow(); }, 40, kStep));
  }

  ScriptedGameServer server;
  std::size_t probes = 0;
  std::vector<std::array<int, 3>> deploys;  // the deploy staging's starts: stage, kind, map
};

}  // namespace game::testing
