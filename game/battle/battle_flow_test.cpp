// The fight flow against a scripted game server: entering (one request at a time, refusals and their routes,
// who may enter, the same fight kept), the waves, the clock under speed gears and pauses, joinable fights,
// reconnection and the participants. The walk and the player fighter kind are faked through their hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/application_mgr.h"
#include "game/act/events/act_event_hooks.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/hero_entity.h"
#include "game/battle/monster_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/testing/battle_messages.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/shell/link/time_manager.h"
#include "game/testing/scripted_game_server.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Ids of the two players the tests seat. The team hook knows only kOwnId, and tests that need a
// partner put kPartnerId into the partner record.
constexpr std::int64_t kOwnId = 1001;
constexpr std::int64_t kPartnerId = 2002;
// Server time in milliseconds at which each test starts. Stage limits and LeftTime are in seconds,
// so a message stamped T + 10000 lies ten seconds into a clock started at T.
constexpr std::int64_t T = 1'700'000'000'000;

// A player fighter as the fight flow sees one.
class FakePlayer : public PlayerEntity {
 public:
  // The record last handed over, either when the fighter was made or when a kept fighter was given
  // a newer one.
  std::shared_ptr<pb::DFightHuman> human;
  // Counts the records given to a kept fighter. A fighter made anew starts at 0, so 1 after a
  // second entry proves that the fighter was kept, which an equal address alone would not.
  int resets = 0;
};

// Each test gets its own scripted server, hooks and records, but the BattleModule behind them is a
// singleton. Whatever a test leaves in it must therefore be undone by the destructor. Tests change
// the fields below to steer what the hooks answer.
class BattleFlowTest : public testing::BattleTest {
 protected:
  // Tables, hooks and server time are in place before the connection is made and the module
  // initialised, so nothing that runs from then on finds them unset.
  BattleFlowTest() {
    // One percentage per gear, split by bars: ESG_G1 takes the second value, and 150 becomes a
    // factor of 1.5.
    Rows<ConfParam>(R"([{"sn": "fightSpeedGear", "value": "100|150|200"}])");
    Rows<ConfMonster>(R"([{"sn": 7, "modelSn": "Fighter"}, {"sn": 8, "modelSn": "Fighter"}])");
    // Stage sns are the tests' handles for the stage types. Sn 1 and 2 differ only in mode: the
    // first builds all its remaining waves on entry, the second one wave ahead. Sn 404 has no row
    // and serves as the unknown stage.
    Rows<ConfStage>(R"([
      {"sn": 1, "type": 101, "mode": 1, "limitSec": 90}, {"sn": 2, "type": 101, "mode": 2, "limitSec": 90},
      {"sn": 3, "type": 110, "limitSec": 90}, {"sn": 4, "type": 111}, {"sn": 5, "type": 401},
      {"sn": 6, "type": 501}, {"sn": 7, "type": 502}, {"sn": 8, "type": 201}, {"sn": 9, "type": 301}])");
    own = std::make_shared<pb::DHuman>();
    own->setDHumanBase(std::make_shared<pb::DHumanBase>());
    own->dHumanBase()->setHumanId(kOwnId);
    BattleHooks& hooks = BattleHooks::Get();
    hooks.Reset();
    // The record hooks capture the fixture and read its fields when called, so a test can replace
    // partner, team or curRepSn later and the module sees the new value at its next call.
    hooks.player.humanInfo = [this] { return own; };
    hooks.player.curRepSn = [this] { return curRepSn; };
    hooks.player.broInfo = [this] { return partner; };
    hooks.team.teamData = [this] { return team; };
    // Only the own id has a member record. While ownMember is null, the own player counts as
    // missing from the team too.
    hooks.player.teamMember = [this](std::int64_t id) { return id == kOwnId ? ownMember : nullptr; };
    // Stands in for the real fighter kind: id and slot are taken from the server's record, which
    // is also kept for the tests to inspect.
    hooks.playerFighter.create = [](std::shared_ptr<pb::DFightHuman> human, bool) {
      auto player = std::make_shared<FakePlayer>();
      player->Init();
      player->human = human;
      player->ID = human->dHumanBase()->humanId();
      player->setPosType(human->dHumanPos()->ePosType());
      return player;
    };
    hooks.playerFighter.resetFightHuman = [](FighterEntity& player, std::shared_ptr<pb::DFightHuman> human) {
      // The cast holds because the create hook above is what makes the player fighters, and it
      // makes only FakePlayer.
      static_cast<FakePlayer&>(player).human = human;
      ++static_cast<FakePlayer&>(player).resets;
    };
    // A path exists by default, so SkipFight can leave the fight and walk on. The skipping test
    // clears this hook to get the opposite.
    hooks.walk.hasScenePath = [] { return true; };
    // Walks and opened panels go into one list, so a test can check both which routes were taken
    // and that no other was.
    hooks.walk.playerStartMove = [this] { walked.push_back("move"); };
    // The walk's arrival at a zone asks for the wave, as the stage path does.
    hooks.walk.sendStartFight = [] {
      // A running wave needs no request; without this return an arrival during a fight would ask
      // for the following wave early.
      if (BattleModule::Instance().IsStartFight()) return;
      // Wave 0 means that none has been started yet. A fresh entry thus sends CSFightStart, while
      // an entry after two finished waves sends CSFightStartNext.
      if (BattleModule::Instance().CurWaveNum() != 0) {
        ConnectAPI::QueuePacket(std::make_shared<pb::CSFightStartNext>());
      } else {
        ConnectAPI::QueuePacket(std::make_shared<pb::CSFightStart>());
      }
    };
    hooks.modes.showArenaHall = [this] { walked.push_back("arena hall"); };
    hooks.modes.showHomeCommerce = [this] { walked.push_back("home commerce"); };
    hooks.modes.showHomeActivity = [this] { walked.push_back("home activity"); };
    hooks.modes.showUnionBoss = [this] { walked.push_back("union boss"); };
    hooks.modes.showUnionContest = [this] { walked.push_back("union contest"); };
    hooks.modes.nonFightPanelOpen = [this] { return nonFightUi; };
    hooks.modes.unionBossDoorMapSn = [] { return std::optional<std::int32_t>(); };
    hooks.openPanel = [](std::string_view, std::any) {};
    TimeManager::Instance().Init();
    // Pins the clock to T before any entry arrives, so the times in messages and the steps made by
    // At share one origin.
    TimeManager::Instance().SetServerTime(T);

