/*
 * Runs an UpdateManager against a peer that plays two CDN roots and checks what it answers,
 * requests, caches and logs. A test first puts files on the peer and in the scratch folder, then
 * calls Initialize, which settles the list of files to fetch, and then Download, which works
 * through that list. Both hand over callbacks that append to a vector, so the tests can check how
 * often an answer came as well as what it said. An empty answer means success. Waiting goes
 * through RunUntil, while answers checked without it must arrive inside the call itself.
 */
#include "framework/net/update_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/game_object.h"
#include "framework/core/file_utils.h"
#include "framework/crypto/crypto_utils.h"
#include "framework/net/testing/download_fixture.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;

class UpdateManagerTest : public testing::DownloadTest {
 protected:
  UpdateManagerTest() {
    // Starts from the current facts and changes only the platform. The settings are recomputed
    // before the component is created, so it never sees paths of the host platform.
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.platform = engine::RuntimePlatform::Android;  // the cache lies in the persistent folder
    engine::Device::Set(facts);
    PlatformSettings::RecomputeDeviceSettings();
    m_updater = engine::GameObject::Create("Updater")->AddComponent<UpdateManager>();
    // Both roots lie on the same peer, so the first path segment of a request, a or b, shows which
    // CDN was asked.
    m_updater->setRemoteUri({m_peer.Url("/a"), m_peer.Url("/b")});
  }

  // The remote path of a file for client version 1.2.3.
  static std::string Remote(const std::string& cdn, const std::string& taggedName) {
    // Remote("a", "update_6.txt") gives "/a/<platform>/1.2.3/update_6.txt". The version folder is
    // fixed, so files put here are found only by an updater initialized with "1.2.3".
    return "/" + cdn + "/" + FileUtils::PlatformName() + "/1.2.3/" + taggedName;
  }
  // Serves a file under its md5 tag on the CDN and returns its manifest line.
  std::string Serve(const std::string& cdn, const std::string& name, const std::string& bytes) {
    // The tag is the first 7 characters of the digest. The file is only put on the peer; it is
    // listed once the caller adds the returned line to a manifest.
    const std::string md5 = CryptoUtils::MD5Encrypt(bytes);
    m_peer.Put(Remote(cdn, UpdateManager::TaggedName(name, md5.substr(0, 7))), bytes);
    return Line(name, bytes);
  }
  // Serves nothing, so a test can list a file that is already cached, or one whose served bytes
  // differ from the listed ones.
  static std::string Line(const std::string& name, const std::string& bytes) {
    return name + ";" + std::to_string(bytes.size()) + ";" + CryptoUtils::MD5Encrypt(bytes) + "\n";
  }
  std::string Cached(const std::string& name) const { return m_folder.Read("data/Updates/1.2.3/" + name); }
  bool CachedExists(const std::string& name) const { return m_folder.Exists("data/Updates/1.2.3/" + name); }

  // The value of latest also names the manifest that is requested: 6 leads to update_6.txt.
  void Initialize(int latest, bool isDebug = false) {
    m_updater->BeginInitialize("1.2.3", latest, Recorder(m_init), isDebug);
  }
  void Download() { m_updater->BeginDownload(Recorder(m_download)); }
  // Appends instead of overwriting, so a second answer shows up as a second element. The vector is
  // captured by reference and must outlive the callback.
  UpdateManager::ErrorCallback Recorder(std::vector<std::string>& answers) {
    return UpdateManager::ErrorCallback::Bind(
        &answers, [&answers](const std::string& error) { answers.push_back(error); });
  }
  // An answer left from an earlier run already satisfies this. A test that starts a second run has
  // to clear the vector first or wait for a larger size.
  bool Settled(const std::vector<std::string>& answers) {
    return RunUntil([&] { return !answers.empty(); });
  }

  UpdateManager* m_updater = nullptr;
  std::vector<std::string> m_init;
  std::vector<std::string> m_download;
};

