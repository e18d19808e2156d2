/*
 * Drives the reporter end to end: messages go in through the console, the loop or direct calls,
 * and real multipart posts come out at a local HTTP server whose received files are compared.
 * ErrorReporterTest sets facts, device, locale and limits before each test and points the reporter
 * at that server. Uploads advance only as frames are stepped, so tests act, step until the
 * reporter is idle, then count what arrived. Report texts differ within a test wherever a new
 * upload is expected, because a repeated message and stack is held back by its hash.
 */
#include "framework/report/error_reporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/console.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "engine/testing/loop_fixture.h"
#include "framework/app/application_mgr.h"
#include "framework/core/local_http_server.h"
#include "framework/core/log.h"
#include "framework/core/log_capture.h"
#include "framework/core/scratch_folder.h"
#include "framework/l10n/localization.h"
#include "framework/report/error_report.h"
#include "framework/settings/vars.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// Contains <, > and &, which XML text has to escape, so the document comparison covers escaping as
// well.
constexpr const char* kMessage = "Bad <input> & more";
constexpr const char* kTrace = "at CardPanel.StarUp()\nat Main.Update()";

// Read in binary so that line ends stay as stored. A file that cannot be opened reads as empty
// text and fails the comparison.
std::string Fixture() {
  std::ifstream in(std::string(build_paths::kTestSourceDir) + "/testdata/ReportedIssue.xml",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// These values must agree with what the ErrorReporterTest constructor sets, since an uploaded
// report is compared with the same fixture file.
ErrorReportFacts FixtureFacts() {
  ErrorReportFacts facts;
  facts.buildNumber = "1.4.2";
  facts.productName = "CardClient";
  facts.platformName = "LinuxPlayer";
  facts.engineProductName = "Engine";
  facts.engineVersion = "0.9";
  facts.localeName = "enUS";
  return facts;
}

TEST(ErrorReportTest, DocumentMatchesTheFixtureByteForByte) {
  // The hash is pinned along with the document because it decides which reports count as the same.
  EXPECT_EQ(ErrorReportHash(kMessage, kTrace), "9144AF4F519E07696904CA7DDF274B89094893F6");
  EXPECT_EQ(BuildErrorReport(kMessage, kTrace, FixtureFacts()), Fixture());
}

// A report endpoint on the local server. While held, replies wait (at most 5 s).
class ReportServer {
 public:
  struct Upload {
    std::string fileName;
    std::string contentType;
    std::string content;
  };

  // Opens the gate before the members go, so a handler still waiting there can finish while the
  // server is being stopped.
  ~ReportServer() { Release(); }

  std::string Url() const { return m_local.Url("/submit/"); }
  int Port() const { return m_local.port(); }
  // Returns a copy taken under the lock, because the route appends from a server thread while the
  // test reads.
  std::vector<Upload> Uploads() {
    std::lock_guard lock(m_mutex);
    return m_uploads;
  }
  void Hold() { m_gate.Hold(); }
  void Release() { m_gate.Release(); }

 private:
  std::mutex m_mutex;
  ReplyGate m_gate;
  std::vector<Upload> m_uploads;
  // Last: stopped before the state its route uses.
  LocalHttpServer m_local{[this](httplib::Server& server) {
    server.Post("/submit/", [this](const httplib::Request& request, httplib::Response& response) {
      const auto file = request.get_file_value("file");
      {
        // The lock ends with this block, before the wait at the gate; otherwise Uploads() would
        // block for as long as replies are held.
        std::lock_guard lock(m_mutex);
        // Recorded before the reply goes out, so once the reporter sees its transfer completed,
        // the upload is already counted.
        m_uploads.push_back({file.filename, file.content_type, file.content});
      }
      m_gate.Wait(std::chrono::seconds(5));
      response.set_content("thanks", "text/plain");
    });
  }};
};

// Every line the engine's console writes, recorded instead of printed.
class ConsoleLines {
 public:
  ConsoleLines() {
    engine::Console::SetOutput([this](engine::LogType, const std::string& text) {
      // Lines may come from other threads too, as one test logs from a worker.
      std::lock_guard lock(m_mutex);
      m_lines.push_back(text);
    });
  }
  // The installed function captures this object, so it has to be taken out before the object goes.
  ~ConsoleLines() { engine::Console::SetOutput(nullptr); }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

// As a base listed before LoopFixture, this is built before the loop and destroyed after it, so
// console lines are still recorded while the loop is torn down.
struct ConsoleLinesAndScratchFolder {
  ConsoleLines m_console;  // nothing prints
  ScratchFolder m_folder;
};

// The framework's fixture with the engine's console recorded in place of the channels' capture: the reporter
// hears what reaches the console.
class ErrorReporterTest : public ::testing::Test,
                          public engine::testing::SingletonsReset,
                          public ConsoleLinesAndScratchFolder,
                          public engine::testing::LoopFixture {
 protected:
  // Device, locale and facts are in place before the reporter exists. Tests reuse texts such as
  // "first" and "scheduled failure", so the process-wide set of sent hashes must start empty for
  // each test; a leftover hash would suppress the later upload.
  ErrorReporterTest() {
    Log::Load();  // the default channels: "System" prints to the console
    // The same build number and product name as in FixtureFacts.
    ErrorReportFacts::SetApplication("1.4.2", "CardClient");
    ErrorReportFacts::SetEngine("Engine", "0.9", true);
    engine::DeviceFacts device;
    device.platform = engine::RuntimePlatform::LinuxPlayer;
    device.developmentBuild = true;  // the local endpoint speaks plain http
    engine::Device::Set(device);
    Localization::SetLocale(Locale::enUS);
    m_reporter = engine::GameObject::Create("Reporter")->AddComponent<ErrorReporter>();
    m_reporter->setSubmitURL(m_server.Url());
    // The rate is lifted far above the default of 10 per window, because one test alone makes 14
    // uploads within it.
    m_reporter->setLimits({.maxSentReports = 1000, .uploadsPerWindow = 1000, .windowSeconds = 60});
  }
  // Device facts are global, so they are put back for whatever test runs next.
  ~ErrorReporterTest() override { engine::Device::Reset(); }

  // The reporter reads its switches at each message, so the new text applies from the next message
  // without recreating the reporter.
  void UseClientVariables(std::string_view text) {
    m_folder.Write("shipped/client.config", text);
    Vars::RefreshVars();
  }
  // Steps frames, a millisecond apart in real time, until no report is in flight (at most a minute, far above
  // what an upload to loopback needs).
  bool StepUntilIdle() {
    // Measured on the real clock, because the transfer crosses a real socket while the loop's time
    // moves just a millisecond per frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_reporter->busy() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frames(1, 0.001);
    }
    // False means that the deadline passed with a report still in flight.
    return !m_reporter->busy();
  }

  // Fails in a frame of the loop, as a hook or a service does.
  void FailInAFrame(const std::string& text) {
    // The service would throw in every frame while registered; stepping one frame and removing it
    // gives a single failure.
    const int id = loop.AddFrameService([text] { throw std::runtime_error(text); });
    Frames(1, 0.001);
    loop.RemoveFrameService(id);
  }
  // Counts the difference, so uploads from earlier steps of the same test do not matter. Waiting
  // for idle comes before the second count, or a report still on its way would be missed.
  std::size_t UploadsAfter(const std::function<void()>& act) {
    const std::size_t before = m_server.Uploads().size();
    act();
    // EXPECT and not ASSERT, since ASSERT macros need a function that returns void.
    EXPECT_TRUE(StepUntilIdle());
    return m_server.Uploads().size() - before;
  }

  ReportServer m_server;
  ErrorReporter* m_reporter = nullptr;
};

// Checks both memories of the reporter: the sent hashes and the list of logged exceptions.
TEST_F(ErrorReporterTest, AnExceptionIsSentOnceAndLoggedOnce) {
  LogCapture system("System");
  m_reporter->callback(kMessage, kTrace, ErrorReporter::LogType::Exception);
  // The transfer needs polling from later frames, so the report is still in flight when callback
  // returns.
  EXPECT_TRUE(m_reporter->busy());
  ASSERT_TRUE(StepUntilIdle());

  auto uploads = m_server.Uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].fileName, "ReportedIssue.xml");
  EXPECT_EQ(uploads[0].contentType, "application/octet-stream");
  EXPECT_EQ(uploads[0].content, Fixture());
  EXPECT_THAT(system.Messages(LogLevel::Error),
              ElementsAre(std::string("Uncaught Exception!\n") + kMessage + "\nAt:\n" + kTrace));

  m_reporter->callback(kMessage, kTrace, ErrorReporter::LogType::Exception);  // the same: nothing more
  EXPECT_FALSE(m_reporter->busy());
  // The same message with another stack gives another hash, so it is both uploaded and logged
  // again.
  m_reporter->callback(kMessage, "at Elsewhere()", ErrorReporter::LogType::Exception);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(m_server.Uploads().size(), 2u);
  EXPECT_EQ(system.Messages(LogLevel::Error).size(), 2u);
}