    // GoogleTest's fatal assertions cannot be used in a constructor, so a failed connection is
    // recorded here and the test body still runs.
    EXPECT_TRUE(testing::ConnectAsRunningGame(
        sessionModule, server, [this](const std::function<bool()>& done) { return PumpUntil(done); }));
    battle.Init();
    // The module advances only through Update. Hooking it to the loop lets the Frames, At and
    // PumpUntil calls move its clock and its pauses.
    loop.AddFrameService([this] { battle.Update(); });
  }
  // How often a map was asked for (the tests' maps have no rows, so each ask is logged).
  int MapLoads() const {
    // The count covers the whole test so far, so a caller compares it with the value before a step
    // or adds up the loads it expects.
    int loads = 0;
    for (const auto& line : m_log.Messages(Quillon::LogLevel::Error)) {
      if (line.find("找不到地图Sn") != std::string::npos) ++loads;
    }
    return loads;
  }
  // The hooks hold a pointer to this fixture and the module outlives it. The module is stopped
  // first and the hooks are cleared afterwards, before the fields they read are destroyed.
  ~BattleFlowTest() override {
    battle.Stop();
    battle.DeInit();
    BattleHooks::Get().Reset();
    GameManager::Instance().RemoveModule(sessionModule);
    sessionModule.DeInit();
  }

  // The message as the server sends it, handled once this returns.
  void Deliver(std::shared_ptr<pb::msg_base> msg) {
    // A fatal failure leaves only this helper, not the calling test, which goes on with its own
    // expectations.
    ASSERT_TRUE(DeliverAndWait(server, std::move(msg),
                               [this](const std::function<bool()>& done) { return PumpUntil(done); }));
  }
  // The ids of the fight requests the server has read, in order, once everything queued has arrived.
  std::vector<std::int32_t> Sent() {
    // The status request acts as a probe. It is queued behind everything sent so far, so once the
    // server has read it, the earlier packets have arrived as well. That is what makes an empty
    // result mean that nothing was sent.
    ConnectAPI::QueuePacket(std::make_shared<pb::CSFightStageStatus>());
    ++probes;
    // Compares with the total number of probes in this test, not with one, because the server
    // keeps the frames it has read. The equality also needs this helper to be the only sender of
    // that message.
    EXPECT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSFightStageStatus).size() == probes; }));
    std::vector<std::int32_t> ids;
    for (const auto& frame : server.Frames()) {
      // Leaves out the probes and the sequence messages, which are not fight requests. The result
      // is the full history of the test, not just what came since the last call.
      if (frame.msgId != pb::MsgDef::CSFightStageStatus && frame.msgId != pb::MsgDef::CSMsgSeq) {
        ids.push_back(frame.msgId);
      }
    }
    return ids;
  }
  // Inside this template T names the message class and hides the time constant T.
  template <class T>
  std::shared_ptr<T> LastSent(std::int32_t id) {
    // Called only for its waiting; the ids it returns are not needed here.
    Sent();
    const auto frames = server.Frames(id);
    // The cast is unchecked, so the template argument must be the class that belongs to the id.
    // Null means that no such request was sent.
    return frames.empty() ? nullptr : std::static_pointer_cast<T>(frames.back().message);
  }

  static std::shared_ptr<pb::DHumanPos> Human(std::int64_t id, pb::EPosType pos) {
    return testing::FightingHuman(id, pos);
  }
  static std::shared_ptr<pb::DMonsters> Wave(int num, std::vector<std::int32_t> sns) {
    return testing::MonsterWave(num, sns);
  }
  // An accepted entry with the own player alone, stamped T, whose waves are built from monsters 7
  // and 8. Tests alter the returned message before delivering it.
  std::shared_ptr<pb::SCFightEnter> Enter(std::int32_t stageSn, pb::EStageMonsterType type, int waves = 3) {
    return testing::FightEnter(kOwnId, T, stageSn, type, waves, {7, 8});
  }
  static std::shared_ptr<pb::SCFightStart> Start(std::int64_t tmStart) {
    return testing::WaveStarted(tmStart);
  }
  // A team of the bounty stage 9 with the own player and the partner, and two waves.
  static std::shared_ptr<pb::DTeamData> Team(pb::ETeamStatus status,
                                             pb::ETeamPlay play = pb::ETeamPlay::ETP_Bounty) {
    auto address = std::make_shared<pb::DTeam>();
    address->setETeamPlay(play);
    address->setStageSn(9);
    auto info = std::make_shared<pb::DTeamInfo>();
    info->setDTeam(address);
    info->setETeamStatus(status);
    auto data = std::make_shared<pb::DTeamData>();
    data->setDTeamInfo(info);
    // The own player sits on slot 11 and the partner on 12. Wave 1 has two monsters and wave 2 has
    // one, numbers the slot tests below build on.
    data->dHumanPos() = {Human(kOwnId, pb::EPosType::Pos11), Human(kPartnerId, pb::EPosType::Pos12)};
    data->dMonsters() = {Wave(1, {7, 8}), Wave(2, {7})};
    return data;
  }
  static std::shared_ptr<pb::DMemberInfo> Member(pb::EMemberStatus status) {
    auto member = std::make_shared<pb::DMemberInfo>();
    member->setEMemberStatus(status);
    return member;
  }
  // Plays the routine that runs at a wave's end: it occupies the module for one second of loop
  // time and does nothing else.
  static engine::Routine OneSecond() { co_await engine::WaitSeconds(1); }
  std::vector<int> Waves() const {
    std::vector<int> waves;
    // Keeps the dictionary's own order, so the ElementsAre checks on the result also check that
    // the waves come in ascending order.
    for (const auto& [num, monsters] : battle.MonsterDict()) waves.push_back(num);
    return waves;
  }
  // Moves the server's clock to T + ms and lets the module see it.
  void At(std::int64_t ms) {
    // Delivering messages also runs frames, so the time already passed is measured instead of
    // assumed. With the clock at T + 10000, At(14000) runs one frame of 4 seconds. Times within a
    // test must go forward, as an earlier one would give a negative step.
    const double now = static_cast<double>(TimeManager::Instance().ServerTime() - T) / 1000.0;
    Frames(1, static_cast<double>(ms) / 1000.0 - now);
  }

  testing::ScriptedGameServer server;
  testing::StandInSession sessionModule;
  // The process-wide instance, shared by all the tests.
  BattleModule& battle = BattleModule::Instance();
  std::shared_ptr<pb::DHuman> own;
  std::shared_ptr<pb::DBro> partner;
  std::shared_ptr<pb::DTeamData> team;
  std::shared_ptr<pb::DMemberInfo> ownMember;
  // The stage the player hook reports as the current one; the place fight asks for this sn.
  std::int32_t curRepSn = 1;
  bool nonFightUi = false;
  std::vector<std::string> walked;
  // Probes queued by Sent so far, matched against the server's total.
  std::size_t probes = 0;
};

