// The resource updater against the local peer in the same process: the sample content's update (a bsdiff
// patch of the shipped act bundle and its "MD5.json", written by the build) downloads, breaks off once,
// resumes, applies and records its version; archives that must not apply leave the files and the version
// as they should.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/testing/build_paths.h"
#include "framework/core/file_utils.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/updater/testing/update_fixture.h"
#include "tests/composed_client.h"
#include "tests/read_file.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

void WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  fs::create_directories(path.parent_path());
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : entries)
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
  ASSERT_EQ(zip_close(archive), 0);
}

devpeer::DevPeerScript ShippedScript() {
  auto script = devpeer::ParseDevPeerScript(ReadFile(build_paths::kDevpeerScript));
  EXPECT_TRUE(script) << script.error();
  return script ? std::move(script).value() : devpeer::DevPeerScript();
}

class UpdateDevPeerTest : public testing::UpdateTest {
 protected:
  UpdateDevPeerTest() {
    m_folder.Write("shipped/" + Platform() + "/act.bundle",
                   ReadFile(fs::path(build_paths::kSampleContentDir) / "Windows" / "act.bundle"));
  }

  void StartPeer(devpeer::DevPeer::Options options) {
    peer = std::make_unique<devpeer::DevPeer>(ShippedScript(), std::move(options));
    ASSERT_TRUE(peer->Start());
    // The client as it ships, signing in at the peer. Its built-in loading screen is the one the updater
    // asks on, so it takes the place of the fixture's, up as the update check puts it.
    client::ClientOptions client;
    client.centerUrl = "http://127.0.0.1:" + std::to_string(peer->httpPort()) + "/";
    ASSERT_TRUE(ComposeOverFixture(client));
    ASSERT_NE(SceneLoading::Instance(), screen);
    engine::Object::Destroy(screen->gameObject());
    screen = SceneLoading::Instance();
    screen->Show(true, 1.0f);
  }
  bool PumpUntilAskedOrDone() {
    return PumpUntil([&] { return Asking() || Finished(); });
  }

  std::unique_ptr<devpeer::DevPeer> peer;
};

TEST_F(UpdateDevPeerTest, TheSampleUpdateResumesAfterACutPatchesChecksAndRecordsItsVersion) {
  devpeer::DevPeer::Options options;
  options.contentFolder = build_paths::kSampleContentDir;
  options.update.resVer = 1;
  options.update.cutAfterBytes = 100;
  ASSERT_NO_FATAL_FAILURE(StartPeer(options));
  const std::string archive = ReadFile(fs::path(build_paths::kSampleContentDir) / "updates" / "1" / "0.zip");
  ASSERT_GT(archive.size(), 100u);

  manager->StartCheck();
  ASSERT_TRUE(PumpUntilAskedOrDone());
  ASSERT_FALSE(Finished());
  EXPECT_THAT(Question(), HasSubstr("download failed"));
  EXPECT_EQ(ReadFile(Cached("0-1.zip")), archive.substr(0, 100));  // kept for the retry

  Press("m_BtnMid");
  ASSERT_TRUE(PumpUntilAskedOrDone());
  ASSERT_TRUE(Finished()) << Question();
  EXPECT_THAT(peer->updates().ArchiveRanges(), ::testing::ElementsAre("", "bytes=100-"));
  EXPECT_EQ(ReadFile(Cached(Platform() + "/act.bundle")), ReadFile(build_paths::kUpdatedActBundle));
  EXPECT_EQ(PlatformModel::Instance().resVersion(), 1);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Info, "IncrementalUpdate Success：act.bundle.patch"));
  EXPECT_FALSE(fs::exists(Cached("0-1.zip")));
  EXPECT_FALSE(fs::exists(Cached("tmp/act.bundle.patch")));
}

TEST_F(UpdateDevPeerTest, ArchivesThatMustNotApplyLeaveTheRightVersionAndNothingOutside) {
  const fs::path content = fs::path(m_folder.Root()) / "peer";
  fs::create_directories(content);
  devpeer::DevPeer::Options options;
  options.contentFolder = content.string();
  options.update.resVer = 2;
  ASSERT_NO_FATAL_FAILURE(StartPeer(options));
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* question;
    std::int32_t version;  // the resource version afterwards, from 1
  } cases[] = {
      {"a wrong digest",
       {{"act.bundle", "changed"},
        {"MD5.json", R"([{"file":"act.bundle","MD5":"0123456789abcdef0123456789abcdef"}])"}},
       "MD5 Check!",
       0},
      {"a name that leaves the folder", {{"../../escaped.bundle", "outside"}}, "unpacking failed: -1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteZip(content / "updates" / "2" / "1.zip", c.entries);
    PlatformModel::Instance().setResVersion(1);
    screen->confirmBox()->setVisible(false);
    manager->StartCheck();
    ASSERT_TRUE(PumpUntilAskedOrDone());
    ASSERT_FALSE(Finished());
    EXPECT_THAT(Question(), HasSubstr(c.question));
    EXPECT_EQ(PlatformModel::Instance().resVersion(), c.version);
    EXPECT_FALSE(fs::exists(Cached("1-2.zip")));
  }
  for (const auto& entry : fs::recursive_directory_iterator(m_folder.Root()))
    EXPECT_NE(entry.path().filename(), "escaped.bundle") << entry.path();
}

}  // namespace
}  // namespace game
