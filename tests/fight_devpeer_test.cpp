// The idle place fight against the local peer in one process, as the client composes it: after the login the
// first-login work asks for the team, whose answer without a team enters the place fight of the script's
// stage; the peer's fight (answers/fight.json) builds the player and both waves, the saved path position is
// the start, a re-entry with the fight's key enters it again, and another stage is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "apps/client/battle_flow_hooks.h"
#include "engine/testing/build_paths.h"
#include "game/battle/battle_install.h"
#include "game/battle/battle_module.h"
#include "game/battle/monster_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/stage_walk.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage.h"
#include "game/player/player_module.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/fight.msg.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The peer's clock stands still unless a test moves it.
devpeer::DevPeer::Options StandingClock() {
  devpeer::DevPeer::Options options;
  options.clock.rate = 0;
  return options;
}

class FightDevPeerTest : public testing::ConnectAPITestOn<testing::BattleTest> {
 protected:
  FightDevPeerTest() : peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    Rows<ConfStage>(
        Read(std::filesystem::path(build_paths::kProjectSourceDir) / "content" / "config" / "Stage.json"));
    // The sample's monsters and player on the fixture's model.
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    InstallBattle();
    client::InstallBattleFlowHooks();
    PlayerModule::Instance().Init();
    PlayerModule::FillSeams();
    battle.Init();
    loop.AddFrameService([this] { battle.Update(); });
    EXPECT_TRUE(ConnectToPort(peer.gamePort()));
  }
  ~FightDevPeerTest() override {
    battle.Stop();
    battle.DeInit();
    PlayerModule::Instance().DeInit();
  }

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
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PumpUntil([this] { return battle.HasEnterFight(); })) << m_log.Text();
  StageWalk& walk = StageWalk::Instance();
  walk.SendStartFight();
  ASSERT_TRUE(PumpUntil([this] { return battle.IsStartFight(); }));
  EXPECT_EQ(battle.CurWaveNum(), 1);
  EXPECT_EQ(battle.StartTime(), peer.clock().NowMs());

  // The wave is won once the peer's clock has passed its length.
  peer.clock().Advance(std::chrono::milliseconds(7999));
  peer.outbox().SendDue();
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(battle.IsStartFight());
  peer.clock().Advance(std::chrono::milliseconds(1));
  peer.outbox().SendDue();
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
}

}  // namespace
}  // namespace game
