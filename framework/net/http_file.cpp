/*
 * Writes a download to disk as a transfer delivers it, or asks for a reply's length alone. The
 * constructors start an HttpTransfer with the object itself as its sink, and the transfer calls
 * back with the head, the body pieces and the end, mostly on its worker thread. OnHead settles
 * where writing starts and how long the file should be, OnBody appends and counts, and OnEnd
 * judges whether the file is complete. The owner polls atomics meanwhile; the error text becomes
 * readable once the finished flag is set.
 */
#include "framework/net/http_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Quillon {

namespace {

std::string FileFailure(const char* what, const std::string& path) {
  // Reads errno, so it must run directly after the call that failed, before another library call
  // changes it.
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

HttpFile::HttpFile(std::string url, std::string filePath, bool continueFromLast, std::int64_t maxBytes)
    : m_filePath(std::move(filePath)), m_maxBytes(maxBytes) {
  std::error_code ignored;
  if (continueFromLast && std::filesystem::is_regular_file(m_filePath, ignored)) {
    m_writeStream = std::fopen(m_filePath.c_str(), "r+b");
    if (m_writeStream && std::fseek(m_writeStream, 0, SEEK_END) == 0) {
      const long length = std::ftell(m_writeStream);
      m_resumeFrom = length > 0 ? length : 0;
    } else if (!m_writeStream) {
      Finish(FileFailure("cannot open", m_filePath));
      return;
    }
  } else {
    m_writeStream = std::fopen(m_filePath.c_str(), "wb");
    if (!m_writeStream) {
      Finish(FileFailure("cannot create", m_filePath));
      return;
    }
  }
  // Received bytes count from the start of the file, kept part included. The worker may add to the
  // counter as soon as the transfer is constructed, so this comes first.
  m_bytesReceived.store(m_resumeFrom);

  HttpTransfer::Options options;
  options.url = std::move(url);
  options.rangeFrom = m_resumeFrom;
  options.bufferBytes = static_cast<std::size_t>(DefaultDownloadBufferLength);
  // A refused address calls OnEnd from inside this constructor, while m_request is still null, so
  // the callbacks must not use m_request.
  m_request = std::make_unique<HttpTransfer>(std::move(options), static_cast<HttpSink&>(*this));
}

HttpFile::~HttpFile() {
  Cancel();
  // Joins the worker, which may still be writing; only then can the stream be closed. It is
  // already null if Finish has run.
  m_request.reset();
  if (m_writeStream) std::fclose(m_writeStream);
}

std::string HttpFile::error() const { return keepWaiting() ? std::string() : m_error; }

void HttpFile::Cancel() {
  // Set before the transfer is told, so that OnEnd sees the flag and does not report the short
  // file as an error.
  m_cancelled.store(1);
  if (m_request) m_request->Cancel();
}

// Runs before the first body piece. Resuming at 40000 with a 206 that brings 60000 bytes gives a
// file size of 100000.
HttpVerdict HttpFile::OnHead(const HttpResponseHead& head) {
  const auto fit = HttpTransfer::FitOfReply(head, m_resumeFrom);
  if (const auto* wrong = std::get_if<std::string>(&fit)) return HttpVerdict::Fail(*wrong);
  if (m_resumeFrom > 0) {
    if (std::get<HttpTransfer::Fit>(fit) == HttpTransfer::Fit::Whole) {
      // The server sent the whole file: start it again rather than append it.
      if (std::fflush(m_writeStream) != 0 || std::fseek(m_writeStream, 0, SEEK_SET) != 0) {
        return HttpVerdict::Fail(FileFailure("cannot restart", m_filePath));
      }
      std::error_code error;
      // The seek to 0 above belongs with this: writing on from the old offset would leave a gap in
      // front of the new bytes.
      std::filesystem::resize_file(m_filePath, 0, error);
      if (error) return HttpVerdict::Fail("cannot restart " + m_filePath + ": " + error.message());
      // The reply's length is now the whole file's, so nothing may be added to it below.
      m_resumeFrom = 0;
      m_bytesReceived.store(0);
    }
  }
  const std::int64_t fileSize = head.contentLength >= 0 ? head.contentLength + m_resumeFrom : -1;
  // Without an announced length the size is -1 and passes here; OnBody then holds the limit piece
  // by piece.
  if (m_maxBytes >= 0 && fileSize > m_maxBytes) return TooLong();
  m_contentLength.store(head.contentLength);
  m_fileSize.store(fileSize);
  return HttpVerdict::Go();
}

HttpVerdict HttpFile::OnBody(std::span<const char> bytes) {
  // The limit is tested before the write, so a piece that would cross it is dropped whole.
  const std::int64_t received = m_bytesReceived.load() + static_cast<std::int64_t>(bytes.size());
  if (m_maxBytes >= 0 && received > m_maxBytes) return TooLong();
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_writeStream) != bytes.size()) {
    return HttpVerdict::Fail(FileFailure("cannot write", m_filePath));
  }
  m_bytesReceived.store(received);
  const std::int64_t fileSize = m_fileSize.load();
  if (fileSize > 0) {
    m_progressPercentage.store(
        static_cast<float>(static_cast<double>(received) / static_cast<double>(fileSize)));
  }
  return m_cancelled.load() ? HttpVerdict::Stop() : HttpVerdict::Go();
}

HttpVerdict HttpFile::TooLong() const {
  return HttpVerdict::Fail(m_filePath + " would be longer than " + std::to_string(m_maxBytes) + " bytes");
}

void HttpFile::OnEnd(const std::string& error) {
  std::string failure = error;
  if (failure.empty() && !cancelled()) {
    // A reply without a length is complete at its end; one with a length must have brought all of it.
    const std::int64_t received = m_bytesReceived.load();
    if (m_fileSize.load() < 0) m_fileSize.store(received);
    // An empty file passes too: 0 received equals a size of 0, and progress becomes 1 although
    // OnBody never set it.
    if (received == m_fileSize.load()) {
      m_progressPercentage.store(1.0f);
    } else {
      failure = "the reply ended after " + std::to_string(received) + " of " +
                std::to_string(m_fileSize.load()) + " bytes";
    }
  }
  Finish(failure);
}

void HttpFile::Finish(const std::string& error) {
  if (m_finished.load() != 0) return;
  std::string failure = error;
  if (m_writeStream) {
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failed close.
    // An earlier error takes precedence.
    if (std::fclose(m_writeStream) != 0 && failure.empty()) failure = FileFailure("cannot write", m_filePath);
    m_writeStream = nullptr;
  }
  m_error = failure;
  // Stored last: a reader that sees the flag finds the stream closed and m_error complete.
  m_finished.store(1, std::memory_order_release);
}

HttpRequest::HttpRequest(std::string url) {
  HttpTransfer::Options options;
  options.url = std::move(url);
  m_request = std::make_unique<HttpTransfer>(std::move(options), static_cast<HttpSink&>(*this));
}

HttpRequest::~HttpRequest() { m_request.reset(); }

HttpVerdict HttpRequest::OnHead(const HttpResponseHead& head) {
  m_contentLength.store(head.contentLength);
  // Stop ends the transfer without an error, so OnEnd leaves the length standing.
  return HttpVerdict::Stop();
}

void HttpRequest::OnEnd(const std::string& error) {
  m_error = error;
  if (!error.empty()) m_contentLength.store(0);
  m_answered.store(true, std::memory_order_release);
}

}  // namespace Quillon