TEST_F(UpdateManagerTest, ACurrentCacheNeedsNoManifestAndLeavesNothingToDownload) {
  // The stored version equals the latest one, so the answer is there when Initialize returns and
  // the test needs no waiting.
  m_folder.Write("data/Updates/1.2.3/update.txt", "flag;version;5\n");
  Initialize(5);
  EXPECT_THAT(m_init, ElementsAre(""));
  EXPECT_TRUE(m_peer.Requests().empty());
  EXPECT_TRUE(m_log.Contains(LogLevel::Info, "Assets Version(5) is Latest Version!"));
  EXPECT_FALSE(m_updater->updateList().has_value());
  ASSERT_NE(m_updater->GetProgress(), nullptr);
  EXPECT_EQ(m_updater->GetProgress()->sizeToDownload, 0);
  EXPECT_EQ(m_updater->GetProgress()->progressPercentage, 100);
  // Without an update list the download still answers with success, and the reason is only logged
  // at Info level.
  Download();
  EXPECT_THAT(m_download, ElementsAre(""));
  EXPECT_TRUE(m_log.Contains(LogLevel::Info, "Download failed - Update list is null!"));
}

TEST_F(UpdateManagerTest, AnUpdateFetchesChangedFilesChecksThemAndStoresTheManifest) {
  const std::string same = "unchanged bundle";
  // The local manifest lists same.bundle with the digest the new manifest will give, which keeps
  // it off the update list.
  m_folder.Write("data/Updates/1.2.3/update.txt", "flag;version;5\n" + Line("same.bundle", same));
  m_folder.Write("data/Updates/1.2.3/same.bundle", same);
  // A cached copy that already has the new bytes counts as downloaded without a transfer.
  const std::string present = "already here";
  m_folder.Write("data/Updates/1.2.3/present.bundle", present);
  // ui/main.bundle is served on b only, and present.bundle on neither root, so a request for
  // present.bundle could not succeed.
  const std::string manifest =
      "flag;version;6\nflag;required;false\nremap;ui+icon;ui_extra\n" + Line("same.bundle", same) +
      Serve("b", "ui/main.bundle", std::string(70000, 'm')) + Line("present.bundle", present);
  m_peer.Put(Remote("a", "update_6.txt"), manifest);

  Initialize(6);
  ASSERT_TRUE(Settled(m_init));
  EXPECT_THAT(m_init, ElementsAre(""));
  ASSERT_TRUE(m_updater->updateList().has_value());
  // Three files are listed and same.bundle drops out, which leaves two. The size counts both,
  // 70000 + 12 = 70012, although the 12 bytes of present.bundle are never transferred.
  EXPECT_EQ(m_updater->updateList()->size(), 2u);
  EXPECT_EQ(m_updater->GetProgress()->sizeToDownload, 70000 + static_cast<int>(present.size()));
  EXPECT_EQ(m_updater->GetProgress()->numFilesToDownload, 2);
  EXPECT_FALSE(m_updater->updateIsRequired());

  Download();
  ASSERT_TRUE(Settled(m_download));
  EXPECT_THAT(m_download, ElementsAre(""));
  // The file is not on A: the try moves to B.
  const std::string tagged = UpdateManager::TaggedName(
      "ui/main.bundle", CryptoUtils::MD5Encrypt(std::string(70000, 'm')).substr(0, 7));
  // This is the complete list of requests, so it also proves that neither same.bundle nor
  // present.bundle was asked for.
  EXPECT_THAT(m_peer.Paths(),
              ElementsAre(Remote("a", "update_6.txt"), Remote("a", tagged), Remote("b", tagged)));
  EXPECT_EQ(Cached("ui/main.bundle"), std::string(70000, 'm'));
  EXPECT_FALSE(CachedExists("ui/main.bundle.part"));
  // The stored manifest is the rewritten form, not the received bytes: "flag;required;false" comes
  // back as "flag;required;False". Hence the comparison with a parsed copy.
  UpdateManifest stored;
  ASSERT_TRUE(stored.Parse(manifest));
  EXPECT_EQ(Cached("update.txt"), stored.ToString());
  EXPECT_EQ(m_updater->assetsVersion(), 6);
  EXPECT_EQ(m_updater->GetProgress()->numFilesDownloaded, 2);
  EXPECT_FLOAT_EQ(m_updater->GetProgress()->progressPercentage, 1.0f);
  // The pair is looked up as "ui+icon". A pair without an entry keeps its bundle name.
  EXPECT_EQ(m_updater->RemapBundleName("ui", "icon"), "ui_extra");
  EXPECT_EQ(m_updater->RemapBundleName("ui", "other"), "ui");
  // A few more frames give a repeated answer the chance to show.
  Frames(3);
  EXPECT_EQ(m_download.size(), 1u);
}

