/*
 * Runs the update as coroutines that give way to the engine each frame while a transfer is under
 * way; the public calls check the state, start a routine or answer a callback. ManifestRoutine
 * leaves the file list and the remote manifest in members, and DownloadRoutine works from them, so
 * a download needs a successful initialization before it. Both routines report through m_error,
 * where empty means success, and mark themselves running through m_busy. GetProgress reads the
 * counters they write without a lock, so everything has to stay on one thread.
 */
#include "framework/net/update_manager.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "framework/core/file_utils.h"
#include "framework/core/general_utils.h"
#include "framework/core/log.h"
#include "framework/crypto/crypto_utils.h"
#include "framework/l10n/time_utils.h"
#include "framework/net/http_file.h"
#include "framework/net/safe_file_name.h"
#include "framework/net/web_download.h"

namespace Quillon {

namespace fs = std::filesystem;

UpdateManager* UpdateManager::s_instance = nullptr;

namespace {

// Adds in 64 bits and clamps, because int overflow is undefined: INT_MAX + 1 stays INT_MAX.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Ends a routine of the updater: the updater is free again, and a callback not yet answered hears "stopped".
class RoutineEnd {
 public:
  RoutineEnd(bool& busy, UpdateManager::ErrorCallback& callback,
             void (*answer)(UpdateManager::ErrorCallback&, const std::string&))
      : m_busy(busy), m_callback(callback), m_answer(answer) {
    m_busy = true;
  }
  // Runs on a normal end and also when a suspended routine is destroyed. A callback already
  // answered is empty by then, so "stopped" reaches only one still waiting. The members are held
  // by reference, so the manager must outlive the routine.
  ~RoutineEnd() {
    m_busy = false;
    m_answer(m_callback, "stopped");
  }
  RoutineEnd(const RoutineEnd&) = delete;
  RoutineEnd& operator=(const RoutineEnd&) = delete;

