// What the fights played against the local peer in one process share: the sample content, the client's
// composition (installed before the screens' manager starts, as the client installs it), the peer with a
// standing clock, and the steps of a player: frames and the peer's clock moving on together, 50 ms a step,
// and presses through the UI's input.
//
//   class ChallengeDevPeerTest : public testing::FightPeerTest {};
//   ASSERT_TRUE(PlayUntil([this] { return Showing("FightSetupPanel"); }));
//   ASSERT_TRUE(Press("FightSetupPanel", "m_challengeBtn"));
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_input.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_module.h"
#include "game/battle/player_entity.h"
#include "game/battle/stage_walk.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_card.h"
#include "game/config/conf_function.h"
#include "game/config/conf_item.h"
#include "game/config/conf_map.h"
#include "game/config/conf_model.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_monster.h"
#include "game/gear/weapon_module.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/scene/scene_module.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_panels.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game::testing {

class FightPeerTest : public ConnectAPITestOn<BattleTest> {
 protected:
  static constexpr double kStep = 0.05;

  // The peer's clock moves only with the client's frames (PlayUntil).
  FightPeerTest() : peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    SampleRows("SysMsg");
    Rows<ConfStage>(SampleTable("Stage"));
    Rows<ConfMap>(SampleTable("Map"));
    Rows<ConfSkill>(SampleTable("Skill"));
    Rows<ConfItem>(SampleTable("Item"));
    Rows<ConfCard>(SampleTable("Card"));
    Rows<ConfFunction>(SampleTable("Function"));
    // What the fighters are built from: without a model a fighter has no agent and never walks to a camp.
    // The sample's models stand beside the fixture's "Fighter", which a suite's own fighter rows can name.
    Rows<ConfModel>(WithFixtureModels(SampleTable("Model")));
    Rows<ConfPlayer>(SampleTable("Player"));
    Rows<ConfMonster>(SampleTable("Monster"));
    Rows<ConfStageMonster>(SampleTable("StageMonster"));
    // The map's own camera is the main one.
    engine::GameObject::Find("Main Camera")->setTag("Untagged");

    // The client's composition, installed before the screens' manager starts, as the client installs it;
    // the fixture's sprites in place of the bundles' loaders, and the game taken for started, as no root
    // component runs the phases here. The dialogs read the sample's system messages through the
    // composition's table.
    Services().isGaming = [] { return true; };
    ShellSeams::Get().imageLoader.loadSprite = [](const std::string& name, engine::ui::Image* image) {
      image->setSprite(name);
    };
    ShellSeams::Get().imageLoader.loadSpriteAsync = ShellSeams::Get().imageLoader.loadSprite;
    EXPECT_TRUE(ComposeOverFixture());
    RegisterPanelClasses();
  }
  ~FightPeerTest() override {
    deploy.ForceStop();
    battle.Stop();
    TeamModule::Instance().DeInit();
    battle.DeInit();
    WeaponModule::Instance().DeInit();
    CardModule::Instance().DeInit();
    PlayerModule::Instance().DeInit();
    StageWalk::Instance().Reset();
    scenes.ClearAllScene();
    ShellSeams::Get().imageLoader = {};
    engine::ui::UiInput::Reset();
  }

  // The screens' manager, the scenes, the player's state, the fights and the connection, started once a
  // test's own installs are in.
  void Start() {
    PanelManager::CreateLayerCanvases();
    loop.AddFrameService([] { PanelManager::Instance().Update(); });
    PanelManager::Instance().Init();
    TimeManager::Instance().Init();
    scenes.Init();
    loop.AddFrameService([this] { scenes.Update(); });
    PlayerModule::FillSeams();
    CardModule::FillSeams();
    PlayerModule::Instance().Init();
    CardModule::Instance().Init();
    WeaponModule::Instance().Init();
    battle.Init();
    // The login's team answer reaches the fight through the team module.
    TeamModule::Instance().Init();
    deploy.Init();
    loop.AddFrameService([this] { battle.Update(); });
    EXPECT_TRUE(ConnectToPort(peer.gamePort()));
  }

  // Steps of 50 ms of the client's game time and of the peer's clock until the condition holds, for at most
  // that much game time. Each step leaves the loopback a moment to carry what was sent.
  bool PlayUntil(const std::function<bool()>& condition, double seconds = 30) {
    for (int step = 0; step < static_cast<int>(seconds / kStep); ++step) {
      if (condition()) return true;
      peer.clock().Advance(std::chrono::milliseconds(50));
      peer.outbox().SendDue();
      Frames(1, kStep);
      PumpFor(std::chrono::milliseconds(1));
    }
    return condition();
  }

  // Whether the player's fighter can walk the map: its model is loaded and has its agent.
  bool PlayerWalks() const {
    const PlayerEntity* player = battle.MainPlayer();
    return player && player->MoveAgent();
  }

  static BasePanel* View(const std::string& className) {
    return PanelManager::Instance().FindPanel(PanelRegistry::Find(className));
  }
  template <class T>
  static T* Screen(const std::string& className) {
    return dynamic_cast<T*>(View(className));
  }
  static bool Showing(const std::string& className) {
    BasePanel* view = View(className);
    return view && view->Visible();
  }
  // Presses the screen's object, or a row's, through the UI's input; false when it is not there or takes
  // no press.
  static bool Press(const std::string& className, const std::string& name) {
    BasePanel* view = View(className);
    return view && engine::ui::UiInput::Click(view->FindObject(name));
  }
  static bool Press(engine::Component* row, const std::string& name) {
    return row && engine::ui::UiInput::Click(FindNamed(row->transform(), name));
  }
  static bool Opened(const std::string& className) {
    const PanelType type = PanelRegistry::Find(className);
    return type && PanelManager::Instance().IsPanelOpened(type);
  }

  // The rows of a Model table with the fixture's models added at its end.
  static std::string WithFixtureModels(std::string rows) {
    const auto end = rows.rfind(']');
    if (end == std::string::npos) return rows;
    const bool empty = rows.find('{') == std::string::npos;
    rows.insert(end, (empty ? "" : ", ") + std::string(kFixtureModels));
    return rows;
  }

  devpeer::DevPeer peer;
  BattleModule& battle = BattleModule::Instance();
  BattleDeployModule& deploy = BattleDeployModule::Instance();
  SceneModule& scenes = SceneModule::Instance();
};

}  // namespace game::testing
