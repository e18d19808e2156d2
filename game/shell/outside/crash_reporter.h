// The crash-report service, a stand-in for the outside one: started once at start-up with the build's
// application id, in debug mode, it then catches what the current main loop reports as unhandled. Each
// report is kept and logged as an error on Dev. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/callback.h"

namespace game {

struct ShellSeams;

class CrashReporter {
 public:
  static CrashReporter& Instance();

  void SetDebugMode(bool enabled) { m_debugMode = enabled; }
  void Start(std::string appId);
  // Subscribes to the current loop's unhandled failures; nothing without a loop.
  void CatchUnhandledExceptions();

  bool debugMode() const { return m_debugMode; }
  bool started() const { return m_started; }
  const std::string& appId() const { return m_appId; }
  // What each caught failure said, in order.
  const std::vector<std::string>& reports() const { return m_reports; }

  // Fills the start-up's entry: debug mode, start with the build's id, catch.
  static void FillSeams(ShellSeams& seams);

  void ResetSingleton();

 private:
  void Report(std::exception_ptr failure);

  bool m_debugMode = false;
  bool m_started = false;
  std::string m_appId;
  std::vector<std::string> m_reports;
  engine::ScopedConnection m_catching;
};

}  // namespace game
