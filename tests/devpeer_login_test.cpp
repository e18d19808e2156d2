// The client on the sample content against the local peer, as scripts/run starts them: the login road from
// start-up to play.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

fs::path ScratchFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path folder = fs::path(TEST_BINARY_DIR) / "devpeer_scratch" / test->name();
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  return folder;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The peer as a child process, stopped when the test ends.
class Peer {
 public:
  explicit Peer(const fs::path& scratch) : m_ports(scratch / "ports.txt") {
    m_pid = fork();
    if (m_pid == 0) {
      const std::string ports = m_ports.string();
      execl(DEVPEER_PATH, DEVPEER_PATH, "--script", DEVPEER_SCRIPT, "--ports-file", ports.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(m_ports) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string text = Read(m_ports);
    const auto at = text.find("http=");
    if (at != std::string::npos) m_httpPort = std::atoi(text.c_str() + at + 5);
  }
  ~Peer() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      int status = 0;
      waitpid(m_pid, &status, 0);
    }
  }
  int httpPort() const { return m_httpPort; }

 private:
  fs::path m_ports;
  pid_t m_pid = -1;
  int m_httpPort = 0;
};

TEST(DevPeerLogin, TheClientSignsInLogsInAndReachesPlay) {
  const fs::path scratch = ScratchFolder();
  Peer peer(scratch);
  ASSERT_GT(peer.httpPort(), 0) << "the peer did not start";
  const fs::path output = scratch / "output.txt";
  const std::string command = std::string("'") + CLIENT_PATH + "' --frames 600 --content '" +
                              SAMPLE_CONTENT_DIR + "' --data '" + (scratch / "data").string() +
                              "' --center http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/ >'" +
                              output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string run = Read(output);
  ASSERT_TRUE(WIFEXITED(status)) << run;
  EXPECT_EQ(WEXITSTATUS(status), 0) << run;
  std::size_t at = 0;
  for (const char* phase : {"[Logic] Update Version", "[Logic] Preload", "[Logic] Login", "[Logic] Gaming"}) {
    SCOPED_TRACE(phase);
    const std::size_t found = run.find(phase, at);
    ASSERT_NE(found, std::string::npos) << run;
    at = found;
  }
  // The account centre's side, in the Dev channel's file: sign-in, then the role's server.
  std::string dev;
  for (const auto& entry : fs::recursive_directory_iterator(scratch / "data")) {
    if (entry.is_regular_file() && entry.path().filename().string().find("Dev") != std::string::npos)
      dev += Read(entry.path());
  }
  const std::string centre = "postURL:http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/";
  const std::size_t signIn = dev.find(centre + "server");
  ASSERT_NE(signIn, std::string::npos) << dev;
  EXPECT_NE(dev.find(centre + "role", signIn), std::string::npos) << dev;
  EXPECT_THAT(dev, Not(HasSubstr("postUrl error")));
  EXPECT_THAT(dev + run, Not(HasSubstr("Zyxvel")));  // the role's name never reaches the log
}

}  // namespace
