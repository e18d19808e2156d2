// A content server on 127.0.0.1 for tests of the HTTP helpers and the downloaders: files by path, byte
// ranges, and faults on demand (a reply that ignores the range, a body cut short, a reply held back). It
// records every request's path and range in order. Connections close after each reply.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/local_http_server.h"

namespace Quillon::testing {

class HttpPeer {
 public:
  struct Request {
    std::string path;
    std::string range;  // the Range header, or empty
  };

  HttpPeer() = default;
  ~HttpPeer() {
    Release();
    Resume();
  }
  HttpPeer(const HttpPeer&) = delete;
  HttpPeer& operator=(const HttpPeer&) = delete;

  std::string Url(const std::string& path = "") const { return m_local.Url(path); }

  void Put(const std::string& path, std::string content) {
    std::lock_guard lock(m_mutex);
    m_files[path] = std::make_shared<const std::string>(std::move(content));
  }
  // The next request of the path gets a 200 reply with the whole file and no length, whatever it asks for.
  void IgnoreRangeOnce(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_ignoreRange[path] = true;
  }
  // The next request of the path gets a 206 reply with the file from `from` on, whatever it asks for.
  void MisplaceRangeOnce(const std::string& path, std::size_t from) {
    std::lock_guard lock(m_mutex);
    m_misplacedRange[path] = from;
  }
  // The next request of the path announces the whole length and closes the connection after `bytes`.
  void CutOnce(const std::string& path, std::size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_cut[path] = bytes;
  }
  // The next request of the path sends `bytes` of the body, then waits until Resume (or the peer goes, or
  // 20 s pass) before the rest.
  void PauseOnce(const std::string& path, std::size_t bytes) {
    m_pause.Hold();
    std::lock_guard lock(m_mutex);
    m_pauseAt[path] = bytes;
  }
  void Resume() { m_pause.Release(); }
  // Replies wait until Release (or the peer goes, or 20 s pass).
  void Hold() { m_gate.Hold(); }
  void Release() { m_gate.Release(); }

  // A 206 reply with the bytes from `from` on, whatever the request asked for.
  static void ReplyFrom(httplib::Response& response, const std::string& bytes, std::size_t from,
                        const char* contentType) {
    response.status = 206;
    response.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                             std::to_string(bytes.size() - 1) + "/" +
                                             std::to_string(bytes.size()));
    response.set_content(bytes.substr(from), contentType);
  }

  std::vector<Request> Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const Request& request : Requests()) paths.push_back(request.path);
    return paths;
  }

 private:
  void Serve(const httplib::Request& request, httplib::Response& response) {
    {
      std::lock_guard lock(m_mutex);
      m_requests.push_back({request.path, request.get_header_value("Range")});
    }
    m_gate.Wait(std::chrono::seconds(20));
    std::lock_guard lock(m_mutex);
    const auto found = m_files.find(request.path);
    if (found == m_files.end()) {
      response.status = 404;
      response.set_content("missing", "text/plain");
      return;
    }
    std::shared_ptr<const std::string> file = found->second;
    if (m_ignoreRange.erase(request.path) > 0) {
      response.status = 200;
      response.set_content_provider("application/octet-stream",
                                    [file](std::size_t offset, httplib::DataSink& sink) {
                                      if (offset < file->size()) {
                                        sink.write(file->data() + offset, file->size() - offset);
                                      } else {
                                        sink.done();
                                      }
                                      return true;
                                    });
      return;
    }
    if (const auto misplaced = m_misplacedRange.find(request.path); misplaced != m_misplacedRange.end()) {
      const std::size_t from = std::min(misplaced->second, file->size());
      m_misplacedRange.erase(misplaced);
      ReplyFrom(response, *file, from, "application/octet-stream");
      return;
    }
    if (const auto cut = m_cut.find(request.path); cut != m_cut.end()) {
      const std::size_t bytes = std::min(cut->second, file->size());
      m_cut.erase(cut);
      response.set_content_provider(file->size(), "application/octet-stream",
                                    [file, bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset >= bytes) return false;  // drops the connection
                                      sink.write(file->data() + offset, bytes - offset);
                                      return true;
                                    });
      return;
    }
    if (const auto pause = m_pauseAt.find(request.path); pause != m_pauseAt.end()) {
      const std::size_t bytes = std::min(pause->second, file->size());
      m_pauseAt.erase(pause);
      response.set_content_provider(
          file->size(), "application/octet-stream",
          [this, file, bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset == bytes) m_pause.Wait(std::chrono::seconds(20));
            const std::size_t end = offset < bytes ? bytes : file->size();
            sink.write(file->data() + offset, end - offset);
            return true;
          });
      return;
    }
    response.set_content(*file, "application/octet-stream");
  }

  mutable std::mutex m_mutex;
  ReplyGate m_gate;
  ReplyGate m_pause;
  std::map<std::string, std::size_t> m_pauseAt;
  std::map<std::string, std::shared_ptr<const std::string>> m_files;
  std::map<std::string, bool> m_ignoreRange;
  std::map<std::string, std::size_t> m_cut;
  std::map<std::string, std::size_t> m_misplacedRange;
  std::vector<Request> m_requests;
  // Last: stopped before the state its route uses.
  LocalHttpServer m_local{[this](httplib::Server& server) {
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      Serve(request, response);
    });
  }};
};

}  // namespace Quillon::testing
