// The error reporter: sends reports of the engine's failures and of error messages to the configured report
// address, once per message and stack trace, and logs each distinct uncaught exception once.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace Quillon {

// A component that survives scene loads. While enabled it hears the loop's unhandled failures as exceptions;
// the application's console hands it the other messages through callback(). The report address is the
// client variable "Application.ErrorReportHost" (scheme and host) followed by "/submit/"; without one,
// nothing is sent.
class ErrorReporter : public engine::Component {
 public:
  // The engine's kinds of log message.
  enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
  static constexpr std::string_view SUBMIT_PATH = "/submit/";

  static ErrorReporter* Get();
  // Reports are in flight.
  bool busy() const { return m_sendCount > 0; }
  std::string submitURL() const;
  // Replaces the configured address (tests, or a client that takes it from elsewhere); empty restores it.
  void setSubmitURL(std::string url) { m_submitURL = std::move(url); }

  // One message of the engine's log. Errors, asserts and exceptions are sent as the client variables
  // "Application.SendErrors" (default false), "Application.SendAsserts" (false) and
  // "Application.SendExceptions" (true) say, read at each message.
  void callback(std::string_view message, std::string_view stackTrace, LogType type);
  // Sends one report unless one with the same hash was sent or tried in this process.
  void Send(std::string_view message, std::string_view stackTrace);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartListening();
  void StopListening();
  void OnUnhandledException(std::exception_ptr failure);
  void LogUncaughtException(std::string_view message, std::string_view stackTrace);
  engine::Routine AwaitUpload(std::shared_ptr<class ReportUpload> upload);

  std::vector<std::string> m_previousExceptions;
  std::int32_t m_sendCount = 0;
  bool m_listening = false;
  std::string m_submitURL;
};

}  // namespace Quillon
