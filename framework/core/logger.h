// A named log channel: prints messages at a level to the outputs its "log.config" section switches on.
#pragma once

#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/log_level.h"
#include "framework/core/text_format.h"

namespace Quillon {

namespace detail {
struct ChannelFile;
}

// Cheap to construct and copy; channels of one name share one file. Printing never throws, from any
// thread: a format text that does not match its arguments is printed as it stands.
class Logger {
 public:
  static constexpr std::string_view OUTPUT_DIRECTORY_NAME = "Logs";
  static constexpr std::string_view OUTPUT_FILE_EXTENSION = "log";

  explicit Logger(std::string name);

  const std::string& Name() const { return m_name; }

  template <typename... Args>
  void Debug(std::string_view format, const Args&... args) const noexcept {
    Print(LogLevel::Debug, format, args...);
  }
  template <typename... Args>
  void Info(std::string_view format, const Args&... args) const noexcept {
    Print(LogLevel::Info, format, args...);
  }
  template <typename... Args>
  void Warning(std::string_view format, const Args&... args) const noexcept {
    Print(LogLevel::Warning, format, args...);
  }
  template <typename... Args>
  void Error(std::string_view format, const Args&... args) const noexcept {
    Print(LogLevel::Error, format, args...);
  }

  template <typename... Args>
  void Print(LogLevel level, std::string_view format, const Args&... args) const noexcept {
    if constexpr (sizeof...(Args) == 0) {
      PrintArgs(level, format, {});
    } else {
      try {
        const FormatArg list[] = {FormatArg(args)...};
        PrintArgs(level, format, list);
      } catch (...) {
        PrintArgs(level, format, {});
      }
    }
  }

  // A failure at Warning: "{type}: {message}".
  void Exception(const std::exception& failure) const noexcept;

  // The core print: with no arguments the format is the message, braces included.
  void PrintArgs(LogLevel level, std::string_view format, std::span<const FormatArg> args) const noexcept;

 private:
  std::string m_name;
  std::shared_ptr<detail::ChannelFile> m_file;
};

}  // namespace Quillon
