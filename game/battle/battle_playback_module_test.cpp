// The battle playback on a manual clock: a record file's messages reach the dispatch at their times, delivery
// stops after each end until a start is asked for, and files that cannot be played change nothing.
#include "game/battle/battle_playback_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/testing/framework_fixture.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_install.h"
#include "game/battle/battle_recorder_module.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/module_list.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/shell_seams.h"
#include "protocol/fight/battle_record_file.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Id = pb::MsgDef;

// Listens to every message id the recorder can write and logs each delivery with its play time.
// The tests then compare that log with the file they wrote.
class BattlePlaybackTest : public ::testing::Test, public Quillon::FrameworkFixture {
 protected:
  BattlePlaybackTest() {
    for (const std::int32_t id : BattleRecorderModule::kRecordedMsgIds) {
      m_heard.emplace_back(
          MsgHandler::Reg(id, MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message& m) {
                            // CurTime is read during the delivery, so the log holds the play time
                            // of the frame, not the recorded time: a message recorded at 2 can be
                            // heard at 2.25.
                            heard.emplace_back(m->_msgid(), playback.CurTime());
                          })));
    }
    // The frame loop drives Update, so Frames(4, 0.25) moves the play time by 1 second while
    // delivery runs and by nothing while it is stopped.
    loop.AddFrameService([this] { playback.Update(); });
  }

  static std::shared_ptr<pb::DFightHuman> Human(std::int64_t id) {
    auto human = std::make_shared<pb::DFightHuman>();
    human->setDHumanBase(std::make_shared<pb::DHumanBase>());
    human->dHumanBase()->setHumanId(id);
    return human;
  }
  static pb::BattleRecordMessage Enter(float time, bool isStart) {
    pb::SCFightEnter enter;
    enter.setResultCode(0);
    enter.setIsStart(isStart);
    return pb::BattleRecordMessage::Of(time, enter);
  }
  // The body keeps its default values, since these tests look only at a message's id and time.
  template <class T>
  static pb::BattleRecordMessage At(float time) {
    T msg;
    return pb::BattleRecordMessage::Of(time, msg);
  }
  static pb::BattleRecordMessage End(float time) {
    pb::SCFightEnd end;
    end.setEFightEnd(pb::EFightEnd::EndWin);
    return pb::BattleRecordMessage::Of(time, end);
  }
  // Goes through the encoder and a real file, so that PlayRecord's reading and decoding are
  // exercised along with the timing.
  std::string File(const std::vector<pb::BattleRecordMessage>& messages,
                   std::vector<std::shared_ptr<pb::DFightHuman>> humans = {}) {
    return m_folder.Write("fight.rec", pb::EncodeBattleRecord(humans, messages));
  }
  std::vector<std::int32_t> HeardIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, time] : heard) ids.push_back(id);
    return ids;
  }

  BattlePlaybackModule& playback = BattlePlaybackModule::Instance();
  std::vector<std::pair<std::int32_t, float>> heard;  // id, play time of the delivery

 private:
  // Declared after heard and therefore destroyed before it, so the connections go before the
  // vector their callbacks write to.
  std::vector<engine::ScopedConnection> m_heard;
};

TEST_F(BattlePlaybackTest, MessagesArriveByGameTimeAndEachEndWaitsForAStart) {
  // Two ends split the file into two waves. The buff hurt has the same time as the first end but
  // stands behind it, so it must wait for the next start.
  playback.PlayRecord(
      File({Enter(0, false), At<pb::SCFightStart>(0), At<pb::SCFightSkillHurt>(1), At<pb::SCFightDead>(1),
            End(2), At<pb::SCFightBuffHurt>(2), At<pb::SCFightStartNext>(2.5f), End(3)},
           {Human(7), Human(-3)}));
  EXPECT_TRUE(playback.IsActive());
  EXPECT_TRUE(playback.IsPlaying());
  EXPECT_FLOAT_EQ(playback.TotalTime(), 3);
  EXPECT_EQ(playback.GetHumanInfo(-3), playback.HumanList()[1]);
  EXPECT_EQ(playback.GetHumanInfo(8), nullptr);
  // The enter message at once; it does not start delivery.
  EXPECT_THAT(HeardIds(), ElementsAre(Id::SCFightEnter));
  // Ten frames would make 2.5 s, enough for the whole first wave, but a closed gate also holds the
  // play time at 0.
  Frames(10, 0.25);
  EXPECT_THAT(HeardIds(), ElementsAre(Id::SCFightEnter));
  EXPECT_FLOAT_EQ(playback.CurTime(), 0);

  playback.StartFight();
  // The start message recorded at 0 is due in the first of these frames; the two at 1 s are not
  // due yet.
  Frames(3, 0.25);  // 0.75 s
  EXPECT_THAT(HeardIds(), ElementsAre(Id::SCFightEnter, Id::SCFightStart));
  Frames(1, 0.25);  // 1 s: both due in the same frame, in file order
  EXPECT_THAT(HeardIds(),
              ElementsAre(Id::SCFightEnter, Id::SCFightStart, Id::SCFightSkillHurt, Id::SCFightDead));
  Frames(4, 0.25);  // 2 s: the end stops delivery, though the buff hurt is due too
  EXPECT_EQ(heard.back().first, Id::SCFightEnd);
  EXPECT_FLOAT_EQ(heard.back().second, 2);
  EXPECT_FALSE(playback.IsStart());
  Frames(10, 0.25);
  EXPECT_EQ(heard.size(), 5u);
  EXPECT_FLOAT_EQ(playback.CurTime(), 2);

  playback.StartFight();
  // The play time goes on from 2 to 2.25: the buff hurt is overdue and arrives, while the message
  // at 2.5 still waits.
  Frames(1, 0.25);
  EXPECT_EQ(heard.back().first, Id::SCFightBuffHurt);
  Frames(3, 0.25);
  // The first five deliveries were checked above. Steps of 0.25 are exact in a float, so the times
  // can be compared for equality.
  EXPECT_THAT(std::vector(heard.begin() + 5, heard.end()),
              ElementsAre(std::pair(Id::SCFightBuffHurt, 2.25f), std::pair(Id::SCFightStartNext, 2.5f),
                          std::pair(Id::SCFightEnd, 3.0f)));
  EXPECT_TRUE(playback.IsFinished());
  // Nothing is left: asking to go on leaves delivery stopped.
  playback.StartFight();
  // StartFight only opens the gate; it takes one update to find the list used up and close it
  // again.
  Frames(1);
  EXPECT_FALSE(playback.IsStart());
  EXPECT_EQ(heard.size(), 8u);

  // The next entry plays the file again from its start.
  playback.StartPlayback();
  // StartPlayback delivers the enter message itself, so no frame is needed before this check.
  EXPECT_EQ(heard.back().first, Id::SCFightEnter);
  EXPECT_FLOAT_EQ(playback.CurTime(), 0);
  EXPECT_FALSE(playback.IsFinished());
}

