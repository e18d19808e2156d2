// The local peer as the content server of a resource update: what it answers to "server/checkVersion" and
// how it serves the update's archives.
//
//   POST /server/checkVersion        retcode 0, no client update; with a resource version above 0, that
//                                    version, resURL = <peer>/content/updates and resDesc = the size of the
//                                    full archive; else version 0 (the client's own resources are current)
//   GET  /content/updates/<v>/<from>.zip   the archive from the content folder (Range supported); with
//                                    cutAfterBytes, the first archive reply breaks off after that many bytes
//
// The build writes the sample content's update as updates/1/0.zip below the sample content folder.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devpeer {

class AnswerRegistry;

struct ResourceUpdateOptions {
  static constexpr std::string_view kFolder = "updates";  // below the content folder and its mount
  static constexpr std::int64_t kMaxArchiveBytes = 256ll << 20;

  std::int32_t resVer = 0;         // 0: nothing newer than the client's own resources
  std::int64_t cutAfterBytes = 0;  // above 0: the first archive reply breaks off after this many bytes
};

// The routes of the update, and what they were asked.
class ResourceUpdates {
 public:
  // `contentUrl` gives the address of the content mount ("http://127.0.0.1:N/content") once the port is
  // known.
  ResourceUpdates(ResourceUpdateOptions options, std::string contentFolder,
                  std::function<std::string()> contentUrl);
  ResourceUpdates(const ResourceUpdates&) = delete;
  ResourceUpdates& operator=(const ResourceUpdates&) = delete;

  // The account centre's route to the registry, the archives' cut ahead of the content mount.
  void AddRoutes(AnswerRegistry& answers, httplib::Server& http);
  // Every archive request so far, in order, as its Range header ("" for the whole archive).
  std::vector<std::string> ArchiveRanges() const;

 private:
  // Records an archive request and, while the cut is pending, answers it with a reply that breaks off.
  bool HandleArchive(const httplib::Request& request, httplib::Response& response);

  const ResourceUpdateOptions m_options;
  const std::string m_contentFolder;
  const std::function<std::string()> m_contentUrl;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_ranges;
  bool m_cutPending;
};

}  // namespace devpeer
