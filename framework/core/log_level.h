// Levels of log messages, in ascending order of weight, and their registration table.
#pragma once

#include <string_view>

#include "framework/core/enum_utils.h"

namespace Quillon {

// Off passes every minimum level and is written to a file without prefix; it is also the level that
// switches a channel off when used as its minimum.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Where a message may go; kept for callers that name outputs.
enum class LogTarget { INVALID = 0, CONSOLE = 1, SCREEN = 2, FILE = 3 };

template <>
struct EnumTable<LogLevel> {
  static constexpr std::string_view FullName = "Quillon.LogLevel";
  static constexpr EnumEntry<LogLevel> Entries[] = {{LogLevel::Debug, "Debug"},
                                                    {LogLevel::Info, "Info"},
                                                    {LogLevel::Warning, "Warning"},
                                                    {LogLevel::Error, "Error"},
                                                    {LogLevel::Off, "Off"}};
};

template <>
struct EnumTable<LogTarget> {
  static constexpr std::string_view FullName = "Quillon.LogTarget";
  static constexpr EnumEntry<LogTarget> Entries[] = {{LogTarget::INVALID, "INVALID"},
                                                     {LogTarget::CONSOLE, "CONSOLE"},
                                                     {LogTarget::SCREEN, "SCREEN"},
                                                     {LogTarget::FILE, "FILE"}};
};

// The prefix of a file line: "D ", "I ", "W ", "E ", none for Off.
constexpr std::string_view LogLevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "D ";
    case LogLevel::Info:
      return "I ";
    case LogLevel::Warning:
      return "W ";
    case LogLevel::Error:
      return "E ";
    case LogLevel::Off:
      break;
  }
  return "";
}

}  // namespace Quillon
