// The framework's patch updater: keeps the data files of one client version current from a list of CDN
// addresses, in three steps. A component, one per process; main thread; one update at a time.
//   1. BeginInitialize fetches the remote "update.txt" for the latest assets version (unless the cached one
//      is as new) and lists every file that is new or changed against the cached manifest.
//   2. BeginDownload fetches the listed files one by one into the per-version cache folder, each checked by
//      MD5 and tried over the CDN list; after the last it stores the remote manifest as the cached one.
//   3. RemapBundleName answers from the cached manifest which bundle holds an asset.
//
// Who hears what, and when:
//   init callback       once per BeginInitialize: at once when the cache is current (no error), when refused
//                       (an update is running, a bad client version, no CDN address), else when the manifest
//                       arrived (no error) or every try failed (the last error)
//   download callback   once per BeginDownload: when the routine ends (the first error, or none), or at once
//                       when StopWaitingForUpdate lets the caller go on (the routine then ends quietly)
//   a stopped routine   its callback hears "stopped"
// A file is downloaded to its partial path (resumed on the next try) and moved into place only when its MD5
// matches; a mismatch deletes it, so a wrong file never stands in the cache. Partial files lie in a folder
// beside the cache folder, where no listed name can meet them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "framework/net/update_manifest.h"

namespace Quillon {

class HttpFile;

class UpdateManager : public engine::Component {
 public:
  static constexpr std::string_view UpdateFile = "update.txt";

  using ErrorCallback = engine::Callback<void(const std::string&)>;

  struct UpdateProgress {
    int sizeToDownload = 0;
    int sizeDownloaded = 0;
    int numFilesToDownload = 0;
    int numFilesDownloaded = 0;
    float progressPercentage = 0;
  };

  static UpdateManager* Get() { return s_instance; }

  // Deployment settings, as the scene data sets them.
  void setRemoteUri(std::vector<std::string> remoteUri) { m_remoteUri = std::move(remoteUri); }
  void setTryCount(int tryCount) { m_tryCount = tryCount; }

  void BeginInitialize(const std::string& clientVersion, int latestAssetVersion,
                       const ErrorCallback& callback, bool isDebug);
  void BeginDownload(const ErrorCallback& callback);
  // Refreshed; none before the first BeginInitialize.
  const UpdateProgress* GetProgress();
  const std::string& GetError() const { return m_error; }
  bool StopWaitingForUpdate();
  std::string RemapBundleName(const std::string& bundleName, const std::string& assetName);
  void SetClientVersion(std::string version) { m_clientVersion = std::move(version); }

  std::string CachedFileFolder() const;
  std::string CachedFilePath(const std::string& fileName) const;
  // Where a file's download is written until its digest is checked: "{cache folder}.partial/{name}".
  std::string PartialFilePath(const std::string& fileName) const;
  // "{cdn}/{platform}/{client version}/{tagged name}?t={stamp}"
  std::string RemoteUrl(const std::string& taggedName) const;
  // The name with "_" and the tag before the last '.' of its file name.
  static std::string TaggedName(const std::string& fileName, const std::string& tag);

  bool updateIsRequired() const { return m_updateIsRequired; }
  int assetsVersion() const { return m_assetsVersion; }
  // The files step 1 listed, or none.
  const std::optional<std::vector<UpdateItem>>& updateList() const { return m_updateList; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine ManifestRoutine(int latestAssetVersion);
  engine::Routine DownloadRoutine();
  engine::Routine FileRoutine(UpdateItem item);
  int GetTryCount() const;
  void NextCdn();
  // Hands the stored callback its answer once.
  static void Answer(ErrorCallback& callback, const std::string& error);
  bool Refuse(const ErrorCallback& callback, const std::string& why);

  std::vector<std::string> m_remoteUri;
  int m_tryCount = 1;
  int m_remoteUriIndex = 0;
  std::string m_clientVersion;
  int m_assetsVersion = 0;
  bool m_updateIsRequired = false;
  std::string m_error;
  ErrorCallback m_initCallback;
  ErrorCallback m_downloadCallback;
  std::optional<UpdateProgress> m_updateProgress;
  int m_sizeFilesDownloaded = 0;
  int m_currentFileSize = 0;
  std::shared_ptr<HttpFile> m_currentDownload;
  bool m_skipDownloading = false;
  bool m_busy = false;
  std::optional<std::vector<UpdateItem>> m_updateList;
  std::optional<UpdateManifest> m_remoteManifest;
  std::optional<UpdateManifest> m_localManifest;

  static UpdateManager* s_instance;
};

}  // namespace Quillon
