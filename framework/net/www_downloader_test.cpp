#include "framework/net/www_downloader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/game_object.h"
#include "engine/time.h"
#include "framework/core/file_utils.h"
#include "framework/net/testing/download_fixture.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class WWWDownloaderTest : public testing::DownloadTest {
 protected:
  WWWDownloaderTest() {
    m_downloader = engine::GameObject::Create("Downloader")->AddComponent<WWWDownloader>();
    m_downloader->setRemoteUri({m_peer.Url("/a"), m_peer.Url("/b/")});
    m_downloader->setTimeout(60);  // the time-out test sets its own
  }

  struct Answers {
    std::vector<std::shared_ptr<WebDownload>> downloads;
    int count = 0;
  };
  // Starts a download whose answers are recorded.
  void Start(const std::string& name) {
    m_downloader->Download(name, WWWDownloader::DownloadCallback::Bind(
                                     &m_answers, [this](std::shared_ptr<WebDownload> download) {
                                       ++m_answers.count;
                                       m_answers.downloads.push_back(std::move(download));
                                     }));
  }
  bool Answered() {
    return RunUntil([this] { return m_answers.count > 0; });
  }

  // The request paths, without their stamps.
  std::vector<std::string> Tried() const { return m_peer.Paths(); }
  static int StoredIndex() {
    return engine::Preferences::Instance().GetInt(WWWDownloader::PREFERRED_CDN_INDEX, -1);
  }

  LogCapture m_netLog{"Net"};
  WWWDownloader* m_downloader = nullptr;
  Answers m_answers;
};

TEST_F(WWWDownloaderTest, TriesEveryAddressInTurnAndAnswersNoneOnceAllFail) {
  Start("version.txt");
  ASSERT_TRUE(Answered());
  EXPECT_THAT(Tried(), ElementsAre("/a/version.txt", "/b/version.txt", "/a/version.txt", "/b/version.txt",
                                   "/a/version.txt", "/b/version.txt"));
  ASSERT_EQ(m_answers.count, 1);
  EXPECT_EQ(m_answers.downloads[0], nullptr);
  EXPECT_EQ(m_downloader->error(), "HTTP 404 Not Found");
  EXPECT_EQ(StoredIndex(), 0);  // six moves over two addresses
  EXPECT_EQ(m_netLog.Messages(LogLevel::Warning).size(), 6u);
  EXPECT_TRUE(
      m_netLog.Contains(LogLevel::Warning, "downloading error from " + m_peer.Url("/a/version.txt?t=")));
}

TEST_F(WWWDownloaderTest, StartsFromTheStoredAddressAndAnswersTheFirstSuccess) {
  engine::Preferences::Instance().SetInt(WWWDownloader::PREFERRED_CDN_INDEX, 5);
  m_peer.Put("/b/version.txt", "{\"version\":\"1.2.3.4\"}");
  Start("version.txt");
  ASSERT_TRUE(Answered());
  EXPECT_THAT(Tried(), ElementsAre("/b/version.txt"));
  ASSERT_NE(m_answers.downloads[0], nullptr);
  EXPECT_EQ(m_answers.downloads[0]->text(), "{\"version\":\"1.2.3.4\"}");
  EXPECT_EQ(m_downloader->remoteUriIndex(), 1);
  Frames(3);
  EXPECT_EQ(m_answers.count, 1);
}

TEST_F(WWWDownloaderTest, AddressesJoinTheBaseAndNameWithOneSlashAndAStamp) {
  EXPECT_THAT(m_downloader->MakeUrl("sub\\version.txt"),
              MatchesRegex("http://127\\.0\\.0\\.1:[0-9]+/a/sub/version\\.txt\\?t=[0-9]+"));
  engine::Preferences::Instance().SetInt(WWWDownloader::PREFERRED_CDN_INDEX, 1);
  m_peer.Put("/b/x.txt", "x");
  Start("x.txt");
  ASSERT_TRUE(Answered());
  EXPECT_THAT(Tried(), ElementsAre("/b/x.txt"));  // "/b/" keeps its one slash
  EXPECT_EQ(m_downloader->MakeUrl("https://cdn.example/v.txt"), "https://cdn.example/v.txt");
}

// Time limits count game time: a held reply waits out any real time while the game is paused, and times
// out once more than the limit of game time has passed.
TEST_F(WWWDownloaderTest, ATryTimesOutAfterItsLimitOfGameTimeAndNeverAtTimeScaleZero) {
  m_downloader->setRemoteUri({m_peer.Url("/a")});
  m_downloader->setTryCount(1);
  m_downloader->setTimeout(2);
  m_peer.Put("/a/slow.txt", "late");
  m_peer.Hold();
  engine::Time::setTimeScale(0);
  Start("slow.txt");
  for (int frame = 0; frame < 40; ++frame) {  // 10 s of real time
    m_loop.Step();
    m_clock.Advance(0.25);
  }
  EXPECT_EQ(m_answers.count, 0);
  EXPECT_EQ(m_downloader->error(), "");

  engine::Time::setTimeScale(0.5);
  for (int frame = 0; frame < 16; ++frame) {  // 2 s of game time: not yet past the limit
    m_loop.Step();
    m_clock.Advance(0.25);
  }
  EXPECT_EQ(m_answers.count, 0);
  ASSERT_TRUE(RunUntil([this] { return m_answers.count > 0; }, 0.25));
  EXPECT_EQ(m_answers.downloads[0], nullptr);
  EXPECT_EQ(m_downloader->error(), "timeout");
  m_peer.Release();
}

