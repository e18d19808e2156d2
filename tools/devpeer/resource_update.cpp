/*
 * Answers the version question of a resource update and can break off one archive download on
 * purpose, so that a client's resuming can be tried. AddRoutes puts the version reply in the
 * registry and a handler ahead of the server's own routing. That handler notes the Range header of
 * each GET for an existing archive, then leaves the request to the content mount unless the cut is
 * still pending. The notes and the pending cut share one mutex.
 */
#include "tools/devpeer/resource_update.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

#include "tools/devpeer/answer_registry.h"

namespace devpeer {

namespace {

namespace fs = std::filesystem;

// The size text of the download question: "512B", "3K", "40M".
std::string SizeText(std::uintmax_t bytes) {
  // Shifting rounds down, so 1536 bytes read "1K", and 1,048,576 bytes are the first to read "1M".
  if (bytes < 1024) return std::to_string(bytes) + "B";
  if (bytes < (1u << 20)) return std::to_string(bytes >> 10) + "K";
  return std::to_string(bytes >> 20) + "M";
}

// The archive of a request path, or the empty path. Only digits name an archive, so no path can leave the
// updates folder.
fs::path ArchiveOf(const std::string& contentFolder, const std::string& requestPath) {
  static const std::regex archive("/content/updates/([0-9]{1,9})/([0-9]{1,9})\\.zip");
  std::smatch match;
  if (!std::regex_match(requestPath, match, archive)) return {};
  return fs::path(contentFolder) / ResourceUpdateOptions::kFolder / match[1].str() /
         (match[2].str() + ".zip");
}

}  // namespace

ResourceUpdates::ResourceUpdates(ResourceUpdateOptions options, std::string contentFolder,
                                 std::function<std::string()> contentUrl)
    : m_options(options),
      m_contentFolder(std::move(contentFolder)),
      m_contentUrl(std::move(contentUrl)),
      m_cutPending(options.cutAfterBytes > 0) {}

// Both handlers capture this object, so it has to outlive the registry's and the server's use of
// them.
void ResourceUpdates::AddRoutes(AnswerRegistry& answers, httplib::Server& http) {
  answers.OnRoute("/server/checkVersion", [this](const RouteRequest&, PeerContext&) {
    nlohmann::json reply{{"updateURL", ""}, {"resURL", ""}, {"resDesc", ""}, {"resVer", 0}};
    if (m_options.resVer > 0) {
      const fs::path full = fs::path(m_contentFolder) / ResourceUpdateOptions::kFolder /
                            std::to_string(m_options.resVer) / "0.zip";
      // With an error code, file_size does not throw when the archive is missing; the reply then
      // still names the version but leaves resDesc empty.
      std::error_code error;
      const std::uintmax_t size = fs::file_size(full, error);
      reply["resVer"] = m_options.resVer;
      // The address is asked for on each request, because the port is not yet known when the
      // object is made.
      reply["resURL"] = m_contentUrl() + "/" + std::string(ResourceUpdateOptions::kFolder);
      reply["resDesc"] = error ? "" : SizeText(size);
    }
    return reply;
  });
  if (m_contentFolder.empty()) return;
  // Ahead of the content mount, which answers the archive itself unless it is cut here.
  http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    return HandleArchive(request, response) ? httplib::Server::HandlerResponse::Handled
                                            : httplib::Server::HandlerResponse::Unhandled;
  });
}

std::vector<std::string> ResourceUpdates::ArchiveRanges() const {
  std::lock_guard lock(m_mutex);
  return m_ranges;
}

bool ResourceUpdates::HandleArchive(const httplib::Request& request, httplib::Response& response) {
  if (request.method != "GET") return false;
  const fs::path path = ArchiveOf(m_contentFolder, request.path);
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(path, error)) return false;
  {
    // Recording and taking the cut happen under one lock, so of two requests arriving together
    // just one gets the cut reply.
    std::lock_guard lock(m_mutex);
    m_ranges.push_back(request.get_header_value("Range"));
    if (!m_cutPending) return false;
    m_cutPending = false;
  }
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size > std::uintmax_t(ResourceUpdateOptions::kMaxArchiveBytes)) return false;
  std::ifstream in(path, std::ios::binary);
  // The provider runs after this method has returned, so it shares ownership of the bytes and of
  // the count sent.
  auto bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>());
  auto sent = std::make_shared<std::int64_t>(0);
  const std::int64_t cutAfter = m_options.cutAfterBytes;
  // The head announces the whole reply; the connection drops once cutAfter bytes of it are out.
  response.set_content_provider(
      bytes->size(), "application/zip",
      [bytes, sent, cutAfter](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        if (*sent >= cutAfter) return false;
        // With a cut after 1000 bytes and 4096 asked for, the first call writes 1000 and the next
        // returns false, which ends the connection. The count is of bytes sent, not of the offset,
        // so a ranged request is cut after as many bytes.
        const std::size_t piece = std::min<std::size_t>(length, std::size_t(cutAfter - *sent));
        if (!sink.write(bytes->data() + offset, piece)) return false;
        *sent += static_cast<std::int64_t>(piece);
        return true;
      });
  return true;
}

}  // namespace devpeer