TEST_F(BattleFlowTest, AnEntryAfterTwoWavesBuildsTheThirdAndAsksForItWhenTheWalkArrives) {
  auto enter = Enter(1, pb::EStageMonsterType::SMChallenge);
  // Two waves are over and none is running, so only wave 3 is left to build, although the total
  // stays 3.
  enter->setNumCur(2);
  Deliver(enter);
  EXPECT_TRUE(battle.HasEnterFight());
  EXPECT_EQ(battle.BattleKey(), "key-1");
  EXPECT_THAT(Waves(), ElementsAre(3));
  EXPECT_EQ(battle.TotalWaveNum(), 3);
  EXPECT_THAT(walked, ElementsAre("move"));
  EXPECT_FLOAT_EQ(battle.LeftTime(), 90.0f);
  ASSERT_NE(battle.MainPlayer(), nullptr);
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos11), battle.MainPlayer());

  // Plays the arrival at the zone. The current wave number is already above 0 from the entry,
  // hence the request for the next wave and not for a first one.
  BattleHooks::Get().walk.sendStartFight();
  EXPECT_THAT(Sent(), ElementsAre(pb::MsgDef::CSFightStartNext));
  auto next = std::make_shared<pb::SCFightStartNext>();
  next->setResultCode(0);
  next->setTmStart(T + 2000);
  Deliver(next);
  EXPECT_EQ(battle.CurWaveNum(), 3);
  EXPECT_TRUE(battle.IsStartFight());
  // A wave's monsters take over the fighter slots when the wave starts, so Pos1 must lead to the
  // first monster of wave 3.
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos1), battle.MonsterDict().at(3)[0].get());
}

TEST_F(BattleFlowTest, AnEntryOfARunningWaveStartsItAtOnceWithTheClockFromTheEntry) {
  auto enter = Enter(1, pb::EStageMonsterType::SMChallenge);
  // With isStart set, numCur names the running wave instead of the last finished one, so wave 1 is
  // built along with 2 and 3.
  enter->setIsStart(true);
  enter->setNumCur(1);
  Deliver(enter);
  EXPECT_TRUE(battle.IsStartFight());
  EXPECT_EQ(battle.CurWaveNum(), 1);
  EXPECT_THAT(Waves(), ElementsAre(1, 2, 3));
  // The fight is already on, so the player does not walk to a zone first.
  EXPECT_THAT(walked, IsEmpty());
  At(4000);
  // The clock counts from the time in the entry, T: 90 seconds less 4 leaves 86.
  EXPECT_FLOAT_EQ(battle.LeftTime(), 86.0f);
}

TEST_F(BattleFlowTest, OneRequestAtATimeAndNoneForAStageTheTablesLack) {
  battle.RequestEnterFight(1, pb::EStageMonsterType::SMChallenge, false);
  // The first request is still unanswered, so this one is dropped: the server reads a single
  // CSFightEnter.
  battle.RequestEnterFight(2, pb::EStageMonsterType::SMChallenge, false);
  EXPECT_THAT(Sent(), ElementsAre(pb::MsgDef::CSFightEnter));
  Deliver(Enter(1, pb::EStageMonsterType::SMChallenge));
  EXPECT_FALSE(battle.IsRequestingEnterFight());

  battle.RequestEnterFight(404, pb::EStageMonsterType::SMChallenge, false);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "Stage表格找不到数据sn:404"));
  // Still the one request from above, since Sent returns the whole history; the unknown stage
  // added none.
  EXPECT_THAT(Sent(), ElementsAre(pb::MsgDef::CSFightEnter));
}

TEST_F(BattleFlowTest, StartsOutsideAnEntryAndRefusedStartsStartNoWave) {
  // No entry has been made, so an otherwise good start message is ignored.
  Deliver(Start(T));
  EXPECT_EQ(battle.CurWaveNum(), 0);
  EXPECT_FALSE(battle.IsStartFight());

  Deliver(Enter(1, pb::EStageMonsterType::SMChallenge));
  auto refused = Start(T);
  // A result code other than 0 is a refusal. It must leave the entry usable, which the good start
  // after it shows by starting wave 1.
  refused->setResultCode(32010);
  Deliver(refused);
  EXPECT_EQ(battle.CurWaveNum(), 0);
  EXPECT_FALSE(battle.IsStartFight());
  Deliver(Start(T));
  EXPECT_EQ(battle.CurWaveNum(), 1);
}

TEST_F(BattleFlowTest, ARefusalTakesTheRouteOfItsStageType) {
  struct Case {
    std::int32_t stageSn;
    std::vector<std::string> route;
    std::vector<std::int32_t> sent;
  };
  const std::vector<Case> cases = {
      {1, {}, {pb::MsgDef::CSFightEnter}},  // the main line enters the place fight again
      {3, {"arena hall"}, {}},
      {4, {"home commerce"}, {}},
      {5, {"home activity"}, {}},
      {6, {"union boss"}, {}},
      {7, {"union contest"}, {}},
      {8, {}, {}},
      {404, {}, {}},
  };
  std::size_t before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stageSn);
    walked.clear();
    auto refused = Enter(c.stageSn, pb::EStageMonsterType::SMChallenge);
    refused->setResultCode(32010);
    Deliver(refused);
    EXPECT_EQ(walked, c.route);
    const auto sent = Sent();
    // Sent returns all requests since the test began, so only the part after the previous case's
    // count belongs to this case.
    EXPECT_EQ(std::vector<std::int32_t>(sent.begin() + static_cast<long>(before), sent.end()), c.sent);
    before = sent.size();
    EXPECT_FALSE(battle.HasEnterFight());
    battle.Stop();  // releases the place fight's request
  }
}

TEST_F(BattleFlowTest, AnEntryOfSeveralPlayersNeedsThePartnerAmongThemSaveInTheOpenModes) {
  partner = std::make_shared<pb::DBro>();
  partner->setDHumanBase(std::make_shared<pb::DHumanBase>());
  partner->dHumanBase()->setHumanId(kPartnerId);
  struct Case {
    std::int32_t stageSn;
    std::int64_t other;
    bool entered;
  };
  // Stage 1 takes the partner but not the stranger 3003. Stages 3 and 5, of types 110 and 401,
  // take the stranger too.
  for (const Case& c :
       {Case{1, kPartnerId, true}, Case{1, 3003, false}, Case{3, 3003, true}, Case{5, 3003, true}}) {
    // Packs both values into one number for the failure message: stage 1 with player 2002 shows as
    // 12002.
    SCOPED_TRACE(c.stageSn * 10000 + c.other);
    // Leaves the fight of the case before; otherwise a refused entry could still be seen as
    // entered.
    battle.StopFight();
    auto enter = Enter(c.stageSn, pb::EStageMonsterType::SMChallenge);
    enter->dHumanPos().push_back(Human(c.other, pb::EPosType::Pos12));
    Deliver(enter);
    EXPECT_EQ(battle.HasEnterFight(), c.entered);
  }
}

TEST_F(BattleFlowTest, TheHeldPlaceFightKeepsItsFightersAndTheArenaNever) {
  Deliver(Enter(1, pb::EStageMonsterType::SMPlace));
  FighterEntity* player = battle.MainPlayer();
  MonsterEntity* monster = battle.MonsterDict().at(1)[0].get();
  // curRepSn is 1, the stage just entered, so the place fight asked for is the one already held.
  EXPECT_FALSE(battle.EnterPlaceFight(false));  // already held: nothing sent
  EXPECT_THAT(Sent(), IsEmpty());

  Deliver(Enter(1, pb::EStageMonsterType::SMPlace));
  EXPECT_EQ(battle.MainPlayer(), player);
  // The second entry gives the kept fighter its new record once instead of making another fighter.
  EXPECT_EQ(static_cast<FakePlayer*>(player)->resets, 1);
  EXPECT_EQ(battle.MonsterDict().at(1)[0].get(), monster);

  // Two entries of the same place fight load the map once. The two arena entries that follow load
  // it each time, which brings the count to 3.
  EXPECT_EQ(MapLoads(), 1);

  Deliver(Enter(3, pb::EStageMonsterType::SMChallenge));
  Deliver(Enter(3, pb::EStageMonsterType::SMChallenge));
  EXPECT_EQ(MapLoads(), 3);
}

