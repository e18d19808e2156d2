// A chapter challenge against the local peer in one process, as the client composes it and a player presses
// it: the login enters the place fight on the sample map Place and walks it; the deploy staging starts as the
// chapter map starts it, and on the setup screen the player picks a card for the open slot, which the peer
// stores, and presses challenge; the peer fights the challenge's waves on its beat while the players walk its
// path under the fight screen; the win opens the result screen with the stage's drops, and closing it flies
// them in the reward popup and returns to the place fight. The client's frames and the peer's clock move on
// together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/client/composition.h"
#include "engine/game_object.h"
#include "engine/ui/ui_input.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_module.h"
#include "game/battle/monster_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/screens/fight_result_panel.h"
#include "game/battle/screens/fight_setup_panel.h"
#include "game/battle/stage_walk.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_card.h"
#include "game/config/conf_function.h"
#include "game/config/conf_item.h"
#include "game/config/conf_map.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_monster.h"
#include "game/config/conf_sys_msg.h"
#include "game/gear/weapon_module.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_group.h"
#include "game/player/screens/card_screens_support.h"
#include "game/player/screens/card_select_panel.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_module.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_panels.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/instance.msg.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

class ChallengeDevPeerTest : public testing::ConnectAPITestOn<testing::BattleTest> {
 protected:
  static constexpr double kStep = 0.05;

  // The peer's clock moves only with the client's frames (PlayUntil).
  ChallengeDevPeerTest() : peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    SampleRows("SysMsg");
    Rows<ConfStage>(SampleTable("Stage"));
    Rows<ConfMap>(SampleTable("Map"));
    Rows<ConfSkill>(SampleTable("Skill"));
    Rows<ConfItem>(SampleTable("Item"));
    Rows<ConfCard>(SampleTable("Card"));
    Rows<ConfFunction>(SampleTable("Function"));
    // The sample's fighters on the fixture's model; the challenge's last wave as the staging shows it.
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfStageMonster>(R"([
      {"sn": 1, "type": 2, "num": 1, "numAll": 2,
       "confStageMonstersub": [{"pos": 1, "monsterSn": 1}, {"pos": 2, "monsterSn": 2}]},
      {"sn": 1, "type": 2, "num": 2, "numAll": 2, "confStageMonstersub": [{"pos": 1, "monsterSn": 2}]}])");
    // The map's own camera is the main one.
    engine::GameObject::Find("Main Camera")->setTag("Untagged");

    // The client's composition, installed before the screens' manager starts, as the client installs it;
    // the fixture's sprites and system messages in place of the bundles' loaders.
    EXPECT_TRUE(client::Compose({}));
    Services().isGaming = [] { return true; };
    Services().findSysMsg = [](int sn) -> std::optional<SysMsgRow> {
      const auto row = ConfSysMsg::Get(sn);
      if (!row) return std::nullopt;
      return SysMsgRow{row->title(), row->data(), row->btnType(), row->btnName()};
    };
    ShellSeams::Get().imageLoader.loadSprite = [](const std::string& name, engine::ui::Image* image) {
      image->setSprite(name);
    };
    ShellSeams::Get().imageLoader.loadSpriteAsync = ShellSeams::Get().imageLoader.loadSprite;
    RegisterPanelClasses();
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
  ~ChallengeDevPeerTest() override {
    deploy.ForceStop();
    battle.Stop();
    TeamModule::Instance().DeInit();
    battle.DeInit();
    WeaponModule::Instance().DeInit();
    CardModule::Instance().DeInit();
    PlayerModule::Instance().DeInit();
    StageWalk::Instance().Reset();
    scenes.ClearAllScene();
    Services().findSysMsg = nullptr;
    ShellSeams::Get().imageLoader = {};
    engine::ui::UiInput::Reset();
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
  static std::int32_t CardIn(const CardItemSelect* slot) {
    return slot->Data() && slot->Data()->info ? cards::SnOf(*slot->Data()->info) : 0;
  }
  bool Opened(const std::string& className) const {
    const PanelType type = PanelRegistry::Find(className);
    return type && PanelManager::Instance().IsPanelOpened(type);
  }

  devpeer::DevPeer peer;
  BattleModule& battle = BattleModule::Instance();
  BattleDeployModule& deploy = BattleDeployModule::Instance();
  SceneModule& scenes = SceneModule::Instance();
};

