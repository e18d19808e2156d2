#include "framework/core/log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/console.h"
#include "engine/folders.h"
#include "framework/core/config_file.h"
#include "framework/core/general_utils.h"
#include "framework/core/log_capture.h"

namespace Quillon {

namespace detail {
// One channel's log file, shared by every Logger of that name. The mutex keeps each line (and the lazy
// opening before it) whole when socket threads and the main thread print at once.
struct ChannelFile {
  std::mutex mutex;
  bool initialized = false;
  std::FILE* file = nullptr;
  std::string path;
  std::size_t bytes = 0;  // written to the file at path

  ~ChannelFile() {
    if (file) std::fclose(file);
  }
};
}  // namespace detail

namespace {

using Records = std::map<std::string, LogInfo, std::less<>>;

enum LoadState { kNotLoaded, kLoading, kLoaded };

struct LogState {
  std::mutex mutex;  // guards everything below but the atomics and the fixed channels
  std::shared_ptr<const Records> records = std::make_shared<Records>();
  std::map<std::string, std::shared_ptr<detail::ChannelFile>, std::less<>> files;
  Log::ScreenSink screen;
  std::vector<LogCapture*> captures;
  std::atomic<int> captureCount{0};
  std::atomic<int> loadState{kNotLoaded};

  // Log's fixed channels. A channel registers its file under `mutex`, so these have a lock of their own.
  std::mutex fixedMutex;
  std::map<std::string, Logger, std::less<>> fixed;
};

// The settings, files and fixed channels live for the whole process and are never destroyed, so that a
// print from a static destructor or from a detached task thread during exit still finds them. The object
// stays reachable through this static: it is not a leak. Channel files are flushed after every line, so
// nothing waits for a close.
LogState& State() {
  static LogState* const state = new LogState();
  return *state;
}

engine::LogType ConsoleType(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return engine::LogType::Error;
    case LogLevel::Warning:
      return engine::LogType::Warning;
    default:
      return engine::LogType::Log;
  }
}

LogLevel ConsoleLevel(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Assert:
    case engine::LogType::Exception:
      return LogLevel::Error;
    case engine::LogType::Warning:
      return LogLevel::Warning;
    case engine::LogType::Log:
      break;
  }
  return LogLevel::Info;
}

// The engine's console, which also hands main-thread messages to its listeners (the error reporter).
void ToConsole(LogLevel level, const std::string& text, std::string_view stackTrace = {}) {
  engine::Console::Log(ConsoleType(level), text, stackTrace);
}

std::shared_ptr<const Records> CurrentRecords() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.records;
}

void Publish(std::shared_ptr<const Records> records) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.records = std::move(records);
}

// The first print of the process loads the settings. Prints made while loading (the reader's own
// messages, other threads) use the settings published so far.
void EnsureLoaded() {
  LogState& state = State();
  if (state.loadState.load(std::memory_order_acquire) != kNotLoaded) return;
  int expected = kNotLoaded;
  if (state.loadState.compare_exchange_strong(expected, kLoading)) Log::Load();
}

// Hands the message to the newest capture of the channel; false when none takes it. The state lock is held
// while recording, so a capture that ends on another thread is never written after it is gone.
template <typename Render>
bool Captured(std::string_view channel, LogLevel level, const Render& render) {
  LogState& state = State();
  if (state.captureCount.load(std::memory_order_acquire) == 0) return false;
  std::lock_guard lock(state.mutex);
  for (auto it = state.captures.rbegin(); it != state.captures.rend(); ++it) {
    if ((*it)->Matches(channel)) {
      (*it)->Record(channel, level, render());
      return true;
    }
  }
  return false;
}

// "09:05:03" or, with a fraction of the second, "09:05:03.1250000".
std::string TimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<long long, std::ratio<1, 10'000'000>>>(
                         now.time_since_epoch()) %
                     10'000'000;
  char buffer[32];
  if (ticks.count() == 0) {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%07lld", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<long long>(ticks.count()));
  }
  return buffer;
}

