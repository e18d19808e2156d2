// The battle playback: shows a recorded fight (battle_recorder_module.h) without a server, for the client's
// offline mode, by handing the recorded server messages to the ordinary dispatch (MsgHandler::Call) at their
// recorded times, so that the battle module stages the fight as it would online.
//
//   call                    what happens
//   PlayRecord(path)        the file read into fighter records and messages, then StartPlayback; a missing
//                           or unreadable file changes nothing (logged)
//   StartPlayback()         from the first message, play time 0; a first SCFightEnter is delivered at once
//                           and its isStart decides whether delivery runs; any other first message never is
//   Update (each frame)     while delivery runs, play time += the frame's game time; every message now due
//                           is delivered in file order; after an SCFightEnd, or when none is left, delivery
//                           stops until StartFight
//   StartFight()            delivery goes on (the walk asks it where online it asks the server for a wave)
//   GetHumanInfo(id)        the file's fighter record of that human, or none
//
// The walk's next entry plays the file again from its start (StartPlayback). Times are the recorder's real
// seconds; the play time is game time, so a fight plays as recorded at normal speed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/battle/battle_recorder_module.h"
#include "game/shell/core/base_module.h"

namespace pb {
class DFightHuman;
}

namespace game {

class BattlePlaybackModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "BattlePlaybackModule";
  static BattlePlaybackModule& Instance();
  std::string_view Name() const override { return kName; }

  // The file that offline mode plays.
  static const std::string& RecordFilePath() { return Instance().m_recordFilePath; }
  static void setRecordFilePath(std::string path) { Instance().m_recordFilePath = std::move(path); }

  void Update() override;
  // Tests only (the singleton registry).
  void ResetSingleton();

  void PlayRecord(const std::string& path);
  void StartPlayback();
  void UpdatePlayback(float deltaTime);
  void StartFight();
  void SetRecordList(std::vector<PlayableRecord::Message> list) { m_recordList = std::move(list); }
  std::shared_ptr<pb::DFightHuman> GetHumanInfo(std::int64_t id) const;

  const std::vector<std::shared_ptr<pb::DFightHuman>>& HumanList() const { return m_humanList; }
  bool IsActive() const { return m_isActive; }
  bool IsPlaying() const { return m_isPlaying; }
  // Delivery runs.
  bool IsStart() const { return m_isStart; }
  // Every message has been delivered (also when there is none).
  bool IsFinished() const { return m_curIndex + 1 >= static_cast<int>(m_recordList.size()); }
  float CurTime() const { return m_playTime; }
  // The last message's time; 0 without messages.
  float TotalTime() const { return m_recordList.empty() ? 0.0f : m_recordList.back().time; }

 private:
  void Deliver(const PlayableRecord::Message& message) const;

  std::vector<std::shared_ptr<pb::DFightHuman>> m_humanList;
  // The same records by human id (the first of an id), for the look-up of each fighter made.
  std::unordered_map<std::int64_t, std::shared_ptr<pb::DFightHuman>> m_humanById;
  std::vector<PlayableRecord::Message> m_recordList;
  // The last message delivered; -1 before the first.
  int m_curIndex = -1;
  float m_playTime = 0;
  bool m_isStart = false;
  std::string m_recordFilePath;
  bool m_isActive = false;
  bool m_isPlaying = false;
  // Counts the starts, so that a delivery which starts the file again ends the frame's deliveries.
  int m_playbackRun = 0;
};

}  // namespace game