TEST_F(ChallengeDevPeerTest, LoginPlaceFightDeployChallengeResultAndBackToThePlaceFight) {
  // The login enters the place fight on Place and walks to its first camp, where the peer wins the wave.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  EXPECT_EQ(battle.StageMonsterType(), pb::EStageMonsterType::SMPlace);
  ASSERT_TRUE(PlayUntil([this] { return battle.IsStartFight(); }, 60)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return battle.MsgFightEnd() != nullptr; })) << m_log.Text();

  // The chapter map starts the staging of the player's stage as a challenge: the place fight stops and the
  // setup screen shows the stored group over the stage's last wave.
  PlayerModule& player = PlayerModule::Instance();
  const std::int32_t stageSn = player.CurRepSn();
  ASSERT_EQ(stageSn, 1);
  SceneHooks::Get().battle.startDeploy(stageSn, static_cast<int>(pb::ECardDeploy::mainChallenge), -1);
  ASSERT_TRUE(PlayUntil([this] { return Showing("FightSetupPanel"); })) << m_log.Text();
  EXPECT_TRUE(deploy.IsActive());
  EXPECT_EQ(deploy.MonsterList().size(), 1u);
  EXPECT_FALSE(battle.HasEnterFight());
  EXPECT_TRUE(PumpUntil([this] { return peer.state().Get("/fight/current").is_null(); }));
  CardGroup* own = Screen<FightSetupPanel>("FightSetupPanel")->m_selfCardGroup;
  EXPECT_EQ(CardIn(own->cards()[0]), 3);

  // The player picks card 2 for the open slot; the screen stores the group at the peer, then challenges.
  ASSERT_TRUE(Press(own->cards()[0], "btnItem"));
  ASSERT_TRUE(PlayUntil([] { return Showing("CardSelectPanel"); }, 1)) << m_log.Text();
  CardItemSelect* offered =
      Screen<CardSelectPanel>("CardSelectPanel")->allCards->Find<CardItemSelect>([](CardItemSelect* cell) {
        return CardIn(cell) == 2;
      });
  ASSERT_TRUE(Press(offered, "btnItem"));
  ASSERT_TRUE(PlayUntil([&] {
    return player.GetCardDeploy(pb::ECardDeploy::mainChallenge)->cardSns() ==
           std::vector<std::int32_t>{2, 0, 0};
  })) << m_log.Text();
  EXPECT_EQ(CardIn(own->cards()[0]), 2);
  ASSERT_TRUE(Press("FightSetupPanel", "m_challengeBtn"));

  // The challenge on the map's challenge path: the staging ends, the fight screen opens, the players walk to
  // the first trial and the peer fights each wave there.
  ASSERT_TRUE(PlayUntil([this] { return battle.IsChallenge() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  EXPECT_FALSE(deploy.IsActive());
  EXPECT_FALSE(Showing("FightSetupPanel"));
  EXPECT_EQ(battle.BattleKey(), "challenge-1");
  EXPECT_TRUE(PlayUntil([this] { return Opened("FightPanel"); }, 5)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return battle.IsStartFight(); }, 60)) << m_log.Text();
  EXPECT_EQ(battle.CurWaveNum(), 1);
  EXPECT_TRUE(Showing("FightPanel"));
  const auto fallen = [this](int wave) {
    const auto& monsters = battle.MonsterDict().at(wave);
    return std::all_of(monsters.begin(), monsters.end(),
                       [](const auto& monster) { return monster->IsDead(); });
  };
  ASSERT_TRUE(PlayUntil([&] { return fallen(1); })) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return battle.CurWaveNum() == 2 && battle.IsStartFight(); }, 60))
      << m_log.Text();
  ASSERT_TRUE(PlayUntil([&] { return fallen(2); })) << m_log.Text();

  // The win and the stage's result: the result screen opens with it.
  ASSERT_TRUE(PlayUntil([this] { return battle.MsgSCInstEnterEnd() != nullptr; }));
  EXPECT_FALSE(battle.HasEnterFight());
  EXPECT_EQ(battle.MsgSCInstEnterEnd()->drops().size(), 2u);
  ASSERT_TRUE(PlayUntil([this] { return Opened("FightResultPanel"); }, 10)) << m_log.Text();
  auto* result = Screen<FightResultPanel>("FightResultPanel");
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(Showing("FightPanel"));
  EXPECT_EQ(result->lstAllItems->Count(), 2);
  EXPECT_FALSE(result->m_repeatChallengeTipsGo->activeSelf());

  // Closed, the result screen flies the drops in the reward popup and returns to the place fight, which
  // walks on.
  ASSERT_TRUE(Press("FightResultPanel", "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([this] { return Opened("GetBootyPanel"); }, 1)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return !Opened("GetBootyPanel"); })) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] {
    return battle.HasEnterFight() && !battle.IsChallenge() && battle.HasRecvBattlePos();
  })) << m_log.Text();
  EXPECT_EQ(battle.BattleKey(), "place-1");
  ASSERT_TRUE(PlayUntil([this] { return battle.IsStartFight(); }, 60)) << m_log.Text();
}

}  // namespace
}  // namespace game