TEST_F(BattleFlowTest, StopFightTellsTheServerOnlyWhenAFightIsHeld) {
  battle.StopFight();
  EXPECT_THAT(Sent(), IsEmpty());
  Deliver(Enter(1, pb::EStageMonsterType::SMPlace));
  battle.StopFight();
  const auto separate = LastSent<pb::CSFightSeparate>(pb::MsgDef::CSFightSeparate);
  ASSERT_NE(separate, nullptr);
  // Reading the flag as well as the id shows that the message really announces a leaving.
  EXPECT_TRUE(separate->isSeparate());
  EXPECT_EQ(battle.StageSn(), 0);
  EXPECT_FALSE(battle.HasEnterFight());
  EXPECT_THAT(Waves(), IsEmpty());
  EXPECT_EQ(battle.MainPlayer(), nullptr);
}

TEST_F(BattleFlowTest, TheClockRunsAtTheGearsFactorAndStandsStillThroughAPause) {
  Deliver(Enter(1, pb::EStageMonsterType::SMChallenge));
  auto speed = std::make_shared<pb::SCFightSpeed>();
  speed->setResultCode(0);
  speed->setESpeedGear(pb::ESpeedGear::ESG_G1);
  speed->setTmChange(T + 500);
  speed->setHumanId(kOwnId);
  Deliver(speed);  // before the first wave: the factor changes, the clock does not
  // The gear counts at once, even before a wave runs, while the total and the start time stay
  // untouched because no fight time has passed yet.
  EXPECT_FLOAT_EQ(battle.SpeedUpTimes(), 1.5f);
  EXPECT_FLOAT_EQ(battle.TotalTime(), 90.0f);
  EXPECT_EQ(battle.StartTime(), T);

  Deliver(Start(T));
  At(10000);
  // Ten seconds at factor 1.5 use up 15 of the 90 seconds.
  EXPECT_FLOAT_EQ(battle.LeftTime(), 75.0f);
  battle.setDontShowSkill(false);
  auto pause = std::make_shared<pb::SCBattlePause>();
  pause->setTmStart(T + 10000);
  // The pause covers the seconds from 10 to 14. They are not charged, so 75 is still left at its
  // end.
  pause->setTmEnd(T + 14000);
  pause->setEPosType(pb::EPosType::Pos11);
  Deliver(pause);
  At(14000);
  EXPECT_FLOAT_EQ(battle.LeftTime(), 75.0f);
  At(16000);
  // Two seconds after the pause at factor 1.5 cost 3 more: 75 - 3 = 72.
  EXPECT_FLOAT_EQ(battle.LeftTime(), 72.0f);

  auto end = std::make_shared<pb::SCFightEnd>();
  end->setEFightEnd(pb::EFightEnd::EndWin);
  end->setTmEnd(T + 1000);  // before the clock's start: charges nothing
  Deliver(end);
  // The total stays at the 75 the pause left. If the negative span were charged, it would rise
  // above that.
  EXPECT_FLOAT_EQ(battle.TotalTime(), 75.0f);
  At(200000);
  // Far more time has passed than the stage allows, and the time left stops at 0 instead of going
  // below it.
  EXPECT_GE(battle.LeftTime(), 0.0f);
}

TEST_F(BattleFlowTest, AGearTheParameterLacksIsLoggedAndKeepsTheGear) {
  // Replaces the fixture's row with one that has no third value, so ESG_G1 can still be read but
  // ESG_G2 cannot.
  Rows<ConfParam>(R"([{"sn": "fightSpeedGear", "value": "100|150"}])");
  battle.setSpeedGear(pb::ESpeedGear::ESG_G1);
  battle.setSpeedGear(pb::ESpeedGear::ESG_G2);
  // The gear and its factor stay together: a failed change must not leave the new gear with the
  // old factor.
  EXPECT_EQ(battle.SpeedGear(), pb::ESpeedGear::ESG_G1);
  EXPECT_FLOAT_EQ(battle.SpeedUpTimes(), 1.5f);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "fightSpeedGear"));
}

TEST_F(BattleFlowTest, ASecondPauseUnfreezesEveryoneAndFreezesAroundTheNewFighter) {
  auto enter = Enter(1, pb::EStageMonsterType::SMChallenge);
  enter->setIsStart(true);
  enter->setNumCur(1);
  Deliver(enter);
  battle.setDontShowSkill(false);
  FighterEntity* player = battle.MainPlayer();
  FighterEntity* first = battle.GetFighterEntityByPos(pb::EPosType::Pos1);
  auto pause = std::make_shared<pb::SCBattlePause>();
  pause->setTmStart(T + 100);
  // The end lies a minute ahead, so the frames run while messages are delivered do not reach it.
  pause->setTmEnd(T + 60000);
  pause->setEPosType(pb::EPosType::Pos11);
  Deliver(pause);
  // The fighter on the slot the pause names keeps moving and the others freeze.
  EXPECT_FALSE(player->IsPause());
  EXPECT_TRUE(first->IsPause());
  // Only the slot changes. The new pause must release the frozen monster and freeze the player,
  // not add to the first pause.
  pause->setEPosType(pb::EPosType::Pos1);
  Deliver(pause);
  EXPECT_TRUE(player->IsPause());
  EXPECT_FALSE(first->IsPause());
  EXPECT_TRUE(battle.IsPause());
  // Reaching the pause's end releases everyone without a further message from the server.
  At(60000);
  EXPECT_FALSE(player->IsPause());
  EXPECT_FALSE(battle.IsPause());
}

TEST_F(BattleFlowTest, InvitationsByKindAndThePartnersPlaceFightJoinedOnlyWhenFree) {
  auto info = [](const char* key, pb::EStageMonsterType type, bool isEnd) {
    auto msg = std::make_shared<pb::SCFightInfo>();
    msg->setBattleKey(key);
    msg->setType(type);
    msg->setIsEnd(isEnd);
    return msg;
  };
  Deliver(info("a", pb::EStageMonsterType::SMChallenge, false));
  Deliver(info("b", pb::EStageMonsterType::SMChallenge, false));
  ASSERT_EQ(battle.FightInfoDict().size(), 1u);
  // One invitation is held per kind, so the later one replaces the earlier one.
  EXPECT_EQ(battle.FightInfoDict().at(pb::EStageMonsterType::SMChallenge)->battleKey(), "b");
  // An ended fight removes the invitation of its kind even though its key differs from the stored
  // \"b\".
  Deliver(info("other", pb::EStageMonsterType::SMChallenge, true));
  EXPECT_TRUE(battle.FightInfoDict().empty());

  Deliver(info("place", pb::EStageMonsterType::SMPlace, false));  // no partner
  EXPECT_THAT(Sent(), IsEmpty());
  // An empty partner record is enough: what counts for joining is that there is a partner.
  partner = std::make_shared<pb::DBro>();
  Deliver(info("place", pb::EStageMonsterType::SMPlace, false));
  const auto join = LastSent<pb::CSFightJoin>(pb::MsgDef::CSFightJoin);
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->battleKey(), "place");
  Deliver(Enter(1, pb::EStageMonsterType::SMChallenge));
  Deliver(info("place", pb::EStageMonsterType::SMPlace, false));  // in a fight
  // Still the single join from above, because the own player is now in a fight.
  EXPECT_EQ(server.Frames(pb::MsgDef::CSFightJoin).size(), 1u);
}

