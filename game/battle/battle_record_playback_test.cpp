// A fight recorded from the scripted game server in a development run, then played offline from its record
// file without the server: the battle module stages it again to the same hp, deaths and result. The walk
// and the end routine are faked through their hooks: arriving at a zone asks for the wave, and the test walks
// on after each won wave.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/wall_clock.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/battle_playback_module.h"
#include "game/battle/battle_recorder_module.h"
#include "game/battle/monster_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/testing/battle_server_test.h"
#include "game/battle/testing/recording_run.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using P = pb::EPosType;

// The two ids tie each player's base data to a place in the enter message, and the second test
// expects 2002 in the logged error.
constexpr std::int64_t kBattleRecordPlaybackOwnId = 1001;
constexpr std::int64_t kBattleRecordPlaybackPartnerId = 2002;
// One server moment in milliseconds, used for the server clock and for the start, end and enter
// messages alike, so that no message lies in the past or future of another.
constexpr std::int64_t BattleRecordPlaybackT = 1'700'000'000'000;

// What a fight ended with: each fighter's hp and death, by wave and slot (wave 0 for the players), and the
// last end message's result.
struct Outcome {
  // The wave belongs in the key because slots repeat between waves: Pos1 is a monster of wave 1
  // and another of wave 2.
  std::map<std::pair<int, P>, std::pair<std::int64_t, bool>> fighters;
  pb::EFightEnd result = static_cast<pb::EFightEnd>(0);
  int numCur = 0;
  // Lets the test compare a whole played fight with the recorded one, the last end message
  // included.
  bool operator==(const Outcome&) const = default;
};

