/*
 * Turns a record file into timed calls of the message dispatch. PlayRecord checks and decodes the
 * file into the member lists, StartPlayback rewinds to the first message, and UpdatePlayback moves
 * the play time on and hands over what is due. m_isStart is the gate for all timed delivery, and
 * m_curIndex marks how far the list has been used. Handlers run inside Deliver and may call back
 * into this module, so state is brought up to date before each delivery.
 */
#include "game/battle/battle_playback_module.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/singleton.h"
#include "engine/time.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/msg_handler.h"
#include "protocol/fight/battle_record_file.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/msg_def.h"

namespace game {

BattlePlaybackModule& BattlePlaybackModule::Instance() {
  return engine::Singleton<BattlePlaybackModule>::Instance();
}

void BattlePlaybackModule::Update() {
  BaseModule::Update();
  UpdatePlayback(engine::Time::deltaTime());
}

void BattlePlaybackModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  m_humanList.clear();
  m_humanById.clear();
  m_recordList.clear();
  m_curIndex = -1;
  m_playTime = 0;
  m_isStart = false;
  m_recordFilePath.clear();
  m_isActive = false;
  m_isPlaying = false;
}

void BattlePlaybackModule::PlayRecord(const std::string& path) {
  namespace fs = std::filesystem;
  // The error_code overloads report a failing path through this variable; the other overloads
  // would throw.
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    GameLog::Logic().Warning("BattlePlayback: no record file at {0}", path);
    return;
  }
  // The file is outside input: its size is bounded before it is read.
  const pb::BattleRecordLimits limits;
  const auto size = fs::file_size(path, error);
  if (error || size > limits.maxFileBytes) {
    GameLog::Logic().Error(
        "BattlePlayback: {0} cannot be read: {1}", path,
        error ? error.message() : "larger than " + std::to_string(limits.maxFileBytes) + " bytes");
    return;
  }
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Decoded into a local first. The members are touched only after success, so a bad file leaves
  // an earlier record and its playback as they were.
  engine::Result<PlayableRecord> record = BattleRecorderModule::Decode(bytes, limits);
  if (!record) {
    GameLog::Logic().Error("BattlePlayback: {0} cannot be played: {1}", path, record.error());
    return;
  }
  m_humanList = std::move(record.value().humans);
  m_humanById.clear();
  for (const auto& human : m_humanList) {
    // emplace keeps the first record of a repeated id; records without a base have no id to look
    // up and stay only in the list.
    if (human && human->dHumanBase()) m_humanById.emplace(human->dHumanBase()->humanId(), human);
  }
  m_recordList = std::move(record.value().messages);
  m_isActive = true;
  StartPlayback();
}

void BattlePlaybackModule::StartPlayback() {
  if (m_recordList.empty()) return;
  ++m_playbackRun;
  m_curIndex = 0;
  m_playTime = 0;
  m_isPlaying = true;
  // Index 0 already counts as used. A first message of another kind gives null here and is passed
  // over for good, even once StartFight opens the gate.
  const auto enter = std::dynamic_pointer_cast<pb::SCFightEnter>(m_recordList.front().msg);
  // Without an enter message first, nothing is delivered until a wave start is asked for.
  m_isStart = enter && enter->isStart();
  if (enter) Deliver(m_recordList.front());
}

void BattlePlaybackModule::UpdatePlayback(float deltaTime) {
  if (!m_isStart || !m_isPlaying || m_recordList.empty()) return;
  m_playTime += deltaTime;
  // A handler may call StartPlayback, which rewinds the index and time. The changed run number
  // then ends this loop, so the restarted file waits for the next frame.
  const int run = m_playbackRun;
  while (m_curIndex + 1 < static_cast<int>(m_recordList.size())) {
    const PlayableRecord::Message& next = m_recordList[static_cast<std::size_t>(m_curIndex + 1)];
    if (m_playTime < next.time) return;
    ++m_curIndex;
    const bool isEnd = next.msg->_msgid() == pb::MsgDef::SCFightEnd;
    // Stopped before the end message is handled, so that a start asked for while handling it holds.
    if (isEnd) m_isStart = false;
    Deliver(next);
    if (isEnd || run != m_playbackRun) return;
  }
  // Reached only when no message is left. A StartFight after the last message is thus undone by
  // the next update.
  m_isStart = false;
}

void BattlePlaybackModule::StartFight() { m_isStart = true; }

std::shared_ptr<pb::DFightHuman> BattlePlaybackModule::GetHumanInfo(std::int64_t id) const {
  const auto found = m_humanById.find(id);
  return found == m_humanById.end() ? nullptr : found->second;
}

void BattlePlaybackModule::Deliver(const PlayableRecord::Message& message) const {
  MsgHandler::Call(message.msg->_msgid(), message.msg);
}

}  // namespace game
