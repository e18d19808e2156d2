// The stage fights against the local peer in one process, as the client composes it: after the login the
// first-login work asks for the team, whose answer without a team enters the place fight of the script's
// stage; the peer's fight (answers/fight.json) builds the player and both waves, the saved path position is
// the start, a re-entry with the fight's key enters it again, and another stage is refused. The challenge of
// that stage is fought on the peer's beat (its hurts, deaths, wave ends and the stage's result), and the
// deploy groups of owned cards are stored and come back with the next login.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "apps/client/composition.h"
#include "game/battle/battle_module.h"
#include "game/battle/fight_deploy_utils.h"
#include "game/battle/monster_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/stage_walk.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage.h"
#include "game/player/player_module.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/social/team/team_module.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/instance.msg.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"
#include "tools/devpeer/fight_stream.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class FightDevPeerTest : public testing::ConnectAPITestOn<testing::BattleTest> {
 protected:
  FightDevPeerTest() : peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    Rows<ConfStage>(SampleTable("Stage"));
    // The sample's monsters and player on the fixture's model.
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfSkill>(SampleTable("Skill"));
    EXPECT_TRUE(client::Compose({}));
    PlayerModule::Instance().Init();
    PlayerModule::FillSeams();
    battle.Init();
    // The login's team answer reaches the fight through the team module.
    TeamModule::Instance().Init();
    loop.AddFrameService([this] { battle.Update(); });
    EXPECT_TRUE(ConnectToPort(peer.gamePort()));
  }
  ~FightDevPeerTest() override {
    battle.Stop();
    TeamModule::Instance().DeInit();
    battle.DeInit();
    PlayerModule::Instance().DeInit();
  }

  void LogIn() {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    ASSERT_TRUE(PumpUntil([this] { return battle.HasEnterFight(); })) << m_log.Text();
  }
  // Moves the peer's time on and sends what fell due.
  void Advance(int ms) {
    peer.clock().Advance(std::chrono::milliseconds(ms));
    peer.outbox().SendDue();
  }
  MonsterEntity& Monster(int wave, std::size_t index) { return *battle.MonsterDict().at(wave).at(index); }

  std::vector<int> Waves() const {
    std::vector<int> waves;
    for (const auto& [num, monsters] : battle.MonsterDict()) waves.push_back(num);
    return waves;
  }

  devpeer::DevPeer peer;
  BattleModule& battle = BattleModule::Instance();
};

TEST_F(FightDevPeerTest, TheLoginEntersThePeersPlaceFight) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PumpUntil([this] { return battle.HasEnterFight(); })) << m_log.Text();
  EXPECT_EQ(battle.StageSn(), 1);
  EXPECT_EQ(battle.StageType(), 101);
  EXPECT_EQ(battle.StageMonsterType(), pb::EStageMonsterType::SMPlace);
  EXPECT_EQ(battle.BattleKey(), "place-1");
  ASSERT_NE(battle.MainPlayer(), nullptr);
  EXPECT_EQ(battle.MainPlayer()->ID, 1001);
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos11), battle.MainPlayer());
  EXPECT_THAT(Waves(), ElementsAre(1, 2));
  EXPECT_EQ(battle.MonsterDict().at(1).size(), 2u);
  EXPECT_FLOAT_EQ(battle.LeftTime(), 90.0f);
  EXPECT_FALSE(battle.IsStartFight());

  ConnectAPI::QueuePacket(std::make_shared<pb::CSBattlePos>());
  EXPECT_TRUE(PumpUntil([this] { return battle.HasRecvBattlePos(); }));

  // After a reconnection the place fight's key enters it again.
  const auto entered = battle.MsgFightEnter();
  auto reenter = std::make_shared<pb::CSFightReenter>();
  reenter->setBattleKey(battle.BattleKey());
  ConnectAPI::QueuePacket(reenter);
  ASSERT_TRUE(PumpUntil([&] { return battle.MsgFightEnter() != entered; }));
  EXPECT_EQ(battle.MsgFightEnter()->resultCode(), 0);
  EXPECT_TRUE(battle.HasEnterFight());
  EXPECT_EQ(battle.MainPlayer()->ID, 1001);

  // Another stage is refused; the place fight stays.
  battle.EnterChallenge(2);
  EXPECT_TRUE(PumpUntil([this] { return !battle.IsRequestingEnterFight(); }));
  EXPECT_EQ(battle.StageSn(), 1);
  EXPECT_EQ(battle.MsgFightEnter()->resultCode(), 32002);
}

