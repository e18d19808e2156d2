#include "framework/net/version_checker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "framework/core/file_utils.h"
#include "framework/crypto/crypto_utils.h"
#include "framework/net/testing/download_fixture.h"
#include "framework/net/update_manager.h"
#include "framework/net/www_downloader.h"

namespace Quillon {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kPackage = "com.maker.game";

class VersionCheckerTest : public testing::DownloadTest {
 protected:
  VersionCheckerTest() {
    SetPlatform(engine::RuntimePlatform::Android);
    m_object = engine::GameObject::Create("Start-up");
    m_downloader = m_object->AddComponent<WWWDownloader>();
    m_downloader->setRemoteUri({m_peer.Url("/cdn")});
    m_downloader->setTryCount(1);
    m_downloader->setTimeout(60);
    m_updater = m_object->AddComponent<UpdateManager>();
    m_updater->setRemoteUri({m_peer.Url("/cdn")});
    m_checker = m_object->AddComponent<VersionChecker>();
  }

  static void SetPlatform(engine::RuntimePlatform platform) {
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.platform = platform;
    facts.deviceUniqueIdentifier = "this-device";
    engine::Device::Set(facts);
    PlatformSettings::RecomputeDeviceSettings();
  }
  void Publish(const std::string& document) { m_peer.Put("/cdn/version.txt", document); }
  // The updater's manifest for a client and assets version, listing one file.
  void PublishManifest(const std::string& client, int assets) {
    m_peer.Put(ManifestPath(client, assets), "flag;version;" + std::to_string(assets) + "\ndata/a.bundle;4;" +
                                                 CryptoUtils::MD5Encrypt("abcd") + "\n");
  }
  static std::string ManifestPath(const std::string& client, int assets) {
    return "/cdn/" + FileUtils::PlatformName() + "/" + client + "/update_" + std::to_string(assets) + ".txt";
  }

  std::vector<VersionCheckEvent> Check(const std::string& bundleVersion) {
    std::vector<VersionCheckEvent> results;
    m_checker->Initialize(Recorder(results), bundleVersion, kPackage);
    RunUntil([&] { return !results.empty(); });
    Frames(3);  // nothing further comes
    return results;
  }
  static VersionChecker::CheckCallback Recorder(std::vector<VersionCheckEvent>& results) {
    return VersionChecker::CheckCallback::Bind(
        &results, [&results](VersionCheckEvent result) { results.push_back(result); });
  }

