/*
 * Drives the log channels through a settings file in a scratch folder and checks what reaches the
 * channel files, the console sink, the screen sink and the captures. The fixture writes the
 * settings, deletes the old channel files and loads, so a test body begins from a known state and
 * can load again to replace it. Sinks and the rotation size belong to the whole process, so they
 * are put back after use, while the settings are rebuilt by the next load. A sink set after a load
 * sees just the messages of the test; one set before it also gets the load's own reports.
 */
#include "framework/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "framework/core/config_file.h"
#include "framework/core/log_capture.h"
#include "framework/core/log_repeats.h"
#include "framework/core/scratch_folder.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;

// The framework's two default channels stay off the console so that tests print nothing.
constexpr std::string_view kQuietDefaults =
    "[System]\nConsolePrinting = false\nScreenPrinting = false\n"
    "[Config]\nConsolePrinting = false\nScreenPrinting = false\n";

class LogTest : public ::testing::Test {
 protected:
  // Loading reports its reading on the console before the file's settings apply. Every test starts from
  // settings of its own: otherwise the first print of the process loads them, and a capture would see the
  // load's own report of a missing "log.config".
  void SetUp() override {
    // Has to be in place before the load below, or the load's report would go to standard error.
    Log::SetConsoleSink([](LogLevel, const std::string&) {});
    LoadConfig("");
  }
  // Also called inside tests to replace the settings of SetUp. The folder of channel files is
  // removed before the load, which closes the files, so the next print on a channel creates its
  // file anew and nothing from an earlier load is read back.
  void LoadConfig(std::string_view sections) {
    m_folder.Write("data/log.config", std::string(kQuietDefaults) + std::string(sections));
    std::filesystem::remove_all(m_folder.Persistent() + "/Logs");
    Log::Load();
  }
  // Changes the file alone; the loaded settings stay in force until the test calls Log::Load.
  void RemoveConfig() { std::filesystem::remove(m_folder.Persistent() + "/log.config"); }
  void TearDown() override {
    // Several tests set sinks that hold references to their local variables, so a sink left in
    // place would write to variables that are gone.
    Log::SetConsoleSink(nullptr);
    Log::SetScreenConsole(nullptr);
  }

  std::string LogFile(std::string_view channel) const {
    return m_folder.Read("data/Logs/" + std::string(channel) + ".log");
  }

  ScratchFolder m_folder;
};

// Goes up through the levels with one argument each, so a dropped, reordered or unformatted line
// shows up in the result.
void PrintEveryLevel(const Logger& channel) {
  channel.Debug("debug {0}", 1);
  channel.Info("info {0}", 2);
  channel.Warning("warning {0}", 3);
  channel.Error("error {0}", 4);
}

// A channel needs no section to be used: its prints go nowhere, the lookup gives no settings, and
// not even an empty file is created.
TEST_F(LogTest, ChannelWithoutSectionPrintsNothing) {
  LoadConfig("");
  Logger fight("Fight");
  PrintEveryLevel(fight);
  EXPECT_FALSE(Log::GetLogInfo("Fight"));
  EXPECT_FALSE(m_folder.Exists("data/Logs/Fight.log"));
}

// ShowDate is not set here, so its default of true applies and the time has to be stripped before
// the lines can be compared.
TEST_F(LogTest, FilePrintingWritesEveryLevelWithTimeOfDay) {
  LoadConfig("[Fight]\nFilePrinting = true\n");
  PrintEveryLevel(Logger("Fight"));
  std::vector<std::string> lines;
  std::istringstream text(LogFile("Fight"));
  for (std::string line; std::getline(text, line);) lines.push_back(WithoutTimeOfDay(line));
  EXPECT_THAT(lines, ElementsAre("D debug 1", "I info 2", "W warning 3", "E error 4"));
}

