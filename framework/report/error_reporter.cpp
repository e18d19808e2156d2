/*
 * Turns console messages and unhandled loop failures into uploaded reports, and uncaught
 * exceptions into log lines. Both sources meet in callback, which decides by kind and client
 * variable whether Send runs. Send filters by hash, count and rate, then hands a started
 * ReportUpload to the routine AwaitUpload, which polls it once a frame. m_listening gates
 * callback: enabling sets it, while disabling, quitting or a failure that reaches SendFailed
 * clears it. The hashes of sent reports are shared by the process; the rate window and the list of
 * logged exceptions belong to one reporter.
 */
#include "framework/report/error_reporter.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/core/log.h"
#include "framework/core/task.h"
#include "framework/report/error_report.h"
#include "framework/report/error_report_upload.h"
#include "framework/settings/vars.h"

namespace Quillon {

namespace {

// Awake overwrites this reference, so Get returns the reporter that woke last.
engine::WeakRef<ErrorReporter>& Instance() {
  static engine::WeakRef<ErrorReporter> instance;
  return instance;
}

// The hashes of every report sent or tried in this process.
struct Sent {
  // Kept outside the reporter, so a second reporter in the process does not repeat what the first
  // one sent.
  std::set<std::string> hashes;
  bool full = false;  // the bound was reached (and said so)
};

Sent& SentReports() { return engine::Singleton<Sent>::Instance(); }

}  // namespace

ErrorReporter* ErrorReporter::Get() { return Instance().Get(); }

std::string ErrorReporter::submitURL() const {
  // An address from setSubmitURL is used exactly as given; SUBMIT_PATH is not appended.
  if (!m_submitURL.empty()) return m_submitURL;
  std::string host = Vars::Key("Application.ErrorReportHost").GetStr("");
  // The ReportUpload constructor refuses an empty address, so the first send tried without a host
  // ends in SendFailed and stops the listening.
  if (host.empty()) return {};
  while (host.ends_with('/')) host.pop_back();
  return host + std::string(SUBMIT_PATH);
}

std::string ErrorReporter::ipAddress() const {
  char host[256] = {};
  // One byte is held back because gethostname may leave a truncated name unterminated; the zeroed
  // last byte ends it.
  if (gethostname(host, sizeof host - 1) != 0) {
    Log::Net().Warning("ipAddress - ArgumentException: {0}", std::strerror(errno));
    return m_unknownAddress;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // getaddrinfo returns its own error codes, which gai_strerror translates, not strerror.
  if (const int code = getaddrinfo(host, nullptr, &hints, &found); code != 0) {
    Log::Net().Warning("ipAddress - SocketException: {0}", gai_strerror(code));
    return m_unknownAddress;
  }
  std::string address = m_unknownAddress;
  for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
    if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text)) {
      address = text;
      break;
    }
  }
  // The list can go here because the chosen address was already copied out as text.
  freeaddrinfo(found);
  return address;
}

