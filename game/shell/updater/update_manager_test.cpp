/*
 * Runs the updater end to end against an HTTP server inside the test process that plays both the
 * account centre and the resource host. A test builds a zip in memory, gives it to the server with
 * flags for how to misbehave, starts the check and pumps frames until the loading screen asks
 * something or the phases go on. It then examines the question, the cache folder, the recorded
 * version and the Range headers the server saw. Two tests about the version reply skip the network
 * and pass the text straight to the updater. The server's handlers run beside the test's thread,
 * so the flags are atomics and the piece counter is guarded by a mutex.
 */
#include "game/shell/updater/update_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/device.h"
#include "framework/core/file_utils.h"
#include "framework/core/local_http_server.h"
#include "framework/crypto/crypto_utils.h"
#include "framework/l10n/string_tables.h"
#include "framework/net/testing/http_peer.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/updater/scene_loading.h"
#include "game/shell/updater/testing/update_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Builds the archive through a temporary file, because the result is wanted as bytes that the
// server can cut or serve in part. The process id in the name keeps test processes running side by
// side from overwriting one another.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  const fs::path path = fs::temp_directory_path() / ("update-test-" + std::to_string(::getpid()) + ".zip");
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, bytes] : entries) {
    // The last argument of zip_source_buffer is 0, so libzip borrows the bytes and does not free
    // them. They are read when the archive is closed, so the entries must stay alive until then.
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
  }
  // Closing is what writes the archive to disk; reading the file before this line would find no
  // finished zip.
  zip_close(archive);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  fs::remove(path);
  return bytes;
}

// A file that is missing gives an empty string, so a comparison with expected content fails
// instead of throwing.
std::string UpdateManagerReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The account centre and the resource server in one: "server/checkVersion" answers resources of version 5
// below "/res"; the archive "/res/5/0.zip" is cut off in the middle on its first request when asked to.
class ResourceServer {
 public:
  ResourceServer()
      : server([this](httplib::Server& s) {
          s.Post("/server/checkVersion", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"retcode":0,"updateURL":"","resURL":")" + server.Url("/res") +
                                     R"(","resVer":5,"resDesc":"40M|5M"})",
                                 "application/json");
          });
          s.Get("/res/5/0.zip", [this](const httplib::Request& request, httplib::Response& response) {
            {
              // The header is recorded before any branch below, so refused and broken replies
              // count too. A request without a Range header adds "", which is how the tests tell a
              // fresh download from a resumed one.
              std::lock_guard lock(mutex);
              ranges.push_back(request.get_header_value("Range"));
            }
            // The content providers run after this handler has returned, so they share ownership
            // of a copy. A test may also give the server another archive between two checks.
            auto bytes = std::make_shared<std::string>(archive);
            // The first matching branch wins: while pieceBytes is set, the one-shot flags below
            // are neither looked at nor used up.
            if (pieceBytes > 0) {
              response.set_content_provider(
                  bytes->size(), "application/zip",
                  [this, bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    std::unique_lock lock(mutex);
                    // Waits until the released total reaches past this offset. With pieces of 3072
                    // bytes and one released, offset 0 passes and sends 3072 bytes; the next call
                    // comes with offset 3072, which is not below 3072, and blocks until another
                    // release.
                    released.wait(lock, [&] { return offset < piecesReleased * pieceBytes; });
                    const std::size_t end = std::min(offset + length, piecesReleased * pieceBytes);
                    // The lock is dropped before writing, so a slow receiver cannot hold up a test
                    // that calls Release.
                    lock.unlock();
                    sink.write(bytes->data() + offset, end - offset);
                    return true;
                  });
              return;
            }
            // The exchange reads and clears the flag in one step, so the retry that follows gets a
            // normal reply.
            if (const std::size_t from = misplacedOnce.exchange(0); from > 0) {
              Quillon::testing::HttpPeer::ReplyFrom(response, *bytes, from, "application/zip");
              return;
            }
            if (cutOnce.exchange(false)) {
              // The reply announces the full size but sends half. For 1001 bytes the first call
              // writes 500, and the second, asked for offset 500, returns false, so the client
              // sees the connection end before the announced length.
              const std::size_t cut = bytes->size() / 2;
              response.set_content_provider(
                  bytes->size(), "application/zip",
                  [bytes, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset >= cut) return false;  // drops the connection
                    sink.write(bytes->data() + offset, cut - offset);
                    return true;
                  });
              return;
            }
            // The handler hands over the whole archive even when a Range was asked for; httplib
            // itself cuts the body to the range and answers 206, or 416 when the range starts at
            // or after the end.
            response.set_content(*bytes, "application/zip");
          });
        }) {}

  // A held reply must go before the server can stop.
  ~ResourceServer() { Release(1 << 20); }

  // With pieceBytes set, the archive goes out a piece at a time, each once the test releases it.
  void Release(std::size_t pieces) {
    {
      // The counter changes under the mutex, so a provider that has just found too little released
      // cannot miss the wake-up before it sleeps.
      std::lock_guard lock(mutex);
      piecesReleased += pieces;
    }
    released.notify_all();
  }

  std::string archive;
  std::atomic<bool> cutOnce{false};
  std::atomic<std::size_t> misplacedOnce{0};  // above 0: the next reply is a 206 from there, asked or not
  std::size_t pieceBytes = 0;
  std::mutex mutex;
  std::condition_variable released;
  std::size_t piecesReleased = 0;
  std::vector<std::string> ranges;
  // Declared last on purpose: members are destroyed in reverse order, so the server goes first,
  // while the mutex, flags and archive that its handlers use still exist.
  Quillon::LocalHttpServer server;
};

