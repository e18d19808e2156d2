// A town thief's challenge against the local peer in one process, as the client composes it and a player
// presses it: after the login's place fight the main screen's town tab shows the town, where the peer puts
// its thief on the thieves' path; the player walks up to it and presses its plate's button, which starts the
// thief's deploy staging (the main screen closes and the town goes with it); on the setup screen with the
// stored group the player presses challenge, which asks the peer for the thief's fight; the peer fights its
// wave, the win shows the victory dialog, and its OK stops the fight and shows the town again. The client's
// frames and the peer's clock move on together, 50 ms a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/widgets.h"
#include "game/battle/screens/fight_setup_panel.h"
#include "game/config/conf_act_npc.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_model.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage_monster.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_group.h"
#include "game/player/screens/card_screens_support.h"
#include "game/scene/interactive/npc_info.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/npc_entity.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/scene/ui_stage_module.h"
#include "game/screens/main_ui_panel.h"
#include "protocol/core/login.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

constexpr const char* kThief = "thief-1";

class TownThiefDevPeerTest : public testing::FightPeerTest {
 protected:
  TownThiefDevPeerTest() {
    // The sample's people and fighters on the fixture's models.
    Rows<ConfModel>(R"([
      {"sn": "Fighter", "assetName": "PlayerMale", "sex": 1, "collisionType": 1, "collisionParam": [30, 180]},
      {"sn": "Player_Male", "assetName": "PlayerMale", "sex": 1},
      {"sn": "Player_Female", "assetName": "PlayerFemale", "sex": 2}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []},
      {"sn": 2, "modelSn": "Player_Female", "nakedBodyParts": []}])");
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}])");
    Rows<ConfBodyPart>(SampleTable("BodyPart"));
    Rows<ConfNpc>(SampleTable("Npc"));
    Rows<ConfActNpc>(SampleTable("ActNpc"));
    Rows<ConfStageMonster>(SampleTable("StageMonster"));
    // The overlay's pools again, now that the composition has brought the NPC plate's kind.
    UIStageModule::Instance().LoadResource();
    Start();
    town.Init();
    loop.AddFrameService([this] { town.Update(); });
  }
  ~TownThiefDevPeerTest() override { town.DeInit(); }

  static bool ButtonShown(const NpcEntity& npc) {
    auto* plate = dynamic_cast<NPCInfo*>(npc.infoUI());
    return plate && plate->btnFun() && plate->btnFun()->gameObject()->activeInHierarchy();
  }
  static std::int32_t CardIn(const CardItemSelect* slot) {
    return slot->Data() && slot->Data()->info ? cards::SnOf(*slot->Data()->info) : 0;
  }
  static std::string TextOf(const std::string& className, const std::string& name) {
    BasePanel* view = View(className);
    engine::GameObject* object = view ? view->FindObject(name) : nullptr;
    auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : std::string();
  }

  TownModule& town = TownModule::Instance();
};

TEST_F(TownThiefDevPeerTest, LoginTownThiefSetupFightVictoryDialogAndBackInTheTown) {
  // The login enters the place fight; the main screen's town tab shows the town, with the peer's thief.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  PanelManager::Instance().Open<MainUIPanel>(std::int32_t{main_ui::kTownTab});
  ASSERT_TRUE(PlayUntil([this] { return town.IsShow() && town.Player() != nullptr; })) << m_log.Text();
  EXPECT_EQ(PlayerModule::Instance().MainUIselectedIdx(), main_ui::kTownTab);
  ASSERT_TRUE(PlayUntil([this] { return town.ServerNpc(kThief) != nullptr; })) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return town.ServerNpc(kThief)->IsAllAssetLoaded(); })) << m_log.Text();

  // Next to the thief its plate offers the challenge; the press starts its deploy, which closes the main
  // screen and so hides the town and its NPCs.
  NpcEntity* thief = town.ServerNpc(kThief);
  town.Player()->setPosition(thief->Position() + engine::Vector3(1, 0, 0));
  ASSERT_TRUE(PlayUntil([&] { return ButtonShown(*thief); }, 2)) << m_log.Text();
  ASSERT_TRUE(engine::ui::UiInput::Click(dynamic_cast<NPCInfo*>(thief->infoUI())->btnFun()->gameObject()));
  ASSERT_TRUE(PlayUntil([this] { return Showing("FightSetupPanel"); })) << m_log.Text();
  EXPECT_TRUE(deploy.IsActive());
  EXPECT_FALSE(town.IsShow());
  EXPECT_EQ(town.ServerNpc(kThief), nullptr);
  EXPECT_FALSE(Opened("MainUIPanel"));
  ASSERT_NE(town.nearestNpc(), nullptr);
  EXPECT_EQ(town.nearestNpc()->id(), kThief);

  // The stored group of the thief's fight, and the challenge asks the peer for the fight.
  CardGroup* own = Screen<FightSetupPanel>("FightSetupPanel")->m_selfCardGroup;
  EXPECT_EQ(CardIn(own->cards()[0]), 3);
  ASSERT_TRUE(Press("FightSetupPanel", "m_challengeBtn"));
  ASSERT_TRUE(PlayUntil([this] { return battle.IsChallenge() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  EXPECT_EQ(battle.StageType(), 201);
  EXPECT_EQ(battle.BattleKey(), "thief-3");
  EXPECT_FALSE(deploy.IsActive());
  EXPECT_FALSE(Showing("FightSetupPanel"));

  // The peer fights the thief's wave; the win shows the victory dialog.
  ASSERT_TRUE(PlayUntil([this] { return battle.IsStartFight(); }, 60)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return battle.MsgFightEnd() != nullptr; })) << m_log.Text();
  ASSERT_TRUE(PlayUntil([] { return Showing("DialogPanel"); }, 10)) << m_log.Text();
  EXPECT_EQ(TextOf("DialogPanel", "m_message"), "击杀完成");
  EXPECT_FALSE(battle.HasEnterFight());

  // The dialog's OK leaves the fight and brings the town back, with the player in it.
  ASSERT_TRUE(Press("DialogPanel", "m_okBtn"));
  ASSERT_TRUE(PlayUntil([this] { return town.IsShow() && town.Player() != nullptr; })) << m_log.Text();
  EXPECT_FALSE(battle.IsChallenge());
  EXPECT_FALSE(Showing("DialogPanel"));
}

}  // namespace
}  // namespace game
