// The engine's asynchronous web download: one GET of an http, https or file address into memory, on a worker
// thread, polled from the main thread. The web downloader, the patch updater and bundle loads from addresses
// use it; a finished one is what their callbacks receive.
//
//   auto download = std::make_shared<WebDownload>("file:///data/Android/ui.bundle");
//   co_await engine::WaitUntil([&] { return download->isDone(); });
//   if (download->error().empty()) Use(download->bytes());
//
// A body longer than maxBytes fails ("too large") instead of growing without bound; a reply status of 400 or
// more fails with "HTTP <status> <reason>". Destroying or abandoning it stops the transfer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/image/texture2d.h"
#include "framework/net/http_transfer.h"

namespace Quillon {

class WebDownload final : private HttpSink {
 public:
  static constexpr std::size_t DEFAULT_MAX_BYTES = 64u << 20;

  // Starts at once; an address that cannot be fetched is done at once with its error.
  explicit WebDownload(std::string url, std::size_t maxBytes = DEFAULT_MAX_BYTES);
  ~WebDownload() override;
  WebDownload(const WebDownload&) = delete;
  WebDownload& operator=(const WebDownload&) = delete;

  const std::string& url() const { return m_url; }
  bool isDone() const { return m_done.load(std::memory_order_acquire); }
  // The fraction received, 0 to 1: 0 while the length is unknown, 1 once done.
  float progress() const;
  std::int64_t bytesDownloaded() const { return m_received.load(); }
  // Empty until done, and on success.
  std::string error() const;
  // The body: empty until done.
  std::string_view text() const { return isDone() ? std::string_view(m_body) : std::string_view(); }
  std::span<const std::uint8_t> bytes() const;
  // The body decoded as a PNG or JPEG image, a new texture each call; none until done, or when the body is no
  // such image.
  std::shared_ptr<engine::Texture2D> texture() const;

  // Stops the transfer; a download not yet done becomes done with the error "aborted".
  void Abort();

 private:
  HttpVerdict OnHead(const HttpResponseHead& head) override;
  HttpVerdict OnBody(std::span<const char> bytes) override;
  void OnEnd(const std::string& error) override;

  std::string m_url;
  std::size_t m_maxBytes;
  std::string m_body;  // written by the worker until done
  std::string m_error;
  std::atomic<std::int64_t> m_length{-1};
  std::atomic<std::int64_t> m_received{0};
  std::atomic<bool> m_aborted{false};
  std::atomic<bool> m_done{false};
  std::unique_ptr<HttpTransfer> m_transfer;  // last: stopped first
};

}  // namespace Quillon