class UpdateManagerTest : public testing::UpdateTest {
 protected:
  // The fixture's server member is built before this body runs, so its address is known here.
  // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
  UpdateManagerTest() { EXPECT_TRUE(PlatformModel::Instance().setCenterURL(resources.server.Url("/"))); }

  ResourceServer resources;
};

TEST_F(UpdateManagerTest, AnUpdateResumesAfterACutPatchesChecksAndRecordsTheVersion) {
  const std::string oldBundle(20000, 'o');
  // The new content goes in at byte 9000, which makes 20011 bytes out of 20000 and shifts
  // everything behind it, so neither the old bundle nor a plain overwrite can pass for the patched
  // file.
  const std::string newBundle = oldBundle.substr(0, 9000) + "new content" + oldBundle.substr(9000);
  m_folder.Write("shipped/" + Platform() + "/ui.bundle", oldBundle);
  const std::string work = m_folder.Root() + "/work";
  fs::create_directories(work);
  std::ofstream(work + "/old", std::ios::binary) << oldBundle;
  std::ofstream(work + "/new", std::ios::binary) << newBundle;
  // Needs the bsdiff program on the machine's path; without it the test stops here.
  ASSERT_EQ(std::system(("bsdiff '" + work + "/old' '" + work + "/new' '" + work + "/patch'").c_str()), 0);
  const std::string digest = Quillon::CryptoUtils::MD5Encrypt(std::string_view(newBundle));
  std::string noise;  // enough bytes that the archive arrives in pieces
  // The product is unsigned and wraps, which is well defined, so the bytes look irregular yet are
  // the same on every run.
  for (int i = 0; i < 400000; ++i) noise.push_back(static_cast<char>((i * 2654435761u) >> 13));
  // One archive covers the different routes: a patch against the shipped bundle, a whole file for
  // the platform folder, bundle.json, which lands in the cache root, and the digest list, which
  // names the patched result and not the patch.
  resources.archive = ZipOf({{"ui.bundle.patch", UpdateManagerReadText(work + "/patch")},
                             {"sound.bundle", noise},
                             {"bundle.json", "{}"},
                             {"MD5.json", R"([{"file":"ui.bundle","MD5":")" + digest + R"("}])"}});
  resources.cutOnce = true;

  manager->StartCheck();
  // Waiting for either outcome ends the pump as soon as an unexpected question appears, and the
  // assertions after it can then show its text.
  ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); }));
  // The cut leaves the retry question and the archive's first half, which the retry resumes.
  EXPECT_THAT(Question(), ::testing::HasSubstr("download failed"));
  EXPECT_EQ(PlatformModel::Instance().resVersion(), 0);
  EXPECT_EQ(fs::file_size(Cached("0-5.zip")), resources.archive.size() / 2);
  Press("m_BtnMid");
  ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); })) << Question();
  ASSERT_TRUE(Finished()) << Question();
  EXPECT_EQ(UpdateManagerReadText(Cached(Platform() + "/ui.bundle")), newBundle);
  EXPECT_EQ(UpdateManagerReadText(Cached(Platform() + "/sound.bundle")), noise);
  EXPECT_EQ(UpdateManagerReadText(Cached("bundle.json")), "{}");
  EXPECT_EQ(PlatformModel::Instance().resVersion(), 5);
  EXPECT_FALSE(fs::exists(Cached("0-5.zip")));
  // ElementsAre also fixes the number of requests: one fresh download, then one resume from
  // exactly the byte where the server stopped.
  EXPECT_THAT(resources.ranges,
              ::testing::ElementsAre("", "bytes=" + std::to_string(resources.archive.size() / 2) + "-"));
}