 private:
  bool& m_busy;
  UpdateManager::ErrorCallback& m_callback;
  void (*m_answer)(UpdateManager::ErrorCallback&, const std::string&);
};

}  // namespace

void UpdateManager::Awake() { s_instance = this; }

void UpdateManager::OnDestroy() {
  // An older instance destroyed after a newer one has woken must not clear the newer one's
  // registration.
  if (s_instance == this) s_instance = nullptr;
}

void UpdateManager::Answer(ErrorCallback& callback, const std::string& error) {
  // The stored callback is emptied before the call, so a second Answer finds nothing, and whatever
  // the callback stores in its place survives. The explicit reset is needed because a moved-from
  // object need not be empty.
  ErrorCallback answered = std::move(callback);
  callback = ErrorCallback();
  if (answered && GeneralUtils::IsCallbackValid(answered)) answered(error);
}

bool UpdateManager::Refuse(const ErrorCallback& callback, const std::string& why) {
  Log::UpdateManager().Error("UpdateManager - {0}", why);
  // Answers a copy, so refusing a second caller leaves the callback of the running step in place.
  ErrorCallback refused = callback;
  Answer(refused, why);
  return false;
}

std::string UpdateManager::CachedFileFolder() const {
  return FileUtils::CachedFileFolder() + "/" + m_clientVersion;
}

std::string UpdateManager::CachedFilePath(const std::string& fileName) const {
  return CachedFileFolder() + "/" + fileName;
}

std::string UpdateManager::PartialFilePath(const std::string& fileName) const {
  return CachedFileFolder() + ".partial/" + fileName;
}

std::string UpdateManager::RemoteUrl(const std::string& taggedName) const {
  const std::string base = m_remoteUri.empty()
                               ? std::string()
                               : m_remoteUri[m_remoteUriIndex % static_cast<int>(m_remoteUri.size())];
  return base + "/" + FileUtils::PlatformName() + "/" + m_clientVersion + "/" + taggedName +
         "?t=" + std::to_string(TimeUtils::BinaryStamp());
}

// With the tag "12", "ui/a.b.png" becomes "ui/a.b_12.png". A dot before the last slash belongs to
// a folder, so "v1.0/readme" becomes "v1.0/readme_12".
std::string UpdateManager::TaggedName(const std::string& fileName, const std::string& tag) {
  const std::size_t slash = fileName.rfind('/');
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fileName + "_" + tag;
  return fileName.substr(0, dot) + "_" + tag + fileName.substr(dot);
}

// Tries are counted per address: two tries over three addresses make six requests. Zero or
// negative settings count as one try, but an empty address list gives 0, and the retry loops then
// don't run at all.
int UpdateManager::GetTryCount() const {
  return std::max(1, m_tryCount) * static_cast<int>(m_remoteUri.size());
}

// The index carries over from file to file, so after a failure the next file starts at the address
// that was moved to; BeginInitialize goes back to the first.
void UpdateManager::NextCdn() {
  if (!m_remoteUri.empty()) m_remoteUriIndex = (m_remoteUriIndex + 1) % static_cast<int>(m_remoteUri.size());
}

void UpdateManager::BeginInitialize(const std::string& clientVersion, int latestAssetVersion,
                                    const ErrorCallback& callback, bool isDebug) {
  // Checked before any member is touched, since the running routine still uses the state reset
  // below.
  if (m_busy) {
    Refuse(callback, "an update is already running");
    return;
  }
  m_updateProgress = UpdateProgress{};
  m_error.clear();
  m_skipDownloading = false;
  m_remoteUriIndex = 0;
  m_updateList.reset();
  m_remoteManifest.reset();
  m_assetsVersion = 0;
  m_initCallback = callback;
  m_clientVersion = clientVersion;
  // The client version names a folder of the cache and of the CDN.
  if (!IsSafeRelativeName(clientVersion) || clientVersion.find('/') != std::string::npos) {
    m_error = "not a client version: " + clientVersion;
    Refuse(std::exchange(m_initCallback, ErrorCallback()), m_error);
    return;
  }

  const std::string cached = CachedFilePath(std::string(UpdateFile));
  std::error_code missing;
  if (fs::exists(cached, missing)) m_assetsVersion = UpdateManifest::GetVersion(cached);
  // With version 5 cached, a latest version of 5 is answered at once and 6 starts a fetch; isDebug
  // fetches in both cases. Without a cached manifest the version counts as 0.
  if (m_assetsVersion < latestAssetVersion || isDebug) {
    if (m_remoteUri.empty()) {
      m_error = "no CDN address";
      Refuse(std::exchange(m_initCallback, ErrorCallback()), m_error);
      return;
    }
    StartRoutine(ManifestRoutine(latestAssetVersion));
  } else {
    Log::UpdateManager().Info("Assets Version({0}) is Latest Version!", m_assetsVersion);
    Answer(m_initCallback, "");
  }
}

engine::Routine UpdateManager::ManifestRoutine(int latestAssetVersion) {
  RoutineEnd end(m_busy, m_initCallback, &UpdateManager::Answer);
  for (const std::string& address : m_remoteUri) Log::UpdateManager().Info("CDN: {0}", address);
  for (int tryCount = 0; tryCount < GetTryCount(); ++tryCount) {
    const std::string url =
        RemoteUrl(TaggedName(std::string(UpdateFile), std::to_string(latestAssetVersion)));
    Log::UpdateManager().Info("Download {0}", url);
    auto download = std::make_shared<WebDownload>(url, UpdateManifest::MAX_TEXT_BYTES);
    while (!download->isDone()) co_await engine::NextFrame();
    m_error = download->error();
    UpdateManifest remote;
    if (m_error.empty()) {
      Log::UpdateManager().Debug("Update Manifest: {0}", std::string(download->text()));
      if (!remote.Parse(download->text())) m_error = "the manifest was refused";
    }
    // A manifest that doesn't parse is handled like a failed transfer: the next address is tried.
    if (m_error.empty()) {
      UpdateManifest local;
      local.Load(CachedFilePath(std::string(UpdateFile)));
      m_updateIsRequired = remote.isRequired();
      m_updateList = remote.CompareDifference(local);
      m_updateProgress->numFilesToDownload = static_cast<int>(m_updateList->size());
      for (const UpdateItem& item : *m_updateList) {
        m_updateProgress->sizeToDownload = SaturatingAdd(m_updateProgress->sizeToDownload, item.size);
      }
      // Moved only after the comparison, which still needs its contents. The callback runs inside
      // the Answer below, so the list, the totals and the manifest must be in place before it.
      m_remoteManifest = std::move(remote);
      Answer(m_initCallback, "");
      co_return;
    }
    Log::UpdateManager().Error("Download {0} - {1}", url, m_error);
    NextCdn();
  }
  Answer(m_initCallback, m_error);
}

void UpdateManager::BeginDownload(const ErrorCallback& callback) {
  if (m_busy) {
    Refuse(callback, "an update is already running");
    return;
  }
  m_downloadCallback = callback;
  // There is no list after a failed initialization, but also none when the cache was already
  // current; m_error tells them apart, being empty in the second case.
  if (!m_updateList) {
    Log::UpdateManager().Info("Download failed - Update list is null!");
    Answer(m_downloadCallback, m_error);
    return;
  }
  StartRoutine(DownloadRoutine());
}

engine::Routine UpdateManager::DownloadRoutine() {
  RoutineEnd end(m_busy, m_downloadCallback, &UpdateManager::Answer);
  m_skipDownloading = false;
  m_sizeFilesDownloaded = 0;
  m_updateProgress->numFilesDownloaded = 0;
  m_updateProgress->sizeDownloaded = 0;
  // The loop is suspended between files, so it walks its own copy, which no change to m_updateList
  // can invalidate.
  const std::vector<UpdateItem> items = *m_updateList;
  for (const UpdateItem& item : items) {
    co_await FileRoutine(item);
    ++m_updateProgress->numFilesDownloaded;
    m_sizeFilesDownloaded = SaturatingAdd(m_sizeFilesDownloaded, item.size);
    m_updateProgress->sizeDownloaded = m_sizeFilesDownloaded;
    // The file's size is already in the finished total; keeping the download would make
    // GetProgress count it twice.
    m_currentDownload.reset();
    if (!m_error.empty() || m_skipDownloading) break;
  }
  // The manifest is stored last because its version marks the cache as current. After an
  // interrupted run the old version still stands, so the files are listed again, and those already
  // in place are recognised by their digest.
  if (m_error.empty() && !m_skipDownloading && m_remoteManifest) {
    if (m_remoteManifest->Save(CachedFilePath(std::string(UpdateFile)), -1)) {
      m_assetsVersion = m_remoteManifest->version();
      m_localManifest.reset();  // remaps are read again from the new manifest
    } else {
      m_error = "cannot store " + std::string(UpdateFile);
    }
    m_remoteManifest.reset();
  }
  if (!m_skipDownloading) Answer(m_downloadCallback, m_error);
}

engine::Routine UpdateManager::FileRoutine(UpdateItem item) {
  const std::string path = CachedFilePath(item.fileName);
  const std::string part = PartialFilePath(item.fileName);
  std::error_code ignored;
  if (fs::exists(path, ignored)) {
    Log::UpdateManager().Info("Check cached {0}", path);
    std::ifstream cached(path, std::ios::binary);
    if (!cached) {
      Log::UpdateManager().Info("FileStream Error: {0}", "cannot open " + path);
    } else if (item.HasDigest(CryptoUtils::MD5Encrypt(cached))) {
      co_return;
    } else if (cached.bad()) {
      Log::UpdateManager().Info("FileStream Error: {0}", "cannot read " + path);
    }
  }
  // Without this the loop below would be skipped with no error, and the absent file would count as
  // done.
  if (GetTryCount() == 0) m_error = "no CDN address";
  for (int tryCount = 0; tryCount < GetTryCount(); ++tryCount) {
    const std::string url = RemoteUrl(TaggedName(item.fileName, item.md5.substr(0, 7)));
    Log::UpdateManager().Info("Download {0}", url);
    fs::create_directories(fs::path(path).parent_path(), ignored);
    fs::create_directories(fs::path(part).parent_path(), ignored);
    // What an earlier try left is resumed, unless it cannot be the start of this file.
    if (fs::exists(part, ignored) && fs::file_size(part, ignored) >= static_cast<std::uintmax_t>(item.size)) {
      // For a file of 100 bytes, a part of 60 is kept and one of 100 or more is dropped. If the
      // size can't be read, file_size returns the largest value, so that part goes too.
      fs::remove(part, ignored);
    }
    m_currentDownload = std::make_shared<HttpFile>(url, part, true, item.size);
    // Belongs to m_currentDownload: GetProgress multiplies the two, so they change together with
    // no suspension between.
    m_currentFileSize = item.size;
    while (m_currentDownload->keepWaiting()) co_await engine::NextFrame();
    m_error = m_currentDownload->error();
    if (m_error.empty()) {
      Log::UpdateManager().Info("Finished downloading {0}", item.fileName);
      std::ifstream received(part, std::ios::binary);
      if (received && item.HasDigest(CryptoUtils::MD5Encrypt(received))) {
        // Windows refuses to rename a file that is still open.
        received.close();
        std::error_code moved;
        fs::rename(part, path, moved);
        if (!moved) co_return;
        m_error = "cannot write " + path + ": " + moved.message();
      } else {
        m_error = GeneralUtils::SafeFormat("MD5 mismatch {0} {1}", item.fileName, item.md5);
      }
      fs::remove(part, ignored);
    }
    Log::UpdateManager().Error("Download {0} - {1}", url, m_error);
    NextCdn();
  }
}

const UpdateManager::UpdateProgress* UpdateManager::GetProgress() {
  if (!m_updateProgress) return nullptr;
  UpdateProgress& progress = *m_updateProgress;
  int done = m_sizeFilesDownloaded;
  if (m_currentDownload) {
    done = SaturatingAdd(
        done, static_cast<int>(m_currentDownload->progress() * static_cast<float>(m_currentFileSize)));
  }
  // Keeps the figure from falling when a retry starts over: 300 bytes finished plus half of a
  // 200-byte file show 400, and stay at 400 if the next try begins at zero.
  progress.sizeDownloaded = std::max(progress.sizeDownloaded, done);
  if (progress.sizeToDownload > 0) {
    progress.progressPercentage =
        static_cast<float>(progress.sizeDownloaded) / static_cast<float>(progress.sizeToDownload);
  } else if (progress.sizeToDownload == 0) {
    progress.progressPercentage = 100;
  } else {
    progress.progressPercentage = 0;
  }
  return &progress;
}

bool UpdateManager::StopWaitingForUpdate() {
  if (m_updateIsRequired) {
    Log::UpdateManager().Warning("Cannot stop waiting for update, update is required!");
    return false;
  }
  // Doesn't cancel the transfer: the current file runs to its end before the loop stops, and until
  // then m_busy refuses a new update. The manifest isn't stored, so the next start lists the files
  // again.
  m_skipDownloading = true;
  Answer(m_downloadCallback, m_error);
  return true;
}

std::string UpdateManager::RemapBundleName(const std::string& bundleName, const std::string& assetName) {
  if (!m_localManifest) {
    const std::string cached = CachedFilePath(std::string(UpdateFile));
    std::error_code missing;
    // Leaves m_localManifest unset, so a manifest stored later is found by the next call. Once
    // loaded, it is kept until a download stores a new one.
    if (!fs::exists(cached, missing)) return bundleName;
    m_localManifest.emplace();
    m_localManifest->Load(cached);
  }
  const auto& remap = m_localManifest->GetRemapBundleDic();
  if (!remap || remap->empty()) return bundleName;
  // The key joins both names: bundle "ui" and asset "icon" are looked up as "ui+icon". Without an
  // entry the asset stays in the bundle asked for.
  const std::string* found = remap->Find(bundleName + "+" + assetName);
  return found ? *found : bundleName;
}

}  // namespace Quillon
