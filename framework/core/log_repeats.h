// Lines of one kind logged as the first few, then counted: a hostile list of a hundred thousand entries
// gives a few lines and one count instead of a line each.
//
//   Print(format, args)   printed while fewer than `shown` were printed since the last Flush; else counted
//   Flush()               "{n} more lines like: {format}" when some were counted; then it starts over
//   destruction           flushes
//
// One owner, one thread at a time (the logger itself may be shared).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/core/log_level.h"
#include "framework/core/logger.h"

namespace Quillon {

class LogRepeats {
 public:
  static constexpr std::size_t kShown = 5;

  LogRepeats(Logger logger, LogLevel level, std::size_t shown = kShown)
      : m_logger(std::move(logger)), m_level(level), m_shown(shown) {}
  ~LogRepeats() { Flush(); }
  LogRepeats(const LogRepeats&) = delete;
  LogRepeats& operator=(const LogRepeats&) = delete;

  template <typename... Args>
  void Print(std::string_view format, const Args&... args) noexcept {
    if (m_printed < m_shown) {
      ++m_printed;
      m_logger.Print(m_level, format, args...);
      return;
    }
    if (m_leftOut++ == 0) {
      try {
        m_firstLeftOut = format;
      } catch (...) {
      }
    }
  }

  void Flush() noexcept {
    if (m_leftOut > 0) m_logger.Print(m_level, "{0} more lines like: {1}", m_leftOut, m_firstLeftOut);
    m_printed = 0;
    m_leftOut = 0;
  }

 private:
  Logger m_logger;
  LogLevel m_level;
  std::size_t m_shown;
  std::size_t m_printed = 0;
  std::size_t m_leftOut = 0;
  std::string m_firstLeftOut;
};

}  // namespace Quillon