TEST_F(FightDevPeerTest, ThePeerStartsEachWaveOnceAndWinsItAfterTheWavesLength) {
  LogIn();
  StageWalk& walk = StageWalk::Instance();
  walk.SendStartFight();
  ASSERT_TRUE(PumpUntil([this] { return battle.IsStartFight(); }));
  EXPECT_EQ(battle.CurWaveNum(), 1);
  EXPECT_EQ(battle.StartTime(), peer.clock().NowMs());

  // The wave is won once the peer's clock has passed its length.
  Advance(7999);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(battle.IsStartFight());
  Advance(1);
  ASSERT_TRUE(PumpUntil([this] { return battle.MsgFightEnd() != nullptr; }));
  EXPECT_EQ(battle.MsgFightEnd()->eFightEnd(), pb::EFightEnd::EndWin);
  EXPECT_EQ(battle.MsgFightEnd()->numCur(), 1);
  EXPECT_TRUE(battle.HasEnterFight());  // one of two waves

  // The next wave is asked for with CSFightStartNext; a second ask while it runs is refused.
  walk.SendStartFight();
  ASSERT_TRUE(PumpUntil([this] { return battle.CurWaveNum() == 2; }));
  battle.setIsStartFight(false);
  walk.SendStartFight();
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(battle.CurWaveNum(), 2);

  // A re-entry starts the fight again: the running wave's end is dropped.
  EXPECT_EQ(peer.outbox().Waiting(devpeer::kFightStreamTag), 1u);
  const auto entered = battle.MsgFightEnter();
  auto reenter = std::make_shared<pb::CSFightReenter>();
  reenter->setBattleKey(battle.BattleKey());
  ConnectAPI::QueuePacket(reenter);
  ASSERT_TRUE(PumpUntil([&] { return battle.MsgFightEnter() != entered; }));
  EXPECT_EQ(peer.outbox().Waiting(devpeer::kFightStreamTag), 0u);
}