  engine::GameObject* m_object = nullptr;
  WWWDownloader* m_downloader = nullptr;
  UpdateManager* m_updater = nullptr;
  VersionChecker* m_checker = nullptr;
};

// The updater is asked for the assets version of the published version only when the installed client is
// that version; which manifest it fetched shows the number it was given.
TEST_F(VersionCheckerTest, ACurrentClientAsksTheUpdaterForThePublishedAssetsVersion) {
  struct Case {
    std::string name;
    std::string document;
    std::string installed;
    bool whiteListed;
    VersionCheckEvent result;
    std::vector<std::string> manifests;  // the manifests fetched
  };
  const Case cases[] = {
      {"published assets version",
       R"({"version":"1.2.3.45"})",
       "1.2.3",
       false,
       VersionCheckEvent::DOWNLOAD_RESOURCES_DIRECTLY,
       {ManifestPath("1.2.3", 45)}},
      {"newer but no package address",
       R"({"version":"1.2.4.0"})",
       "1.2.3",
       false,
       VersionCheckEvent::DOWNLOAD_COMPLETE,
       {}},
      {"installed newer",
       R"({"version":"1.2.3.9"})",
       "1.2.4",
       false,
       VersionCheckEvent::DOWNLOAD_COMPLETE,
       {}},
      {"three components: assets version -1",
       R"({"version":"1.2.3"})",
       "1.2.3",
       false,
       VersionCheckEvent::DOWNLOAD_COMPLETE,
       {}},
      {"whitelisted test version",
       R"({"version":"1.2.3.1","testVersion":"1.2.5.3","whiteList":["this-device"]})",
       "1.2.5",
       true,
       VersionCheckEvent::DOWNLOAD_RESOURCES_DIRECTLY,
       {ManifestPath("1.2.5", 3)}},
      {"test version of another device",
       R"({"version":"1.2.5.1","testVersion":"1.2.5.3","whiteList":["x"]})",
       "1.2.5",
       false,
       VersionCheckEvent::DOWNLOAD_RESOURCES_DIRECTLY,
       {ManifestPath("1.2.5", 1)}},
      {"section of the installed version",
       R"({"version":"1.2.4.2","1.2.3":{"version":"1.2.3.7"}})",
       "1.2.3",
       false,
       VersionCheckEvent::DOWNLOAD_RESOURCES_DIRECTLY,
       {ManifestPath("1.2.3", 7)}},
      {"another version reads the root",
       R"({"version":"1.2.4.2","1.2.3":{"version":"1.2.3.7"}})",
       "1.2.4",
       false,
       VersionCheckEvent::DOWNLOAD_RESOURCES_DIRECTLY,
       {ManifestPath("1.2.4", 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object::Destroy(m_checker);
    Frames(1);
    m_checker = m_object->AddComponent<VersionChecker>();  // a whitelist is kept for the process's life
    m_peer.Put("/cdn/version.txt", c.document);
    for (const char* client : {"1.2.3", "1.2.4", "1.2.5"}) {
      for (int assets : {1, 2, 3, 7, 45}) PublishManifest(client, assets);
    }
    const std::size_t before = m_peer.Paths().size();
    EXPECT_THAT(Check(c.installed), ElementsAre(c.result));
    std::vector<std::string> manifests;
    const std::vector<std::string> paths = m_peer.Paths();
    for (std::size_t i = before; i < paths.size(); ++i) {
      if (paths[i] != "/cdn/version.txt") manifests.push_back(paths[i]);
    }
    EXPECT_EQ(manifests, c.manifests);
    EXPECT_FALSE(m_checker->IsUpdateApp());
    EXPECT_EQ(m_checker->IsOnWhiteList(), c.whiteListed);
  }
}

TEST_F(VersionCheckerTest, AnOutOfDatePackageOnAndroidIsSizedAgainstWhatWasFetchedBefore) {
  m_peer.Put("/apk/game.apk", std::string(1000000, 'p'));
  Publish(R"({"version":"1.2.4.0","appurl":")" + m_peer.Url("/apk/game.apk?from=cdn") + R"("})");
  m_folder.Write("data/game.apk", std::string(400000, 'p'));
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::DOWNLOAD_APK));
  EXPECT_EQ(m_checker->AppSize(), 600000);
  EXPECT_TRUE(m_checker->IsUpdateApp());
  EXPECT_EQ(m_checker->LatestClientVersion()->ToString(), "1.2.4");

  m_folder.Write("data/game.apk", std::string(1000000, 'p'));
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::INSTALL_APK));
  EXPECT_EQ(m_checker->AppSize(), 0);
}

TEST_F(VersionCheckerTest, AnOutOfDateApplicationIsSentToItsStore) {
  Publish(R"({"version":"1.2.4.0","appurl":"https://store.example/game","jumpBrowser":"on"})");
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::JUMP_TO_ANDROIDSTORE));
  EXPECT_TRUE(m_checker->IsJumpBrowser());
  SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::JUMP_TO_APPSTORE));
  SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::NONE));
  EXPECT_TRUE(m_checker->IsUpdateApp());
  EXPECT_EQ(m_checker->AppUrl(), "https://store.example/game");
}

TEST_F(VersionCheckerTest, ThePackageSectionMayBeTheTextOfAnObject) {
  Publish(R"({"version":"1.2.3.0","required":false,"com.maker.game":"{\"required\":true}"})");
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::DOWNLOAD_COMPLETE));
  EXPECT_TRUE(m_checker->IsForceUpdate());
}

