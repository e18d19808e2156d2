// The battle recorder on a manual clock in a development run: what a fight's record holds and when its file
// is written, the file's name, which runs record, and the removal of old records at start.
#include "game/battle/battle_recorder_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/testing/allocation_counter.h"
#include "engine/wall_clock.h"
#include "game/battle/player_entity.h"
#include "game/battle/testing/battle_test.h"
#include "game/battle/testing/recording_run.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/msg_handler.h"
#include "protocol/fight/battle_record_file.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pointwise;

// Local milliseconds of a date and time.
std::int64_t Local(int year, unsigned month, unsigned day, int hour, int minute, int second = 0) {
  // The fields are counted from 1970 as if they were UTC. No time zone is applied, so the result
  // is the same on every machine.
  const auto moment =
      std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)) +
      std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second);
  return std::chrono::time_point_cast<std::chrono::milliseconds>(moment).time_since_epoch().count();
}

// Each test feeds messages through MsgHandler and reads the result back from the folder, so a
// check covers the recorder's handlers, the file's encoding and Decode together.
class BattleRecorderTest : public testing::BattleTest {
 protected:
  // The wall clock gives a record its file name and the age of old files, so it is fixed before a
  // test calls Init.
  BattleRecorderTest() { engine::WallClock::Set(Local(2026, 3, 5, 9, 7, 2)); }
  // The recorder is a singleton that outlives the test, so DeInit is called here for the next one.
  // The members are destroyed after this body, so the run is still in force during DeInit.
  ~BattleRecorderTest() override {
    recorder.DeInit();
    engine::WallClock::Reset();
  }

  // A player fighter in the world, as the battle makes one.
  std::shared_ptr<PlayerEntity> AddPlayer(std::int64_t id) {
    // The id goes into both the base and the position record. The name is derived from it, so a
    // test can tell the players apart in the file.
    auto human = std::make_shared<pb::DFightHuman>();
    human->setDHumanBase(std::make_shared<pb::DHumanBase>());
    human->dHumanBase()->setHumanId(id);
    human->dHumanBase()->setName("player " + std::to_string(id));
    human->setDHumanPos(std::make_shared<pb::DHumanPos>());
    human->dHumanPos()->setId(id);
    human->dHumanPos()->setEPosType(pb::EPosType::Pos11);
    auto player = std::make_shared<PlayerEntity>();
    player->Init(human);
    WorldModule::Instance().AddEntity(player);
    return player;
  }

  static std::shared_ptr<pb::SCFightEnter> Enter(std::int32_t stageSn, int waves) {
    auto enter = std::make_shared<pb::SCFightEnter>();
    enter->setResultCode(0);
    enter->setStageSn(stageSn);
    enter->setType(pb::EStageMonsterType::SMPlace);
    // Waves are numbered from 1, so End(waves) is the message that closes the fight.
    for (int n = 1; n <= waves; ++n) {
      enter->dMonsters().push_back(std::make_shared<pb::DMonsters>());
      enter->dMonsters().back()->setNum(n);
    }
    return enter;
  }
  // numCur is the number of the wave that ended. A win before the last wave keeps the record open,
  // and any test of a loss passes its own result.
  static std::shared_ptr<pb::SCFightEnd> End(int numCur, pb::EFightEnd result = pb::EFightEnd::EndWin) {
    auto end = std::make_shared<pb::SCFightEnd>();
    end->setEFightEnd(result);
    end->setNumCur(numCur);
    return end;
  }
  static std::shared_ptr<pb::SCFightSkillHurt> Skill() {
    auto skill = std::make_shared<pb::SCFightSkillHurt>();
    skill->setSkillSN(1);
    return skill;
  }
  // The message as the server's dispatch hands it on, after `seconds` of real time.
  void After(double seconds, std::shared_ptr<pb::msg_base> msg) {
    // Zero seconds runs no frame, so the message arrives at the same moment as the one before it.
    if (seconds > 0) Frames(1, seconds);
    // The id is read before the call because the order in which arguments are evaluated is not
    // fixed: msg could already be moved from when _msgid() ran.
    const std::int32_t id = msg->_msgid();
    MsgHandler::Call(id, std::move(msg));
  }