TEST_F(FightDevPeerTest, TheChallengeIsFoughtOnThePeersBeatAndEndsWithTheStagesResult) {
  LogIn();
  StageWalk& walk = StageWalk::Instance();
  // A place wave runs when the challenge's staging stops the fight: its end, 8 s on, never comes.
  walk.SendStartFight();
  ASSERT_TRUE(PumpUntil([this] { return battle.IsStartFight(); }));
  EXPECT_EQ(peer.outbox().Waiting(devpeer::kFightStreamTag), 1u);
  battle.StopFight();
  ASSERT_TRUE(PumpUntil([this] { return peer.state().Get("/fight/current").is_null(); }));
  EXPECT_EQ(peer.outbox().Waiting(devpeer::kFightStreamTag), 0u);
  battle.EnterChallenge(1);
  ASSERT_TRUE(PumpUntil([this] { return battle.IsChallenge(); })) << m_log.Text();
  EXPECT_EQ(battle.BattleKey(), "challenge-1");
  EXPECT_FALSE(battle.IsStartFight());
  EXPECT_THAT(Waves(), ElementsAre(1, 2));
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos11), battle.MainPlayer());

  walk.SendStartFight();
  ASSERT_TRUE(PumpUntil([this] { return battle.IsStartFight(); }));
  // Each beat the player's skill hits every standing monster for 150.
  Advance(1000);
  ASSERT_TRUE(PumpUntil([this] { return Monster(1, 0).HpCur() == 150 && Monster(1, 1).HpCur() == 50; }));
  EXPECT_FALSE(Monster(1, 0).IsDead());
  Advance(1000);
  ASSERT_TRUE(PumpUntil([this] { return Monster(1, 0).IsDead() && Monster(1, 1).IsDead(); }));
  EXPECT_EQ(battle.MsgFightEnd(), nullptr);
  Advance(500);
  ASSERT_TRUE(PumpUntil([this] { return battle.MsgFightEnd() != nullptr; }));
  EXPECT_EQ(battle.MsgFightEnd()->eFightEnd(), pb::EFightEnd::EndWin);
  EXPECT_EQ(battle.MsgFightEnd()->numCur(), 1);
  ASSERT_TRUE(PumpUntil([this] { return !battle.IsStartFight(); }));
  EXPECT_TRUE(battle.HasEnterFight());

  // The last wave: 400 falls on the third beat; the fight is won and the stage's result follows.
  walk.SendStartFight();
  ASSERT_TRUE(PumpUntil([this] { return battle.CurWaveNum() == 2; }));
  Advance(3000);
  ASSERT_TRUE(PumpUntil([this] { return Monster(2, 0).IsDead(); }));
  EXPECT_EQ(battle.MsgSCInstEnterEnd(), nullptr);
  Advance(500);
  ASSERT_TRUE(PumpUntil([this] { return battle.MsgSCInstEnterEnd() != nullptr; }));
  EXPECT_EQ(battle.MsgFightEnd()->numCur(), 2);
  EXPECT_THAT(battle.MsgFightEnd()->stars(), ElementsAre(true, false));
  EXPECT_FALSE(battle.HasEnterFight());
  EXPECT_EQ(battle.MsgSCInstEnterEnd()->stageSn(), 1);
  std::vector<std::pair<int, int>> drops;
  for (const auto& drop : battle.MsgSCInstEnterEnd()->drops()) drops.emplace_back(drop->sn(), drop->num());
  EXPECT_THAT(drops, ElementsAre(std::pair{1, 5}, std::pair{2001, 1}));

  EXPECT_EQ(peer.outbox().Waiting(devpeer::kFightStreamTag), 0u);
}

TEST_F(FightDevPeerTest, AFasterGearPlaysTheRestOfTheWaveSoonerUntilItsEnd) {
  LogIn();
  battle.StopFight();
  battle.EnterChallenge(1);
  ASSERT_TRUE(PumpUntil([this] { return battle.IsChallenge(); }));
  StageWalk::Instance().SendStartFight();
  ASSERT_TRUE(PumpUntil([this] { return battle.IsStartFight(); }));
  const auto speed = [this](const std::string& key, pb::ESpeedGear gear) {
    auto request = std::make_shared<pb::CSFightSpeed>();
    request->setBattleKey(key);
    request->setESpeedGear(gear);
    ConnectAPI::QueuePacket(request);
  };
  // Another fight's key is refused; the fight's own gear 2 (200 %) halves the waits.
  speed("place-1", pb::ESpeedGear::ESG_G1);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(battle.SpeedGear(), pb::ESpeedGear::ESG_G0);
  EXPECT_EQ(peer.state().Get("/fight/current/gear"), 0);
  speed(battle.BattleKey(), pb::ESpeedGear::ESG_G2);
  ASSERT_TRUE(PumpUntil([this] { return battle.SpeedGear() == pb::ESpeedGear::ESG_G2; }));
  Advance(500);
  ASSERT_TRUE(PumpUntil([this] { return Monster(1, 0).HpCur() == 150; }));
  Advance(750);  // the second beat at 1000, the end at 1250
  ASSERT_TRUE(PumpUntil([this] { return battle.MsgFightEnd() != nullptr; }));
  EXPECT_EQ(battle.MsgFightEnd()->tmEnd(), peer.clock().NowMs());

  // The gear ended with its wave: the next one beats at 1000 again.
  ASSERT_TRUE(PumpUntil([this] { return !battle.IsStartFight(); }));
  StageWalk::Instance().SendStartFight();
  ASSERT_TRUE(PumpUntil([this] { return battle.CurWaveNum() == 2; }));
  Advance(999);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(Monster(2, 0).HpCur(), 400);
  Advance(1);
  ASSERT_TRUE(PumpUntil([this] { return Monster(2, 0).HpCur() == 250; }));
}

