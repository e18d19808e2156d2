#include "framework/report/error_reporter.h"

#include <algorithm>
#include <memory>

#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "framework/core/log.h"
#include "framework/core/task.h"
#include "framework/report/error_report.h"
#include "framework/report/error_report_upload.h"
#include "framework/settings/vars.h"

namespace Quillon {

namespace {

engine::WeakRef<ErrorReporter>& Instance() {
  static engine::WeakRef<ErrorReporter> instance;
  return instance;
}

// The hashes of every report sent or tried in this process.
struct SentReportsState {
  std::set<std::string> hashes;
};

std::set<std::string>& SentReports() { return engine::Singleton<SentReportsState>::Instance().hashes; }

}  // namespace

ErrorReporter* ErrorReporter::Get() { return Instance().Get(); }

std::string ErrorReporter::submitURL() const {
  if (!m_submitURL.empty()) return m_submitURL;
  std::string host = Vars::Key("Application.ErrorReportHost").GetStr("");
  if (host.empty()) return {};
  while (host.ends_with('/')) host.pop_back();
  return host + std::string(SUBMIT_PATH);
}

void ErrorReporter::Awake() {
  Instance() = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void ErrorReporter::OnEnable() { StartListening(); }
void ErrorReporter::OnDisable() { StopListening(); }
void ErrorReporter::OnDestroy() { StopListening(); }

void ErrorReporter::StartListening() {
  if (m_listening) return;
  if (engine::Loop* loop = engine::Loop::Current()) {
    loop->unhandledException.Add(
        engine::Callback<void(std::exception_ptr)>(this, &ErrorReporter::OnUnhandledException));
  }
  m_listening = true;
}

void ErrorReporter::StopListening() {
  if (!m_listening) return;
  if (engine::Loop* loop = engine::Loop::Current()) {
    loop->unhandledException.Remove(
        engine::Callback<void(std::exception_ptr)>(this, &ErrorReporter::OnUnhandledException));
  }
  m_listening = false;
}

void ErrorReporter::OnUnhandledException(std::exception_ptr failure) {
  callback(ExceptionText(failure), "", LogType::Exception);
}

void ErrorReporter::callback(std::string_view message, std::string_view stackTrace, LogType type) {
  bool send = false;
  switch (type) {
    case LogType::Error:
      send = Vars::Key("Application.SendErrors").GetBool(false);
      break;
    case LogType::Assert:
      send = Vars::Key("Application.SendAsserts").GetBool(false);
      break;
    case LogType::Exception:
      send = Vars::Key("Application.SendExceptions").GetBool(true);
      break;
    case LogType::Warning:
    case LogType::Log:
      return;
    default:
      return;
  }
  if (!m_listening) return;
  if (send) Send(message, stackTrace);
  if (type == LogType::Exception) LogUncaughtException(message, stackTrace);
}

void ErrorReporter::Send(std::string_view message, std::string_view stackTrace) {
  const std::string hash = ErrorReportHash(message, stackTrace);
  if (!SentReports().insert(hash).second) return;
  try {
    const std::string document = BuildErrorReport(message, stackTrace, ErrorReportFacts::Current());
    auto upload = std::make_shared<ReportUpload>(submitURL(), document);
    ++m_sendCount;
    if (!StartRoutine(AwaitUpload(std::move(upload)))) --m_sendCount;  // an inactive reporter runs no routine
  } catch (const std::exception& failure) {
    // Listening stops first, so that this message is not itself reported.
    StopListening();
    Log::Net().Error("Unable to send error report (unknown): {0}", failure.what());
  }
}

engine::Routine ErrorReporter::AwaitUpload(std::shared_ptr<ReportUpload> upload) {
  while (!upload->Poll()) co_await engine::NextFrame();
  --m_sendCount;
}

void ErrorReporter::LogUncaughtException(std::string_view message, std::string_view stackTrace) {
  std::string hash = ErrorReportHash(message, stackTrace);
  if (std::find(m_previousExceptions.begin(), m_previousExceptions.end(), hash) != m_previousExceptions.end())
    return;
  m_previousExceptions.push_back(std::move(hash));
  Log::System().Error("Uncaught Exception!\n{0}\nAt:\n{1}", message, stackTrace);
}

}  // namespace Quillon