void OpenFile(const std::string& channel, detail::ChannelFile& file) {
  file.initialized = true;
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::path(engine::Folders::PersistentData()) / std::string(Logger::OUTPUT_DIRECTORY_NAME);
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    fs::create_directories(folder, error);
    if (error) {
      ToConsole(LogLevel::Error,
                "Creating the log folder " + folder.generic_string() + " failed: " + error.message());
    }
  }
  const fs::path path = folder / (channel + "." + std::string(Logger::OUTPUT_FILE_EXTENSION));
  file.path = path.string();
  file.bytes = 0;
  file.file = std::fopen(path.c_str(), "w");
  if (!file.file) {
    ToConsole(LogLevel::Error, "Creating the log file " + path.generic_string() + " failed");
  }
}

std::atomic<std::size_t>& MaxFileBytes() {
  static std::atomic<std::size_t> bytes{Log::MAX_FILE_BYTES};
  return bytes;
}

// A full file becomes "<channel>.1.log" (the one before it goes) and the channel starts a new one, so a
// channel never holds more than twice the bound on disk.
void Rotate(detail::ChannelFile& file) {
  namespace fs = std::filesystem;
  std::fclose(file.file);
  file.file = nullptr;
  const fs::path path(file.path);
  fs::path older = path;
  older.replace_extension("1" + path.extension().string());
  std::error_code error;
  fs::rename(path, older, error);
  if (error) ToConsole(LogLevel::Error, "Rotating the log file " + path.generic_string() + " failed");
  file.bytes = 0;
  file.file = std::fopen(path.c_str(), "w");
  if (!file.file) ToConsole(LogLevel::Error, "Creating the log file " + path.generic_string() + " failed");
}

void FilePrint(const std::string& channel, detail::ChannelFile& file, const LogInfo& info, LogLevel level,
               const std::string& message) {
  std::string line(LogLevelPrefix(level));
  if (info.m_showDate) line += TimeOfDay() + " ";
  line += message;
  line += '\n';
  std::lock_guard lock(file.mutex);
  if (!file.initialized) OpenFile(channel, file);
  if (!file.file) return;
  if (file.bytes > 0 && file.bytes + line.size() > MaxFileBytes().load()) Rotate(file);
  if (!file.file) return;
  std::fwrite(line.data(), 1, line.size(), file.file);
  std::fflush(file.file);
  file.bytes += line.size();
}

void ConsolePrint(const std::string& channel, LogLevel level, const std::string& message,
                  std::string_view stackTrace) {
  if (level == LogLevel::Off) return;
  ToConsole(level, "[" + channel + "] " + message, stackTrace);
}

void ScreenPrint(const std::string& channel, const std::string& message) {
  Log::ToScreenConsole("[" + channel + "] " + message);
}

// Applies one "log.config" entry to its record. An unknown key is ignored; a level that names no level
// leaves the field as it was, with a warning.
void ApplyEntry(LogInfo& info, const ConfigFile::Line& line) {
  auto readLevel = [&](LogLevel& field) {
    try {
      field = EnumUtils::GetEnum<LogLevel>(line.m_value, StringComparison::OrdinalIgnoreCase);
    } catch (const std::exception& failure) {
      Log::Config().Warning("Log.LoadConfig - Failed to read \"{0}\" at \"{1}\". Exception={2}", line.m_value,
                            line.SectionName(), failure.what());
    }
  };
  const std::string& key = line.m_lineKey;
  if (EqualsIgnoreCase(key, "ConsolePrinting")) {
    info.m_consolePrinting = GeneralUtils::ForceBool(line.m_value);
  } else if (EqualsIgnoreCase(key, "ScreenPrinting")) {
    info.m_screenPrinting = GeneralUtils::ForceBool(line.m_value);
  } else if (EqualsIgnoreCase(key, "ShowDate")) {
    info.m_showDate = GeneralUtils::ForceBool(line.m_value);
  } else if (EqualsIgnoreCase(key, "FilePrinting")) {
    info.m_filePrinting = GeneralUtils::ForceBool(line.m_value);
  } else if (EqualsIgnoreCase(key, "MinLevel")) {
    readLevel(info.m_minLevel);
  } else if (EqualsIgnoreCase(key, "DefaultLevel")) {
    readLevel(info.m_defaultLevel);
  }
}

