// The battle recorder: keeps each fight's server messages with their times and writes them, with the fighter
// records of the players, to one record file per fight (protocol/fight/battle_record_file.h), so that the
// playback can show the fight again without a server. It records only in a development run (inside the
// engine's editor) and never offline; every start removes the records older than a day.
//
//   message                         record
//   SCFightEnter 9102               a new one (the old one dropped unwritten): the file name from the local
//                                   time, stage and type; the wave clock starts; the wave count; at t 0
//   SCFightStart(Next) 9104/9106    the wave clock starts again; at the earlier waves' summed length
//   9132 9138 9140 9142 9150-9154   at t = real time since the wave's start + the earlier waves' lengths
//   SCFightEnd 9110                 recorded; at the last wave (numCur >= wave count) or a lost wave the
//                                   file is written and the record ends; the wave's length joins the sum
//
// The file is written only when the world holds a player fighter; otherwise the record is dropped. Outside a
// recording, every message is ignored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "game/shell/core/base_module.h"
#include "protocol/fight/battle_record_file.h"

namespace pb {
class DFightHuman;
class SCFightEnd;
class SCFightEnter;
class msg_base;
}  // namespace pb

namespace game {

// A record file's content as the playback uses it: each message turned into its class.
struct PlayableRecord {
  struct Message {
    float time = 0;
    std::shared_ptr<pb::msg_base> msg;
  };
  std::vector<std::shared_ptr<pb::DFightHuman>> humans;
  std::vector<Message> messages;
};

class BattleRecorderModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "BattleRecorderModule";
  // The 11 messages a record holds, and the only ones a playback delivers.
  static constexpr std::int32_t kRecordedMsgIds[] = {9102, 9104, 9106, 9110, 9132, 9140,
                                                     9138, 9150, 9152, 9154, 9142};
  static constexpr std::int64_t kKeptMilliseconds = 24LL * 60 * 60 * 1000;
  // What one decoded message object costs besides what its decode charged (the largest recorded class and
  // its control block).
  static constexpr std::size_t kDecodedMessageCost = 512;

  static BattleRecorderModule& Instance();
  std::string_view Name() const override { return kName; }

  // The temporary cache folder + "/BattleRecords".
  static std::string SaveFolder();
  // Inside the engine's editor and not in offline mode.
  static bool IsRecordingRun();
  static bool IsRecordedMsgId(std::int32_t msgid);

  // "2026-03-05-09-07-02[305_1].rec" for local 2026-03-05 09:07:02, stage 305, type 1.
  static std::string RecordFileName(std::int64_t localMilliseconds, std::int32_t stageSn, std::int32_t type);
  // A file whose name begins with year-month-day-hour-minute (seconds not read) of a moment more than a day
  // before now; false for a name without such a date.
  static bool IsExpired(std::string_view fileName, std::int64_t nowLocalMilliseconds);

  // The file's bytes read into fighter records and messages of their classes; fails on a file that cannot
  // be read, a message the recorder never writes, or a body that does not decode.
  static engine::Result<PlayableRecord> Decode(std::string_view bytes,
                                               const pb::BattleRecordLimits& limits = {});

  void Init() override;
  void RegMsgAndEvents() override;
  // Tests only (the singleton registry).
  void ResetSingleton();

  // Creates the folder, or removes its expired records.
  void InitSaveFolder();
  void SaveRecordToFile();
  void ClearRecord();

  const std::vector<pb::BattleRecordMessage>& RecordList() const { return m_recordList; }
  const std::string& FileName() const { return m_fileName; }
  bool IsRecording() const { return m_startRecord; }
  int TotalWave() const { return m_totalWave; }

 private:
  void OnSCFightEnter(const pb::SCFightEnter& msg);
  void OnSCFightStart(const pb::msg_base& msg);
  void OnSCFightEnd(const pb::SCFightEnd& msg);
  void OnProcessMsg(const pb::msg_base& msg);
  // Real time since the application started.
  static double Now();

  std::vector<pb::BattleRecordMessage> m_recordList;
  double m_startTime = 0;
  double m_offsetTime = 0;
  std::string m_fileName;
  bool m_startRecord = false;
  int m_totalWave = 0;
};

}  // namespace game
