// Runs the built client on the sample content and on content it cannot read, as scripts/run does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/build_paths.h"
#include "tests/read_file.h"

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
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(output)};
}

// The sample's bundles (without the build's manifest).
std::vector<std::string> SampleBundles() {
  std::vector<std::string> bundles;
  for (const auto& entry : fs::directory_iterator(fs::path(build_paths::kSampleContentDir) / "Windows")) {
    const std::string bundle = entry.path().filename().string();
    if (entry.path().extension() == ".bundle" && bundle != "Windows.bundle") bundles.push_back(bundle);
  }
  return bundles;
}

// A fresh copy of the sample content in the scratch folder, to damage.
fs::path SampleCopy(const fs::path& scratch) {
  fs::remove_all(scratch / "broken");
  fs::copy(build_paths::kSampleContentDir, scratch / "broken", fs::copy_options::recursive);
  return scratch / "broken";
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
  for (const std::string& bundle : SampleBundles()) {
    SCOPED_TRACE(bundle);
    std::ofstream(SampleCopy(scratch) / "Windows" / bundle) << "not a bundle";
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

// The bytes of the largest entry of a zip archive, found from its local headers: [first, last).
std::pair<std::size_t, std::size_t> LargestEntry(const std::string& zip) {
  std::vector<std::size_t> headers;
  for (std::size_t at = zip.find("PK\x03\x04"); at != std::string::npos; at = zip.find("PK\x03\x04", at + 4))
    headers.push_back(at);
  headers.push_back(zip.find("PK\x01\x02"));
  std::pair<std::size_t, std::size_t> largest{0, 0};
  for (std::size_t i = 0; i + 1 < headers.size(); ++i) {
    auto u16 = [&](std::size_t at) {
      return static_cast<std::size_t>(static_cast<unsigned char>(zip[at])) |
             static_cast<std::size_t>(static_cast<unsigned char>(zip[at + 1])) << 8;
    };
    const std::size_t first = headers[i] + 30 + u16(headers[i] + 26) + u16(headers[i] + 28);
    if (headers[i + 1] > first && headers[i + 1] - first > largest.second - largest.first)
      largest = {first, headers[i + 1]};
  }
  return largest;
}

// A bundle whose archive opens but one of whose entries is damaged ends start-up too, rather than playing on
// with empty tables or a load that never ends.
TEST(ClientStart, ADamagedEntryOfAnyBundleEndsStartUp) {
  const fs::path scratch = ScratchFolder();
  for (const std::string& bundle : SampleBundles()) {
    SCOPED_TRACE(bundle);
    const fs::path path = SampleCopy(scratch) / "Windows" / bundle;
    std::string bytes = ReadFile(path);
    const auto [first, last] = LargestEntry(bytes);
    ASSERT_GT(last, first) << "no entry found";
    const std::size_t from = first + (last - first) / 4;
    for (std::size_t at = from; at < std::min(last, from + 64); ++at)
      bytes[at] = static_cast<char>(~bytes[at]);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const ClientRun run = Client(scratch, (scratch / "broken").string(), "400");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_THAT(run.output, HasSubstr("client: start-up failed: " + bundle + " in \""));
    EXPECT_THAT(run.output, Not(HasSubstr("game phase")));
  }
}

// A preferences file without its first line is not read; the user is told, and the file is kept aside.
TEST(ClientStart, APreferencesFileThatCannotBeReadIsNamedAndKeptAside) {
  const fs::path scratch = ScratchFolder();
  const fs::path preferences = scratch / "data" / "preferences.txt";
  std::ofstream(preferences) << "s\tSavedLanguage\tzhCN\n";
  ClientRun run = Client(scratch, build_paths::kSampleContentDir, "20");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("client: Preferences.Load() - \"" + preferences.generic_string() +
                                    "\" is unreadable: line 1: not a preferences file (its first line must "
                                    "be \"# card_client preferences 1\"); it is moved aside"));
  EXPECT_TRUE(fs::is_regular_file(scratch / "data" / "preferences.txt.broken"));

  // With its first line the language is read and nothing is said.
  std::ofstream(preferences, std::ios::trunc) << "# card_client preferences 1\ns\tSavedLanguage\tzhCN\n";
  run = Client(scratch, build_paths::kSampleContentDir, "20");
  EXPECT_THAT(run.output, Not(HasSubstr("Preferences.Load()")));
  EXPECT_THAT(ReadFile(preferences), HasSubstr("SavedLanguage\tzhCN"));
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
  const std::string text = ReadFile(output);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  EXPECT_THAT(text, HasSubstr("usage: scripts/run"));
  EXPECT_THAT(text, HasSubstr("usage: client"));
  EXPECT_THAT(text, Not(HasSubstr("cmake")));
}

}  // namespace