TEST_F(UpdateManagerTest, TheManifestIsTriedOverTheCdnListInTurn) {
  // Nothing is put on the peer, so each request ends in 404. Two tries over two roots make four
  // requests and four logged errors, but only one answer.
  m_updater->setTryCount(2);
  Initialize(7);
  ASSERT_TRUE(Settled(m_init));
  EXPECT_THAT(m_peer.Paths(), ElementsAre(Remote("a", "update_7.txt"), Remote("b", "update_7.txt"),
                                          Remote("a", "update_7.txt"), Remote("b", "update_7.txt")));
  EXPECT_THAT(m_init, ElementsAre("HTTP 404 Not Found"));
  EXPECT_FALSE(m_updater->updateList().has_value());
  EXPECT_EQ(m_log.Messages(LogLevel::Error).size(), 4u);
}

TEST_F(UpdateManagerTest, AFileWithTheWrongDigestFailsAndLeavesNothingInTheCache) {
  const std::string listed = "the listed bytes";
  const std::string md5 = CryptoUtils::MD5Encrypt(listed);
  // Both roots serve the wrong bytes under the expected address, so moving on to the other CDN
  // cannot rescue the file.
  for (const char* cdn : {"a", "b"})
    m_peer.Put(Remote(cdn, "bad_" + md5.substr(0, 7) + ".bundle"), "other bytes");
  m_folder.Write("data/Updates/1.2.3/update.txt", "flag;version;1\n");
  m_peer.Put(Remote("a", "update_2.txt"),
             "flag;version;2\n" + Line("bad.bundle", listed) + Serve("a", "later.bundle", "later"));
  Initialize(2);
  ASSERT_TRUE(Settled(m_init));
  Download();
  ASSERT_TRUE(Settled(m_download));
  EXPECT_THAT(m_download, ElementsAre("MD5 mismatch bad.bundle " + md5));
  EXPECT_FALSE(CachedExists("bad.bundle"));
  // The sibling folder "1.2.3.partial" is checked as well, since rejected bytes must not remain
  // there either.
  EXPECT_FALSE(m_folder.Exists("data/Updates/1.2.3.partial/bad.bundle"));
  EXPECT_FALSE(CachedExists("later.bundle"));  // later files are not tried
  // The old manifest stays in place after a failure, so the cache still counts as version 1 and
  // not as 2.
  EXPECT_EQ(Cached("update.txt"), "flag;version;1\n");
  EXPECT_EQ(m_updater->assetsVersion(), 1);
}

