// The built devpeer (build_paths::kDevpeerPath) as a child process with the shipped script
// (build_paths::kDevpeerScript) and the test's options, on free ports unless the options name them; stopped
// when the object goes.
//
//   DevPeerProcess peer(scratch, {"--new-account", "1"});
//   ASSERT_GT(peer.httpPort(), 0) << "the peer did not start";
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/testing/build_paths.h"
#include "tests/read_file.h"

class DevPeerProcess {
 public:
  // Waits until the peer reports its ports in the scratch folder (at most 30 s); 0 for each if it did not.
  explicit DevPeerProcess(const std::filesystem::path& scratch, std::vector<std::string> options = {}) {
    const std::filesystem::path ports = scratch / "ports.txt";
    std::filesystem::remove(ports);
    std::vector<std::string> arguments{build_paths::kDevpeerPath, "--script", build_paths::kDevpeerScript,
                                       "--ports-file", ports.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
      execv(build_paths::kDevpeerPath, argv.data());
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(ports) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string text = ReadFile(ports);
    for (const auto& [key, port] : {std::pair{"http=", &m_httpPort}, {"game=", &m_gamePort}}) {
      const auto at = text.find(key);
      if (at != std::string::npos) *port = std::atoi(text.c_str() + at + 5);
    }
  }
  ~DevPeerProcess() { Stop(SIGTERM); }
  DevPeerProcess(const DevPeerProcess&) = delete;
  DevPeerProcess& operator=(const DevPeerProcess&) = delete;

  int httpPort() const { return m_httpPort; }
  int gamePort() const { return m_gamePort; }
  // Gone at once, as a crashed server is.
  void Kill() { Stop(SIGKILL); }

 private:
  void Stop(int signal) {
    if (m_pid <= 0) return;
    kill(m_pid, signal);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
  }

  pid_t m_pid = -1;
  int m_httpPort = 0;
  int m_gamePort = 0;
};
