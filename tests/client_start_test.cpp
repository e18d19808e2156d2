// Runs the built client on the sample content and on content it cannot read, as scripts/run does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/testing/build_paths.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

struct ClientRun {
  int exitCode;
  std::string output;  // standard output and error
};

fs::path ScratchFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path folder = fs::path(build_paths::kTestBinaryDir) / "client_start_scratch" / test->name();
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  return folder;
}

ClientRun Client(const fs::path& scratch, const std::string& content, const std::string& frames,
                 const std::string& more = "") {
  const fs::path output = scratch / "output.txt";
  const std::string command = std::string("'") + build_paths::kClientPath + "' --frames " + frames +
                              " --content '" + content + "' --data '" + (scratch / "data").string() + "' " +
                              more + " >'" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(output);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

TEST(ClientStart, GoesThroughStartUpAndPreloadOnTheSampleContentLoggingEachPhase) {
  const ClientRun run = Client(ScratchFolder(), build_paths::kSampleContentDir, "20");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::size_t at = 0;
  for (const char* phase : {"[Logic] StartUp", "[Logic] Update Version", "[Logic] Preload",
                            "[Logic] ConfigFactory.LoadAsync: Languages read with", "[Logic] Login"}) {
    SCOPED_TRACE(phase);
    const std::size_t found = run.output.find(phase, at);
    ASSERT_NE(found, std::string::npos) << run.output;
    at = found;
  }
  EXPECT_THAT(run.output, ::testing::Not(HasSubstr("start-up failed")));
  EXPECT_THAT(run.output, ::testing::Not(HasSubstr("text asset is null")));
  EXPECT_THAT(run.output, ::testing::Not(HasSubstr("config table")));
}

TEST(ClientStart, WritesAPictureOfEveryScreenItShows) {
  const fs::path scratch = ScratchFolder();
  const ClientRun run = Client(scratch, build_paths::kSampleContentDir, "60",
                               "--snapshot '" + (scratch / "shots").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::is_regular_file(scratch / "shots" / "Login.png")) << run.output;
  EXPECT_THAT(run.output, ::testing::Not(HasSubstr("not find perfab")));
}

TEST(ClientStart, ContentItCannotReadEndsStartUpWithAClearErrorAndExitCode) {
  const fs::path scratch = ScratchFolder();
  fs::create_directories(scratch / "empty");
  ClientRun run = Client(scratch, (scratch / "empty").string(), "20");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_THAT(run.output,
              HasSubstr("client: start-up failed: the content in \"" + (scratch / "empty").string() +
                        "/Windows\" has no readable bundle manifest (Windows.bundle) that lists "
                        "act.bundle"));

  // Each sample bundle damaged in turn ends start-up with one line that names it.
  for (const auto& entry : fs::directory_iterator(fs::path(build_paths::kSampleContentDir) / "Windows")) {
    const std::string bundle = entry.path().filename().string();
    if (entry.path().extension() != ".bundle" || bundle == "Windows.bundle") continue;
    SCOPED_TRACE(bundle);
    fs::remove_all(scratch / "broken");
    fs::copy(build_paths::kSampleContentDir, scratch / "broken", fs::copy_options::recursive);
    std::ofstream(scratch / "broken" / "Windows" / bundle) << "not a bundle";
    run = Client(scratch, (scratch / "broken").string(), "200");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_THAT(run.output, HasSubstr("client: start-up failed: " + bundle + " in \"" +
                                      (scratch / "broken" / "Windows").string() + "\" could not be read: "));
    EXPECT_THAT(run.output, Not(HasSubstr("text asset is null")));
  }

  run = Client(scratch, (scratch / "missing").string(), "20");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.output, HasSubstr("does not exist"));
}

// An account centre that does not answer: the console shows the updater's retry question, the scripted player
// retries a few times, then the client ends with the reason instead of waiting for ever.
TEST(ClientStart, AnAccountCentreThatDoesNotAnswerIsRetriedAFewTimesThenTheClientQuits) {
  const fs::path scratch = ScratchFolder();
  // Port 1 on loopback: nothing listens there.
  const ClientRun run =
      Client(scratch, build_paths::kSampleContentDir, "3000", "--center http://127.0.0.1:1/");
  EXPECT_EQ(run.exitCode, 4) << run.output;
  const std::size_t asked = run.output.find("Dialog: ");
  ASSERT_NE(asked, std::string::npos) << run.output;
  const std::string question = run.output.substr(asked, run.output.find('\n', asked) - asked);
  EXPECT_THAT(question, HasSubstr("[")) << "the question names its button";
  std::size_t answers = 0;
  for (std::size_t at = run.output.find("scripted player: answered"); at != std::string::npos;
       at = run.output.find("scripted player: answered", at + 1))
    ++answers;
  EXPECT_EQ(answers, 5u) << run.output;
  EXPECT_THAT(run.output, HasSubstr("client: the scripted player gave up: the question \"" +
                                    question.substr(8) + "\" came back after 5 answers"));
}

// Folders named on the command line that are files are refused before anything runs, so that nothing is lost.
TEST(ClientStart, AFileNamedAsAFolderIsRefused) {
  const fs::path scratch = ScratchFolder();
  const fs::path file = scratch / "a-file";
  std::ofstream(file) << "x";
  struct Case {
    const char* name;
    std::string content, more, shown;
  };
  const std::vector<Case> cases = {
      {"content", file.string(), "", "the content folder \"" + file.string() + "\" is not a folder"},
      {"data", build_paths::kSampleContentDir, "--data '" + file.string() + "'",
       "the data folder \"" + file.string() + "\" is not a folder"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const ClientRun run = Client(scratch, row.content, "20", row.more);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("client: " + row.shown));
  }
}

// scripts/run --help shows its own options and the client's without building anything.
TEST(ClientStart, TheRunScriptsHelpShowsBothUsages) {
  const fs::path output = ScratchFolder() / "output.txt";
  const std::string command = std::string("'") + build_paths::kProjectSourceDir + "/scripts/run' --help >'" +
                              output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(output);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  EXPECT_THAT(text, HasSubstr("usage: scripts/run"));
  EXPECT_THAT(text, HasSubstr("usage: client"));
  EXPECT_THAT(text, Not(HasSubstr("cmake")));
}

}  // namespace