// Each case is one section text with the lines that survive it. Printing runs from Error down to
// Debug, so a minimum of Warning keeps the first two lines. The last case shows that "yes" does
// not count as true, unlike "on", "1" and "TRUE".
TEST_F(LogTest, SettingsReadFromTheFile) {
  struct Case {
    const char* name;
    const char* section;
    std::vector<std::string> expectedLines;  // Error, Warning, Info, Debug printed in that order
  } cases[] = {
      {"show date off gives prefix and message",
       "ShowDate = off\nFilePrinting = true\n",
       {"E msg", "W msg", "I msg", "D msg"}},
      {"min level in any letter case",
       "ShowDate = 0\nFilePrinting = on\nMinLevel = wArNiNg\n",
       {"E msg", "W msg"}},
      {"min level off drops all but Off itself", "ShowDate=false\nFilePrinting=1\nMinLevel=Off\n", {}},
      {"keys ignore letter case, unknown keys are ignored",
       "SHOWDATE = off\nfileprinting = TRUE\nColour = red\n",
       {"E msg", "W msg", "I msg", "D msg"}},
      {"file printing only when switched on", "ShowDate = off\nFilePrinting = yes\n", {}},
  };
  // Every round loads again, which clears the channel files, so lines of one case can't count for
  // the next. The unknown section in front shows that its FilePrinting does not leak into "Fight".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadConfig("[Unknown Section]\nFilePrinting = true\n[Fight]\n" + std::string(c.section));
    Logger fight("Fight");
    fight.Error("msg");
    fight.Warning("msg");
    fight.Info("msg");
    fight.Debug("msg");
    std::vector<std::string> lines;
    std::istringstream text(LogFile("Fight"));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    EXPECT_EQ(lines, c.expectedLines);
  }
}

// Keys ignore letter case but section names do not: "net" gets settings of its own, and the
// channel "Net" stays without any.
TEST_F(LogTest, SectionNamesAreCaseSensitive) {
  LoadConfig("[net]\nFilePrinting = true\n");
  Log::Net().Error("lost");
  EXPECT_FALSE(m_folder.Exists("data/Logs/Net.log"));
  EXPECT_TRUE(Log::GetLogInfo("net"));
  EXPECT_FALSE(Log::GetLogInfo("Net"));
}

// The capture is made before the load because the warning is printed during it. An unreadable
// value costs only that value: the section still exists and its level stays at the Debug it
// started with.
TEST_F(LogTest, UnknownLevelWarnsAndKeepsTheLevel) {
  LogCapture capture("Config");
  LoadConfig("[Net]\nMinLevel = Verbose\n");
  EXPECT_THAT(
      capture.Messages(LogLevel::Warning),
      ElementsAre("Log.LoadConfig - Failed to read \"Verbose\" at \"Net\". Exception=GetEnum() - \"Verbose\" "
                  "has no matching value in enum Quillon.LogLevel"));
  EXPECT_EQ(Log::GetLogInfo("Net")->m_minLevel, LogLevel::Debug);
  EXPECT_TRUE(
      capture.Contains(LogLevel::Info, "log.config location: " + m_folder.Persistent() + "/log.config"));
}

// Three ways through formatting. Without arguments the braces are plain text; "{1}" with a single
// argument has no match, so the format is printed unchanged; the third line matches, and F1 gives
// 0.5 one decimal.
TEST_F(LogTest, MessagesWithoutArgumentsOrWithBadFormatsPrintTheirText) {
  LoadConfig("[Fight]\nShowDate = off\nFilePrinting = true\n");
  Logger fight("Fight");
  fight.Info("100% {0}");
  fight.Info("{1} needs two", "one");
  fight.Info("{0} of {1:F1}", "half", 0.5);
  EXPECT_EQ(LogFile("Fight"), "I 100% {0}\nI {1} needs two\nI half of 0.5\n");
}

// Off is 4 and so is the minimum, so the message passes where an Error, at 3, would not. It
// reaches the file without a level letter, and the console gets nothing although ConsolePrinting
// is on.
TEST_F(LogTest, OffMessagesPassEveryMinimumAndHaveNoPrefix) {
  LoadConfig("[Fight]\nShowDate = off\nFilePrinting = true\nConsolePrinting = true\nMinLevel = Off\n");
  std::vector<std::string> console;
  Log::SetConsoleSink([&](LogLevel, const std::string& text) { console.push_back(text); });
  Logger("Fight").Print(LogLevel::Off, "always");
  EXPECT_EQ(LogFile("Fight"), "always\n");
  EXPECT_TRUE(console.empty());
}

