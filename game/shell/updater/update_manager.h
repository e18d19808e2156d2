// The client's resource updater, a component of the root: at every start and after every relogin it asks the
// account centre for the newest client and resources, offers a client update, downloads one resource
// archive "{local}-{newest}.zip" into the cache (resuming a partial one), unpacks it one entry a frame,
// applies its files one a frame (patches, whole files), checks "MD5.json" one item a frame, records
// "ResVersion" and hands back to the start-up phases. Every question and failure shows on the loading
// screen; a failure's only button starts the whole check again.
//
// The archive is read on the transfer's worker thread in pieces of up to COPY_CHUNK_BYTES; the frame only
// samples the byte count (an atomic). A resume continues only on a 206 reply from the file's end; a 200
// reply starts the file again; 416 means the file is already whole. A reply that breaks off or stalls before
// its announced length shows the retry dialog and keeps what arrived, so that the retry resumes it; any
// other download failure deletes the partial file and sets the resource version to 0.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/routine.h"
#include "game/shell/core/http_records.h"
#include "game/shell/updater/update_files.h"

namespace game {

struct ShellSeams;

class UpdateManager final : public engine::Component {
 public:
  static constexpr std::string_view MD5_FILE_NAME = "MD5.json";
  static constexpr std::size_t COPY_CHUNK_BYTES = 307200;
  static constexpr long STALL_SECONDS = 30;
  static constexpr std::int64_t MAX_ARCHIVE_BYTES = 4ll << 30;

  static UpdateManager* Instance();
  // attach adds the component to the root; startCheck runs StartCheck.
  static void FillSeams(ShellSeams& seams);

  void StartCheck();
  void onGetVersionInfo(const std::string& data);
  void CheckResVersion();
  void DownLoadRes();
  engine::Routine DownloadFile(std::string url, std::string strCacheFile);
  engine::Routine UnZip(std::string zipFile, std::string targetDirectory);
  engine::Routine IncrementalUpdate(std::string tmpPath);
  engine::Routine CheckMD5();
  void UpdateComplete();
  void QuitApplication();
  void OnRestarClick() { StartCheck(); }
  void OnUpdateClick();
  void OnCancelClick() { CheckResVersion(); }
  std::string TempFolder() const;

  const retCheckVersion& info() const { return m_info; }
  bool isZipOk() const { return m_isZipOk; }
  std::int64_t currentLength() const { return m_currentLength.load(); }
  std::int64_t fileLength() const { return m_fileLength; }
  // The system's address opener (the headless engine has none: it is only logged unless replaced).
  std::function<void(const std::string& url)> openUrl;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Download;

  UpdateFolders Folders() const;
  // A step for the loading screen's buttons, which may outlive the updater: nothing once it has gone.
  std::function<void()> Action(void (UpdateManager::*step)());
  // A one-button question whose button says "UPDATE_BTN_RETRY" and starts the check again.
  void ShowRetry(const std::string& text);
  void ShowConfirm(const std::string& text, std::function<void()> confirm, std::string_view label);
  void FailWithVersionZero(const std::string& text);

  retCheckVersion m_info;
  bool m_isZipOk = false;
  std::atomic<std::int64_t> m_currentLength{0};
  std::int64_t m_fileLength = 0;
  engine::RoutineHandle m_routine;
};

}  // namespace game