std::string ErrorReporter::localTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // "yyyy'年'M'月'd'日' H:mm:ss": the culture's long date, a blank, its long time.
  char text[64];
  std::snprintf(text, sizeof text, "%d\u5e74%d\u6708%d\u65e5 %d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

void ErrorReporter::Awake() {
  Instance() = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void ErrorReporter::OnEnable() { StartListening(); }
void ErrorReporter::OnDisable() { StopListening(); }
void ErrorReporter::OnDestroy() { StopListening(); }

void ErrorReporter::StartListening() {
  // Keeps a repeated start from adding the listeners twice, which would deliver each message
  // twice.
  if (m_listening) return;
  engine::Console::messageLogged().Add(
      engine::Console::Listener(this, &ErrorReporter::callback, "ErrorReporter::callback"));
  // Without a current loop only console messages are heard.
  if (engine::Loop* loop = engine::Loop::Current()) {
    loop->unhandledException.Add(
        engine::Callback<void(std::exception_ptr)>(this, &ErrorReporter::OnUnhandledException));
    loop->applicationQuit.Add(engine::Callback<void()>(this, &ErrorReporter::OnQuit));
  }
  m_listening = true;
}

void ErrorReporter::StopListening() {
  // Disable, quit, destroy and a failed send may follow one another; after the first, the rest do
  // nothing.
  if (!m_listening) return;
  engine::Console::messageLogged().Remove(engine::Console::Listener(this, &ErrorReporter::callback));
  if (engine::Loop* loop = engine::Loop::Current()) {
    loop->unhandledException.Remove(
        engine::Callback<void(std::exception_ptr)>(this, &ErrorReporter::OnUnhandledException));
    loop->applicationQuit.Remove(engine::Callback<void()>(this, &ErrorReporter::OnQuit));
  }
  m_listening = false;
}

void ErrorReporter::OnUnhandledException(std::exception_ptr failure) {
  // The stack is empty, so two failures with the same text share one hash and count as the same
  // report.
  callback(ExceptionText(failure), "", LogType::Exception);
}

void ErrorReporter::OnQuit() { StopListening(); }

void ErrorReporter::callback(std::string_view message, std::string_view stackTrace, LogType type) {
  if (!m_listening) return;
  // Every kind the engine knows is shown on the on-screen console, the stack right after the message.
  if (type >= LogType::Error && type <= LogType::Exception)
    Log::ToScreenConsole(std::string(message) + std::string(stackTrace));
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
  // Listening may have ended while the lines above ran, so it is checked again before sending.
  if (!m_listening) return;
  if (send) Send(message, stackTrace);
  // Runs even if Send has just stopped the listening. While still listening, the line it logs
  // comes back here as an error and is sent too when "Application.SendErrors" is on; an error does
  // not reach this step, so the recursion ends there.
  if (type == LogType::Exception) LogUncaughtException(message, stackTrace);
}

bool ErrorReporter::TakeUploadSlot() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // Starts are in time order, so expired ones sit at the front. With 2 uploads per 60 s and starts
  // at 0 and 1, a third at 2 is refused, while at 61 both have expired.
  while (!m_uploadStarts.empty() && now - m_uploadStarts.front() >= m_limits.windowSeconds)
    m_uploadStarts.pop_front();
  if (static_cast<int>(m_uploadStarts.size()) >= m_limits.uploadsPerWindow) return false;
  m_uploadStarts.push_back(now);
  return true;
}

void ErrorReporter::Send(std::string_view message, std::string_view stackTrace) {
  const std::string hash = ErrorReportHash(message, stackTrace);
  Sent& sent = SentReports();
  if (sent.hashes.contains(hash)) return;
  if (sent.hashes.size() >= m_limits.maxSentReports) {
    // Forgetting old hashes would send those reports again; new ones are dropped instead.
    if (!sent.full) {
      sent.full = true;
      Log::Net().Warning("ErrorReporter - {0} distinct reports sent; no more are sent in this process",
                         m_limits.maxSentReports);
    }
    return;
  }
  // Must come before the insert: a report dropped for rate stays unknown and can go out when it
  // occurs again.
  if (!TakeUploadSlot()) return;
  // Remembered before the attempt, so a report whose upload fails is not tried again.
  sent.hashes.insert(hash);
  try {
    const std::string document = BuildErrorReport(message, stackTrace, ErrorReportFacts::Current());
    auto upload =
        std::make_shared<ReportUpload>(submitURL(), document, engine::Device::Facts().developmentBuild);
    // Raised before the routine starts, since AwaitUpload lowers it when the transfer ends.
    ++m_sendCount;
    if (!StartRoutine(AwaitUpload(std::move(upload)))) --m_sendCount;  // an inactive reporter runs no routine
  } catch (const ReportUploadError& failure) {
    // Caught ahead of std::exception, its base, or the security flag would be lost.
    SendFailed(failure.security(), failure.what());
  } catch (const std::exception& failure) {
    SendFailed(false, failure.what());
  }
}

void ErrorReporter::SendFailed(bool security, std::string_view why) {
  // Listening resumes at the next OnEnable, not by itself.
  StopListening();
  if (security) {
    Log::Net().Error("Unable to send error report (security): {0}", why);
  } else {
    Log::Net().Error("Unable to send error report (unknown): {0}", why);
  }
}

// The routine holds its own share of the upload, which keeps the transfer alive between frames.
engine::Routine ErrorReporter::AwaitUpload(std::shared_ptr<ReportUpload> upload) {
  while (!upload->Poll()) co_await engine::NextFrame();
  // Lowered before SendFailed, so busy() no longer counts this report when the failure is logged.
  --m_sendCount;
  // Other failed uploads (no network, an error status) only end; a TLS or certificate failure would fail
  // every report alike.
  if (!upload->securityFailure().empty()) SendFailed(true, upload->securityFailure());
}

void ErrorReporter::LogUncaughtException(std::string_view message, std::string_view stackTrace) {
  std::string hash = ErrorReportHash(message, stackTrace);
  if (std::find(m_previousExceptions.begin(), m_previousExceptions.end(), hash) != m_previousExceptions.end())
    return;
  // This list is separate from the sent hashes, so an exception that is not sent is still logged
  // once.
  m_previousExceptions.push_back(std::move(hash));
  Log::System().Error("Uncaught Exception!\n{0}\nAt:\n{1}", message, stackTrace);
}

}  // namespace Quillon
