#include "framework/net/version_checker.h"

#include <filesystem>

#include "engine/device.h"
#include "framework/core/file_utils.h"
#include "framework/core/general_utils.h"
#include "framework/core/log.h"
#include "framework/net/http_file.h"
#include "framework/net/safe_file_name.h"
#include "framework/net/update_manager.h"
#include "framework/net/www_downloader.h"

namespace Quillon {

VersionChecker* VersionChecker::s_instance = nullptr;

void VersionChecker::Awake() { s_instance = this; }

void VersionChecker::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
  if (m_checking) {
    Log::VersionChecker().Error("VersionChecker - destroyed before the check answered");
    Report(VersionCheckEvent::ERROR_IN_DOWNLOAD);
  }
}

std::optional<std::string> VersionChecker::PackageFileName(std::string_view appUrl) {
  std::string_view path = appUrl.substr(0, appUrl.find_first_of("?#"));
  const std::size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (!IsSafeRelativeName(path)) return std::nullopt;
  return std::string(path);
}

void VersionChecker::Initialize(const CheckCallback& callback, const std::string& bundleVersion,
                                const std::string& bundleIdentifier) {
  if (m_checking) {
    // The running check keeps its caller; this one hears at once that it was not started.
    Log::VersionChecker().Error("VersionChecker.Initialize() - a check is already running");
    if (GeneralUtils::IsCallbackValid(callback)) callback(VersionCheckEvent::ERROR_IN_DOWNLOAD);
    return;
  }
  m_appUrl.clear();
  m_isforceUpdate = false;
  m_downloadComplete = callback;
  m_currentBundleVersion = bundleVersion;
  m_currentBundleIdentifier = bundleIdentifier;
  m_checking = true;
  WWWDownloader* downloader = WWWDownloader::Get();
  if (!downloader) {
    Log::VersionChecker().Error("VersionChecker.Initialize() - no web downloader to fetch {0} with",
                                std::string(VersionFile));
    Report(VersionCheckEvent::ERROR_IN_DOWNLOAD);
    return;
  }
  downloader->Download(std::string(VersionFile),
                       WWWDownloader::DownloadCallback(this, &VersionChecker::OnVersionFile));
}

void VersionChecker::OnVersionFile(std::shared_ptr<WebDownload> download) {
  if (!download) {
    Report(VersionCheckEvent::ERROR_IN_DOWNLOAD);
    return;
  }
  auto document = VersionDocument::Read(download->text(), m_currentBundleVersion, m_currentBundleIdentifier);
  if (!document) {
    Log::VersionChecker().Error("Parse version.txt Failed! ({0})", document.error());
    Report(VersionCheckEvent::ERROR_IN_PARSE);
    return;
  }
  const VersionDocument& read = document.value();
  if (read.version) m_latestVersion = read.version;
  if (read.testVersion) m_testVersion = read.testVersion;
  if (read.appUrl) m_appUrl = *read.appUrl;
  if (read.required) m_isforceUpdate = *read.required;
  if (read.jumpBrowser) m_isJumpBrowser = *read.jumpBrowser;
  ReadWhiteLists(read);
  CheckClientVersion();
}

void VersionChecker::ReadWhiteLists(const VersionDocument& document) {
  const std::string device = engine::Device::Facts().deviceUniqueIdentifier;
  for (const std::set<std::string>& whiteList : document.whiteLists) {
    m_whiteList = whiteList;
    if (m_whiteList.contains(device)) {
      m_isOnWhiteList = true;
    } else if (!m_isOnWhiteList) {
      // The other devices' identifiers stay out of the log: only how many there are.
      Log::UpdateManager().Debug("not find device: {0} on whitelist {1}", device,
                                 "of " + std::to_string(m_whiteList.size()) + " devices");
    }
  }
}

const std::optional<Version>& VersionChecker::ChosenVersion() const {
  if (m_isOnWhiteList && m_testVersion) return m_testVersion;
  return m_latestVersion;
}