  // A folder that does not exist sets the error and gives an empty list instead of throwing. The
  // names are sorted because a directory is listed in no fixed order.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(BattleRecorderModule::SaveFolder(), error))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A file that does not decode marks the test as failed and gives an empty record. ASSERT cannot
  // be used here, since it returns without a value.
  PlayableRecord ReadFile(const std::string& name) const {
    std::ifstream file(BattleRecorderModule::SaveFolder() + "/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    engine::Result<PlayableRecord> record = BattleRecorderModule::Decode(bytes);
    EXPECT_TRUE(record) << record.error();
    return record ? std::move(record).value() : PlayableRecord{};
  }
  static std::vector<std::int32_t> Ids(const PlayableRecord& record) {
    std::vector<std::int32_t> ids;
    for (const auto& message : record.messages) ids.push_back(message.msg->_msgid());
    return ids;
  }
  static std::vector<float> Times(const PlayableRecord& record) {
    std::vector<float> times;
    for (const auto& message : record.messages) times.push_back(message.time);
    return times;
  }

  // m_folder belongs to the base class, so it exists before this member is made from it.
  testing::RecordingRun run{m_folder.Root()};
  BattleRecorderModule& recorder = BattleRecorderModule::Instance();
};

// The waves last 3, 4 and 1 seconds. The pauses of 5 and 4 seconds between them add nothing, so
// the second wave starts at 3 and the third at 3 + 4 = 7.
TEST_F(BattleRecorderTest, AFightWonOverThreeWavesGivesOneFileTimedByTheWavesOnly) {
  recorder.Init();
  AddPlayer(1001);
  AddPlayer(2002);
  const auto start = std::make_shared<pb::SCFightStart>();
  start->setResultCode(0);
  const auto next = std::make_shared<pb::SCFightStartNext>();
  next->setResultCode(0);
  After(0, Enter(305, 3));
  After(2, start);                                // the walk to the first zone is not counted
  After(1, Skill());                              // 1
  After(2, End(1));                               // 3: the first wave lasted 3 s
  After(5, next);                                 // 3
  After(1, std::make_shared<pb::SCFightDead>());  // 4
  After(3, End(2));                               // 7
  After(4, next);                                 // 7
  After(0.5, std::make_shared<pb::SCFightBuffHurt>());
  // Two waves have ended by now, but 2 is below the wave count of 3, so the file must not exist
  // yet.
  EXPECT_THAT(Files(), IsEmpty());
  After(0.5, End(3));  // 8

  EXPECT_FALSE(recorder.IsRecording());
  ASSERT_THAT(Files(), ElementsAre("2026-03-05-09-07-02[305_1].rec"));
  const PlayableRecord record = ReadFile(Files()[0]);
  ASSERT_EQ(record.humans.size(), 2u);
  EXPECT_EQ(record.humans[0]->dHumanBase()->name(), "player 1001");
  EXPECT_EQ(record.humans[1]->dHumanBase()->humanId(), 2002);
  using Msg = pb::MsgDef;
  EXPECT_THAT(Ids(record),
              ElementsAre(Msg::SCFightEnter, Msg::SCFightStart, Msg::SCFightSkillHurt, Msg::SCFightEnd,
                          Msg::SCFightStartNext, Msg::SCFightDead, Msg::SCFightEnd, Msg::SCFightStartNext,
                          Msg::SCFightBuffHurt, Msg::SCFightEnd));
  // The entry and the first start are both at 0 although 2 seconds lie between them. The buff hurt
  // comes 0.5 seconds into the third wave, at 7 + 0.5 = 7.5.
  EXPECT_THAT(Times(record),
              Pointwise(::testing::FloatEq(), std::vector<float>{0, 0, 1, 3, 3, 4, 7, 7, 7.5f, 8}));
  // The cast gives null unless Decode made the message's own class, so this also checks the type.
  EXPECT_EQ(std::dynamic_pointer_cast<pb::SCFightEnter>(record.messages[0].msg)->stageSn(), 305);

  // Nothing is recorded after the record ends.
  After(1, Skill());
  EXPECT_THAT(recorder.RecordList(), IsEmpty());
}

// Both fights end in wave 1 of 3, so the result alone closes the record. The first finds no player
// in the world and leaves no file; the second differs by having one.
TEST_F(BattleRecorderTest, ALossWritesAtOnceAndWithoutPlayersNothingIsWritten) {
  recorder.Init();
  After(0, Enter(305, 3));
  After(1, End(1, pb::EFightEnd::EndLose));
  EXPECT_THAT(Files(), IsEmpty());
  EXPECT_FALSE(recorder.IsRecording());

  AddPlayer(1001);
  // A new time gives the second fight its own name. Its end is a timeout, which closes the record
  // as a loss does.
  engine::WallClock::Set(Local(2026, 3, 5, 10, 0, 9));
  After(0, Enter(306, 3));
  After(1, End(1, pb::EFightEnd::EndTimeout));
  ASSERT_THAT(Files(), ElementsAre("2026-03-05-10-00-09[306_1].rec"));
  EXPECT_THAT(Ids(ReadFile(Files()[0])), ElementsAre(pb::MsgDef::SCFightEnter, pb::MsgDef::SCFightEnd));
}

TEST_F(BattleRecorderTest, ASecondEntryRestartsTheRecordUnderItsOwnName) {
  recorder.Init();
  AddPlayer(1001);
  After(0, Enter(305, 1));
  After(1, Skill());
  // The clock moves on so that the two entries would give different names, and a file left by the
  // first would show up in the list.
  engine::WallClock::Set(Local(2026, 3, 5, 9, 8, 0));
  After(1, Enter(307, 1));
  EXPECT_EQ(recorder.FileName(), "2026-03-05-09-08-00[307_1].rec");
  After(1, End(1));
  ASSERT_THAT(Files(), ElementsAre("2026-03-05-09-08-00[307_1].rec"));
  const PlayableRecord record = ReadFile(Files()[0]);
  // The skill came before the second entry, so it must be gone with the first record.
  EXPECT_THAT(Ids(record), ElementsAre(pb::MsgDef::SCFightEnter, pb::MsgDef::SCFightEnd));
  EXPECT_EQ(std::dynamic_pointer_cast<pb::SCFightEnter>(record.messages[0].msg)->stageSn(), 307);
}

TEST_F(BattleRecorderTest, OnlyADevelopmentRunOutsideOfflineModeRecords) {
  struct Case {
    engine::RuntimePlatform platform;
    bool offline;
    bool records;
  };
  for (const Case& c : {Case{engine::RuntimePlatform::OSXEditor, false, true},
                        Case{engine::RuntimePlatform::WindowsEditor, false, true},
                        Case{engine::RuntimePlatform::OSXEditor, true, false},
                        Case{engine::RuntimePlatform::LinuxPlayer, false, false},
                        Case{engine::RuntimePlatform::Android, false, false}}) {
    // The trace number joins both inputs: the last digit is 1 for offline mode, and the digits
    // before it are the platform.
    SCOPED_TRACE(static_cast<int>(c.platform) * 10 + c.offline);
    // The present facts are taken over and only the platform is changed, so nothing else differs
    // between the cases.
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.platform = c.platform;
    engine::Device::Set(facts);
    GameManager::Instance().setOfflineMode(c.offline);
    recorder.Init();
    After(0, Enter(305, 1));
    EXPECT_EQ(recorder.IsRecording(), c.records);
    recorder.DeInit();
    // In the recording cases the fight never ends, so its open record is dropped before the next
    // case uses the same singleton.
    recorder.ClearRecord();
    // Old records go in every run.
    EXPECT_TRUE(fs::is_directory(BattleRecorderModule::SaveFolder()));
  }
}

TEST_F(BattleRecorderTest, TheNameGivesTheLocalTimeToTheSecondWithTheStageAndType) {
  // The 999 milliseconds are cut off, not rounded: 09:07:02.999 still gives 02.
  EXPECT_EQ(BattleRecorderModule::RecordFileName(Local(2026, 3, 5, 9, 7, 2) + 999, 305, 1),
            "2026-03-05-09-07-02[305_1].rec");
  // A year below 1000 is written without a leading zero. The moment lies before 1970, so this also
  // covers a negative millisecond count.
  EXPECT_EQ(BattleRecorderModule::RecordFileName(Local(987, 12, 31, 23, 59, 59), 0, 2),
            "987-12-31-23-59-59[0_2].rec");
}

TEST_F(BattleRecorderTest, RecordsOlderThanADayGoAtStartByTheMinuteInTheirNames) {
  // The moment has no seconds, as IsExpired reads the names only down to the minute.
  const std::int64_t named = Local(2026, 3, 5, 9, 7);
  struct Case {
    const char* name;
    std::int64_t now;
    bool expired;
  };
  // The limit is strict: a name exactly 24 hours old is kept, and one second more makes it
  // expired. Names whose date or time does not exist, or whose numbers carry a sign, are never
  // expired, even years later. The leap day expires one second after midnight of March 1.
  const Case cases[] = {
      {"2026-03-05-09-07-02[305_1].rec", named + BattleRecorderModule::kKeptMilliseconds + 1000, true},
      // The seconds are not read: 23:59:59 after 09:07:02 is a day and a second after 09:07.
      {"2026-03-05-09-07-02[305_1].rec", Local(2026, 3, 6, 9, 7, 1), true},
      {"2026-03-05-09-07-02[305_1].rec", named + BattleRecorderModule::kKeptMilliseconds, false},
      {"2026-03-05-09-07-02[305_1].rec", named, false},
      {"2026-03-05-09-07x.rec", Local(2030, 1, 1, 0, 0), false},  // five pieces
      {"2026-03-05-09.rec", Local(2030, 1, 1, 0, 0), false},
      {"2026-02-30-09-07-02[1_1].rec", Local(2030, 1, 1, 0, 0), false},  // no such day
      {"2026-03-05-24-00-00[1_1].rec", Local(2030, 1, 1, 0, 0), false},
      {"2026-03-05-09-60-00[1_1].rec", Local(2030, 1, 1, 0, 0), false},
      {"2026-13-05-09-07-00[1_1].rec", Local(2030, 1, 1, 0, 0), false},
      {"2026-03-05-+9-07-00[1_1].rec", Local(2030, 1, 1, 0, 0), false},
      {"notes-on-the-fight-of-today.txt", Local(2030, 1, 1, 0, 0), false},
      {"2028-02-29-00-00-00[1_1].rec", Local(2028, 3, 1, 0, 0, 1), true},  // a leap day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.now));
    EXPECT_EQ(BattleRecorderModule::IsExpired(c.name, c.now), c.expired);
  }

  // The first start makes the folder; a later one removes only expired files.
  recorder.InitSaveFolder();
  ASSERT_TRUE(fs::is_directory(BattleRecorderModule::SaveFolder()));
  // This is the folder SaveFolder() gives, written relative to the root of m_folder.
  const std::string folder = "cache/BattleRecords/";
  // Now is March 5, 09:07:02. This name's minute, 09:06, is a day, a minute and 2 seconds back, so
  // it goes; the next one's, 09:08, is 58 seconds short of a day and stays.
  m_folder.Write(folder + "2026-03-04-09-06-59[1_1].rec", "old");
  m_folder.Write(folder + "2026-03-04-09-08-30[1_1].rec", "not yet a day old by its minute");
  m_folder.Write(folder + "2026-03-04.rec", "no time");
  // The name is old enough to expire, but it belongs to a folder, and only files are removed.
  fs::create_directories(BattleRecorderModule::SaveFolder() + "/2026-03-01-00-00-00[1_1]");
  recorder.InitSaveFolder();
  EXPECT_THAT(Files(),
              ElementsAre("2026-03-01-00-00-00[1_1]", "2026-03-04-09-08-30[1_1].rec", "2026-03-04.rec"));
}

// A file's messages are decoded within what is left of the file's one budget, not each within its own.
TEST(BattleRecordDecode, TheMessagesOfAFileShareOneDecodedBudget) {
  std::string hurts;
  // The length 2 must be given, since the literal holds a zero byte at which a plain C string
  // would end. The loop gives 200000 * 2 = 400000 bytes.
  for (int i = 0; i < 200000; ++i) hurts += std::string("\x22\x00", 2);  // empty dHurt records
  const pb::BattleRecordLimits limits;
  const pb::BattleRecordMessage hurt{0, pb::MsgDef::SCFightSkillHurt, hurts};
  EXPECT_TRUE(BattleRecorderModule::Decode(pb::EncodeBattleRecord({}, {hurt}),
                                           {.minDecodedBytes = limits.maxDecodedBytes}))
      << "one alone is within its own limit";

  // The 64 bodies make 64 * 400000 = 25600000 bytes. They are encoded before the allocation
  // counter starts, so only Decode's own memory is measured.
  const std::string bytes = pb::EncodeBattleRecord({}, std::vector<pb::BattleRecordMessage>(64, hurt));
  const engine::testing::PeakAllocation peak;
  const engine::Result<PlayableRecord> record = BattleRecorderModule::Decode(bytes);
  ASSERT_FALSE(record);
  EXPECT_THAT(record.error(), ::testing::HasSubstr("would take more than"));
  // The peak may pass the budget by 1 MiB at most, so Decode has to stop while it reads and not
  // after everything is built.
  EXPECT_LE(peak.Bytes(), limits.maxDecodedBytes + (std::size_t{1} << 20));
  RecordProperty("fullMessagesPeakBytes", std::to_string(peak.Bytes()));
}

}  // namespace
}  // namespace game
