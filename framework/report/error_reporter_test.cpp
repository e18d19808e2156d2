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

#include "engine/device.h"
#include "engine/game_object.h"
#include "framework/app/application_mgr.h"
#include "framework/core/local_http_server.h"
#include "framework/core/log_capture.h"
#include "framework/l10n/localization.h"
#include "framework/report/error_report.h"
#include "framework/settings/vars.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kMessage = "Bad <input> & more";
constexpr const char* kTrace = "at CardPanel.StarUp()\nat Main.Update()";

std::string Fixture() {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/testdata/ReportedIssue.xml", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

  ~ReportServer() { Release(); }

  std::string Url() const { return m_local.Url("/submit/"); }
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
        std::lock_guard lock(m_mutex);
        m_uploads.push_back({file.filename, file.content_type, file.content});
      }
      m_gate.Wait(std::chrono::seconds(5));
      response.set_content("thanks", "text/plain");
    });
  }};
};

class ErrorReporterTest : public ::testing::Test, public FrameworkFixture {
 protected:
  ErrorReporterTest() {
    ErrorReportFacts::SetApplication("1.4.2", "CardClient");
    ErrorReportFacts::SetEngine("Engine", "0.9", true);
    engine::DeviceFacts device;
    device.platform = engine::RuntimePlatform::LinuxPlayer;
    engine::Device::Set(device);
    Localization::SetLocale(Locale::enUS);
    m_reporter = engine::GameObject::Create("Reporter")->AddComponent<ErrorReporter>();
    m_reporter->setSubmitURL(m_server.Url());
  }
  ~ErrorReporterTest() override { engine::Device::Reset(); }

  void UseClientVariables(std::string_view text) {
    m_folder.Write("shipped/client.config", text);
    Vars::RefreshVars();
  }
  // Steps frames, a millisecond apart in real time, until no report is in flight (at most 5 s).
  bool StepUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_reporter->busy() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frames(1, 0.001);
    }
    return !m_reporter->busy();
  }

  ReportServer m_server;
  ErrorReporter* m_reporter = nullptr;
};

TEST_F(ErrorReporterTest, AnExceptionIsSentOnceAndLoggedOnce) {
  LogCapture system("System");
  m_reporter->callback(kMessage, kTrace, ErrorReporter::LogType::Exception);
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
  m_reporter->callback(kMessage, "at Elsewhere()", ErrorReporter::LogType::Exception);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(m_server.Uploads().size(), 2u);
  EXPECT_EQ(system.Messages(LogLevel::Error).size(), 2u);
}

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
    m_reporter->callback("message " + std::to_string(++round), "", c.type);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(m_server.Uploads().size() - before, c.sent ? 1u : 0u);
  }
}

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

TEST_F(ErrorReporterTest, ASendThatCannotStartStopsTheListening) {
  m_reporter->setSubmitURL("ftp://reports.invalid/submit/");
  LogCapture net("Net");
  m_reporter->callback("first", "", ErrorReporter::LogType::Exception);
  EXPECT_FALSE(m_reporter->busy());
  EXPECT_THAT(net.Messages(LogLevel::Error),
              ElementsAre(HasSubstr("Unable to send error report (unknown): ")));

  LogCapture system("System");
  m_reporter->callback("second", "", ErrorReporter::LogType::Exception);  // no longer listening
  EXPECT_TRUE(system.Entries().empty());

  m_reporter->setEnabled(false);
  m_reporter->setEnabled(true);  // enabling listens again
  m_reporter->setSubmitURL(m_server.Url());
  m_reporter->callback("third", "", ErrorReporter::LogType::Exception);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(m_server.Uploads().size(), 1u);
}

TEST_F(ErrorReporterTest, ExitWaitsOneFrameForReportsInFlight) {
  auto* app = m_reporter->gameObject()->AddComponent<ApplicationMgr>();
  m_server.Hold();
  m_reporter->callback("in flight", "", ErrorReporter::LogType::Exception);
  ASSERT_TRUE(m_reporter->busy());

  app->Exit();
  EXPECT_TRUE(app->IsExiting());
  EXPECT_FALSE(loop.quitRequested());
  Frames(1, 0.001);
  EXPECT_TRUE(loop.quitRequested());  // a frame later, whether or not the report is done
  EXPECT_TRUE(m_reporter->busy());
  m_server.Release();
}

}  // namespace
}  // namespace Quillon