TEST_F(BattlePlaybackTest, AnEnterOfARunningWaveDeliversOnAndOtherFirstMessagesNever) {
  // isStart true opens the gate at once, and two frames of 0.25 reach the hurt at 0.5 without a
  // StartFight.
  playback.PlayRecord(File({Enter(0, true), At<pb::SCFightSkillHurt>(0.5f)}));
  Frames(2, 0.25);
  EXPECT_THAT(HeardIds(), ElementsAre(Id::SCFightEnter, Id::SCFightSkillHurt));

  heard.clear();
  playback.PlayRecord(File({At<pb::SCFightStart>(0), At<pb::SCFightSkillHurt>(0.5f)}));
  Frames(4, 0.25);
  EXPECT_THAT(heard, IsEmpty());
  playback.StartFight();
  Frames(2, 0.25);
  // The SCFightStart at the front was passed over when playback began, so only the second message
  // is heard. The four frames before the start added no play time, so 0.5 s is reached only now.
  EXPECT_THAT(HeardIds(), ElementsAre(Id::SCFightSkillHurt));
}

TEST_F(BattlePlaybackTest, AFileThatCannotBePlayedChangesNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  // Each case breaks an encoded file in one way, and error is a part of the line that must be
  // logged. In the last two the enter message itself is intact, yet it must not be delivered: one
  // bad message refuses the whole file.
  const Case cases[] = {
      {"cut short", pb::EncodeBattleRecord({}, {Enter(0, false)}).substr(0, 12), "message record count of 1"},
      {"a message the recorder never writes", pb::EncodeBattleRecord({}, {Enter(0, false), {1.0f, 1016, ""}}),
       "message 2 of 2 (id 1016): not a recorded fight message"},
      {"a body that does not decode",
       pb::EncodeBattleRecord({}, {Enter(0, false), {1.0f, 9110, "\x08"}}),  // a varint without its value
       "message 2 of 2 (id 9110): message 9110"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that a match can come only from this case's load.
    m_log.Clear();
    playback.PlayRecord(m_folder.Write("bad.rec", c.bytes));
    EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, c.error))
        << ::testing::PrintToString(m_log.Messages(Quillon::LogLevel::Error));
  }
  // A missing file is logged as a warning, unlike the errors for files that exist but cannot be
  // played.
  playback.PlayRecord(m_folder.Root() + "/missing.rec");
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Warning, "no record file at"));
  EXPECT_FALSE(playback.IsActive());
  EXPECT_FALSE(playback.IsPlaying());
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(BattlePlaybackTest, OfflineTheStartUpAndTheWalkReachThePlaybackOnceInstalled) {
  InstallBattle();
  const auto modules = ModuleList::Modules();
  EXPECT_NE(std::find(modules.begin(), modules.end(), &playback), modules.end());
  EXPECT_NE(std::find(modules.begin(), modules.end(), &BattleRecorderModule::Instance()), modules.end());
  BattleHooks& hooks = BattleHooks::Get();
  // Set after the install, so the hook has to give the game manager's present state.
  GameManager::Instance().setOfflineMode(true);
  EXPECT_TRUE(hooks.modes.offlineMode());

  BattlePlaybackModule::setRecordFilePath(File({Enter(0, false), At<pb::SCFightStart>(0)}));
  // The shell's call takes no path; the file is the one set through setRecordFilePath just before.
  ShellSeams::Get().battlePlaybackModule.playRecord();
  EXPECT_THAT(HeardIds(), ElementsAre(Id::SCFightEnter));
  hooks.playback.startFight();
  // startFight delivers nothing by itself: even a message recorded at 0 needs an update to be
  // handed over.
  Frames(1);
  EXPECT_THAT(HeardIds(), ElementsAre(Id::SCFightEnter, Id::SCFightStart));
  hooks.playback.startPlayback();
  EXPECT_THAT(HeardIds(), ElementsAre(Id::SCFightEnter, Id::SCFightStart, Id::SCFightEnter));
  // The hooks are reached through a global accessor, so they are emptied here to keep this install
  // out of later tests.
  hooks.Reset();
}

}  // namespace
}  // namespace game
