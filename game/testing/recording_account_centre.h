// Test support: an account centre on loopback that answers a POST to any path and records every request.
//
//   what a path answers   | when
//   ----------------------|-------------------------------------------------------------------------------
//   its replies, in order | set with Reply; the last one stays for every later request
//   status 500, no body   | Reply with no replies
//   the unset answer      | no Reply for the path: "{}" unless the constructor names another
//   its reply, late       | Hold: the request waits until Release, or the centre goes (at most 20 s)
//
//   game::testing::RecordingAccountCentre centre;
//   centre.Reply("/server", {R"({"retcode":0})"});
//   PlatformModel::Instance().setCenterURL(centre.Url());
//   ... EXPECT_EQ(centre.Requests().back()["code"], "tester");
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/local_http_server.h"

namespace game::testing {

class RecordingAccountCentre {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  // One request the centre received, its form decoded in the order sent.
  struct Request {
    std::string path, body, contentType;
    std::vector<std::pair<std::string, std::string>> fields;

    std::vector<std::string> Keys() const {
      std::vector<std::string> keys;
      for (const auto& field : fields) keys.push_back(field.first);
      return keys;
    }
    // The value sent for the key, "<none>" when it was not sent.
    std::string operator[](const std::string& key) const {
      for (const auto& field : fields) {
        if (field.first == key) return field.second;
      }
      return "<none>";
    }
  };

  explicit RecordingAccountCentre(Answer unset = {200, "{}"})
      : m_unset(std::move(unset)), m_server([this](httplib::Server& server) {
          server.Post("/.*", [this](const httplib::Request& request, httplib::Response& response) {
            const Answer answer = Take(request);
            response.status = answer.status;
            if (!answer.body.empty()) response.set_content(answer.body, "application/json");
          });
        }) {}
  // Held requests go first, so that the server can stop.
  ~RecordingAccountCentre() { m_gate.Release(); }
  RecordingAccountCentre(const RecordingAccountCentre&) = delete;
  RecordingAccountCentre& operator=(const RecordingAccountCentre&) = delete;

  std::string Url(const std::string& path = "/") const { return m_server.Url(path); }

  void Reply(const std::string& path, std::vector<Answer> answers) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(answers);
  }
  void Reply(const std::string& path, std::vector<std::string> bodies) {
    std::vector<Answer> answers;
    for (std::string& body : bodies) answers.push_back({200, std::move(body)});
    Reply(path, std::move(answers));
  }
  void Reply(const std::string& path, std::string body) {
    Reply(path, std::vector<Answer>{{200, std::move(body)}});
  }

  // Requests to the path wait for Release before they are answered.
  void Hold(const std::string& path) {
    {
      std::lock_guard lock(m_mutex);
      m_held.insert(path);
    }
    m_gate.Hold();
  }
  void Release() { m_gate.Release(); }

  std::vector<Request> Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
  }
  // Each request as "path?body", in the order received.
  std::vector<std::string> Seen() const {
    std::vector<std::string> seen;
    for (const Request& request : Requests()) seen.push_back(request.path + "?" + request.body);
    return seen;
  }

 private:
  Answer Take(const httplib::Request& request) {
    Answer answer;
    bool held = false;
    {
      std::lock_guard lock(m_mutex);
      m_requests.push_back(Decode(request));
      held = m_held.contains(request.path);
      const auto replies = m_replies.find(request.path);
      if (replies == m_replies.end()) {
        answer = m_unset;
      } else if (replies->second.empty()) {
        answer = {500, ""};
      } else {
        answer = replies->second.front();
        if (replies->second.size() > 1) replies->second.erase(replies->second.begin());
      }
    }
    if (held) m_gate.Wait(std::chrono::seconds(20));
    return answer;
  }

  static Request Decode(const httplib::Request& request) {
    Request decoded{request.path, request.body, request.get_header_value("Content-Type"), {}};
    for (std::size_t start = 0; !request.body.empty() && start <= request.body.size();) {
      std::size_t end = request.body.find('&', start);
      if (end == std::string::npos) end = request.body.size();
      const std::string pair = request.body.substr(start, end - start);
      const std::size_t equals = pair.find('=');
      decoded.fields.emplace_back(httplib::detail::decode_url(pair.substr(0, equals), true),
                                  equals == std::string::npos
                                      ? std::string()
                                      : httplib::detail::decode_url(pair.substr(equals + 1), true));
      start = end + 1;
    }
    return decoded;
  }

  mutable std::mutex m_mutex;
  const Answer m_unset;
  std::map<std::string, std::vector<Answer>> m_replies;
  std::set<std::string> m_held;
  std::vector<Request> m_requests;
  Quillon::ReplyGate m_gate;
  // Last, so that it stops before the records its route writes go.
  Quillon::LocalHttpServer m_server;
};

}  // namespace game::testing