// Covers the defaults with no variables set, then each switch. An empty value after "SendErrors ="
// keeps the default false, and "on" counts as true.
TEST_F(ErrorReporterTest, KindsSentByTheClientVariables) {
  struct Case {
    const char* variables;
    ErrorReporter::LogType type;
    bool sent;
  } cases[] = {
      {"", ErrorReporter::LogType::Error, false},
      {"", ErrorReporter::LogType::Assert, false},
      {"", ErrorReporter::LogType::Warning, false},
      {"", ErrorReporter::LogType::Log, false},
      {"", ErrorReporter::LogType::Exception, true},
      {"[Application]\nSendErrors = true\n", ErrorReporter::LogType::Error, true},
      {"[Application]\nSendErrors =\n", ErrorReporter::LogType::Error, false},
      {"[Application]\nSendAsserts = on\n", ErrorReporter::LogType::Assert, true},
      {"[Application]\nSendExceptions = false\n", ErrorReporter::LogType::Exception, false},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variables) + " kind " + std::to_string(static_cast<int>(c.type)));
    UseClientVariables(c.variables);
    const std::size_t before = m_server.Uploads().size();
    // The round number makes each text new; with one fixed text, a later case expecting an upload
    // could be held back by an earlier one.
    m_reporter->callback("message " + std::to_string(++round), "", c.type);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(m_server.Uploads().size() - before, c.sent ? 1u : 0u);
  }
}