TEST_F(UpdateManagerTest, APartialArchiveIsResumedFromItsEndAndStaleOnesAreRemoved) {
  std::string noise;
  for (int i = 0; i < 5000; ++i) noise.push_back(static_cast<char>((i * 2654435761u) >> 13));
  resources.archive = ZipOf({{"a.bundle", noise}});
  fs::create_directories(fs::path(Cached("0-5.zip")).parent_path());
  // The name says local version 0, newest 5, which is what this check will ask for, so the file
  // counts as its partial download. The content must be the archive's true beginning, or the
  // joined file would not unpack.
  std::ofstream(Cached("0-5.zip"), std::ios::binary) << resources.archive.substr(0, 1000);
  // Left by downloads for versions no longer asked for, and a file that is not an archive of ours.
  for (const char* name : {"0-4.zip", "3-5.zip", "notes.zip"}) std::ofstream(Cached(name)) << "x";

  manager->StartCheck();
  ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); }));
  ASSERT_TRUE(Finished()) << Question();
  EXPECT_THAT(resources.ranges, ::testing::ElementsAre("bytes=1000-"));
  EXPECT_EQ(UpdateManagerReadText(Cached(Platform() + "/a.bundle")), noise);
  EXPECT_FALSE(fs::exists(Cached("0-4.zip")));
  EXPECT_FALSE(fs::exists(Cached("3-5.zip")));
  EXPECT_TRUE(fs::exists(Cached("notes.zip")));
}

// A fresh download answered with a part from elsewhere would be an archive without its start.
TEST_F(UpdateManagerTest, AReplyOfAnotherPartIsRefusedAndTheRetryFetchesTheArchiveWhole) {
  std::string noise;
  for (int i = 0; i < 2000; ++i) noise.push_back(static_cast<char>((i * 2654435761u) >> 13));
  resources.archive = ZipOf({{"a.bundle", noise}});
  resources.misplacedOnce = 376;
  manager->StartCheck();
  ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); }));
  ASSERT_FALSE(Finished());
  EXPECT_THAT(Question(), ::testing::HasSubstr("was status 206 from 376"));
  EXPECT_FALSE(fs::exists(Cached(Platform() + "/a.bundle")));
  Press("m_BtnMid");
  ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); }));
  ASSERT_TRUE(Finished()) << Question();
  // Two empty entries show that the refused reply left nothing to resume: the retry asks for the
  // archive from its start.
  EXPECT_THAT(resources.ranges, ::testing::ElementsAre("", ""));
  EXPECT_EQ(UpdateManagerReadText(Cached(Platform() + "/a.bundle")), noise);
}

