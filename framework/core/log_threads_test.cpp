/*
 * Prints on one channel from several threads at once and checks that no line is lost or mixed with
 * another, first in the channel's file and then in a capture. Settings are loaded before the
 * threads start, and the threads are joined before any result is read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

#include "framework/core/log.h"
#include "framework/core/log_capture.h"
#include "framework/core/scratch_folder.h"

namespace Quillon {
namespace {

// Socket threads and the main thread print on one channel at once: every line reaches the file whole.
TEST(LogThreadsTest, LinesFromManyThreadsStayWhole) {
  ScratchFolder folder;
  folder.Write("data/log.config",
               "[System]\nConsolePrinting = false\n[Config]\nConsolePrinting = false\n"
               "[Net]\nFilePrinting = true\n");
  Log::SetConsoleSink([](LogLevel, const std::string&) {});
  Log::Load();
  // Makes 4000 lines of roughly a hundred bytes, far below the 8 MiB at which a rotation would
  // move lines to a second file and spoil the count.
  constexpr int kThreads = 8, kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      Logger net("Net");  // channels made on the thread share the file with the others
      for (int i = 0; i < kLines; ++i) net.Info("thread {0} line {1} {2}", t, i, std::string(64, 'x'));
    });
  }
  for (auto& thread : threads) thread.join();
  Log::SetConsoleSink(nullptr);

  std::istringstream text(folder.Read("data/Logs/Net.log"));
  const std::string tail = " " + std::string(64, 'x');
  int lines = 0;
  for (std::string line; std::getline(text, line); ++lines) {
    const std::string message = WithoutTimeOfDay(line);
    ASSERT_TRUE(message.starts_with("I thread ") && message.ends_with(tail) &&
                message.size() < tail.size() + 24)
        << line;
  }
  EXPECT_EQ(lines, kThreads * kLines);
}

// "Net" has no section here, yet the capture gets 4 times 100 messages, as it takes them whatever
// the settings.
TEST(LogThreadsTest, CaptureCollectsFromEveryThread) {
  ScratchFolder folder;
  Log::SetConsoleSink([](LogLevel, const std::string&) {});
  Log::Load();
  LogCapture capture("Net");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) Log::Net().Error("drop {0}", i);
    });
  }
  for (auto& thread : threads) thread.join();
  Log::SetConsoleSink(nullptr);
  EXPECT_EQ(capture.Messages(LogLevel::Error).size(), 400u);
}

}  // namespace
}  // namespace Quillon