void VersionChecker::CheckClientVersion() {
  m_currentClientVersion = Version::Parse(m_currentBundleVersion);
  if (!m_currentClientVersion) {
    Log::VersionChecker().Error("Parse version.txt Failed! ({0})",
                                "the installed version is not a dotted version: " + m_currentBundleVersion);
    Report(VersionCheckEvent::ERROR_IN_PARSE);
    return;
  }
  const std::optional<Version>& published = ChosenVersion();
  if (!published || published->ComponentCount() < 3) {
    // The client check needs a major, minor and build number.
    Log::VersionChecker().Error(
        "Parse version.txt Failed! ({0})",
        published ? "the published version " + published->ToString() + " has no build number"
                  : std::string("no published version"));
    Report(VersionCheckEvent::ERROR_IN_PARSE);
    return;
  }
  m_latestClientVersion = published->Leading(3);
  if (*m_currentClientVersion >= *m_latestClientVersion || m_appUrl.empty()) {
    CheckResVersion();
    return;
  }
  m_isUpdateApp = true;
  switch (engine::Device::Facts().platform) {
    case engine::RuntimePlatform::Android:
      if (m_isJumpBrowser) {
        Report(VersionCheckEvent::JUMP_TO_ANDROIDSTORE);
      } else {
        StartRoutine(RequestPackageSize());
      }
      return;
    case engine::RuntimePlatform::IPhonePlayer:
      Report(VersionCheckEvent::JUMP_TO_APPSTORE);
      return;
    default:
      Report(VersionCheckEvent::NONE);
      return;
  }
}

engine::Routine VersionChecker::RequestPackageSize() {
  auto request = std::make_unique<HttpRequest>(m_appUrl);
  co_await engine::WaitWhile([&request] { return request->keepWaiting(); });
  if (!request->error().empty() || request->contentLength() < 0) {
    Log::VersionChecker().Error(
        "VersionChecker - cannot learn the size of {0}: {1}", m_appUrl,
        request->error().empty() ? std::string("the reply gives no length") : request->error());
    m_appSize = 0;
    Report(VersionCheckEvent::ERROR_IN_DOWNLOAD);
    co_return;
  }
  m_appSize = request->contentLength();
  // A package fetched earlier, perhaps in part, lies in the persistent folder under its address's last name.
  if (const std::optional<std::string> name = PackageFileName(m_appUrl)) {
    const std::filesystem::path local = std::filesystem::path(FileUtils::PersistentDataPath()) / *name;
    std::error_code error;
    if (std::filesystem::is_regular_file(local, error)) {
      const std::uintmax_t length = std::filesystem::file_size(local, error);
      if (!error) m_appSize -= static_cast<std::int64_t>(length);
    }
  } else {
    Log::VersionChecker().Warning("VersionChecker - the package address {0} names no local file", m_appUrl);
  }
  Report(m_appSize < 1 ? VersionCheckEvent::INSTALL_APK : VersionCheckEvent::DOWNLOAD_APK);
}

void VersionChecker::CheckResVersion() {
  m_isUpdateApp = false;
  const Version& published = *ChosenVersion();
  int latestAssetVersion = 0;
  if (*m_currentClientVersion == *m_latestClientVersion) latestAssetVersion = published.Component(3);
  UpdateManager* updater = UpdateManager::Get();
  if (!updater) {
    Log::VersionChecker().Error("VersionChecker - no patch updater to check the data files with");
    Report(VersionCheckEvent::ERROR_IN_DOWNLOAD);
    return;
  }
  updater->BeginInitialize(m_currentClientVersion->ToString(), latestAssetVersion,
                           UpdateManager::ErrorCallback(this, &VersionChecker::OnUpdaterInitialized), false);
}

void VersionChecker::OnUpdaterInitialized(const std::string& error) {
  UpdateManager* updater = UpdateManager::Get();
  const UpdateManager::UpdateProgress* progress = updater ? updater->GetProgress() : nullptr;
  if (!error.empty() || !progress) {
    Report(VersionCheckEvent::ERROR_IN_DOWNLOAD);
  } else if (progress->sizeToDownload < 1) {
    Report(VersionCheckEvent::DOWNLOAD_COMPLETE);
  } else if (engine::Device::Facts().internetReachability ==
             engine::NetworkReachability::ReachableViaLocalAreaNetwork) {
    Report(VersionCheckEvent::DOWNLOAD_RESOURCES_DIRECTLY);
  } else {
    Report(VersionCheckEvent::DOWNLOAD_RESOURCES);
  }
}

void VersionChecker::Report(VersionCheckEvent result) {
  m_checking = false;
  CheckCallback callback = std::exchange(m_downloadComplete, CheckCallback());
  if (GeneralUtils::IsCallbackValid(callback)) callback(result);
}

}  // namespace Quillon
