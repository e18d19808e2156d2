#include "game/shell/outside/crash_reporter.h"

#include <exception>
#include <utility>

#include "engine/loop.h"
#include "engine/singleton.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/build_settings.h"

namespace game {

CrashReporter& CrashReporter::Instance() { return engine::Singleton<CrashReporter>::Instance(); }

void CrashReporter::Start(std::string appId) {
  m_appId = std::move(appId);
  m_started = true;
  GameLog::Dev().Info("Crash reporter started");
}

void CrashReporter::CatchUnhandledExceptions() {
  engine::Loop* loop = engine::Loop::Current();
  if (!loop) return;
  m_catching = loop->unhandledException.Add(engine::Callback<void(std::exception_ptr)>::Bind(
      this, [this](std::exception_ptr failure) { Report(std::move(failure)); }));
}

void CrashReporter::Report(std::exception_ptr failure) {
  std::string what = "an unknown failure";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  m_reports.push_back(what);
  GameLog::Dev().Error("Crash report: {0}", what);
}

void CrashReporter::FillSeams(ShellSeams& seams) {
  seams.crashReporter.start = [] {
    CrashReporter& reporter = Instance();
    reporter.SetDebugMode(true);
    reporter.Start(std::string(BuildSettings::CrashReportAppId()));
    reporter.CatchUnhandledExceptions();
  };
}

void CrashReporter::ResetSingleton() {
  m_catching.Disconnect();
  m_debugMode = false;
  m_started = false;
  m_appId.clear();
  m_reports.clear();
}

}  // namespace game
