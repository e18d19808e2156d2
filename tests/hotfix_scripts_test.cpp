// Runs the built client on the sample content, whose hot-fix scripts the build signed, and on copies whose
// script bundle is unsigned or signed with a key the client does not hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/testing/build_paths.h"
#include "framework/crypto/ed25519.h"
#include "tests/read_file.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

constexpr const char* kEntryRan = "[Logic] MainHotfix: no hot fixes in this content";

fs::path ScratchFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path folder = fs::path(build_paths::kTestBinaryDir) / "hotfix_scripts_scratch" / test->name();
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  return folder;
}

// The exit code (-1 when it did not exit) and what it printed.
std::pair<int, std::string> Run(const fs::path& scratch, const std::string& command) {
  const fs::path output = scratch / "output.txt";
  const int status = std::system((command + " >'" + output.string() + "' 2>&1").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(output)};
}

std::pair<int, std::string> Client(const fs::path& scratch, const fs::path& content) {
  return Run(scratch, std::string("'") + build_paths::kClientPath + "' --frames 20 --content '" +
                          content.string() + "' --data '" + (scratch / "data").string() + "'");
}

// A copy of the sample content whose script bundle the command (given the bundle's path) writes again.
fs::path ContentWithScripts(const fs::path& scratch, const std::string& packCommand) {
  const fs::path content = scratch / "content";
  fs::copy(build_paths::kSampleContentDir, content, fs::copy_options::recursive);
  const fs::path bundle = content / "Windows" / "luascripts.bundle";
  const auto [exitCode, output] = Run(scratch, packCommand + " '" + bundle.string() + "'");
  EXPECT_EQ(exitCode, 0) << output;
  return content;
}

TEST(HotfixScripts, TheSignedSampleEntryScriptRunsAtPreload) {
  const fs::path scratch = ScratchFolder();
  const auto [exitCode, output] = Client(scratch, build_paths::kSampleContentDir);
  EXPECT_EQ(exitCode, 0) << output;
  const std::size_t preload = output.find("[Logic] Preload");
  ASSERT_NE(preload, std::string::npos) << output;
  EXPECT_NE(output.find(kEntryRan, preload), std::string::npos) << output;
  EXPECT_THAT(output, Not(HasSubstr("not run")));
}

TEST(HotfixScripts, AnUnsignedOrWronglySignedBundleIsRefusedAndStartUpGoesOn) {
  const fs::path scratch = ScratchFolder();
  const fs::path otherKey = scratch / "other-key.pem";
  std::ofstream(otherKey) << Quillon::Ed25519::GeneratePrivateKeyPem();
  struct Case {
    const char* what;
    std::string packCommand;
    const char* reason;
  } cases[] = {
      {"unsigned",
       std::string("'") + build_paths::kBundlerPath + "' '" + build_paths::kSampleScriptsDir + "'",
       "The hot-fix scripts are not run: luascripts.bundle carries no signature"},
      {"signed with another key",
       std::string("'") + build_paths::kScriptsignPath + "' '" + build_paths::kSampleScriptsDir + "' '" +
           otherKey.string() + "'",
       "The hot-fix scripts are not run: luascripts.bundle is not signed with the client's script key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(scratch / "content");
    const fs::path content = ContentWithScripts(scratch, c.packCommand);
    const auto [exitCode, output] = Client(scratch, content);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_THAT(output, HasSubstr(c.reason));
    EXPECT_THAT(output, Not(HasSubstr(kEntryRan)));
    EXPECT_THAT(output, HasSubstr("[Logic] Login"));
  }
}

}  // namespace