TEST_F(VersionCheckerTest, DataFilesOnACarrierNetworkAskFirst) {
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  engine::Device::Set(facts);
  Publish(R"({"version":"1.2.3.45"})");
  PublishManifest("1.2.3", 45);
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::DOWNLOAD_RESOURCES));
}

// Every failure is reported, once: the caller always hears how its check ended.
TEST_F(VersionCheckerTest, FailuresAreReportedOnceWithTheirKind) {
  struct Case {
    std::string name;
    std::optional<std::string> document;  // none: nowhere to be had
    std::string installed;
    VersionCheckEvent result;
  };
  const std::string sizeless = m_peer.Url("/apk/sizeless.apk");
  m_peer.Put("/apk/sizeless.apk", "p");
  const Case cases[] = {
      {"no document", std::nullopt, "1.2.3", VersionCheckEvent::ERROR_IN_DOWNLOAD},
      {"an array", "[1,2]", "1.2.3", VersionCheckEvent::ERROR_IN_PARSE},
      {"not JSON", "version=1.2.3", "1.2.3", VersionCheckEvent::ERROR_IN_PARSE},
      {"a version that is no text", R"({"version":1.2})", "1.2.3", VersionCheckEvent::ERROR_IN_PARSE},
      {"a version that is not dotted", R"({"version":"1.x.3"})", "1.2.3", VersionCheckEvent::ERROR_IN_PARSE},
      {"no version", R"({"appurl":"x"})", "1.2.3", VersionCheckEvent::ERROR_IN_PARSE},
      {"no build number", R"({"version":"1.2"})", "1.2.3", VersionCheckEvent::ERROR_IN_PARSE},
      {"installed version unreadable", R"({"version":"1.2.3"})", "one", VersionCheckEvent::ERROR_IN_PARSE},
      {"package not found", R"({"version":"1.2.4","appurl":")" + m_peer.Url("/apk/none.apk") + "\"}", "1.2.3",
       VersionCheckEvent::ERROR_IN_DOWNLOAD},
      {"package of unknown size", R"({"version":"1.2.4","appurl":")" + sizeless + "\"}", "1.2.3",
       VersionCheckEvent::ERROR_IN_DOWNLOAD},
      {"manifest not found", R"({"version":"1.2.3.8"})", "1.2.3", VersionCheckEvent::ERROR_IN_DOWNLOAD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.document) {
      Publish(*c.document);
    } else {
      m_peer.Put("/cdn/version.txt", "");
      m_downloader->setRemoteUri({m_peer.Url("/nowhere")});
    }
    m_peer.IgnoreRangeOnce("/apk/sizeless.apk");  // a reply without a length
    m_log.Clear();
    EXPECT_THAT(Check(c.installed), ElementsAre(c.result));
    if (c.result == VersionCheckEvent::ERROR_IN_PARSE) {
      EXPECT_THAT(m_log.Messages(LogLevel::Error), Contains(HasSubstr("Parse version.txt Failed! (")));
    }
    m_downloader->setRemoteUri({m_peer.Url("/cdn")});
  }
}

TEST_F(VersionCheckerTest, MissingHelpersAndOverlappingChecksAreErrors) {
  Publish(R"({"version":"1.2.3.1"})");
  engine::Object::Destroy(m_updater);
  Frames(1);
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::ERROR_IN_DOWNLOAD));
  engine::Object::Destroy(m_downloader);
  Frames(1);
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::ERROR_IN_DOWNLOAD));

  m_downloader = m_object->AddComponent<WWWDownloader>();
  m_downloader->setRemoteUri({m_peer.Url("/cdn")});
  m_downloader->setTimeout(60);
  m_updater = m_object->AddComponent<UpdateManager>();
  m_updater->setRemoteUri({m_peer.Url("/cdn")});
  PublishManifest("1.2.3", 1);
  m_peer.Hold();
  std::vector<VersionCheckEvent> first, second;
  m_checker->Initialize(Recorder(first), "1.2.3", kPackage);
  m_checker->Initialize(Recorder(second), "1.2.3", kPackage);
  EXPECT_THAT(second, ElementsAre(VersionCheckEvent::ERROR_IN_DOWNLOAD));
  m_peer.Release();
  ASSERT_TRUE(RunUntil([&] { return !first.empty(); }));
  EXPECT_THAT(first, ElementsAre(VersionCheckEvent::DOWNLOAD_RESOURCES_DIRECTLY));

  m_peer.Hold();
  std::vector<VersionCheckEvent> cut;
  m_checker->Initialize(Recorder(cut), "1.2.3", kPackage);
  engine::Object::Destroy(m_checker);
  Frames(2);
  EXPECT_THAT(cut, ElementsAre(VersionCheckEvent::ERROR_IN_DOWNLOAD));
  m_peer.Release();
}

