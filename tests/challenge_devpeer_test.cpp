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
#include <memory>
#include <string>
#include <vector>

#include "game/battle/monster_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/screens/fight_result_panel.h"
#include "game/battle/screens/fight_setup_panel.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage_monster.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_group.h"
#include "game/player/screens/card_screens_support.h"
#include "game/player/screens/card_select_panel.h"
#include "game/scene/scene_hooks.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/instance.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

class ChallengeDevPeerTest : public testing::FightPeerTest {
 protected:
  ChallengeDevPeerTest() {
    // The sample's fighters on the fixture's model; the challenge's last wave as the staging shows it.
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfStageMonster>(R"([
      {"sn": 1, "type": 2, "num": 1, "numAll": 2,
       "confStageMonstersub": [{"pos": 1, "monsterSn": 1}, {"pos": 2, "monsterSn": 2}]},
      {"sn": 1, "type": 2, "num": 2, "numAll": 2, "confStageMonstersub": [{"pos": 1, "monsterSn": 2}]}])");
    Start();
  }

  static std::int32_t CardIn(const CardItemSelect* slot) {
    return slot->Data() && slot->Data()->info ? cards::SnOf(*slot->Data()->info) : 0;
  }
};

TEST_F(ChallengeDevPeerTest, LoginPlaceFightDeployChallengeResultAndBackToThePlaceFight) {
  // The login enters the place fight on Place and walks to its first camp, where the peer wins the wave.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  EXPECT_EQ(battle.StageMonsterType(), pb::EStageMonsterType::SMPlace);
  ASSERT_TRUE(PlayUntil([this] { return battle.IsStartFight(); }, 60)) << m_log.Text();
  EXPECT_TRUE(PlayerWalks());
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