// The exception is thrown inside a scheduled callback, not passed to the reporter, so this covers
// the way through the loop's unhandled failures. Its text must arrive unchanged as the summary.
TEST_F(ErrorReporterTest, FailuresTheLoopReportsAreSentAsExceptions) {
  auto* app = m_reporter->gameObject()->AddComponent<ApplicationMgr>();
  ASSERT_TRUE(app->ScheduleNextFrame(
      ScheduledCallback::Bind(this, [](const UserData&) { throw std::runtime_error("scheduled failure"); })));
  Frames(1, 0.001);
  ASSERT_TRUE(StepUntilIdle());
  auto uploads = m_server.Uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_THAT(uploads[0].content, HasSubstr("<Summary>scheduled failure</Summary>"));
}

// Follows the reporter through a refused address, silence afterwards, and recovery by enabling it
// again.
TEST_F(ErrorReporterTest, ASendThatCannotStartStopsTheListening) {
  // The scheme is neither http nor https, so the upload's constructor throws without the security
  // flag and the message says "(unknown)".
  m_reporter->setSubmitURL("ftp://reports.invalid/submit/");
  LogCapture net("Net");
  m_reporter->callback("first", "", ErrorReporter::LogType::Exception);
  // The throw comes before the in-flight count is raised, so the reporter does not stay busy.
  EXPECT_FALSE(m_reporter->busy());
  EXPECT_THAT(net.Messages(LogLevel::Error),
              ElementsAre(HasSubstr("Unable to send error report (unknown): ")));

  // Captured from here on, because "first" still logged its own "Uncaught Exception!" line after
  // its send failed.
  LogCapture system("System");
  m_reporter->callback("second", "", ErrorReporter::LogType::Exception);  // no longer listening
  EXPECT_TRUE(system.Entries().empty());

  // Listening has already stopped, so disabling changes nothing there; it is needed so that
  // enabling runs OnEnable again.
  m_reporter->setEnabled(false);
  m_reporter->setEnabled(true);  // enabling listens again
  m_reporter->setSubmitURL(m_server.Url());
  m_reporter->callback("third", "", ErrorReporter::LogType::Exception);
  ASSERT_TRUE(StepUntilIdle());
  // Just "third" arrives: "first" had an unusable address and "second" was not heard.
  EXPECT_EQ(m_server.Uploads().size(), 1u);
}

TEST_F(ErrorReporterTest, ExitWaitsOneFrameForReportsInFlight) {
  auto* app = m_reporter->gameObject()->AddComponent<ApplicationMgr>();
  // Holding the reply keeps the report in flight over the frame that follows, so the quit cannot
  // be explained by a finished upload.
  m_server.Hold();
  m_reporter->callback("in flight", "", ErrorReporter::LogType::Exception);
  ASSERT_TRUE(m_reporter->busy());

  app->Exit();
  EXPECT_TRUE(app->IsExiting());
  // Exit marks the application as exiting at once but leaves the quit request to the next frame.
  EXPECT_FALSE(loop.quitRequested());
  Frames(1, 0.001);
  EXPECT_TRUE(loop.quitRequested());  // a frame later, whether or not the report is done
  EXPECT_TRUE(m_reporter->busy());
  // Opens the gate now instead of leaving the handler to its 5 second limit.
  m_server.Release();
}

