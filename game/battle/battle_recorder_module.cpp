/*
 * Records a fight's server messages to a file, deletes files that have grown too old, and decodes
 * a file back into messages for playback. The enter message opens a record, later fight messages
 * are appended with their play time, and the end of the last wave, or of one not won, writes the
 * file and empties the record. Play time is the time since m_startTime plus m_offsetTime, the
 * length of the waves already ended, so waits between waves are left out. Handlers are registered
 * only in an editor run that is not offline.
 */
#include "game/battle/battle_recorder_module.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/device.h"
#include "engine/folders.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "engine/wall_clock.h"
#include "framework/core/text_format.h"
#include "game/battle/player_entity.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/msg_handler.h"
#include "protocol/core/decode_spending.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/msg_def.h"
#include "protocol/msg_parser.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Milliseconds = std::chrono::sys_time<std::chrono::milliseconds>;

// Takes digits only, because from_chars alone would accept a minus sign. Empty text and a number
// too large for int give none.
std::optional<int> Digits(std::string_view text) {
  int value = 0;
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The local moment of "year-month-day-hour-minute-..." in milliseconds; none when the pieces are fewer than
// six or do not form a date and time.
std::optional<std::int64_t> NamedMoment(std::string_view fileName) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t dash = fileName.find('-', start);
    // At the last piece dash is npos, and substr cuts the oversized length at the end of the name.
    pieces.push_back(fileName.substr(start, dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  // The sixth piece must exist but is not read, as the name's brackets follow the seconds in it:
  // "09[12_101].rec". The moment is therefore cut to the full minute.
  if (pieces.size() <= 5) return std::nullopt;
  std::optional<int> fields[5];
  for (int i = 0; i < 5; ++i) {
    fields[i] = Digits(pieces[static_cast<std::size_t>(i)]);
    if (!fields[i]) return std::nullopt;
  }
  const auto [year, month, day, hour, minute] =
      std::tuple(*fields[0], *fields[1], *fields[2], *fields[3], *fields[4]);
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // ok() refuses dates such as 30 February. Hour and minute need no lower bound, since Digits
  // gives no negative number.
  if (year < 1 || year > 9999 || !date.ok() || hour > 23 || minute > 59) return std::nullopt;
  // The local date is counted as if it had no time zone, just as RecordFileName splits it, so it
  // can be compared with local milliseconds directly.
  const auto moment = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute);
  return std::chrono::time_point_cast<std::chrono::milliseconds>(moment).time_since_epoch().count();
}

bool IsEditorPlatform(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::OSXEditor || platform == engine::RuntimePlatform::WindowsEditor;
}

}  // namespace

BattleRecorderModule& BattleRecorderModule::Instance() {
  return engine::Singleton<BattleRecorderModule>::Instance();
}

std::string BattleRecorderModule::SaveFolder() {
  return engine::Folders::TemporaryCache() + "/BattleRecords";
}

// Offline runs are left out, so that playing a file does not record it again.
bool BattleRecorderModule::IsRecordingRun() {
  return IsEditorPlatform(engine::Device::Facts().platform) && !GameManager::Instance().OfflineMode();
}

bool BattleRecorderModule::IsRecordedMsgId(std::int32_t msgid) {
  return std::find(std::begin(kRecordedMsgIds), std::end(kRecordedMsgIds), msgid) !=
         std::end(kRecordedMsgIds);
}

// Local millisecond 0 with stage 1 and type 2 gives "1970-01-01-00-00-00[1_2].rec". NamedMoment
// reads the date back from the pieces between the dashes, so their order must stay the same in
// both.
std::string BattleRecorderModule::RecordFileName(std::int64_t localMilliseconds, std::int32_t stageSn,
                                                 std::int32_t type) {
  const Milliseconds moment{std::chrono::milliseconds(localMilliseconds)};
  // Rounds down rather than towards zero, so the time of day is not negative even for a moment
  // before 1970.
  const auto days = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::year_month_day date{days};
  const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(moment - days)};
  const Quillon::FormatArg args[] = {static_cast<int>(date.year()),
                                     static_cast<unsigned>(date.month()),
                                     static_cast<unsigned>(date.day()),
                                     time.hours().count(),
                                     time.minutes().count(),
                                     time.seconds().count(),
                                     stageSn,
                                     type};
  return Quillon::CompositeFormat("{0}-{1:d2}-{2:d2}-{3:d2}-{4:d2}-{5:d2}[{6}_{7}].rec", args);
}

// A file whose name holds no date does not expire, so foreign files in the folder are kept. An age
// of exactly kKeptMilliseconds is still kept.
bool BattleRecorderModule::IsExpired(std::string_view fileName, std::int64_t nowLocalMilliseconds) {
  const auto moment = NamedMoment(fileName);
  return moment && nowLocalMilliseconds - *moment > kKeptMilliseconds;
}