TEST_F(UpdateManagerTest, AWholeArchiveOnDiskIsUnpackedWhenTheServerHasNothingMore) {
  resources.archive = ZipOf({{"a.bundle", "whole"}});
  fs::create_directories(fs::path(Cached("0-5.zip")).parent_path());
  std::ofstream(Cached("0-5.zip"), std::ios::binary) << resources.archive;  // the server answers 416
  manager->StartCheck();
  ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); }));
  ASSERT_TRUE(Finished()) << Question();
  EXPECT_EQ(UpdateManagerReadText(Cached(Platform() + "/a.bundle")), "whole");
}

TEST_F(UpdateManagerTest, AListedFileThatTheCacheLacksIsSkippedAndTheVersionRecorded) {
  // The bundle exists among the shipped files but not in the archive, so it does not reach the
  // cache. The logged path below shows that the check looks in the cache.
  m_folder.Write("shipped/" + Platform() + "/sound.bundle", "shipped");
  const std::string digest = Quillon::CryptoUtils::MD5Encrypt(std::string_view("bytes"));
  resources.archive =
      ZipOf({{"a.bundle", "bytes"},
             {"MD5.json", R"([{"file":"sound.bundle","MD5":"00000000000000000000000000000000"},)"
                          R"({"file":"a.bundle","MD5":")" +
                              digest + R"("}])"}});
  manager->StartCheck();
  ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); }));
  ASSERT_TRUE(Finished()) << Question();
  EXPECT_EQ(PlatformModel::Instance().resVersion(), 5);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error,
                             "找不到对应的文件检查MD5：" + Cached(Platform() + "/sound.bundle")));
}

TEST_F(UpdateManagerTest, AWrongDigestWritesVersionZeroAndATraversalWritesNothing) {
  PlatformModel::Instance().setResVersion(0);
  resources.archive =
      ZipOf({{"a.bundle", "bytes"},
             {"MD5.json", R"([{"file":"a.bundle","MD5":"00000000000000000000000000000000"}])"}});
  manager->StartCheck();
  ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); }));
  EXPECT_FALSE(Finished());
  EXPECT_THAT(Question(), ::testing::HasSubstr("MD5 Check!"));
  EXPECT_EQ(PlatformModel::Instance().resVersion(), 0);

  // The archive is replaced before the button is pressed, so the retry downloads and unpacks the
  // new one.
  resources.archive = ZipOf({{"../../escaped.bundle", "bytes"}});
  Press("m_BtnMid");
  ASSERT_TRUE(PumpUntil([&] { return Asking() || Finished(); }));
  EXPECT_FALSE(Finished());
  EXPECT_THAT(Question(), ::testing::HasSubstr("unpacking failed: -1"));
  // Walks the whole test folder instead of testing one path, so the file is found at whatever
  // depth it might have landed.
  for (const auto& entry : fs::recursive_directory_iterator(m_folder.Root()))
    EXPECT_NE(entry.path().filename(), "escaped.bundle") << entry.path();
}