// Runs the real battle, recorder and playback modules against scripted messages. The modules are
// singletons that outlive a test, so the constructor sets their surroundings and the destructor
// undoes them.
class BattleRecordPlaybackTest : public testing::BattleServerTest {
 protected:
  BattleRecordPlaybackTest() {
    // The wall clock is fixed before recorder.Init(), which reads it to find expired files. The
    // recorder reads it again for the name of a new file.
    engine::WallClock::Set(0);
    Rows<ConfStage>(R"([{"sn": 1, "type": 101, "mode": 1, "limitSec": 90}])");
    Rows<ConfMonster>(R"([{"sn": 7, "modelSn": "Fighter"}, {"sn": 8, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter"}])");
    Rows<ConfSkill>(R"([{"sn": 1, "type": 1, "hitHurtProb": [100]}])");
    own = std::make_shared<pb::DHuman>();
    own->setDHumanBase(std::make_shared<pb::DHumanBase>());
    own->dHumanBase()->setHumanId(kBattleRecordPlaybackOwnId);
    own->dHumanBase()->setName("Own");
    own->dHumanBase()->setPlayerSn(1);
    partner = std::make_shared<pb::DBro>();
    partner->setDHumanBase(std::make_shared<pb::DHumanBase>());
    partner->dHumanBase()->setHumanId(kBattleRecordPlaybackPartnerId);
    partner->dHumanBase()->setName("Partner");
    partner->dHumanBase()->setPlayerSn(1);

    BattleHooks& hooks = BattleHooks::Get();
    // Hooks set by an earlier user are dropped first, so the ones below are the only ones in
    // force.
    hooks.Reset();
    // The two lambdas read the members when called, so a test that sets own or partner to null
    // takes the live data away from the fight as well.
    hooks.player.humanInfo = [this] { return own; };
    hooks.player.broInfo = [this] { return partner; };
    // The recorder saves the data of PlayerEntity fighters only and writes no file when it finds
    // none, so the players have to be of that kind.
    hooks.playerFighter.create = testing::RecordedPlayerKind();
    // Read at each call, so a test can go offline halfway through.
    hooks.modes.offlineMode = [] { return GameManager::Instance().OfflineMode(); };
    hooks.openPanel = [](std::string_view, std::any) {};
    // The players stand at a zone: arriving there asks for the wave, of the server or, offline, of the
    // playback.
    hooks.walk.hasScenePath = [] { return true; };
    hooks.walk.nextWaypointIsBattleZone = [] { return true; };
    hooks.walk.playerArrived = [] { return true; };
    // Outside a running fight an arrival has three outcomes: offline it goes to the playback,
    // online with a wave number other than 0 it asks for the next wave, and with 0 it asks for the
    // first.
    hooks.walk.sendStartFight = [] {
      if (BattleModule::Instance().IsStartFight()) return;
      if (GameManager::Instance().OfflineMode()) {
        BattlePlaybackModule::Instance().StartFight();
      } else if (BattleModule::Instance().CurWaveNum() != 0) {
        ConnectAPI::QueuePacket(std::make_shared<pb::CSFightStartNext>());
      } else {
        ConnectAPI::QueuePacket(std::make_shared<pb::CSFightStart>());
      }
    };
    TimeManager::Instance().Init();
    TimeManager::Instance().SetServerTime(BattleRecordPlaybackT);
    // Every hurt lands at once, as while skills are not shown.
    battle.setDontShowSkill(true);
    // The run member is built before this body, so the recorder already finds the recording run
    // when it decides whether to register its handlers.
    recorder.Init();
    // The battle updates before the playback, so what the playback does in one frame reaches
    // battle.Update() in the next.
    loop.AddFrameService([this] {
      battle.Update();
      playback.Update();
    });
  }
  // The hooks capture this fixture and must not outlive it. They are reset after battle.Stop(), so
  // stopping still finds them in place.
  ~BattleRecordPlaybackTest() override {
    recorder.DeInit();
    battle.Stop();
    BattleHooks::Get().Reset();
    engine::WallClock::Reset();
  }

  static std::shared_ptr<pb::DHumanPos> Human(std::int64_t id, P pos, std::int32_t hp) {
    auto human = std::make_shared<pb::DHumanPos>();
    human->setId(id);
    human->setEPosType(pos);
    human->setHpMax(hp);
    human->setHpCur(hp);
    return human;
  }
  // Monsters take slots in list order, counted from 1: {{7, 300}, {8, 200}} puts sn 7 at Pos1 and
  // sn 8 at Pos2, both at full hp.
  static std::shared_ptr<pb::DMonsters> Wave(int num,
                                             std::vector<std::pair<std::int32_t, std::int64_t>> monsters) {
    auto wave = std::make_shared<pb::DMonsters>();
    wave->setNum(num);
    int slot = 1;
    for (const auto& [sn, hp] : monsters) {
      auto monster = std::make_shared<pb::DMonsterPos>();
      monster->setSn(sn);
      monster->setEPosType(static_cast<P>(slot++));
      monster->setHpMax(hp);
      monster->setHpCur(hp);
      wave->dMonsterPos().push_back(monster);
    }
    return wave;
  }
  static std::shared_ptr<pb::SCFightDead> Dead(P dead, P attacker) {
    auto msg = std::make_shared<pb::SCFightDead>();
    auto info = std::make_shared<pb::DDeadInfo>();
    info->setEPosTypeDead(dead);
    info->setEPosTypeAtk(attacker);
    info->setSkillSn(1);
    msg->dDeadInfo().push_back(info);
    return msg;
  }
  // A won end for the given wave. The recorder compares this number with the count of waves in the
  // enter message to tell whether the fight is over.
  static std::shared_ptr<pb::SCFightEnd> End(int numCur) {
    auto end = std::make_shared<pb::SCFightEnd>();
    end->setEFightEnd(pb::EFightEnd::EndWin);
    end->setNumCur(numCur);
    end->setTmEnd(BattleRecordPlaybackT);
    return end;
  }
  // Serves both SCFightStart and SCFightStartNext, which carry the same result code and start
  // time.
  template <class Start>
  static std::shared_ptr<Start> WaveStart() {
    auto start = std::make_shared<Start>();
    start->setResultCode(0);
    start->setTmStart(BattleRecordPlaybackT);
    return start;
  }
  // The server's message after `seconds` of play.
  void After(double seconds, std::shared_ptr<pb::msg_base> msg) {
    // The time passes before the message is delivered, so the message is handled at the end of the
    // wait.
    Frames(1, seconds);
    Deliver(std::move(msg));
  }

  Outcome Now() const {
    Outcome outcome;
    for (FighterEntity* player : battle.PlayerFighters())
      outcome.fighters[{0, player->PosType()}] = {player->HpCur(), player->IsDead()};
    for (const auto& [wave, monsters] : battle.MonsterDict()) {
      for (const auto& monster : monsters)
        outcome.fighters[{wave, monster->PosType()}] = {monster->HpCur(), monster->IsDead()};
    }
    // Without an end message the result and number keep their zero defaults.
    if (const auto& end = battle.MsgFightEnd()) {
      outcome.result = end->eFightEnd();
      outcome.numCur = end->numCur();
    }
    return outcome;
  }
  // The number tells the end of this wave from that of an earlier one, which stays in place until
  // replaced.
  bool EndedWave(int numCur) const {
    return battle.MsgFightEnd() && battle.MsgFightEnd()->numCur() == numCur;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(BattleRecorderModule::SaveFolder()))
      names.push_back(entry.path().string());
    return names;
  }

  // The folder comes from the base class, so it exists by the time this member is built.
  testing::RecordingRun run{m_folder.Root()};
  BattleRecorderModule& recorder = BattleRecorderModule::Instance();
  BattlePlaybackModule& playback = BattlePlaybackModule::Instance();
  std::shared_ptr<pb::DHuman> own;
  std::shared_ptr<pb::DBro> partner;
};