TEST_F(WWWDownloaderTest, FullAddressesAreFetchedWithoutAnyCdnAddress) {
  m_downloader->setRemoteUri({});
  const std::string path = m_folder.Write("shipped/Android/ui #2.bundle", "bundle bytes");
  Start(FileUtils::GetFileUrl("Android/ui #2.bundle"));
  ASSERT_TRUE(Answered());
  ASSERT_NE(m_answers.downloads[0], nullptr);
  EXPECT_EQ(m_answers.downloads[0]->text(), "bundle bytes");

  m_answers = {};
  Start("file://" + path + ".missing");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(m_answers.downloads[0], nullptr);
  EXPECT_EQ(m_answers.count, 1);
}

TEST_F(WWWDownloaderTest, ANameWithNoCdnAddressIsAnErrorAnsweredOnce) {
  m_downloader->setRemoteUri({});
  Start("version.txt");
  ASSERT_TRUE(Answered());
  Frames(2);
  EXPECT_EQ(m_answers.count, 1);
  EXPECT_EQ(m_answers.downloads[0], nullptr);
  EXPECT_EQ(m_downloader->error(), "no CDN address");
}

TEST_F(WWWDownloaderTest, AStoppedDownloadStillAnswersOnceWithNone) {
  m_peer.Put("/a/slow.txt", "late");
  m_peer.Hold();
  Start("slow.txt");
  Frames(2);
  engine::Object::Destroy(m_downloader->gameObject());
  Frames(2);
  EXPECT_EQ(m_answers.count, 1);
  EXPECT_EQ(m_answers.downloads[0], nullptr);
  m_peer.Release();
}

TEST_F(WWWDownloaderTest, TextsKeepALocalCopyToFallBackOn) {
  std::vector<std::string> texts;
  const auto record =
      WWWDownloader::TextCallback::Bind(&texts, [&texts](const std::string& t) { texts.push_back(t); });

  m_downloader->DownloadAndCacheText("notice/news.json", record);  // nothing anywhere, no copy yet
  ASSERT_TRUE(RunUntil([&] { return texts.size() == 1; }));
  m_peer.Put("/a/notice/news.json", "today");
  m_downloader->DownloadAndCacheText("notice/news.json", record);
  ASSERT_TRUE(RunUntil([&] { return texts.size() == 2; }));
  EXPECT_EQ(m_folder.Read("data/news.txt"), "today");
  m_peer.Put("/a/notice/news.json", "");
  m_downloader->setRemoteUri({m_peer.Url("/gone")});
  m_downloader->DownloadAndCacheText("notice/news.json", record);
  ASSERT_TRUE(RunUntil([&] { return texts.size() == 3; }));
  EXPECT_THAT(texts, ElementsAre("", "today", "today"));
}

TEST_F(WWWDownloaderTest, ImagesKeepAJpegCopyToFallBackOn) {
  std::vector<std::shared_ptr<engine::Texture2D>> images;
  const auto record = WWWDownloader::TextureCallback::Bind(
      &images, [&images](std::shared_ptr<engine::Texture2D> image) { images.push_back(std::move(image)); });
  engine::Texture2D banner(6, 4);
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 4; ++y) banner.SetPixel(x, y, 0x3C78B4FFu);
  }
  const std::vector<std::uint8_t> jpeg = banner.EncodeToJPG();

  m_downloader->DownloadAndCacheTexture("art/banner.png", record);  // nothing anywhere, no copy yet
  ASSERT_TRUE(RunUntil([&] { return images.size() == 1; }));
  EXPECT_EQ(images[0], nullptr);
  m_peer.Put("/a/art/banner.png", std::string(jpeg.begin(), jpeg.end()));
  m_downloader->DownloadAndCacheTexture("art/banner.png", record);
  ASSERT_TRUE(RunUntil([&] { return images.size() == 2; }));
  ASSERT_NE(images[1], nullptr);
  EXPECT_EQ(images[1]->width(), 6);
  EXPECT_TRUE(m_folder.Exists("data/banner.jpg"));
  m_peer.Put("/a/art/banner.png", "no image");  // a body that is no image falls back on the copy too
  m_downloader->DownloadAndCacheTexture("art/banner.png", record);
  m_downloader->setRemoteUri({m_peer.Url("/gone")});
  m_downloader->DownloadAndCacheTexture("art/banner.png", record);
  ASSERT_TRUE(RunUntil([&] { return images.size() == 4; }));
  for (int i : {2, 3}) {
    ASSERT_NE(images[i], nullptr);
    EXPECT_EQ(images[i]->width(), 6);  // the stored size, not the 2 x 2 it was loaded into
    EXPECT_EQ(images[i]->height(), 4);
  }
  EXPECT_TRUE(m_netLog.Contains(
      LogLevel::Error, "WWWDownloader.DownloadAndCacheTexture() - art/banner.png is no PNG or JPEG image"));

  m_downloader->DownloadAndCacheTexture("C:banner.png", record);  // no plain name: nothing stored or read
  ASSERT_TRUE(RunUntil([&] { return images.size() == 5; }));
  EXPECT_EQ(images[4], nullptr);
  EXPECT_TRUE(m_netLog.Contains(LogLevel::Error,
                                "WWWDownloader.DownloadAndCacheTexture() - no local copy for C:banner.png"));
}

TEST(WWWDownloaderNames, LocalCopiesArePlainFileNamesInThePersistentFolder) {
  struct Case {
    std::string name;
    std::optional<std::string> local;
  };
  const Case cases[] = {
      {"version.txt", "version.txt"},   {"a/b/news.json", "news.txt"},
      {"..\\..\\boot.ini", "boot.txt"}, {"http://cdn/x/y.png?t=1", "y.txt"},
      {"C:evil.txt", std::nullopt},     {std::string("a\0b.txt", 7), std::nullopt},
      {"dir/", std::nullopt},           {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WWWDownloader::LocalCopyName(c.name, ".txt"), c.local);
  }
}

}  // namespace
}  // namespace Quillon