// The screen sink is set between the two prints, so the first message reaches the console alone
// and is not kept for a screen that appears later.
TEST_F(LogTest, ConsoleAndScreenGetChannelAndMessage) {
  LoadConfig("[Net]\nConsolePrinting = true\nScreenPrinting = true\n");
  std::vector<std::pair<LogLevel, std::string>> console;
  std::vector<std::string> screen;
  Log::SetConsoleSink([&](LogLevel level, const std::string& text) { console.emplace_back(level, text); });
  Log::Net().Warning("slow");
  Log::SetScreenConsole([&](const std::string& text) { screen.push_back(text); });
  Log::Net().Error("lost {0}", 3004);
  EXPECT_THAT(console, ElementsAre(std::pair{LogLevel::Warning, std::string("[Net] slow")},
                                   std::pair{LogLevel::Error, std::string("[Net] lost 3004")}));
  EXPECT_THAT(screen, ElementsAre("[Net] lost 3004"));
}

// The sink is set before the load and therefore also collects the load's reports, which is why the
// console is searched for single lines and not compared as a whole. The file line carries the time
// of day, so only its end is checked.
TEST_F(LogTest, WithoutConfigOnlySystemAndConfigPrint) {
  std::vector<std::string> console;
  Log::SetConsoleSink([&](LogLevel, const std::string& text) { console.push_back(text); });
  RemoveConfig();
  Log::Load();  // no "log.config" in either folder
  for (const char* name : {"System", "Config"}) {
    SCOPED_TRACE(name);
    const auto info = Log::GetLogInfo(name);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->m_filePrinting && info->m_consolePrinting && info->m_screenPrinting &&
                info->m_showDate);
  }
  EXPECT_FALSE(Log::GetLogInfo("Net"));
  Log::Net().Error("unheard");
  Log::System().Error("heard");
  EXPECT_TRUE(std::find(console.begin(), console.end(), "[System] heard") != console.end());
  EXPECT_TRUE(std::find(console.begin(), console.end(), "[Net] unheard") == console.end());
  EXPECT_TRUE(LogFile("System").ends_with(" heard\n"));
}

// With the persistent copy deleted, a section found only in the shipped file proves that the load
// fell back to it.
TEST_F(LogTest, ShippedConfigServesWhenThePersistentFolderHasNone) {
  RemoveConfig();
  m_folder.Write("shipped/log.config", std::string(kQuietDefaults) + "[Fight]\nFilePrinting = true\n");
  Log::Load();
  EXPECT_TRUE(Log::GetLogInfo("Fight"));
}

