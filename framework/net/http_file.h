// HTTP file and request helpers for resumable routines: yield one and the routine resumes once it has ended,
// while the transfer runs on a worker thread.
//
//   HttpFile file(url, path, /*continueFromLast=*/true);
//   co_await engine::WaitWhile([&] { return file.keepWaiting(); });
//   if (!file.error().empty()) ...;   // a failed or cancelled download keeps what it wrote, to resume later
//
// HttpFile resumes a partial file with a range request; it appends only to a 206 reply that starts at the
// file's end, starts the file again on a 200 reply, and fails on any other. A reply without a length is read
// to its end. The counters are written by the worker and read from the main thread as momentary values.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/net/http_transfer.h"

namespace Quillon {

class HttpFile final : private HttpSink {
 public:
  static constexpr std::int64_t DefaultDownloadBufferLength = 65536;

  // Starts the download at once; a file or address that cannot be used ends it at once with its error. A
  // whole file that would be longer than maxBytes (when not negative) fails instead of filling the disk.
  HttpFile(std::string url, std::string filePath, bool continueFromLast, std::int64_t maxBytes = -1);
  // Stops the download as Cancel does, and waits for the worker.
  ~HttpFile() override;
  HttpFile(const HttpFile&) = delete;
  HttpFile& operator=(const HttpFile&) = delete;

  // The bytes the reply still brings; 0 until it arrives, -1 when it gives no length.
  std::int64_t contentLength() const { return m_contentLength.load(); }
  // The whole file's expected size; -1 until known.
  std::int64_t size() const { return m_fileSize.load(); }
  std::int64_t bytesReceived() const { return m_bytesReceived.load(); }
  // bytesReceived / size, 0 to 1; 0 while the size is unknown.
  float progress() const { return m_progressPercentage.load(); }
  // Empty until finished, and after a success or a cancel.
  std::string error() const;
  bool cancelled() const { return m_cancelled.load() != 0; }
  bool isDone() const { return progress() == 1.0f; }
  bool keepWaiting() const { return m_finished.load(std::memory_order_acquire) == 0; }
  const std::string& filePath() const { return m_filePath; }

  // Stops at the next piece read; finishes without an error and keeps the file's bytes.
  void Cancel();

 private:
  HttpVerdict OnHead(const HttpResponseHead& head) override;
  HttpVerdict OnBody(std::span<const char> bytes) override;
  void OnEnd(const std::string& error) override;
  void Finish(const std::string& error);
  HttpVerdict TooLong() const;

  std::string m_filePath;
  std::atomic<int> m_cancelled{0};
  std::atomic<int> m_finished{0};
  std::atomic<std::int64_t> m_contentLength{0};
  std::atomic<std::int64_t> m_fileSize{-1};
  std::atomic<std::int64_t> m_bytesReceived{0};
  std::atomic<float> m_progressPercentage{0};
  std::int64_t m_resumeFrom = 0;
  std::int64_t m_maxBytes;
  std::FILE* m_writeStream = nullptr;
  std::string m_error;                      // written before m_finished
  std::unique_ptr<HttpTransfer> m_request;  // last: stopped first
};

// Sends one request and waits only for the reply's head, to read its length; the body is not read.
class HttpRequest final : private HttpSink {
 public:
  explicit HttpRequest(std::string url);
  ~HttpRequest() override;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool keepWaiting() const { return !m_answered.load(std::memory_order_acquire); }
  // The reply's length: 0 before the reply or after a failure, -1 when the reply gives none.
  std::int64_t contentLength() const { return m_contentLength.load(); }
  std::string error() const { return keepWaiting() ? std::string() : m_error; }

 private:
  HttpVerdict OnHead(const HttpResponseHead& head) override;
  HttpVerdict OnBody(std::span<const char>) override { return HttpVerdict::Stop(); }
  void OnEnd(const std::string& error) override;

  std::atomic<std::int64_t> m_contentLength{0};
  std::atomic<bool> m_answered{false};
  std::string m_error;
  std::unique_ptr<HttpTransfer> m_request;
};

}  // namespace Quillon
