#include "framework/net/web_download.h"

namespace Quillon {

WebDownload::WebDownload(std::string url, std::size_t maxBytes)
    : m_url(std::move(url)), m_maxBytes(maxBytes) {
  HttpTransfer::Options options;
  options.url = m_url;
  options.allowFile = true;
  m_transfer = std::make_unique<HttpTransfer>(std::move(options), static_cast<HttpSink&>(*this));
}

WebDownload::~WebDownload() { m_transfer.reset(); }

float WebDownload::progress() const {
  if (isDone()) return 1.0f;
  const std::int64_t length = m_length.load();
  if (length <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(m_received.load()) / static_cast<double>(length));
}

std::string WebDownload::error() const { return isDone() ? m_error : std::string(); }

std::span<const std::uint8_t> WebDownload::bytes() const {
  if (!isDone()) return {};
  return {reinterpret_cast<const std::uint8_t*>(m_body.data()), m_body.size()};
}

std::shared_ptr<engine::Texture2D> WebDownload::texture() const {
  if (!isDone() || !m_error.empty()) return nullptr;
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  if (!texture->LoadImage(bytes())) return nullptr;
  return texture;
}

void WebDownload::Abort() {
  m_aborted.store(true);
  if (m_transfer) m_transfer->Cancel();
}

HttpVerdict WebDownload::OnHead(const HttpResponseHead& head) {
  if (head.contentLength > 0 && static_cast<std::uint64_t>(head.contentLength) > m_maxBytes) {
    return HttpVerdict::Fail("too large: " + std::to_string(head.contentLength) + " bytes, at most " +
                             std::to_string(m_maxBytes));
  }
  m_length.store(head.contentLength);
  if (head.contentLength > 0) m_body.reserve(static_cast<std::size_t>(head.contentLength));
  return HttpVerdict::Go();
}

HttpVerdict WebDownload::OnBody(std::span<const char> bytes) {
  if (m_body.size() + bytes.size() > m_maxBytes) {
    return HttpVerdict::Fail("too large: more than " + std::to_string(m_maxBytes) + " bytes");
  }
  m_body.append(bytes.data(), bytes.size());
  m_received.store(static_cast<std::int64_t>(m_body.size()));
  return HttpVerdict::Go();
}

void WebDownload::OnEnd(const std::string& error) {
  m_error = error;
  if (m_error.empty() && m_aborted.load()) m_error = "aborted";
  if (!m_error.empty()) m_body.clear();
  m_done.store(true, std::memory_order_release);
}

}  // namespace Quillon