// Delivers a two-wave fight by hand, keeps its outcome, removes the fighters and the live player
// data, then plays the file and expects the same outcome.
TEST_F(BattleRecordPlaybackTest, AFightRecordedFromTheServerPlaysOfflineToTheSameHpDeathsAndResult) {
  auto enter = std::make_shared<pb::SCFightEnter>();
  enter->setResultCode(0);
  enter->setBattleKey("bk");
  enter->setStageSn(1);
  enter->setType(pb::EStageMonsterType::SMChallenge);
  enter->dHumanPos() = {Human(kBattleRecordPlaybackOwnId, P::Pos11, 500),
                        Human(kBattleRecordPlaybackPartnerId, P::Pos12, 400)};
  enter->dMonsters() = {Wave(1, {{7, 300}, {8, 200}}), Wave(2, {{7, 400}})};
  enter->setTmNow(BattleRecordPlaybackT);
  enter->setTmRemain(90000);
  Deliver(enter);
  ASSERT_EQ(battle.PlayerFighters().size(), 2u);
  After(0.5, WaveStart<pb::SCFightStart>());
  // Pos2 still has its 200 hp here. The hits of 50 and 150 further down bring it to 0, so playback
  // must cope with a death that comes before the hp is gone.
  After(0.5, Dead(P::Pos2, P::Pos12));  // recorded before the hit that kills
  After(0.5, Skill(P::Pos11, 1, {Hurt(P::Pos1, -300), Hurt(P::Pos2, -50)}));
  After(0.5, Dead(P::Pos1, P::Pos11));
  auto buff = std::make_shared<pb::SCFightBuffHurt>();
  buff->setDHurt(Hurt(P::Pos12, -70));
  After(0.25, buff);
  After(0.25, Skill(P::Pos2, 1, {Hurt(P::Pos11, -80)}));
  After(0.5, Skill(P::Pos12, 1, {Hurt(P::Pos2, -150)}));
  // Wave 1 of 2 is won, so the recorder keeps the record open.
  After(0.5, End(1));
  // The two seconds of waiting stay out of the record: the end of wave 1 adds its length to the
  // offset, and this start counts on from there.
  After(2, WaveStart<pb::SCFightStartNext>());
  // A positive hurt heals: Pos11 goes from 420 to 450.
  After(0.5, Skill(P::Pos11, 1, {Hurt(P::Pos1, -250), Hurt(P::Pos11, 30)}));
  // The last wave's end makes the recorder write the file. The players must still be in the world
  // then, so the fight is stopped only afterwards.
  After(0.5, End(2));

  const Outcome recorded = Now();
  // Pos11: 500 - 80 + 30 = 450. Pos12: 400 - 70 = 330. Wave 1: 300 - 300 = 0 and 200 - 50 - 150 =
  // 0. Wave 2: 400 - 250 = 150, so its monster lives on although the end message says the wave is
  // won.
  const decltype(Outcome::fighters) expected = {{{0, P::Pos11}, {450, false}},
                                                {{0, P::Pos12}, {330, false}},
                                                {{1, P::Pos1}, {0, true}},
                                                {{1, P::Pos2}, {0, true}},
                                                {{2, P::Pos1}, {150, false}}};
  EXPECT_EQ(recorded.fighters, expected);
  EXPECT_EQ(recorded.result, pb::EFightEnd::EndWin);
  const std::vector<std::string> files = Files();
  ASSERT_EQ(files.size(), 1u);

  // Offline, without the server or the player's own data: everything comes from the file.
  recorder.DeInit();
  battle.StopFight();
  // No fighter of the live fight may remain, or the checks below could pass on leftovers.
  for (const auto& entity : WorldModule::Instance().EntityList())
    ASSERT_EQ(dynamic_cast<FighterEntity*>(entity.get()), nullptr);
  GameManager::Instance().setOfflineMode(true);
  own = nullptr;
  partner = nullptr;
  playback.PlayRecord(files[0]);
  ASSERT_EQ(battle.PlayerFighters().size(), 2u);
  // The hooks now return null, so these names can only come from the file.
  EXPECT_EQ(battle.PlayerFighters()[0]->Name(), "Own");
  EXPECT_EQ(battle.PlayerFighters()[1]->Name(), "Partner");
  // The frame limit makes a playback that stalls fail the test instead of hanging it.
  ASSERT_TRUE(FramesUntil([this] { return EndedWave(1); }, 300));
  EXPECT_EQ(battle.CurWaveNum(), 1);
  // The end routine walks on to the next zone.
  Frames(10);
  // The playback must not run on into wave 2 by itself; it waits until a zone is reached.
  EXPECT_EQ(battle.CurWaveNum(), 1);
  battle.ClearWaveInfo();
  // Offline the hook calls the playback's StartFight(), which lets the messages of wave 2 through.
  BattleHooks::Get().walk.sendStartFight();
  ASSERT_TRUE(FramesUntil([this] { return EndedWave(2); }, 300));
  EXPECT_EQ(battle.CurWaveNum(), 2);
  EXPECT_EQ(Now(), recorded);
  EXPECT_TRUE(playback.IsFinished());
}