// Unlike the test that calls callback directly, this one logs, asserts and throws, so the messages
// pass through the console and the loop.
TEST_F(ErrorReporterTest, TheSwitchesDecideWhatTheMainThreadsMessagesSend) {
  struct Case {
    const char* variables;
    // With exceptions off and errors on, a thrown failure still makes one upload: the exception is
    // not sent, but the error line that logs it is.
    std::size_t error, assert, exception;  // uploads of each
  } cases[] = {
      {"", 0, 0, 1},
      {"[Application]\nSendErrors = true\n", 1, 0, 2},  // the exception, then its "Uncaught Exception!" line
      {"[Application]\nSendAsserts = true\n", 0, 1, 1},
      {"[Application]\nSendErrors = true\nSendAsserts = true\n", 1, 1, 2},
      {"[Application]\nSendExceptions = false\n", 0, 0, 0},
      {"[Application]\nSendExceptions = false\nSendErrors = true\n", 1, 0, 1},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variables);
    UseClientVariables(c.variables);
    // The round number keeps the hashes of different cases apart, and the prefixes "logged",
    // "asserted" and "thrown" do so within a case.
    const std::string text = "fault " + std::to_string(++round);
    EXPECT_EQ(UploadsAfter([&] { Log::System().Error("logged " + text); }), c.error);
    EXPECT_EQ(UploadsAfter([&] { engine::Console::Assert(false, "asserted " + text); }), c.assert);
    EXPECT_EQ(UploadsAfter([&] { FailInAFrame("thrown " + text); }), c.exception);
  }

  // The exception's report, and the report of the error line that logs it, with that line's stack.
  UseClientVariables("[Application]\nSendErrors = true\n");
  const std::size_t before = m_server.Uploads().size();
  FailInAFrame("scheduled failure");
  ASSERT_TRUE(StepUntilIdle());
  const auto uploads = m_server.Uploads();
  // One upload for the exception and one for its logged line.
  ASSERT_EQ(uploads.size(), before + 2);
  EXPECT_THAT(
      (std::vector{uploads[before].content, uploads[before + 1].content}),
      UnorderedElementsAre(HasSubstr("<Summary>scheduled failure</Summary>\n\t<Assertion></Assertion>"),
                           AllOf(HasSubstr("<Summary>[System] Uncaught Exception!\nscheduled failure"),
                                 HasSubstr("<Assertion>at "))));
}

// One call site for every text.
[[gnu::noinline]] void LogEach(const std::vector<std::string>& texts) {
  // Both texts of a call leave from this one statement, so their stacks are equal; kept out of
  // line, the function is not merged into its callers.
  for (const std::string& text : texts) Log::System().Error(text);
}

// The stack is part of the hash, so where an error is logged decides whether it is a new report.
TEST_F(ErrorReporterTest, AnErrorCarriesTheStackOfItsLoggingCall) {
  UseClientVariables("[Application]\nSendErrors = true\n");
  // One text from one site twice, then from a second site: two reports.
  EXPECT_EQ(UploadsAfter([] { LogEach({"one text", "one text"}); }), 1u);
  // The same text from another place has another stack, so the sent hash does not hold it back.
  EXPECT_EQ(UploadsAfter([] { Log::System().Error("one text"); }), 1u);
  const auto uploads = m_server.Uploads();
  ASSERT_EQ(uploads.size(), 2u);
  // Each report's stack, "at ..." between its assertion tags.
  const auto assertion = [](const std::string& content) {
    // The 11 added below is the length of "<Assertion>", so the slice starts right after the
    // opening tag. Content lacking either tag gives an empty string, which fails the "at " check.
    const std::size_t start = content.find("<Assertion>");
    const std::size_t end = content.find("</Assertion>");
    return start == std::string::npos || end == std::string::npos
               ? std::string()
               : content.substr(start + 11, end - start - 11);
  };
  EXPECT_THAT(assertion(uploads[0].content), StartsWith("at "));
  EXPECT_THAT(assertion(uploads[1].content), StartsWith("at "));
  EXPECT_NE(assertion(uploads[0].content), assertion(uploads[1].content));

  // Messages of other threads are not heard.
  EXPECT_EQ(UploadsAfter([] { std::thread([] { Log::System().Error("from a worker"); }).join(); }), 0u);
}