TEST_F(UpdateManagerTest, NamesThatWouldLeaveTheCacheAreRefusedAndNothingIsWrittenOutside) {
  const std::string evil = "evil";
  const std::string tag = CryptoUtils::MD5Encrypt(evil).substr(0, 7);
  // The three names climb with "..", start at the root, and use backslashes. Each costs only its
  // own line: the manifest is still accepted and fine.bundle remains on the list.
  m_peer.Put(Remote("a", "update_3.txt"),
             "flag;version;3\n" + Line("../../../escaped.bundle", evil) + Line("/tmp/escaped.bundle", evil) +
                 Line("ok\\..\\escaped.bundle", evil) + Serve("a", "fine.bundle", "fine"));
  Initialize(3);
  ASSERT_TRUE(Settled(m_init));
  ASSERT_TRUE(m_updater->updateList().has_value());
  ASSERT_EQ(m_updater->updateList()->size(), 1u);
  Download();
  ASSERT_TRUE(Settled(m_download));
  EXPECT_THAT(m_download, ElementsAre(""));
  EXPECT_EQ(Cached("fine.bundle"), "fine");
  // Searches from the scratch root and not just the cache, because "../../../" from
  // data/Updates/1.2.3 leads exactly to that root.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Root())) {
    EXPECT_EQ(entry.path().filename().string().find("escaped"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(m_log.Messages(LogLevel::Error).size(), 3u);
}

TEST_F(UpdateManagerTest, ATransferCutMidFileResumesOnTheNextTry) {
  const std::string bytes(90000, 'r');
  const std::string line = Serve("a", "big.bundle", bytes);
  Serve("b", "big.bundle", bytes);
  // The transfer breaks off once, after 40000 of 90000 bytes. The file is on both roots, so the
  // next try can succeed on either.
  m_peer.CutOnce(
      Remote("a", UpdateManager::TaggedName("big.bundle", CryptoUtils::MD5Encrypt(bytes).substr(0, 7))),
      40000);
  m_peer.Put(Remote("a", "update_4.txt"), "flag;version;4\n" + line);
  Initialize(4);
  ASSERT_TRUE(Settled(m_init));
  Download();
  ASSERT_TRUE(Settled(m_download));
  EXPECT_THAT(m_download, ElementsAre(""));
  EXPECT_EQ(CryptoUtils::MD5Encrypt(Cached("big.bundle")), CryptoUtils::MD5Encrypt(bytes));
  const auto requests = m_peer.Requests();
  ASSERT_EQ(requests.size(), 3u);
  // Request 0 is the manifest, 1 the cut transfer and 2 its continuation. Ranges count from zero,
  // so "bytes=40000-" asks for the 50000 bytes still missing.
  EXPECT_EQ(requests[2].range, "bytes=40000-");
}

// A digest listed in upper case, and a listed name that is another's partial name in the cache folder:
// both fetched, checked and kept.
TEST_F(UpdateManagerTest, UpperCaseDigestsAndNamesEndingInPartAreFetchedAndKept) {
  const std::string upper = "upper case digest";
  std::string md5 = CryptoUtils::MD5Encrypt(upper);
  std::transform(md5.begin(), md5.end(), md5.begin(), [](unsigned char c) { return std::toupper(c); });
  // The tag is cut from the upper-case digest, so the file waits under the letter case in which
  // the manifest lists it.
  m_peer.Put(Remote("a", UpdateManager::TaggedName("upper.bundle", md5.substr(0, 7))), upper);
  // The first line is written by hand because Line would give a lower-case digest. x.bin.part is
  // listed before x.bin, so a fetch of x.bin that used this name in the cache folder would destroy
  // a finished file.
  m_peer.Put(Remote("a", "update_5.txt"), "flag;version;5\nupper.bundle;" + std::to_string(upper.size()) +
                                              ";" + md5 + "\n" + Serve("a", "x.bin.part", "the part file") +
                                              Serve("a", "x.bin", "the file"));
  Initialize(5);
  ASSERT_TRUE(Settled(m_init));
  Download();
  ASSERT_TRUE(Settled(m_download));
  EXPECT_THAT(m_download, ElementsAre(""));
  EXPECT_EQ(Cached("upper.bundle"), upper);
  EXPECT_EQ(Cached("x.bin.part"), "the part file");
  EXPECT_EQ(Cached("x.bin"), "the file");
  EXPECT_EQ(m_peer.Requests().size(), 4u);

  // Checked again, the cached files count as done.
  m_folder.Write("data/Updates/1.2.3/update.txt", "flag;version;4\n");
  // The rewritten manifest says version 4 and lists no files, so the manifest is fetched again and
  // all three files come up as changed. The first answer is still in m_init, hence the wait for a
  // second one.
  Initialize(5);
  ASSERT_TRUE(RunUntil([&] { return m_init.size() == 2; }));
  Download();
  ASSERT_TRUE(RunUntil([&] { return m_download.size() == 2; }));
  EXPECT_EQ(m_download.back(), "");
  EXPECT_EQ(m_peer.Requests().size(), 5u);  // only the manifest
}

TEST_F(UpdateManagerTest, RefusedStartsAreAnsweredOnceWithTheirReason) {
  // With no address there is nothing to ask, so the refusal comes within the call.
  m_updater->setRemoteUri({});
  Initialize(1);
  EXPECT_THAT(m_init, ElementsAre("no CDN address"));

  m_updater->setRemoteUri({m_peer.Url("/a")});
  m_peer.Put(Remote("a", "update_1.txt"), "flag;version;1\n");
  // Holding the peer's answer keeps the first initialization running while the next two calls are
  // made.
  m_peer.Hold();
  m_init.clear();
  Initialize(1);
  // A recorder of its own keeps the refusal apart from the answer of the running initialization,
  // which must still succeed after the release.
  std::vector<std::string> second;
  m_updater->BeginInitialize("1.2.3", 1, Recorder(second), false);
  EXPECT_THAT(second, ElementsAre("an update is already running"));
  m_updater->BeginDownload(Recorder(m_download));
  EXPECT_THAT(m_download, ElementsAre("an update is already running"));
  m_peer.Release();
  ASSERT_TRUE(Settled(m_init));
  EXPECT_THAT(m_init, ElementsAre(""));

  std::vector<std::string> badVersion;
  // The client version becomes a folder name in the cache and in the address, so one with a path
  // step is refused.
  m_updater->BeginInitialize("../1.2.3", 1, Recorder(badVersion), false);
  EXPECT_THAT(badVersion, ElementsAre("not a client version: ../1.2.3"));
}

TEST_F(UpdateManagerTest, StoppingTheWaitForAnOptionalUpdateAnswersOnceAndKeepsTheOldManifest) {
  const std::string first(50000, '1');
  const std::string line = Serve("a", "first.bundle", first);
  // The required flag has to be given here: a manifest without it counts as required.
  m_peer.Put(Remote("a", "update_8.txt"),
             "flag;version;8\nflag;required;false\n" + line + Serve("a", "second.bundle", "2"));
  m_folder.Write("data/Updates/1.2.3/update.txt", "flag;version;7\n");
  Initialize(8);
  ASSERT_TRUE(Settled(m_init));
  // Stops the first file at 10000 of 50000 bytes, so the wait is ended in the middle of a
  // transfer.
  m_peer.PauseOnce(
      Remote("a", UpdateManager::TaggedName("first.bundle", CryptoUtils::MD5Encrypt(first).substr(0, 7))),
      10000);
  Download();
  ASSERT_TRUE(RunUntil([&] { return m_updater->GetProgress()->sizeDownloaded >= 10000; }));
  ASSERT_TRUE(m_updater->StopWaitingForUpdate());
  // The answer comes from the stop call itself, while the file is still incomplete.
  EXPECT_THAT(m_download, ElementsAre(""));
  m_peer.Resume();
  // The file under way is finished and kept, but the next one is not started. The extra frames
  // would reveal a second answer or a late start.
  ASSERT_TRUE(RunUntil([&] { return m_updater->GetProgress()->numFilesDownloaded == 1; }));
  Frames(5);
  EXPECT_THAT(m_download, ElementsAre(""));
  EXPECT_EQ(Cached("first.bundle"), first);
  EXPECT_FALSE(CachedExists("second.bundle"));
  // Not all files of version 8 arrived, so the manifest must still say 7.
  EXPECT_EQ(Cached("update.txt"), "flag;version;7\n");
}

TEST(UpdateManagerNames, TagsGoBeforeTheLastDotOfTheFileName) {
  EXPECT_EQ(UpdateManager::TaggedName("a/b.bundle", "0123456"), "a/b_0123456.bundle");
  EXPECT_EQ(UpdateManager::TaggedName("update.txt", "12"), "update_12.txt");
  // Dots in folder names do not count, and of the two dots in "c.d.e" the last one is used.
  EXPECT_EQ(UpdateManager::TaggedName("a.b/c.d.e", "7"), "a.b/c.d_7.e");
}

}  // namespace
}  // namespace Quillon