TEST_F(VersionCheckerTest, TheWhitelistLineNamesOnlyThisDevice) {
  Publish(R"({"version":"1.2.3","whiteList":["other-device-1",7,"other-device-2"]})");
  EXPECT_THAT(Check("1.2.3"), ElementsAre(VersionCheckEvent::DOWNLOAD_COMPLETE));
  const std::string log = m_log.Text();
  EXPECT_THAT(log, HasSubstr("not find device: this-device on whitelist of 2 devices"));
  EXPECT_THAT(log, Not(HasSubstr("other-device")));
  EXPECT_FALSE(m_checker->IsOnWhiteList());
}

TEST(VersionCheckerNames, ThePackageIsKeptUnderThePlainLastSegmentOfItsAddress) {
  struct Case {
    std::string url;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"https://cdn.example/apk/game.apk", "game.apk"},
      {"https://cdn.example/apk/game-1.2.apk?sig=a/b#x", "game-1.2.apk"},
      {"https://cdn.example/apk/..", std::nullopt},
      {"https://cdn.example/apk/", std::nullopt},
      {"https://cdn.example/apk/C:game.apk", std::nullopt},
      {"https://cdn.example/apk/..\\..\\game.apk", std::nullopt},
      {std::string("https://cdn.example/a\0.apk", 26), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(VersionChecker::PackageFileName(c.url), c.name);
  }
}

TEST(VersionDocumentTest, VersionsCompareComponentByComponent) {
  EXPECT_LT(*Version::Parse("1.2"), *Version::Parse("1.2.0"));
  EXPECT_LT(*Version::Parse("1.2.3"), *Version::Parse("1.10.0"));
  EXPECT_EQ(*Version::Parse("1.2.3"), *Version::Parse("1.2.3"));
  for (const char* bad :
       {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.-2", "1.2a", " 1.2", "1.99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Version::Parse(bad).has_value());
  }
  EXPECT_EQ(Version::Parse("1.2.3.4")->Leading(3).ToString(), "1.2.3");
  EXPECT_EQ(Version::Parse("1.2.3")->Component(3), -1);
}

TEST(VersionDocumentTest, PackageKeysReplaceThoseReadBefore) {
  const auto document = VersionDocument::Read(
      R"({"version":"1.2.3.4","appurl":"a","jumpBrowser":true,
          "com.maker.game":{"appurl":5,"jumpBrowser":"no","whiteList":["d"],"testVersion":""}})",
      "9.9.9", kPackage);
  ASSERT_TRUE(document) << document.error();
  EXPECT_EQ(document.value().version->ToString(), "1.2.3.4");
  EXPECT_EQ(document.value().appUrl, "");
  EXPECT_EQ(document.value().jumpBrowser, false);
  EXPECT_FALSE(document.value().testVersion.has_value());
  EXPECT_THAT(document.value().whiteLists, ElementsAre(std::set<std::string>{"d"}));
  EXPECT_FALSE(VersionDocument::Read(R"({"com.maker.game":"[1]"})", "", kPackage));
  EXPECT_FALSE(VersionDocument::Read(R"({"com.maker.game":3})", "", kPackage));
  EXPECT_FALSE(VersionDocument::Read(std::string(VersionDocument::MAX_TEXT_BYTES + 1, ' '), "", kPackage));
}

}  // namespace
}  // namespace Quillon