// The enter message names two players while the file holds data for one. The partner hook could
// still supply the other, so this shows that offline only the file counts.
TEST_F(BattleRecordPlaybackTest, OfflineAFighterTheFileLacksIsNotCreated) {
  const std::string path = m_folder.Root() + "/one.rec";
  {
    auto human = std::make_shared<pb::DFightHuman>();
    human->setDHumanBase(std::make_shared<pb::DHumanBase>());
    human->dHumanBase()->setHumanId(kBattleRecordPlaybackOwnId);
    // Differs from the live name "Own", so the check below tells which source was used.
    human->dHumanBase()->setName("Recorded");
    human->setDHumanPos(Human(kBattleRecordPlaybackOwnId, P::Pos11, 500));
    pb::SCFightEnter enter;
    enter.setResultCode(0);
    enter.setStageSn(1);
    enter.dHumanPos() = {Human(kBattleRecordPlaybackOwnId, P::Pos11, 500),
                         Human(kBattleRecordPlaybackPartnerId, P::Pos12, 400)};
    enter.dMonsters() = {Wave(1, {{7, 300}})};
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is played.
    std::ofstream(path, std::ios::binary)
        << pb::EncodeBattleRecord({human}, {pb::BattleRecordMessage::Of(0, enter)});
  }
  // Stops the recorder before playback, so the played messages are not recorded in turn.
  recorder.DeInit();
  GameManager::Instance().setOfflineMode(true);
  playback.PlayRecord(path);
  ASSERT_EQ(battle.PlayerFighters().size(), 1u);
  EXPECT_EQ(battle.PlayerFighters()[0]->Name(), "Recorded");
  EXPECT_EQ(battle.GetFighterEntityByPos(P::Pos12), nullptr);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "the record file has no fighter 2002"));
}

}  // namespace
}  // namespace game