TEST_F(UpdateManagerTest, TheReplyDecidesBetweenRetryClientUpdateAndTheResourceCheck) {
  m_folder.Write(
      "shipped/Strings/zhCN/UPDATE.txt",
      "TAG\tTEXT\nUPDATE_GET_VERSION_ERROR1\terror {0}\nUPDATE_GET_VERSION_ERROR\tno answer\n"
      "UPDATE_NOT_NETWORK\tno network\nUPDATE_DOWNLOAD_ASSET\tdownload {0}?\nUPDATE_BTN_RETRY\tRetry\n");
  ASSERT_TRUE(Quillon::GameStrings::LoadCategory("UPDATE"));
  screen->Show(true, 1.0f);
  engine::DeviceFacts facts = engine::Device::Facts();
  // A row gives the reply, the network and the local version, which together pick the question. In
  // "40M|5M" the first size is offered to local version 0 and the second to version 3; without a
  // bar the single size serves both. A refusal without "desc" falls back to the text with the
  // code, as in "error 5215".
  const struct {
    const char* reply;
    engine::NetworkReachability network;
    std::int32_t localVersion;
    const char* question;  // "" when the phases go on at once
    bool twoButtons;
  } cases[] = {
      {"ERROR", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 0, "no answer", false},
      {"ERROR", engine::NetworkReachability::NotReachable, 0, "no network", false},
      {"not json", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 0, "no answer", false},
      {R"({"retcode":5206,"desc":"closed for maintenance"})",
       engine::NetworkReachability::ReachableViaLocalAreaNetwork, 0, "closed for maintenance", false},
      {R"({"retcode":5215})", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 0, "error 5215",
       false},
      {R"({"retcode":0,"updateURL":"https://example.org/c","update":"new client","isFource":1})",
       engine::NetworkReachability::ReachableViaLocalAreaNetwork, 0, "new client", false},
      {R"({"retcode":0,"updateURL":"https://example.org/c","update":"new client","isFource":0})",
       engine::NetworkReachability::ReachableViaLocalAreaNetwork, 0, "new client", true},
      {R"({"retcode":0,"updateURL":"","resVer":5,"resDesc":"40M|5M"})",
       engine::NetworkReachability::ReachableViaCarrierDataNetwork, 0, "download 40M?", true},
      {R"({"retcode":0,"updateURL":"","resVer":5,"resDesc":"40M|5M"})",
       engine::NetworkReachability::ReachableViaCarrierDataNetwork, 3, "download 5M?", true},
      {R"({"retcode":0,"updateURL":"","resVer":5,"resDesc":"40M"})",
       engine::NetworkReachability::ReachableViaCarrierDataNetwork, 3, "download 40M?", true},
      {R"({"retcode":0,"updateURL":"","resVer":5})",
       engine::NetworkReachability::ReachableViaLocalAreaNetwork, 5, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    facts.internetReachability = c.network;
    engine::Device::Set(facts);
    PlatformModel::Instance().setResVersion(c.localVersion);
    // Hides the box left by the previous row, which would otherwise make Asking() true whatever
    // this reply did.
    screen->confirmBox()->setVisible(false);
    const GamePhase before = GameManager::Instance().gamePhase();
    manager->onGetVersionInfo(c.reply);
    // No frames are run between the reply and these checks, so the phase must change within the
    // call itself.
    if (*c.question == '\0') {
      EXPECT_FALSE(Asking());
      EXPECT_NE(GameManager::Instance().gamePhase(), before);
      continue;
    }
    ASSERT_TRUE(Asking());
    EXPECT_EQ(Question(), c.question);
    EXPECT_EQ(Shown("m_confirmBox/m_cancelBtn"), c.twoButtons);
  }
}

TEST_F(UpdateManagerTest, TheClientUpdateDialogOpensOnlyAWebAddressAndQuitsOrGoesOnWithTheOldClient) {
  std::vector<std::string> opened;
  manager->openUrl = [&](const std::string& url) { opened.push_back(url); };
  // Equal to the offered resVer, so refusing the client update leaves nothing to download and the
  // phases can go on within the button press.
  PlatformModel::Instance().setResVersion(5);
  // An ASSERT inside the lambda leaves just the lambda; the test itself carries on. The compulsory
  // flag decides the buttons: 1 shows the single middle one, 0 shows confirm and cancel.
  const auto offer = [&](const char* url, int compulsory) {
    screen->confirmBox()->setVisible(false);
    manager->onGetVersionInfo(std::string(R"({"retcode":0,"resVer":5,"update":"new client","updateURL":")") +
                              url + R"(","isFource":)" + std::to_string(compulsory) + "}");
    ASSERT_TRUE(Asking());
  };

  offer("https://example.org/client", 0);
  Press("m_confirmBtn");
  EXPECT_THAT(opened, ::testing::ElementsAre("https://example.org/client"));
  EXPECT_TRUE(loop().quitRequested());

  offer("file:///etc/passwd", 1);
  Press("m_BtnMid");
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "not a web address: file:///etc/passwd"));

  offer("https://example.org/client", 0);
  Press("m_cancelBtn");  // the old client goes on to the resource check, here current
  EXPECT_TRUE(Finished());
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(UpdateManagerTest, QuittingAtTheDownloadQuestionDownloadsNothing) {
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  engine::Device::Set(facts);
  manager->StartCheck();
  ASSERT_TRUE(PumpUntil([&] { return Asking(); }));
  Press("m_cancelBtn");
  EXPECT_TRUE(loop().quitRequested());
  // Gives a routine started by the button some frames to run before the request list is checked.
  RunFrames(3);
  EXPECT_TRUE(resources.ranges.empty());
  EXPECT_FALSE(Finished());
}

