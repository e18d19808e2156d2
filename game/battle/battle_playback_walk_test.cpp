// Offline playback with the real stage walk on the sample battle map: a place fight recorded from the
// scripted game server is played from its file without asking the server for anything. Each arrival at a zone
// lets delivery go on, and past the last zone the walk plays the file again from its start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/battle_playback_module.h"
#include "game/battle/battle_recorder_module.h"
#include "game/battle/monster_entity.h"
#include "game/battle/testing/recording_run.h"
#include "game/battle/testing/walk_server_test.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using P = pb::EPosType;

class PlaybackWalkTest : public testing::WalkServerTest {
 protected:
  PlaybackWalkTest() {
    // The recorder writes the players' own records, so they are real player fighters.
    own->setDModel(std::make_shared<pb::DModel>());
    own->dModel()->setModelSn(kModelSn);
    BattleHooks& hooks = BattleHooks::Get();
    hooks.playerFighter.create = testing::RecordedPlayerKind();
    hooks.modes.offlineMode = [] { return GameManager::Instance().OfflineMode(); };
    hooks.playback.startFight = [] { BattlePlaybackModule::Instance().StartFight(); };
    hooks.playback.startPlayback = [] { BattlePlaybackModule::Instance().StartPlayback(); };
    recorder.Init();
    loop.AddFrameService([this] { playback.Update(); });
    m_entries =
        MsgHandler::Reg(pb::MsgDef::SCFightEnter,
                        MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message&) { ++entries; }));
  }
  ~PlaybackWalkTest() override { recorder.DeInit(); }

  static std::shared_ptr<pb::SCFightBuffHurt> BuffHurt(P target, std::int64_t hurtReal) {
    auto msg = std::make_shared<pb::SCFightBuffHurt>();
    msg->setDHurt(std::make_shared<pb::DHurt>());
    msg->dHurt()->setEPosType(target);
    msg->dHurt()->setHurtReal(hurtReal);
    msg->dHurt()->setHurt(hurtReal);
    return msg;
  }
  static std::shared_ptr<pb::SCFightDead> Dead(P dead) {
    auto msg = std::make_shared<pb::SCFightDead>();
    msg->dDeadInfo().push_back(std::make_shared<pb::DDeadInfo>());
    msg->dDeadInfo().back()->setEPosTypeDead(dead);
    return msg;
  }
  // Each wave's monsters' hp and deaths.
  std::vector<std::pair<std::int64_t, bool>> Monsters() const {
    std::vector<std::pair<std::int64_t, bool>> monsters;
    for (const auto& [wave, list] : battle.MonsterDict()) {
      for (const auto& monster : list) monsters.emplace_back(monster->HpCur(), monster->IsDead());
    }
    return monsters;
  }
  bool EndedWave(int numCur) const {
    return battle.MsgFightEnd() && battle.MsgFightEnd()->numCur() == numCur;
  }

  testing::RecordingRun run{m_folder.Root()};
  BattleRecorderModule& recorder = BattleRecorderModule::Instance();
  BattlePlaybackModule& playback = BattlePlaybackModule::Instance();
  int entries = 0;

 private:
  engine::ScopedConnection m_entries;
};

TEST_F(PlaybackWalkTest, OfflineThePlaceLoopPlaysTheRecordZoneByZoneAndThenAgain) {
  EnterMap(Enter(1, pb::EStageMonsterType::SMPlace, 2));
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStart));
  Deliver(WaveStart(T));
  Run(0.5f);
  Deliver(BuffHurt(P::Pos1, -100));
  Deliver(Dead(P::Pos1));
  Run(0.5f);
  Deliver(BuffHurt(P::Pos2, -30));
  Deliver(End(pb::EFightEnd::EndWin, 1));
  ASSERT_TRUE(RunUntilSent(pb::MsgDef::CSFightStartNext));
  auto next = std::make_shared<pb::SCFightStartNext>();
  next->setResultCode(0);
  Deliver(next);
  Run(0.5f);
  Deliver(BuffHurt(P::Pos2, -40));
  Deliver(End(pb::EFightEnd::EndWin, 2));
  const auto recorded = Monsters();
  ASSERT_EQ(recorded,
            (std::vector<std::pair<std::int64_t, bool>>{{0, true}, {70, false}, {100, false}, {60, false}}));
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(BattleRecorderModule::SaveFolder()))
    files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);

  // Offline from here: the server is asked for nothing more.
  recorder.DeInit();
  battle.StopFight();
  GameManager::Instance().setOfflineMode(true);
  const std::size_t starts = Count(pb::MsgDef::CSFightStart), nexts = Count(pb::MsgDef::CSFightStartNext),
                    enters = Count(pb::MsgDef::CSFightEnter);
  entries = 0;
  playback.PlayRecord(files[0]);
  EXPECT_EQ(entries, 1);
  for (int frame = 0; frame < 600 && !EndedWave(1); ++frame) Frames(1, kFrame);
  ASSERT_TRUE(EndedWave(1));
  for (int frame = 0; frame < 600 && !EndedWave(2); ++frame) Frames(1, kFrame);
  ASSERT_TRUE(EndedWave(2));
  EXPECT_EQ(Monsters(), recorded);
  EXPECT_TRUE(playback.IsFinished());

  // Past the last zone the walk goes back to the start and, at the first zone, plays the file again.
  for (int frame = 0; frame < 1200 && entries < 2; ++frame) Frames(1, kFrame);
  EXPECT_EQ(entries, 2);
  EXPECT_FALSE(playback.IsFinished());
  EXPECT_EQ(Count(pb::MsgDef::CSFightStart), starts);
  EXPECT_EQ(Count(pb::MsgDef::CSFightStartNext), nexts);
  EXPECT_EQ(Count(pb::MsgDef::CSFightEnter), enters);
}

}  // namespace
}  // namespace game
