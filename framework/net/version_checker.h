// Decides at start-up what the client must do before it goes on: fetch or install a new application
// package, download data files, nothing, or report that the check failed. It reads "version.txt" through the
// web downloader, compares the installed version with the published one, and asks the patch updater about
// the data files of a current application. A component, one per process; main thread.
//
// Who hears what, and when (the callback is called exactly once per Initialize):
//   no web downloader, "version.txt" not fetched, no patch updater,     ERROR_IN_DOWNLOAD
//   the updater's error, the package's size not learnt, a check
//   already running, the checker destroyed before it answered
//   "version.txt" or the installed version unreadable                   ERROR_IN_PARSE ("Parse version.txt
//                                                                       Failed! (...)" on "VersionChecker")
//   an out-of-date application on iOS                                   JUMP_TO_APPSTORE
//   on Android, with "jumpBrowser"                                      JUMP_TO_ANDROIDSTORE
//   on Android, bytes of the package left to fetch / none left          DOWNLOAD_APK / INSTALL_APK
//   a current application whose data files are current                 DOWNLOAD_COMPLETE
//   data files to download, on a local network / otherwise              DOWNLOAD_RESOURCES_DIRECTLY /
//                                                                       DOWNLOAD_RESOURCES
// On other platforms an out-of-date application is not reported: the callback is called with NONE.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/callback.h"
#include "engine/component.h"
#include "framework/net/version_document.h"

namespace Quillon {

class WebDownload;

enum class VersionCheckEvent {
  NONE = 0,
  PARSE_COMPLETE = 1,
  DOWNLOAD_COMPLETE = 2,
  DOWNLOAD_APK = 3,
  DOWNLOAD_RESOURCES = 4,
  DOWNLOAD_RESOURCES_DIRECTLY = 5,
  INSTALL_APK = 6,
  JUMP_TO_APPSTORE = 7,
  JUMP_TO_ANDROIDSTORE = 8,
  ERROR_IN_PARSE = 9,
  ERROR_IN_DOWNLOAD = 10,
};

class VersionChecker : public engine::Component {
 public:
  static constexpr std::string_view VersionFile = "version.txt";

  using CheckCallback = engine::Callback<void(VersionCheckEvent)>;

  static VersionChecker* Get() { return s_instance; }

  // Starts a check for the installed application of that version string and package identifier.
  void Initialize(const CheckCallback& callback, const std::string& bundleVersion,
                  const std::string& bundleIdentifier);

  const std::string& AppUrl() const { return m_appUrl; }
  std::int64_t AppSize() const { return m_appSize; }
  bool IsUpdateApp() const { return m_isUpdateApp; }
  bool IsForceUpdate() const { return m_isforceUpdate; }
  bool IsJumpBrowser() const { return m_isJumpBrowser; }
  const std::optional<Version>& CurrentClientVersion() const { return m_currentClientVersion; }
  const std::optional<Version>& LatestClientVersion() const { return m_latestClientVersion; }
  bool IsOnWhiteList() const { return m_isOnWhiteList; }

  // The name under the persistent data folder of a package fetched from the address: its last path
  // segment, or none when that is no plain file name.
  static std::optional<std::string> PackageFileName(std::string_view appUrl);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnVersionFile(std::shared_ptr<WebDownload> download);
  void ReadWhiteLists(const VersionDocument& document);
  void CheckClientVersion();
  engine::Routine RequestPackageSize();
  void CheckResVersion();
  void OnUpdaterInitialized(const std::string& error);
  void Report(VersionCheckEvent result);
  // The published version that this device follows: the test version on a whitelist, else the version.
  const std::optional<Version>& ChosenVersion() const;

  std::optional<Version> m_latestVersion;
  std::optional<Version> m_testVersion;
  std::optional<Version> m_currentClientVersion;
  std::optional<Version> m_latestClientVersion;
  std::string m_currentBundleVersion;
  std::string m_currentBundleIdentifier;
  bool m_isforceUpdate = false;
  bool m_isJumpBrowser = false;
  bool m_isOnWhiteList = false;
  std::string m_appUrl;
  std::int64_t m_appSize = 0;
  bool m_isUpdateApp = false;
  std::set<std::string> m_whiteList;
  CheckCallback m_downloadComplete;
  bool m_checking = false;

  static VersionChecker* s_instance;
};

}  // namespace Quillon