TEST_F(BattleFlowTest, AReconnectionInAFightReentersUnderTheMaskAndOutsideOnlyForgets) {
  auto info = std::make_shared<pb::SCFightInfo>();
  info->setBattleKey("a");
  info->setType(pb::EStageMonsterType::SMChallenge);
  info->setIsEnd(false);
  Deliver(info);
  // The break is announced by this event, which marks the module as connecting until the
  // reconnection is handled.
  Messenger::Broadcast(GameEvent::GameCenter_Pause, false);
  EXPECT_TRUE(battle.IsConnectingNet());
  Messenger::Broadcast(GameEvent::GameCenter_IsReconnected);
  EXPECT_TRUE(battle.FightInfoDict().empty());
  EXPECT_FALSE(battle.IsConnectingNet());
  // Outside a fight there is nothing to enter again, so the invitations are dropped and no request
  // goes out.
  EXPECT_THAT(Sent(), IsEmpty());

  Deliver(Enter(1, pb::EStageMonsterType::SMChallenge));
  battle.setActive(true);
  Messenger::Broadcast(GameEvent::GameCenter_Pause, false);
  Messenger::Broadcast(GameEvent::GameCenter_IsReconnected);
  // In a fight the reconnection first puts a time scale of 0 on top of the list, so the game
  // stands still until the mask covers the screen.
  EXPECT_EQ(TimeManager::Instance().scaleList().back(), (ScaleInfo{ScaleType::Reconnect, 0}));
  EXPECT_TRUE(battle.IsConnectingNet());
  // Plays the moment at which the mask is fully shown. Only then is the re-entry sent, the
  // connecting mark cleared and the time scale taken off.
  for (auto& maskShown : PopupManager::Instance().TakeMaskCallbacks()) maskShown();
  EXPECT_FALSE(battle.IsConnectingNet());
  EXPECT_NE(TimeManager::Instance().scaleList().back().type, ScaleType::Reconnect);
  const auto reenter = LastSent<pb::CSFightReenter>(pb::MsgDef::CSFightReenter);
  ASSERT_NE(reenter, nullptr);
  // The key comes from the entry held before the break, so the server can find the same fight.
  EXPECT_EQ(reenter->battleKey(), "key-1");
  // The re-entry rebuilds the fight as a new one.
  const int loads = MapLoads();
  Deliver(Enter(1, pb::EStageMonsterType::SMChallenge));
  EXPECT_EQ(MapLoads(), loads + 1);
}

// The server gone between a place wave's end and the next entry: the dropped request is not outstanding, and
// the reconnection asks for it again.
TEST_F(BattleFlowTest, AnEntryDroppedWhileDisconnectedIsAskedForAgainOnReconnection) {
  ConnectAPI& api = *ConnectAPI::Instance();
  server.Close();
  // The request below must be made while the link is known to be down, so the test first waits for
  // the client to notice.
  ASSERT_TRUE(PumpUntil([&] { return !api.Active(); }));
  battle.RequestEnterFight(1, pb::EStageMonsterType::SMPlace, false);
  // If the dropped request still counted as outstanding, the rule of one request at a time would
  // block each later entry.
  EXPECT_FALSE(battle.IsRequestingEnterFight());

  api.ReConnect();
  ASSERT_TRUE(PumpUntil([&] { return api.Active(); }));
  ConnectAPI::QueuePacket(std::make_shared<pb::CSReconnect>());
  // The reconnection has to be finished before the event is broadcast, as the repeated request
  // needs a working link.
  ASSERT_TRUE(PumpUntil([&] { return !api.isReconnecting(); }));
  // The connection itself did not resend the entry, so the request seen later comes from the
  // module's answer to the event.
  EXPECT_TRUE(server.Frames(pb::MsgDef::CSFightEnter).empty());
  Messenger::Broadcast(GameEvent::GameCenter_IsReconnected);
  EXPECT_TRUE(battle.IsRequestingEnterFight());
  const auto asked = LastSent<pb::CSFightEnter>(pb::MsgDef::CSFightEnter);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->stageSn(), 1);
  EXPECT_EQ(asked->type(), pb::EStageMonsterType::SMPlace);
  EXPECT_EQ(server.Frames(pb::MsgDef::CSFightEnter).size(), 1u);

  // Answered once: a later reconnection asks for nothing.
  Deliver(Enter(1, pb::EStageMonsterType::SMPlace));
  Messenger::Broadcast(GameEvent::GameCenter_IsReconnected);
  EXPECT_EQ(server.Frames(pb::MsgDef::CSFightEnter).size(), 1u);
}

