// Test helper: a cpp-httplib server on 127.0.0.1 at a port the system picks, listening on its own thread
// while alive. Every connection closes after its reply, so no worker of the server lingers on a kept-alive
// connection. The routes are set before it starts listening.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Quillon {

class LocalHttpServer {
 public:
  explicit LocalHttpServer(const std::function<void(httplib::Server&)>& routes) {
    routes(*m_server);
    m_server->set_keep_alive_max_count(1);
    m_server->set_read_timeout(5, 0);
    m_server->set_write_timeout(5, 0);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] {
      m_server->listen_after_bind();
      m_stopped = true;
    });
    const bool started = WaitFor([this] { return m_server->is_running() || m_stopped; });
    if (!started || m_port <= 0) ADD_FAILURE() << "the local HTTP server did not start";
  }
  // stop() reaches only a server that is listening, so it is asked once the listening has begun. A server
  // that never ends is left running (a failure) rather than waited for. Owners release held replies first.
  ~LocalHttpServer() {
    bool stopAsked = false;
    if (WaitFor([&] {
          if (!stopAsked && m_server->is_running()) {
            m_server->stop();
            stopAsked = true;
          }
          return m_stopped.load();
        })) {
      m_thread.join();
    } else {
      ADD_FAILURE() << "the local HTTP server did not stop";
      m_thread.detach();
      (void)m_server.release();  // still in use by its thread
    }
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return m_port; }
  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }

  // Polls the condition every millisecond for at most a minute, far above what a loopback exchange needs.
  static bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  std::unique_ptr<httplib::Server> m_server = std::make_unique<httplib::Server>();
  int m_port = 0;
  std::atomic<bool> m_stopped{false};
  std::thread m_thread;
};

// Holds replies back on demand: while held, a route that waits stops there until Release (or its limit).
class ReplyGate {
 public:
  void Hold() {
    std::lock_guard lock(m_mutex);
    m_holding = true;
  }
  void Release() {
    {
      std::lock_guard lock(m_mutex);
      m_holding = false;
    }
    m_released.notify_all();
  }
  void Wait(std::chrono::seconds limit) {
    std::unique_lock lock(m_mutex);
    m_released.wait_for(lock, limit, [this] { return !m_holding; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_holding = false;
};

}  // namespace Quillon
