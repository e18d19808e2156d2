// The built devpeer as a user starts it: what --help lists, and the ports and values it refuses with a
// reason and status 1 rather than aborting, sharing a port or choosing another.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/build_paths.h"
#include "tests/devpeer_process.h"
#include "tests/read_file.h"

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Runs the built program through the shell and judges it by its exit status and its combined
// output. RunPeer blocks until the program ends, so it suits only runs that stop by themselves,
// such as help or a refused option; the peer that must stay up is held by DevPeerProcess instead.
// Each test works in a folder named after it, which is emptied on every call, so a test that keeps
// files there asks for it once, first.
fs::path Scratch() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(build_paths::kTestBinaryDir) / "devpeer_command_line" / test->name();
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

struct PeerRun {
  // Stays apart from real exit statuses, which run from 0 to 255.
  int status = -1;
  std::string output;
};

// devpeer with the shipped script and these options, to its end.
PeerRun RunPeer(const fs::path& scratch, const std::string& options) {
  const fs::path output = scratch / "output.txt";
  // The paths are quoted but the options are not, so the shell splits "--http-port abc" into two
  // arguments.
  const std::string command = std::string("'") + build_paths::kDevpeerPath + "' --script '" +
                              build_paths::kDevpeerScript + "' " + options + " >'" + output.string() +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, so the code is taken out only after a
  // normal exit.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(output)};
}

TEST(DevPeerCommandLine, HelpListsEveryOption) {
  const PeerRun help = RunPeer(Scratch(), "--help");
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--script", "--answers", "--content", "--host", "--http-port", "--game-port", "--ports-file",
        "--start-time", "--clock-rate", "--new-account", "--resource-version", "--cut-archive-after"})
    EXPECT_THAT(help.output, HasSubstr(option));
  const PeerRun unknown = RunPeer(Scratch(), "--colour red");
  // An unknown option ends with 2, a known option with an unusable value with 1.
  EXPECT_EQ(unknown.status, 2);
  EXPECT_THAT(unknown.output, HasSubstr("unknown option --colour"));
}

TEST(DevPeerCommandLine, APortInUseIsRefusedNotShared) {
  const fs::path scratch = Scratch();
  // Has to live through the whole loop, since its two ports are the ones the second peer is
  // refused.
  const DevPeerProcess running(scratch);
  ASSERT_GT(running.httpPort(), 0) << "the first peer did not start";
  struct Row {
    std::string options;
    const char* reason;
  };
  // Each row takes only one of the running peer's ports, so the reason must name the right one.
  for (const Row& row :
       {Row{"--http-port " + std::to_string(running.httpPort()), "the HTTP port cannot listen on 127.0.0.1:"},
        Row{"--game-port " + std::to_string(running.gamePort()),
            "the game port cannot listen on 127.0.0.1:"}}) {
    SCOPED_TRACE(row.options);
    const PeerRun second = RunPeer(scratch, row.options);
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.output, HasSubstr(row.reason));
    EXPECT_THAT(second.output, HasSubstr("in use"));
  }
}

TEST(DevPeerCommandLine, RefusesValuesItCannotUse) {
  const fs::path scratch = Scratch();
  // 70000 lies above 65535, the highest port number, and -1 below the lowest, so parsing as a
  // number is not enough.
  for (const auto& [options, reason] : std::vector<std::pair<std::string, std::string>>{
           {"--http-port abc", "--http-port abc is not a port"},
           {"--game-port 70000", "--game-port 70000 is not a port"},
           {"--http-port -1", "--http-port -1 is not a port"},
           {"--start-time tomorrow", "is not a start time"},
           {"--clock-rate -2", "is not a clock rate"},
           {"--resource-version one", "is not a version"},
           {"--answers /nonexistent-folder", "is not a folder"}}) {
    SCOPED_TRACE(options);
    const PeerRun run = RunPeer(scratch, options);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr(reason));
  }
}

}  // namespace