TEST_F(UpdateManagerTest, TheDownloadShowsTheBytesOfTheLastWholeSecondAsItsSpeed) {
  m_folder.Write("shipped/Strings/zhCN/UPDATE.txt", "TAG\tTEXT\nUPDATE_PROGRESS\t{0} of {1}, {2}%, {3}\n");
  // The standard fixes this generator's output for a seed, so the content is the same on every
  // run. The archive is larger than 12000 bytes and so needs more than three pieces of 3072, which
  // leaves the download unfinished during the speed checks.
  std::mt19937 random(7);  // bytes that do not compress
  std::string noise;
  for (int i = 0; i < 12000; ++i) noise.push_back(static_cast<char>(random()));
  resources.archive = ZipOf({{"a.bundle", noise}});
  resources.pieceBytes = 3072;
  // Frames that take no clock time, so that no window closes while the bytes come.
  const auto receiveUntil = [&](std::int64_t bytes) {
    return PumpUntil([&] { return manager->currentLength() >= bytes; });
  };

  // Builds the expected line with whole-number division, which rounds down. If the archive had
  // 12200 bytes, 3072 received would read "3K of 11K, 25%, 3K/S".
  const auto tips = [&](std::int64_t bytes, const char* speed) {
    const auto size = static_cast<std::int64_t>(resources.archive.size());
    return std::to_string(bytes / 1024) + "K of " + std::to_string(size / 1024) + "K, " +
           std::to_string(bytes * 100 / size) + "%, " + speed;
  };

  manager->StartCheck();
  resources.Release(1);
  ASSERT_TRUE(receiveUntil(3072));
  RunFrames(1, 1.0);
  EXPECT_EQ(screen->TipsText(), tips(3072, "3K/S"));
  // Releases add up: three pieces are now out, 9216 bytes in total. The window that closes two
  // frames later holds the 6144 new ones, hence 6K/S and not 9K/S.
  resources.Release(2);
  ASSERT_TRUE(receiveUntil(9216));
  RunFrames(1, 0.5);  // the window is not over: the speed stays that of the last one
  EXPECT_EQ(screen->TipsText(), tips(9216, "3K/S"));
  RunFrames(1, 0.5);
  EXPECT_EQ(screen->TipsText(), tips(9216, "6K/S"));

  resources.Release(10);
  ASSERT_TRUE(PumpUntil([&] { return Finished(); })) << Question();
}

TEST_F(UpdateManagerTest, AReplyOrAButtonAfterTheUpdaterHasGoneDoesNothing) {
  PlatformModel::Instance().setResVersion(5);  // current: a live updater would go on at once
  manager->StartCheck();
  engine::Object::Destroy(manager);
  // This log line shows that the reply really arrived after the updater was destroyed; without the
  // wait the test could end before there was anything to ignore.
  ASSERT_TRUE(
      PumpUntil([&] { return log().Contains(Quillon::LogLevel::Debug, "server/checkVersion text:"); }));
  RunFrames(2);
  EXPECT_EQ(UpdateManager::Instance(), nullptr);
  EXPECT_FALSE(Finished());

  engine::GameObject* root = engine::GameObject::Create("Main2");
  manager = root->AddComponent<UpdateManager>();
  // The second half needs a new updater, and this reply puts up the retry question at once,
  // without a request.
  manager->onGetVersionInfo("ERROR");
  ASSERT_TRUE(Asking());
  engine::Object::Destroy(manager);
  RunFrames(1);
  // Clears the text first, so anything a new check wrote there would show.
  screen->setTipsText("");
  Press("m_BtnMid");  // a live updater would check again and say so
  EXPECT_EQ(screen->TipsText(), "");
}

}  // namespace
}  // namespace game
