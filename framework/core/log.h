// The framework's fixed log channels and the per-channel settings read once from "log.config".
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/log_level.h"
#include "framework/core/logger.h"

namespace Quillon {

class ConfigFile;

// The settings of one channel: a section of "log.config" with the channel's exact name.
struct LogInfo {
  LogLevel m_minLevel = LogLevel::Debug;
  LogLevel m_defaultLevel = LogLevel::Debug;  // read, used by nothing
  std::string m_name;
  bool m_showDate = true;
  bool m_filePrinting = false;
  bool m_consolePrinting = false;
  bool m_screenPrinting = false;
};

class Log {
 public:
  static constexpr std::string_view CONFIG_FILE_NAME = "log.config";
  // A channel's file is rotated to "<channel>.1.log" before it would grow past this (SetMaxFileBytes).
  static constexpr std::size_t MAX_FILE_BYTES = 8u << 20;

  static Logger& System();
  static Logger& Net();
  static Logger& Input();
  static Logger& Asset();
  static Logger& Reset();
  static Logger& Scene();
  static Logger& Config();
  static Logger& DataTable();
  static Logger& GameString();
  static Logger& MotionEvent();
  static Logger& UpdateManager();
  static Logger& MissingAssets();
  static Logger& VersionChecker();
  static Logger& Act();
  static Logger& FullScreenFX();

  // A copy of the settings of that exact name, or none.
  static std::optional<LogInfo> GetLogInfo(std::string_view name);

  // Rebuilds the settings: "System" and "Config" print everywhere, then "log.config" from the persistent
  // data folder or, without one there, the shipped copy. Runs by itself on the first print; running it
  // again (tests, after pointing the persistent folder elsewhere) also closes the channel files, so the
  // next file print of each channel starts a fresh file.
  static void Load();
  // Reads one settings file over the current settings; false, with nothing changed, when it cannot be read.
  static bool LoadConfig(const std::string& path);
  // The same for a settings text.
  static bool LoadConfig(std::istream& reader);

  // The engine console's output (engine::Console), seen as its three streams: Debug and Info to the log
  // (given as Info), Warning, Error (asserts and exceptions of the engine too); standard error until the
  // application sets its own. Folder and file failures of the channels go there as errors too. The console
  // hands main-thread messages to its listeners whatever the output.
  using ConsoleSink = std::function<void(LogLevel level, const std::string& text)>;
  static void SetConsoleSink(ConsoleSink sink);
  // The on-screen console while one exists; none clears it.
  using ScreenSink = std::function<void(const std::string& text)>;
  static void SetScreenConsole(ScreenSink sink);
  // Adds a line to the on-screen console when one exists (the error reporter's copy of each message).
  static void ToScreenConsole(const std::string& text);
  // The size at which a channel file is rotated (MAX_FILE_BYTES unless set); returns the one before.
  // For tests.
  static std::size_t SetMaxFileBytes(std::size_t bytes);

 private:
  static void ApplyConfig(const ConfigFile& file);
};

}  // namespace Quillon