// Tries both ways in: a console message, whose listener was removed at quit, and a direct call,
// which callback turns away because m_listening is false.
TEST_F(ErrorReporterTest, ListeningStopsAtQuit) {
  UseClientVariables("[Application]\nSendErrors = true\n");
  loop.Quit();
  EXPECT_EQ(UploadsAfter([] { Log::System().Error("after quit"); }), 0u);
  EXPECT_EQ(UploadsAfter([&] { m_reporter->callback("after quit", "", ErrorReporter::LogType::Exception); }),
            0u);
}

// Walks through both bounds with 3 remembered reports and 2 uploads per 60 seconds. Send is called
// directly, so no exception lines are logged alongside.
TEST_F(ErrorReporterTest, SendsAreBoundedInNumberAndRate) {
  m_reporter->setLimits({.maxSentReports = 3, .uploadsPerWindow = 2, .windowSeconds = 60});
  LogCapture net("Net");
  auto send = [&](const char* message) { return UploadsAfter([&] { m_reporter->Send(message, ""); }); };
  EXPECT_EQ(send("first"), 1u);
  EXPECT_EQ(send("second"), 1u);
  EXPECT_EQ(send("third"), 0u);  // over the rate: dropped, not remembered
  // 61 seconds pass the 60 second window, so both earlier starts expire and "third" gets a slot.
  Frames(1, 61.0);
  EXPECT_EQ(send("third"), 1u);
  // Clears the window again, so the number of remembered reports is what stops "fourth", not the
  // rate.
  Frames(1, 61.0);
  EXPECT_EQ(send("fourth"), 0u);  // three distinct reports remembered: no more
  // Its hash is already known, so Send returns before the bound is looked at. The one warning
  // expected below comes from "fourth".
  EXPECT_EQ(send("first"), 0u);
  EXPECT_THAT(net.Messages(LogLevel::Warning), ElementsAre(HasSubstr("3 distinct reports sent")));
}

// The two cases fail at different moments. TLS to the plain server breaks while the transfer is
// polled and is reported by AwaitUpload; plain http is refused by the upload's constructor. Both
// must end as a security failure that stops the listening.
TEST_F(ErrorReporterTest, SecurityFailuresSaySo) {
  struct Case {
    const char* name;
    std::string url;
    bool developmentBuild;
  } cases[] = {
      {"TLS to a peer that speaks none", "https://127.0.0.1:" + std::to_string(m_server.Port()) + "/submit/",
       true},
      {"plain http outside a development build", m_server.Url(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the current facts, so nothing but the development flag changes.
    engine::DeviceFacts device = engine::Device::Facts();
    device.developmentBuild = c.developmentBuild;
    engine::Device::Set(device);
    // The previous case left the reporter not listening; this makes it listen again.
    m_reporter->setEnabled(false);
    m_reporter->setEnabled(true);
    m_reporter->setSubmitURL(c.url);
    LogCapture net("Net");
    EXPECT_EQ(UploadsAfter([&] { m_reporter->callback(c.name, "", ErrorReporter::LogType::Exception); }), 0u);
    EXPECT_THAT(net.Messages(LogLevel::Error),
                ElementsAre(HasSubstr("Unable to send error report (security): ")));
    // Created after the failed send, whose own "Uncaught Exception!" line would otherwise be in
    // the capture.
    LogCapture system("System");
    m_reporter->callback("not heard", "", ErrorReporter::LogType::Exception);  // no longer listening
    EXPECT_TRUE(system.Entries().empty());
  }
}

TEST_F(ErrorReporterTest, AddressAndLocalTime) {
  const std::string address = m_reporter->ipAddress();  // empty where the host name does not resolve
  if (!address.empty()) {
    EXPECT_THAT(address, MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+"));
  }
  // Month, day and hour may have one digit, as in "3" or "9", while minutes and seconds have two.
  // MatchesRegex must match the whole text, so stray characters around it would fail.
  EXPECT_THAT(ErrorReporter::localTime(),
              MatchesRegex("[0-9]{4}\u5e74[0-9]{1,2}\u6708[0-9]{1,2}\u65e5 [0-9]{1,2}:[0-9]{2}:[0-9]{2}"));
}

}  // namespace
}  // namespace Quillon
