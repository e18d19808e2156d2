// Test hook: while alive, records what the channels log instead of printing it.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/log_level.h"

namespace Quillon {

// Captures every message printed on one channel (or on all channels), whatever the channel's settings,
// from any thread. The newest capture that matches a channel takes the message; nothing else sees it.
//
//   LogCapture log("Config");
//   file.Load("missing.ini");
//   EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to read"));
class LogCapture {
 public:
  struct Entry {
    std::string channel;
    LogLevel level;
    std::string message;
  };

  LogCapture();  // every channel
  explicit LogCapture(std::string channel);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> Entries() const;
  // The messages at exactly that level, in order.
  std::vector<std::string> Messages(LogLevel level) const;
  // A message at that level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  // Every entry as "E [Config] message" lines, for failure output.
  std::string Text() const;
  void Clear();

  bool Matches(std::string_view channel) const { return m_channel.empty() || m_channel == channel; }
  void Record(std::string_view channel, LogLevel level, std::string message);

 private:
  std::string m_channel;
  mutable std::mutex m_mutex;
  std::vector<Entry> m_entries;
};

}  // namespace Quillon
