// The error reporter: sends reports of the engine's failures and of error and assert messages to the
// configured report address, once per message and stack trace, and logs each distinct uncaught exception
// once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/console.h"
#include "engine/routine.h"

namespace Quillon {

// A component that survives scene loads. While enabled it hears every message the engine's console logs on
// the main thread (engine::Console) and the loop's unhandled failures as exceptions; listening stops when it
// is disabled, when a send fails to start, and when the application quits. The report address is the client
// variable "Application.ErrorReportHost" (scheme and host) followed by "/submit/"; without one, nothing is
// sent. Reports carry stack traces, so outside development builds the address must be https.
//
// | heard                  | sent when                                   | also                         |
// |------------------------|---------------------------------------------|------------------------------|
// | error                  | "Application.SendErrors" (default false)    |                              |
// | assert                 | "Application.SendAsserts" (default false)   |                              |
// | exception              | "Application.SendExceptions" (default true) | "Uncaught Exception!" logged |
// | warning, plain message | never                                       |                              |
//
// Every message it hears (warnings and plain logs too) is copied, its stack right after it, to the on-screen
// console while one exists (Log::ToScreenConsole).
//
// Bounded: a report is sent at most once per process for one message and stack trace, at most
// Limits::maxSentReports distinct reports are remembered (new ones are not sent once that is full), and at
// most Limits::uploadsPerWindow uploads start in any Limits::windowSeconds of real time (a report over
// that is dropped unremembered, so a later occurrence may still be sent).
class ErrorReporter : public engine::Component {
 public:
  using LogType = engine::LogType;
  static constexpr std::string_view SUBMIT_PATH = "/submit/";

  struct Limits {
    std::size_t maxSentReports = 1000;
    int uploadsPerWindow = 10;
    double windowSeconds = 60;
  };

  static ErrorReporter* Get();
  // Reports are in flight.
  bool busy() const { return m_sendCount > 0; }
  std::string submitURL() const;
  // Replaces the configured address (tests, or a client that takes it from elsewhere); empty restores it.
  void setSubmitURL(std::string url) { m_submitURL = std::move(url); }
  void setLimits(Limits limits) { m_limits = limits; }

  // The first IPv4 address the resolver lists for this device's host name, as dotted text; when there is
  // none, or the lookup fails (a warning on the Net channel), m_unknownAddress (empty).
  std::string ipAddress() const;
  // The local date and time in the full date and time pattern of the culture "zh-CN".
  static std::string localTime();

  // One message of the engine's log. Errors, asserts and exceptions are sent as the client variables
  // "Application.SendErrors" (default false), "Application.SendAsserts" (false) and
  // "Application.SendExceptions" (true) say, read at each message.
  void callback(std::string_view message, std::string_view stackTrace, LogType type);
  // Sends one report unless one with the same hash was sent or tried in this process, or a bound holds it.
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
  void OnQuit();
  // Stops listening first, so that the print itself is not reported.
  void SendFailed(bool security, std::string_view why);
  bool TakeUploadSlot();
  void LogUncaughtException(std::string_view message, std::string_view stackTrace);
  engine::Routine AwaitUpload(std::shared_ptr<class ReportUpload> upload);

  std::vector<std::string> m_previousExceptions;
  std::int32_t m_sendCount = 0;
  std::string m_unknownAddress;
  bool m_listening = false;
  std::string m_submitURL;
  Limits m_limits;
  std::deque<double> m_uploadStarts;  // real times of the uploads started in the current window
};

}  // namespace Quillon