std::string TypeName(const std::exception& failure) { return engine::Demangle(typeid(failure).name()); }

Logger& FixedChannel(const char* name) {
  LogState& state = State();
  std::lock_guard lock(state.fixedMutex);
  auto it = state.fixed.find(name);
  if (it == state.fixed.end()) it = state.fixed.emplace(name, Logger(name)).first;
  return it->second;
}

}  // namespace

Logger::Logger(std::string name) : m_name(std::move(name)) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  auto& file = state.files[m_name];
  if (!file) file = std::make_shared<detail::ChannelFile>();
  m_file = file;
}

void Logger::PrintArgs(LogLevel level, std::string_view format,
                       std::span<const FormatArg> args) const noexcept {
  try {
    EnsureLoaded();
    auto render = [&] {
      if (args.empty()) return std::string(format);
      try {
        return CompositeFormat(format, args);
      } catch (const FormatError&) {
        return std::string(format);
      }
    };
    if (Captured(m_name, level, render)) return;
    const std::shared_ptr<const Records> records = CurrentRecords();
    const auto it = records->find(m_name);
    if (it == records->end() || level < it->second.m_minLevel) return;
    const LogInfo& info = it->second;
    // An error on the console carries the stack of its logging call, taken here so that the frames of the
    // channel's own work stay out of it (below this function: the caller's).
    std::string stack;
    if (info.m_consolePrinting && level == LogLevel::Error && engine::Console::Listening())
      stack = engine::StackTrace(1);
    const std::string message = render();
    if (info.m_filePrinting) FilePrint(m_name, *m_file, info, level, message);
    if (info.m_consolePrinting) ConsolePrint(m_name, level, message, stack);
    if (info.m_screenPrinting) ScreenPrint(m_name, message);
  } catch (...) {
    // Logging never fails its caller (out of memory while building a line drops the line).
  }
}

void Logger::Exception(const std::exception& failure) const noexcept {
  try {
    // A failure that wraps another (std::throw_with_nested) is reported by the one inside.
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&failure);
        nested && nested->nested_ptr()) {
      try {
        nested->rethrow_nested();
      } catch (const std::exception& inner) {
        Print(LogLevel::Warning, "{0}: {1}", TypeName(inner), inner.what());
        return;
      } catch (...) {
      }
    }
    Print(LogLevel::Warning, "{0}: {1}", TypeName(failure), failure.what());
  } catch (...) {
  }
}

