// One GET (or form POST) of an http, https (or, when allowed, file) address on a worker thread of its own, on
// libcurl. The HTTP helpers and the web download build on it: each hands in a sink that hears the reply on
// the worker.
//
// What the sink hears, all on the worker thread, in this order:
//   OnHead   once, with the final reply's status and lengths (after redirects), before the first body byte;
//            for a file address at the first byte, or at the end when the file is empty
//   OnBody   for each piece of the body, in order, at most bufferBytes at a time
//   OnEnd    exactly once, with the error text ("" on success, after a Stop verdict or after Cancel)
// A verdict other than Go from OnHead or OnBody ends the transfer: Stop without an error, Fail with its text.
//
// Certificates and host names of https servers are checked; connections are not reused; a reply that
// stalls (under one byte a second for stallSeconds) or a connection not made within connectTimeoutSeconds
// fails. Destruction cancels the transfer and waits for the worker, so the sink must outlive the transfer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace Quillon {

struct HttpResponseHead {
  long status = 0;                  // 0 for a file address
  std::int64_t contentLength = -1;  // -1 when the reply gives none
  std::int64_t rangeStart = -1;     // the first byte of a Content-Range reply, -1 without one
};

struct HttpVerdict {
  enum class Kind { Go, Stop, Fail };
  Kind kind = Kind::Go;
  std::string error;

  static HttpVerdict Go() { return {}; }
  static HttpVerdict Stop() { return {Kind::Stop, {}}; }
  static HttpVerdict Fail(std::string error) { return {Kind::Fail, std::move(error)}; }
};

class HttpSink {
 public:
  virtual ~HttpSink() = default;
  virtual HttpVerdict OnHead(const HttpResponseHead& head) = 0;
  virtual HttpVerdict OnBody(std::span<const char> bytes) = 0;
  virtual void OnEnd(const std::string& error) = 0;
};

class HttpTransfer {
 public:
  struct Options {
    std::string url;
    std::int64_t rangeFrom = 0;  // above 0: asks for the bytes from this offset to the end
    bool allowFile = false;      // file:// addresses as well as http and https
    long connectTimeoutSeconds = 10;
    long stallSeconds = 30;
    std::size_t bufferBytes = 65536;
    // When set, a POST of these bytes under contentType; https posts then speak HTTP/1.0.
    std::optional<std::string> postBody;
    std::string contentType;
    long totalTimeoutSeconds = 0;      // above 0: the whole transfer fails after this long
    bool deliverErrorReplies = false;  // a status of 400 and above reaches OnHead and OnBody too
  };

  // The error text for an address this transfer cannot fetch (unparsable, or another scheme), or none.
  static std::optional<std::string> CheckUrl(std::string_view url, bool allowFile);
  // The error text of a reply status that is not a success ("HTTP 404"), or none.
  static std::optional<std::string> StatusError(long status);
  // How a reply's head answers a download from byte `from` (0: the whole file): the whole file (200, or a
  // file address read from its start), the bytes from `from` on (206 starting there), or neither, with
  // the error text. Checked on every reply, so a 206 of another part is never taken for the file.
  enum class Fit { Whole, FromOffset };
  static std::variant<Fit, std::string> FitOfReply(const HttpResponseHead& head, std::int64_t from);

  // Starts at once. An address that CheckUrl refuses, or a transfer the library refuses, ends at once on the
  // calling thread with OnEnd.
  HttpTransfer(Options options, HttpSink& sink);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Ends the transfer at its next piece (or wait), without an error. Any thread.
  void Cancel();
  bool cancelled() const { return m_cancelled.load(); }
  // OnEnd has run.
  bool ended() const { return m_ended.load(std::memory_order_acquire); }

 private:
  struct Curl;
  void Run();
  void End(const std::string& error);

  Options m_options;
  HttpSink& m_sink;
  std::atomic<bool> m_cancelled{false};
  std::atomic<bool> m_ended{false};
  std::unique_ptr<Curl> m_curl;
  std::thread m_worker;  // last: joined before the rest goes
};

}  // namespace Quillon