TEST_F(BattleFlowTest, AnEntryBeyondTheSlotsIsRefusedWithALogLineAndStagesNothing) {
  using P = pb::EPosType;
  // Each case takes a good entry, breaks one thing in it and names the reason expected in the log.
  struct Case {
    const char* name;
    std::function<void(pb::SCFightEnter&)> spoil;
    const char* why;
  };
  const Case cases[] = {
      {"200 monsters in a wave",
       [](pb::SCFightEnter& e) {
         // Emptied first, so that the wave ends up with exactly 200 monsters.
         e.dMonsters()[0]->dMonsterPos().clear();
         for (int i = 0; i < 200; ++i)
           e.dMonsters()[0]->dMonsterPos().push_back(Wave(1, {7})->dMonsterPos()[0]);
       },
       "200 monsters in wave 1"},
      {"200 players",
       [](pb::SCFightEnter& e) {
         // The own player is already in the entry; 199 more make 200.
         for (int i = 1; i < 200; ++i) e.dHumanPos().push_back(Human(kOwnId + i, P::Pos12));
       },
       "200 players"},
      {"another player on the own slot",
       [](pb::SCFightEnter& e) { e.dHumanPos().push_back(Human(kPartnerId, P::Pos11)); },
       "player 2002 on slot 11"},
      {"a player on the monsters' side", [](pb::SCFightEnter& e) { e.dHumanPos()[0]->setEPosType(P::Pos3); },
       "player 1001 on slot 3"},
      {"two monsters on one slot",
       [](pb::SCFightEnter& e) { e.dMonsters()[1]->dMonsterPos()[1]->setEPosType(P::Pos1); },
       "a monster of wave 2 on slot 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that the damage of one does not carry over into the next.
    auto enter = Enter(1, pb::EStageMonsterType::SMPlace);
    c.spoil(*enter);
    Deliver(enter);
    EXPECT_TRUE(
        m_log.Contains(Quillon::LogLevel::Error, std::string("SCFightEnter of stage 1 refused: ") + c.why));
    EXPECT_FALSE(battle.HasEnterFight());
    EXPECT_TRUE(battle.PlayerFighters().empty());
    EXPECT_TRUE(battle.MonsterDict().empty());
    // Runs 40 frames and limits the real time they take. An entry that was refused but partly
    // staged would show up here as extra work in each frame.
    const auto start = std::chrono::steady_clock::now();
    Frames(40);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
  // A full entry of six players and six monsters a wave is staged.
  auto full = Enter(1, pb::EStageMonsterType::SMPlace);
  // Slots 12 to 16 join the own player on 11, which makes six. No partner is set in this test, so
  // the check for the partner does not turn the strangers away.
  for (int slot = 12; slot <= 16; ++slot)
    full->dHumanPos().push_back(Human(kOwnId + slot, static_cast<P>(slot)));
  full->dMonsters()[0] = Wave(1, {7, 8, 7, 8, 7, 8});
  Deliver(full);
  EXPECT_TRUE(battle.HasEnterFight());
  EXPECT_EQ(battle.MonsterDict().at(1).size(), 6u);
}

TEST_F(BattleFlowTest, ABountyTeamBeyondTheSlotsIsRefusedAsAFightEntryIs) {
  struct Case {
    const char* name;
    std::function<void(pb::DTeamData&)> spoil;
    const char* why;
  };
  const Case cases[] = {
      {"200 seated members",
       [](pb::DTeamData& t) {
         // The team already seats two, so 198 more give the 200 named in the log.
         for (int i = 0; i < 198; ++i) t.dHumanPos().push_back(Human(kOwnId + 10 + i, pb::EPosType::Pos13));
       },
       "200 players"},
      {"200 monsters in a wave",
       [](pb::DTeamData& t) {
         // Wave 2 starts with one monster, so 199 more give 200. The first wave stays valid, which
         // shows that later waves are checked as well.
         for (int i = 0; i < 199; ++i)
           t.dMonsters()[1]->dMonsterPos().push_back(Wave(2, {7})->dMonsterPos()[0]);
       },
       "200 monsters in wave 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    team = Team(pb::ETeamStatus::ETS_Ready);
    c.spoil(*team);
    // Bounty teams come in through this event and not through an entry message, yet they have to
    // pass the same limits.
    Messenger::Broadcast(GameEvent::Team_TeamInfoChange);
    EXPECT_TRUE(
        m_log.Contains(Quillon::LogLevel::Error, std::string("SCTeamInfo of stage 9 refused: ") + c.why));
    EXPECT_EQ(battle.StageSn(), 0);
    EXPECT_TRUE(battle.PlayerFighters().empty());
    EXPECT_TRUE(battle.MonsterDict().empty());
    // Id 1011 is the first of the extra members. Looking it up in the world catches a fighter that
    // was made before the refusal and left behind.
    EXPECT_EQ(WorldModule::Instance().GetEntity<FighterEntity>(kOwnId + 10), nullptr);
  }
  // The same team within the slots is staged.
  team = Team(pb::ETeamStatus::ETS_Ready);
  // After two refusals a valid team is still staged, so a refusal leaves nothing that blocks the
  // next one.
  Messenger::Broadcast(GameEvent::Team_TeamInfoChange);
  EXPECT_EQ(battle.StageSn(), 9);
  EXPECT_EQ(battle.PlayerFighters().size(), 2u);
}

// An entry that seated another player on the own slot leaves the next entry its own slots.
TEST_F(BattleFlowTest, EachEntrySeatsItsPlayersWhetherMadeNowOrKeptFromAnEarlierOne) {
  partner = std::make_shared<pb::DBro>();
  partner->setDHumanBase(std::make_shared<pb::DHumanBase>());
  partner->dHumanBase()->setHumanId(kPartnerId);
  Deliver(Enter(1, pb::EStageMonsterType::SMPlace));
  ASSERT_NE(battle.MainPlayer(), nullptr);
  auto other = Enter(2, pb::EStageMonsterType::SMChallenge);
  // The partner takes the own player's place on slot 11, so this fight has no own fighter at all.
  other->dHumanPos()[0] = Human(kPartnerId, pb::EPosType::Pos11);
  Deliver(other);
  FighterEntity* mate = battle.GetFighterEntityByPos(pb::EPosType::Pos11);
  ASSERT_NE(mate, nullptr);
  EXPECT_EQ(mate->ID, kPartnerId);
  EXPECT_EQ(battle.MainPlayer(), nullptr) << "the own fighter left with its slot";
  EXPECT_EQ(battle.PlayerFighters().size(), 1u);

  // The own fighter has to come back to slot 11, which the partner held a moment ago, and the
  // partner has to go.
  Deliver(Enter(1, pb::EStageMonsterType::SMPlace));
  ASSERT_NE(battle.MainPlayer(), nullptr);
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos11), battle.MainPlayer());
  EXPECT_EQ(battle.PlayerFighters().size(), 1u);
  BattleHooks::Get().walk.sendStartFight();
  // The wave can be asked for again, and moving from one fight to the next sent nothing else.
  EXPECT_THAT(Sent(), ElementsAre(pb::MsgDef::CSFightStart));

  // Kept fighters swap their slots in a new fight of two.
  auto pair = Enter(2, pb::EStageMonsterType::SMChallenge);
  pair->dHumanPos().push_back(Human(kPartnerId, pb::EPosType::Pos12));
  Deliver(pair);
  FighterEntity* main = battle.MainPlayer();
  mate = battle.GetFighterEntityByPos(pb::EPosType::Pos12);
  ASSERT_NE(mate, nullptr);
  auto swapped = Enter(1, pb::EStageMonsterType::SMPlace);
  // Each fighter moves to the slot the other one holds. Freeing an old slot after its new owner
  // was seated would lose that owner, so both are looked up by slot afterwards.
  swapped->dHumanPos() = {Human(kPartnerId, pb::EPosType::Pos11), Human(kOwnId, pb::EPosType::Pos12)};
  Deliver(swapped);
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos11), mate);
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos12), main);
  EXPECT_EQ(main->PosType(), pb::EPosType::Pos12);
  EXPECT_EQ(battle.PlayerFighters().size(), 2u);
}