#define QUILLON_CHANNEL(name) \
  Logger& Log::name() { return FixedChannel(#name); }
QUILLON_CHANNEL(System)
QUILLON_CHANNEL(Net)
QUILLON_CHANNEL(Input)
QUILLON_CHANNEL(Asset)
QUILLON_CHANNEL(Reset)
QUILLON_CHANNEL(Scene)
QUILLON_CHANNEL(Config)
QUILLON_CHANNEL(DataTable)
QUILLON_CHANNEL(GameString)
QUILLON_CHANNEL(MotionEvent)
QUILLON_CHANNEL(UpdateManager)
QUILLON_CHANNEL(MissingAssets)
QUILLON_CHANNEL(VersionChecker)
QUILLON_CHANNEL(Act)
QUILLON_CHANNEL(FullScreenFX)
#undef QUILLON_CHANNEL

std::optional<LogInfo> Log::GetLogInfo(std::string_view name) {
  EnsureLoaded();
  const std::shared_ptr<const Records> records = CurrentRecords();
  const auto it = records->find(name);
  if (it == records->end()) return std::nullopt;
  return it->second;
}

void Log::Load() {
  LogState& state = State();
  state.loadState.store(kLoading, std::memory_order_release);
  std::vector<std::shared_ptr<detail::ChannelFile>> files;
  {
    std::lock_guard lock(state.mutex);
    for (const auto& [name, file] : state.files) files.push_back(file);
  }
  // Each file under its own lock only: a print opening its file may take the state lock for the console.
  for (const auto& file : files) {
    std::lock_guard fileLock(file->mutex);
    if (file->file) std::fclose(file->file);
    file->file = nullptr;
    file->initialized = false;
  }
  auto records = std::make_shared<Records>();
  for (const char* name : {"System", "Config"}) {
    LogInfo info;
    info.m_name = name;
    info.m_filePrinting = info.m_consolePrinting = info.m_screenPrinting = true;
    records->emplace(name, info);
  }
  Publish(std::move(records));

  std::string path = engine::Folders::PersistentData() + "/" + std::string(CONFIG_FILE_NAME);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) path = std::string(CONFIG_FILE_NAME);
  LoadConfig(path);
  state.loadState.store(kLoaded, std::memory_order_release);
}

bool Log::LoadConfig(const std::string& path) {
  ConfigFile file;
  if (!file.LightLoad(path)) return false;
  ApplyConfig(file);
  Config().Info("log.config location: " + path);
  return true;
}

bool Log::LoadConfig(std::istream& reader) {
  ConfigFile file;
  if (!file.Load(reader, true)) {
    Config().Warning("Log.LoadConfig - the settings text is larger than {0} bytes",
                     ConfigFile::MAX_FILE_BYTES);
    return false;
  }
  ApplyConfig(file);
  return true;
}

void Log::ApplyConfig(const ConfigFile& file) {
  auto records = std::make_shared<Records>(*CurrentRecords());
  for (const ConfigFile::Line& line : file.GetLines()) {
    if (line.m_type != ConfigFile::LineType::ENTRY) continue;
    auto it = records->find(line.SectionName());
    if (it == records->end()) {
      LogInfo info;
      info.m_name = line.SectionName();
      it = records->emplace(line.SectionName(), info).first;
    }
    ApplyEntry(it->second, line);
  }
  Publish(std::move(records));
}

void Log::SetConsoleSink(ConsoleSink sink) {
  if (!sink) {
    engine::Console::SetOutput(nullptr);
    return;
  }
  engine::Console::SetOutput([sink = std::move(sink)](engine::LogType type, const std::string& text) {
    sink(ConsoleLevel(type), text);
  });
}

void Log::SetScreenConsole(ScreenSink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.screen = std::move(sink);
}

std::size_t Log::SetMaxFileBytes(std::size_t bytes) { return MaxFileBytes().exchange(bytes); }

void Log::ToScreenConsole(const std::string& text) {
  ScreenSink sink;
  {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    sink = state.screen;
  }
  if (!sink) return;
  try {
    sink(text);
  } catch (...) {
    // A failing screen console must not take the caller down with it.
  }
}

LogCapture::LogCapture() : LogCapture(std::string()) {}

LogCapture::LogCapture(std::string channel) : m_channel(std::move(channel)) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
  state.captureCount.fetch_add(1, std::memory_order_release);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.captures, this);
  state.captureCount.fetch_sub(1, std::memory_order_release);
}

void LogCapture::Record(std::string_view channel, LogLevel level, std::string message) {
  std::lock_guard lock(m_mutex);
  m_entries.push_back({std::string(channel), level, std::move(message)});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
  std::lock_guard lock(m_mutex);
  return m_entries;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> messages;
  for (const Entry& entry : m_entries) {
    if (entry.level == level) messages.push_back(entry.message);
  }
  return messages;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(m_mutex);
  for (const Entry& entry : m_entries) {
    if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string LogCapture::Text() const {
  std::lock_guard lock(m_mutex);
  std::string text;
  for (const Entry& entry : m_entries) {
    const std::string_view prefix = LogLevelPrefix(entry.level);
    text += std::string(prefix.empty() ? "  " : prefix) + "[" + entry.channel + "] " + entry.message + "\n";
  }
  return text;
}

void LogCapture::Clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
}

}  // namespace Quillon