TEST_F(FightDevPeerTest, ThePeerStoresTheGroupsOfTheirOwnersCardsAndTheNextLoginCarriesThem) {
  LogIn();
  PlayerModule& player = PlayerModule::Instance();
  const auto group = [](pb::ECardDeploy kind, std::vector<std::int32_t> cards) {
    auto deploy = std::make_shared<pb::DCardDeploy>();
    deploy->setECardDeploy(kind);
    deploy->setWeaponSn(1);
    deploy->cardSns() = std::move(cards);
    return deploy;
  };
  // The player starts with a challenge group of card 3.
  ASSERT_TRUE(PumpUntil([&] { return player.GetCardDeploy(pb::ECardDeploy::mainChallenge) != nullptr; }));
  EXPECT_THAT(player.GetCardDeploy(pb::ECardDeploy::mainChallenge)->cardSns(), ElementsAre(3, 0, 0));
  FightDeployUtils::SendCardDeploy(1001, group(pb::ECardDeploy::mainChallenge, {2, 3, 0}));
  ASSERT_TRUE(PumpUntil(
      [&] { return player.GetCardDeploy(pb::ECardDeploy::mainChallenge)->cardSns().front() == 2; }));

  // Refused: another player's group, a card the player does not own, a fourth card, no kind, and for the
  // partner that the peer plays a card that is not the partner's.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSBroData>());
  ASSERT_TRUE(PumpUntil([&] { return player.BroInfo() != nullptr; }));
  FightDeployUtils::SendCardDeploy(1002, group(pb::ECardDeploy::mainChallenge, {2, 0, 0}));
  FightDeployUtils::SendCardDeploy(1001, group(pb::ECardDeploy::mainChallenge, {99, 0, 0}));
  FightDeployUtils::SendCardDeploy(1001, group(pb::ECardDeploy::mainChallenge, {3, 2, 0, 0}));
  auto unkinded = group(pb::ECardDeploy::mainChallenge, {2, 0, 0});
  unkinded->ReseteCardDeploy();
  FightDeployUtils::SendCardDeploy(1001, unkinded);
  FightDeployUtils::SendCardDeploy(-1, group(pb::ECardDeploy::mainPlace, {3, 0, 0}));
  FightDeployUtils::SendCardDeploy(1001, group(pb::ECardDeploy::mainPlace, {2, 3, 0}));
  FightDeployUtils::SendCardDeploy(-1, group(pb::ECardDeploy::mainPlace, {2, 0, 0}));
  ASSERT_TRUE(PumpUntil([&] { return player.GetBroCardDeploy(pb::ECardDeploy::mainPlace) != nullptr; }));
  EXPECT_THAT(player.GetCardDeploy(pb::ECardDeploy::mainChallenge)->cardSns(), ElementsAre(2, 3, 0));
  EXPECT_THAT(player.GetCardDeploy(pb::ECardDeploy::mainPlace)->cardSns(), ElementsAre(2, 3, 0));
  EXPECT_THAT(player.GetBroCardDeploy(pb::ECardDeploy::mainPlace)->cardSns(), ElementsAre(2, 0, 0));
  // with the town thief's, the arena's two, the home challenge's, the union contest's two and the home
  // commerce's groups of the data
  EXPECT_EQ(peer.state().Get("/deploys").size(), 9u);
  EXPECT_EQ(peer.state().Get("/partner/bro/dCardDeploy").size(), 4u);  // its groups of the data and this

  // The next login's snapshot has them all.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PumpUntil([&] {
    const auto human = player.humanInfo();
    return human && human->dCardDeploy().size() == 9;
  }));
  EXPECT_THAT(player.GetCardDeploy(pb::ECardDeploy::mainPlace)->cardSns(), ElementsAre(2, 3, 0));
  EXPECT_THAT(player.GetCardDeploy(pb::ECardDeploy::mainChallenge)->cardSns(), ElementsAre(2, 3, 0));
}

}  // namespace
}  // namespace game