TEST_F(BattleFlowTest, PlayersAreMadeOncePerHumanAndFollowTheirSlots) {
  partner = std::make_shared<pb::DBro>();
  partner->setDHumanBase(std::make_shared<pb::DHumanBase>());
  partner->dHumanBase()->setHumanId(kPartnerId);
  // The entry is built with just an id and a slot. Finding this name on the fighter shows that his
  // data come from the partner record.
  partner->dHumanBase()->setName("Quorra");
  auto enter = Enter(1, pb::EStageMonsterType::SMPlace);
  enter->dHumanPos().push_back(Human(kPartnerId, pb::EPosType::Pos12));
  Deliver(enter);
  auto* mate = static_cast<FakePlayer*>(battle.GetFighterEntityByPos(pb::EPosType::Pos12));
  ASSERT_NE(mate, nullptr);
  EXPECT_EQ(mate->human->dHumanBase()->name(), "Quorra");
  EXPECT_EQ(battle.PlayerFighters().size(), 2u);

  auto moved = Enter(1, pb::EStageMonsterType::SMPlace);
  // The own player goes from 11 to 13 and the partner from 12 to 11, so one slot changes hands and
  // one is left empty.
  moved->dHumanPos()[0]->setEPosType(pb::EPosType::Pos13);
  moved->dHumanPos().push_back(Human(kPartnerId, pb::EPosType::Pos11));
  Deliver(moved);
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos11), mate);
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos13), battle.MainPlayer());
  // The slot he left must not still lead to the partner, or he could be found at two places.
  EXPECT_EQ(battle.GetFighterEntityByPos(pb::EPosType::Pos12), nullptr);
  EXPECT_EQ(battle.PlayerFighters().size(), 2u);
}

TEST_F(BattleFlowTest, ModeTwoBuildsOneWaveAheadAndAUnionContestHidesTheBars) {
  Deliver(Enter(2, pb::EStageMonsterType::SMChallenge));
  // The entry brings three waves, but mode 2 builds only the first at this point.
  EXPECT_THAT(Waves(), ElementsAre(1));
  battle.StopFight();
  // Stage 7 is of type 502, whose monsters are built with their bars hidden.
  Deliver(Enter(7, pb::EStageMonsterType::SMChallenge, 1));
  ASSERT_THAT(Waves(), ElementsAre(1));
  EXPECT_FALSE(battle.MonsterDict().at(1)[0]->IsHpBarVisible());
}