// Settings are replaced only by a text that can be read. The oversized text starts with
// FilePrinting = false, and the setting must still be true afterwards, so nothing before the limit
// was applied. The last text is small and names only MinLevel, which changes while FilePrinting
// keeps its value: a reading adds to the current settings.
TEST_F(LogTest, UnreadableConfigKeepsTheSettingsMadeSoFar) {
  LoadConfig("[Fight]\nFilePrinting = true\n");
  LogCapture capture("Config");
  EXPECT_FALSE(Log::LoadConfig(m_folder.Root() + "/missing.config"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Failed to read"));
  std::istringstream huge("[Fight]\nFilePrinting = false\n" + std::string(ConfigFile::MAX_FILE_BYTES, ';'));
  EXPECT_FALSE(Log::LoadConfig(huge));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Log.LoadConfig - the settings text is larger than"));
  EXPECT_TRUE(Log::GetLogInfo("Fight")->m_filePrinting);
  std::istringstream text("[Fight]\nMinLevel = Error\n");
  EXPECT_TRUE(Log::LoadConfig(text));
  EXPECT_EQ(Log::GetLogInfo("Fight")->m_minLevel, LogLevel::Error);
  EXPECT_TRUE(Log::GetLogInfo("Fight")->m_filePrinting);
}

// Two separate Logger objects write one after the other; the second appends to the file and does
// not start it again.
TEST_F(LogTest, ChannelsOfOneNameShareOneFile) {
  LoadConfig("[Fight]\nShowDate = off\nFilePrinting = true\n");
  Logger("Fight").Info("first");
  Logger("Fight").Info("second");
  EXPECT_EQ(LogFile("Fight"), "I first\nI second\n");
}

// The load has closed the channel files, so writing the old text now stands for a file left on
// disk. The first print must replace it, not append.
TEST_F(LogTest, EachProcessStartsTheFileAfresh) {
  LoadConfig("[Fight]\nShowDate = off\nFilePrinting = true\n");
  m_folder.Write("data/Logs/Fight.log", "old run\n");  // left by an earlier run
  Logger("Fight").Error("new run");
  EXPECT_EQ(LogFile("Fight"), "E new run\n");
}

TEST_F(LogTest, AFullFileIsRotatedSoAChannelKeepsAtMostTwoFilesOfTheBound) {
  LoadConfig("[Fight]\nShowDate = off\nFilePrinting = true\n");
  const std::size_t before = Log::SetMaxFileBytes(20);
  const Logger fight("Fight");
  for (int i = 1; i <= 7; ++i) fight.Info("line {0}", i);  // 9 bytes a line
  // The bound is shared by all channels, so it is restored before the checks.
  Log::SetMaxFileBytes(before);
  EXPECT_EQ(LogFile("Fight"), "I line 7\n");
  EXPECT_EQ(m_folder.Read("data/Logs/Fight.1.log"), "I line 5\nI line 6\n");
}

// With two shown, rows 1 and 2 are printed and rows 3 to 5 are counted. The flush prints the count
// with the raw format and resets both counters, so row 6 is printed again. The inner block ends
// the object before the check, and its last flush adds nothing as no line was left out since.
TEST_F(LogTest, RepeatedLinesShowTheFirstFewThenACount) {
  LogCapture capture;
  {
    LogRepeats missing(Logger("Fight"), LogLevel::Error, 2);
    for (int i = 1; i <= 5; ++i) missing.Print("row {0} missing", i);
    missing.Flush();
    missing.Print("row {0} missing", 6);
  }
  EXPECT_THAT(
      capture.Messages(LogLevel::Error),
      ElementsAre("row 1 missing", "row 2 missing", "3 more lines like: row {0} missing", "row 6 missing"));
}

// For a nested exception the innermost failure is printed and the wrapper "invoking" is left out,
// so the log names the cause.
TEST_F(LogTest, ExceptionsPrintTypeAndMessageAtWarning) {
  LogCapture capture;
  Log::System().Exception(std::invalid_argument("bad value"));
  try {
    try {
      throw std::out_of_range("inner");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("invoking"));
    }
  } catch (const std::exception& wrapped) {
    Log::System().Exception(wrapped);
  }
  EXPECT_THAT(capture.Messages(LogLevel::Warning),
              ElementsAre("std::invalid_argument: bad value", "std::out_of_range: inner"));
}

// The folder has no settings file, so "System" would print to file and console if no capture took
// its message. Both captures match "Net", but the newer one takes it, and the outer one holds only
// the "System" line.
TEST(LogCaptureTest, CapturesWhateverTheSettingsAndPrintsNothing) {
  ScratchFolder folder;
  std::vector<std::string> console;
  // Swallows the load's reports, so the second sink, set after the load, can be expected to stay
  // empty.
  Log::SetConsoleSink([](LogLevel, const std::string&) {});
  Log::Load();
  Log::SetConsoleSink([&](LogLevel, const std::string& text) { console.push_back(text); });
  {
    LogCapture all;
    LogCapture net("Net");
    Log::Net().Debug("unconfigured {0}", "channel");
    Log::System().Error("to the outer capture");
    EXPECT_THAT(net.Messages(LogLevel::Debug), ElementsAre("unconfigured channel"));
    EXPECT_EQ(all.Text(), "E [System] to the outer capture\n");
    net.Clear();
    EXPECT_TRUE(net.Entries().empty());
  }
  Log::SetConsoleSink(nullptr);
  EXPECT_TRUE(console.empty());
  EXPECT_FALSE(folder.Exists("data/Logs/System.log"));
}

}  // namespace
}  // namespace Quillon