// Decode charges this flat cost for each message object, so it must cover the enter message with
// room to spare. If that type outgrows it, the build stops.
static_assert(sizeof(pb::SCFightEnter) + 64 <= BattleRecorderModule::kDecodedMessageCost);

// Gives the whole record or an error: the first message that is refused fails the file, and the
// error names it, counting from 1.
engine::Result<PlayableRecord> BattleRecorderModule::Decode(std::string_view bytes,
                                                            const pb::BattleRecordLimits& limits) {
  pb::BattleRecordResult read = pb::DecodeBattleRecord(bytes, limits);
  if (!read.ok()) return engine::Error{read.error()};
  PlayableRecord record;
  record.humans = std::move(read.record().humans);
  const auto& messages = read.record().messages;
  // The messages decoded share what is left of the file's budget with the records read, so that the
  // whole file is bounded, not each body alone.
  const std::size_t budget = limits.DecodedBudget(bytes.size());
  // The checks below compare a cost with budget - spent. These sizes are unsigned, so they rely on
  // spent not passing budget.
  std::size_t spent = read.record().decodedBytes;
  const auto overBudget = [budget](const std::string& what) {
    return engine::Error{what + ": the file's messages would take more than " + std::to_string(budget) +
                         " bytes decoded"};
  };
  // The list's own storage is charged before reserve(), so a huge message count is refused before
  // memory is taken for it.
  if (messages.size() * sizeof(PlayableRecord::Message) > budget - spent)
    return overBudget("battle record of " + std::to_string(messages.size()) + " messages");
  spent += messages.size() * sizeof(PlayableRecord::Message);
  record.messages.reserve(messages.size());
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const pb::BattleRecordMessage& stored = messages[i];
    const std::string what = "battle record message " + std::to_string(i + 1) + " of " +
                             std::to_string(messages.size()) + " (id " + std::to_string(stored.msgid) + ")";
    // Only fight messages replay: any other id would run handlers the fight never feeds.
    if (!IsRecordedMsgId(stored.msgid)) return engine::Error{what + ": not a recorded fight message"};
    if (kDecodedMessageCost > budget - spent) return overBudget(what);
    spent += kDecodedMessageCost;
    pb::DecodeLimits messageLimits;
    // The parser's default limit still holds, but shrinks to what the file has left: with a budget
    // of 1000 and 900 spent, a body may take at most 100.
    messageLimits.maxDecodedBytes = std::min(messageLimits.maxDecodedBytes, budget - spent);
    // Must be made before Parse, as it counts what is decoded from here on.
    const pb::DecodeSpending decoded;
    pb::ParseResult parsed = pb::MsgParser::Parse(stored.msgid, stored.body, messageLimits);
    spent += decoded.Bytes();
    if (!parsed.ok()) return engine::Error{what + ": " + parsed.error()};
    record.messages.push_back({stored.time, parsed.message()});
  }
  return record;
}

void BattleRecorderModule::Init() {
  BaseModule::Init();
  InitSaveFolder();
}

void BattleRecorderModule::RegMsgAndEvents() {
  // Checked when handlers are registered, not for each message, so switching to offline mode later
  // does not stop a recorder that is already registered.
  if (!IsRecordingRun()) return;
  EventHandler& handler = EHandler();
  // Wraps a handler so that it is bound to this module and skips null messages.
  const auto on = [this](auto handle) {
    return MsgHandler::Callback::Bind(this, [handle](const MsgHandler::Message& message) {
      if (message) handle(*message);
    });
  };
  handler.RegMsg(pb::MsgDef::SCFightEnter, on([this](const pb::msg_base& msg) {
                   if (const auto* enter = dynamic_cast<const pb::SCFightEnter*>(&msg))
                     OnSCFightEnter(*enter);
                 }));
  handler.RegMsg(pb::MsgDef::SCFightStart, on([this](const pb::msg_base& msg) { OnSCFightStart(msg); }));
  handler.RegMsg(pb::MsgDef::SCFightStartNext, on([this](const pb::msg_base& msg) { OnSCFightStart(msg); }));
  handler.RegMsg(pb::MsgDef::SCFightEnd, on([this](const pb::msg_base& msg) {
                   if (const auto* end = dynamic_cast<const pb::SCFightEnd*>(&msg)) OnSCFightEnd(*end);
                 }));
  // These are only appended. An id added here must also be in kRecordedMsgIds, or Decode refuses
  // the files that contain it.
  for (const std::int32_t id :
       {pb::MsgDef::SCFightAuto, pb::MsgDef::SCFightAngerChange, pb::MsgDef::SCFightSkillHurt,
        pb::MsgDef::SCFightBuffHurt, pb::MsgDef::SCFightBuffAdd, pb::MsgDef::SCFightBuffDel,
        pb::MsgDef::SCFightDead}) {
    handler.RegMsg(id, on([this](const pb::msg_base& msg) { OnProcessMsg(msg); }));
  }
}

void BattleRecorderModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  ClearRecord();
  m_startTime = 0;
  m_offsetTime = 0;
  m_totalWave = 0;
}

// Runs on every Init, also when nothing is recorded, so old files are still cleared. A folder that
// was missing has nothing to expire, hence the early return.
void BattleRecorderModule::InitSaveFolder() {
  const fs::path folder = SaveFolder();
  std::error_code error;
  if (!fs::exists(folder, error)) {
    // create_directories also returns false when the folder already exists, so only a set error
    // code counts as a failure.
    if (!fs::create_directories(folder, error) && error)
      GameLog::Logic().Error("BattleRecords: cannot create {0}: {1}", folder.string(), error.message());
    return;
  }
  const std::int64_t now = engine::WallClock::LocalMilliseconds();
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || !IsExpired(it->path().filename().string(), now)) continue;
    // A separate error code, so that one file that cannot be deleted does not end the loop.
    std::error_code removing;
    if (!fs::remove(it->path(), removing) && removing) {
      GameLog::Logic().Error("BattleRecords: cannot delete {0}: {1}", it->path().string(),
                             removing.message());
    }
  }
  if (error) GameLog::Logic().Error("BattleRecords: cannot list {0}: {1}", folder.string(), error.message());
}

double BattleRecorderModule::Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

void BattleRecorderModule::OnSCFightEnter(const pb::SCFightEnter& msg) {
  // A new fight drops a record that was never finished.
  ClearRecord();
  m_fileName =
      RecordFileName(engine::WallClock::LocalMilliseconds(), msg.stageSn(), static_cast<int>(msg.type()));
  m_startRecord = true;
  m_startTime = Now();
  m_offsetTime = 0;
  m_totalWave = static_cast<int>(msg.dMonsters().size());
  // Comes after m_startRecord is set, since OnProcessMsg ignores messages while no record is open.
  OnProcessMsg(msg);
}

void BattleRecorderModule::OnSCFightStart(const pb::msg_base& msg) {
  // Restarting the clock first drops the wait before the wave and stamps the start message with
  // the offset itself.
  m_startTime = Now();
  OnProcessMsg(msg);
}

void BattleRecorderModule::OnSCFightEnd(const pb::SCFightEnd& msg) {
  // Appended before saving, so that the file contains its own end message.
  OnProcessMsg(msg);
  // With two waves, a won wave 1 keeps the record open and wave 2 saves it. A wave that is not won
  // saves at once, as no further wave is awaited.
  if (msg.numCur() >= m_totalWave || msg.eFightEnd() != pb::EFightEnd::EndWin) SaveRecordToFile();
  // Added after the end message is stamped, or the wave would count twice in its time. After a 3
  // second wave, the next start is stamped 3 however long the walk took.
  m_offsetTime += Now() - m_startTime;
}

void BattleRecorderModule::OnProcessMsg(const pb::msg_base& msg) {
  if (!m_startRecord) return;
  // Computed in double and narrowed last, so a long uptime does not cost precision. Started at 100
  // with offset 3, a message at 100.5 gets 3.5.
  const auto time = static_cast<float>(Now() - m_startTime + m_offsetTime);
  m_recordList.push_back(pb::BattleRecordMessage::Of(time, msg));
}

// Stores the players found in the world at this moment, so it has to run before they are removed.
// Without players no file is written, but the record is still cleared.
void BattleRecorderModule::SaveRecordToFile() {
  if (m_fileName.empty()) return;
  std::vector<std::shared_ptr<pb::DFightHuman>> humans;
  for (const auto& entity : WorldModule::Instance().EntityList()) {
    if (const auto* player = dynamic_cast<const PlayerEntity*>(entity.get()))
      humans.push_back(player->HumanInfo());
  }
  if (!humans.empty()) {
    const std::string path = SaveFolder() + "/" + m_fileName;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << pb::EncodeBattleRecord(humans, m_recordList);
    file.close();
    // Checked after close(), so that a failure while flushing the last bytes is reported too.
    if (!file) GameLog::Logic().Error("BattleRecords: cannot write {0}", path);
  }
  ClearRecord();
}

// Leaves the times and the wave count alone: the next enter message sets them anew. The empty name
// also makes a second save do nothing.
void BattleRecorderModule::ClearRecord() {
  m_startRecord = false;
  m_fileName.clear();
  m_recordList.clear();
}

}  // namespace game