TEST_F(BattleFlowTest, ABountyMemberWhoseTeamStartedWithoutHimWalksWithoutMonsters) {
  struct Case {
    const char* name;
    pb::ETeamStatus status;
    std::shared_ptr<pb::DMemberInfo> member;
    bool waits;
  };
  // The own player waits when the team has started and his own record does not say so, be it
  // missing or merely ready.
  const std::vector<Case> cases = {
      {"started, own member ready", pb::ETeamStatus::ETS_Start, Member(pb::EMemberStatus::EMS_Ready), true},
      {"started, no own member", pb::ETeamStatus::ETS_Start, nullptr, true},
      {"started with the own member", pb::ETeamStatus::ETS_Start, Member(pb::EMemberStatus::EMS_Start),
       false},
      {"not started", pb::ETeamStatus::ETS_Ready, Member(pb::EMemberStatus::EMS_Ready), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the bounty of the case before, so that each case stages the fight from the start.
    battle.StopFight();
    walked.clear();
    team = Team(c.status);
    ownMember = c.member;
    Messenger::Broadcast(GameEvent::Team_TeamInfoChange);
    EXPECT_EQ(battle.StageSn(), 9);
    EXPECT_EQ(battle.StageType(), 301);
    EXPECT_TRUE(battle.IsChallenge());
    EXPECT_EQ(battle.IsWaitBountyFight(), c.waits);
    // Waiting leaves out the monsters but not the players or the walk, which are checked for all
    // cases below.
    EXPECT_EQ(Waves(), (c.waits ? std::vector<int>{} : std::vector<int>{1, 2}));
    EXPECT_EQ(battle.PlayerFighters().size(), 2u);
    EXPECT_NE(battle.MainPlayer(), nullptr);
    EXPECT_THAT(walked, ElementsAre("move"));
    // The records give full bars.
    for (const auto& pos : team->dHumanPos())
      EXPECT_EQ(std::pair(pos->hpCur(), pos->hpMax()), std::pair(1, 1));
    EXPECT_EQ(team->dMonsters()[1]->dMonsterPos()[0]->hpMax(), 1);
  }
}

TEST_F(BattleFlowTest, TheTeamChangeLeavesAnotherFightKeepsAnEnteredBountyAndChecksAHeldOne) {
  // A team for another play is no bounty: the call reports true and stages nothing.
  team = Team(pb::ETeamStatus::ETS_Ready, pb::ETeamPlay::ETP_Dig);
  EXPECT_TRUE(battle.EnterBounty());
  EXPECT_EQ(battle.StageSn(), 0);

  Deliver(Enter(1, pb::EStageMonsterType::SMPlace));
  team = Team(pb::ETeamStatus::ETS_Ready);
  Messenger::Broadcast(GameEvent::Team_TeamInfoChange);
  // The place fight is given up on the server before the bounty is staged. The bounty is then held
  // but not entered, since the server has not sent its entry yet.
  EXPECT_THAT(Sent(), ElementsAre(pb::MsgDef::CSFightSeparate));
  EXPECT_EQ(battle.StageSn(), 9);
  EXPECT_FALSE(battle.HasEnterFight());
  EXPECT_THAT(Waves(), ElementsAre(1, 2));

  // The server's entry of the bounty: a team change while in it changes nothing.
  auto bounty = Enter(9, pb::EStageMonsterType::SMChallenge, 0);
  // Uses the same waves as the team's records, so the entered fight can later be matched against
  // the team.
  bounty->dMonsters() = Team(pb::ETeamStatus::ETS_Start)->dMonsters();
  Deliver(bounty);
  FighterEntity* player = battle.MainPlayer();
  MonsterEntity* monster = battle.MonsterDict().at(1)[0].get();
  const int loads = MapLoads();
  Messenger::Broadcast(GameEvent::Team_TeamInfoChange);
  EXPECT_TRUE(battle.HasEnterFight());
  // The entry seats one player and the team has two. A count of 1 shows that the team change was
  // ignored.
  EXPECT_EQ(battle.PlayerFighters().size(), 1u);

  // Out of it again, the held bounty is checked against the team: the same monsters stay, at the records' hp.
  battle.QuitFight();
  walked.clear();
  Messenger::Broadcast(GameEvent::Team_TeamInfoChange);
  EXPECT_EQ(MapLoads(), loads);
  EXPECT_EQ(battle.MainPlayer(), player);
  // The check against the team adds the missing partner while the own fighter and the monsters
  // stay the same objects.
  EXPECT_EQ(battle.PlayerFighters().size(), 2u);
  EXPECT_EQ(battle.MonsterDict().at(1)[0].get(), monster);
  EXPECT_EQ(monster->HpMax(), 1);
  EXPECT_THAT(walked, ElementsAre("move"));

  // Not while a wave's end routine runs; a finished one no longer holds it.
  battle.StopFight();
  // While this routine runs, EnterBounty must not stage a new fight over the wave that is just
  // ending.
  battle.setProcessFightEnd(Quillon::ApplicationMgr::Get()->StartRoutine(OneSecond()));
  battle.EnterBounty();
  EXPECT_EQ(battle.StageSn(), 0);
  // 25 frames of 0.05 seconds make 1.25 seconds, enough for the routine of one second to finish.
  Frames(25, 0.05);
  battle.EnterBounty();
  EXPECT_EQ(battle.StageSn(), 9);
}

TEST_F(BattleFlowTest, SkippingQuitsAndWalksOnAndTheQueriesReadTheHeldFight) {
  auto automatic = std::make_shared<pb::SCFightAuto>();
  automatic->setIndex(2);
  automatic->setIsAutoSkillAnger(true);
  std::vector<std::pair<int, bool>> autos;
  // Records the calls instead of acting on a fighter, so a setting that arrives without a fight
  // shows as an empty list.
  BattleHooks::Get().playerFighter.setAutoSkillAnger = [&](FighterEntity&, int index, bool isAuto) {
    autos.emplace_back(index, isAuto);
  };
  Deliver(automatic);  // no fight yet
  EXPECT_THAT(autos, IsEmpty());
  EXPECT_FLOAT_EQ(battle.ElapseTime(), 0.0f);

  auto enter = Enter(1, pb::EStageMonsterType::SMChallenge);
  enter->setIsStart(true);
  enter->setNumCur(1);
  Deliver(enter);
  Deliver(automatic);
  EXPECT_THAT(autos, ElementsAre(std::pair(2, true)));
  At(10000);
  EXPECT_FLOAT_EQ(battle.ElapseTime(), 10.0f);  // limitSec 90 minus 80 left

  EXPECT_TRUE(battle.IsSamePlayers({Human(kOwnId, pb::EPosType::Pos11)}));
  // The same player on another slot does not count as the same line-up, and neither does a line-up
  // with one player more.
  EXPECT_FALSE(battle.IsSamePlayers({Human(kOwnId, pb::EPosType::Pos12)}));
  EXPECT_FALSE(
      battle.IsSamePlayers({Human(kOwnId, pb::EPosType::Pos11), Human(kPartnerId, pb::EPosType::Pos12)}));

  using Mod = BattleModule::UpdateModType;
  battle.AddUpdateMod(Mod::Daily, 3, false);
  // Replaces the first Daily entry instead of adding to it, so two kinds remain and Daily holds 4
  // and true.
  battle.AddUpdateMod(Mod::Daily, 4, true);
  battle.AddUpdateMod(Mod::Achievement, 1, false);
  EXPECT_EQ(battle.UpdateModDict().size(), 2u);
  EXPECT_EQ(battle.UpdateModDict().at(Mod::Daily), (BattleModule::UpdateMod{4, true}));

  walked.clear();
  battle.SkipFight();
  EXPECT_NE(LastSent<pb::CSFightQuit>(pb::MsgDef::CSFightQuit), nullptr);
  EXPECT_FALSE(battle.HasEnterFight());
  // Skipping ends with the walk to the next zone, which is why it needs a path.
  EXPECT_THAT(walked, ElementsAre("move"));
  // Stop clears the collected updates too, so they do not pass into the next session or test.
  battle.Stop();
  EXPECT_TRUE(battle.UpdateModDict().empty());

  // An empty hook counts as having no path. Without a way on, skipping must leave the fight alone.
  BattleHooks::Get().walk.hasScenePath = nullptr;
  Deliver(Enter(1, pb::EStageMonsterType::SMChallenge));
  battle.SkipFight();  // no path: the fight goes on
  EXPECT_TRUE(battle.HasEnterFight());
}

TEST_F(BattleFlowTest, TheActEventsReachTheFightersThroughTheModuleWhileItLives) {
  auto enter = Enter(1, pb::EStageMonsterType::SMChallenge);
  enter->setIsStart(true);
  enter->setNumCur(1);
  Deliver(enter);
  PlayerEntity* player = battle.MainPlayer();
  ASSERT_NE(player, nullptr);
  FighterEntity* first = battle.GetFighterEntityByPos(pb::EPosType::Pos1);
  FighterEntity* second = battle.GetFighterEntityByPos(pb::EPosType::Pos2);
  ASSERT_NE(second, nullptr);
  // Made by hand and tied to the player through its master; it is not one of the module's own
  // fighters.
  auto hero = std::make_shared<HeroEntity>();
  hero->setMaster(player);

  ASSERT_TRUE(ActEventHooks::InGame());
  // A hero leads to its master and a player to itself, while a monster has no player.
  EXPECT_EQ(ActEventHooks::PlayerOf(hero.get()), player);
  EXPECT_EQ(ActEventHooks::PlayerOf(player), player);
  EXPECT_EQ(ActEventHooks::PlayerOf(first), nullptr);
  EXPECT_EQ(ActEventHooks::HeroOf(hero.get()), hero.get());
  EXPECT_TRUE(ActEventHooks::IsMainPlayer(*player));
  EXPECT_FALSE(ActEventHooks::IsMainPlayer(*first));

  const auto& acts = ActEventHooks::Get().battle;
  // Reads one flag from the player and the first two monsters, in that order, so each check below
  // shows who was hit and who was spared.
  const auto flags = [&](bool (FighterEntity::*flag)() const) {
    return std::vector<bool>{(player->*flag)(), (first->*flag)(), (second->*flag)()};
  };
  // The listed fighters are the exceptions: the player keeps his flag clear and both monsters get
  // theirs set.
  acts.hideAllFightersSkillShow(true, {player, hero.get()});
  EXPECT_EQ(flags(&FighterEntity::DontShowSkill), (std::vector<bool>{false, true, true}));
  acts.hideAllFightersSkillShow(false, {});
  EXPECT_EQ(flags(&FighterEntity::DontShowSkill), (std::vector<bool>{false, false, false}));
  acts.hideAllFightersInBattle(true, {player, first});
  EXPECT_EQ(flags(&FighterEntity::HideInBattle), (std::vector<bool>{false, false, true}));
  acts.hideAllFightersInBattle(false, {player, first});
  EXPECT_EQ(flags(&FighterEntity::HideInBattle), (std::vector<bool>{false, false, false}));
  // Here only the second monster is listed, so it alone keeps its hurt numbers.
  acts.hideAllFightersHurtNum(true, {second}, pb::EPosType::Pos11, 5);
  EXPECT_EQ(flags(&FighterEntity::DontShowHurtNum), (std::vector<bool>{true, true, false}));
  acts.hideAllFightersHurtNum(false, {}, pb::EPosType::Pos0, 0);
  EXPECT_EQ(flags(&FighterEntity::DontShowHurtNum), (std::vector<bool>{false, false, false}));
  acts.hideAllFightersName(true);
  // Hiding the names is seen through the bar flag, and it spares no one.
  EXPECT_EQ(flags(&FighterEntity::IsHideHpBar), (std::vector<bool>{true, true, true}));
  acts.setSkillSpecialMode(*player, true);
  EXPECT_TRUE(player->IsInSkillSpecialMode());
  acts.setHideWeaponInAct(*hero, true);
  EXPECT_TRUE(hero->IsHideWeaponInAct());

  // Taking the module down must also unhook it, or act events would still reach fighters that are
  // gone.
  battle.DeInit();
  EXPECT_FALSE(ActEventHooks::InGame());
  // The fixture's destructor takes the module down once more, so it has to be initialised again
  // here.
  battle.Init();
}

}  // namespace
}  // namespace game
