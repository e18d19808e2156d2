/*
 * Brings the game's resources up to the server's version before play starts. StartCheck asks the
 * server, onGetVersionInfo decides between an error, a client update and CheckResVersion, and
 * DownLoadRes starts the routine chain DownloadFile, UnZip, IncrementalUpdate and CheckMD5. The
 * chain passes its outcome back through m_isZipOk, and the new version is recorded only at its
 * very end. A failing step shows its own question and stops; depending on whether the cache can
 * still be relied on, the retry starts from the present version or from zero. Bytes arrive on the
 * transfer's worker, which shares only atomics and a guarded error text with the frame.
 */
#include "game/shell/updater/update_manager.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <vector>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/time.h"
#include "engine/ui/widgets.h"
#include "framework/core/file_utils.h"
#include "framework/core/string_compare.h"
#include "framework/l10n/string_tables.h"
#include "framework/net/http_transfer.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/updater/resource_archive.h"
#include "game/shell/updater/scene_loading.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Set in Awake and cleared in OnDestroy, so it is null whenever no updater is alive.
UpdateManager* s_updateManagerInstance = nullptr;

std::string Text(std::string_view key) { return Quillon::GameStrings::Get(key); }

template <class... Args>
std::string Formatted(std::string_view key, const Args&... args) {
  return Quillon::GameStrings::Format(key, args...);
}

// A literal that the string tables may translate: their text when they hold it, else the literal itself.
std::string FormatLiteral(std::string_view literal, const std::string& argument) {
  if (Quillon::GameStrings::HasKey(literal)) return Quillon::GameStrings::Format(literal, argument);
  std::string text(literal);
  // Only the first "{0}" is replaced, and a literal without one is returned unchanged.
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
  return text;
}

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

// Archives "{from}-{to}.zip" that an interrupted download left for versions no longer asked for: only the
// current one can ever be resumed.
void RemoveStaleArchives(const std::string& folder, const std::string& current) {
  static const std::regex archive("[0-9]+-[0-9]+\\.zip");
  std::error_code error;
  // With the error code overload a folder that cannot be read simply gives no entries.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // When "3-5.zip" is asked for, "2-5.zip" goes and "3-5.zip" stays; "MD5.json" and other names
    // do not fit the pattern and are left alone.
    if (name == current || !std::regex_match(name, archive) || !entry.is_regular_file(error)) continue;
    if (fs::remove(entry.path(), error)) GameLog::Dev().Info("Removed the stale archive {0}", name);
  }
}

}  // namespace

// The archive's transfer: the worker appends each piece to the file and then counts it.
struct UpdateManager::Download final : Quillon::HttpSink {
  // The file and the counter are borrowed and must outlive the transfer. The counter must already
  // hold `from`, because OnBody adds to it.
  Download(std::FILE* file, std::int64_t from, std::atomic<std::int64_t>& counter)
      : m_file(file), m_from(from), m_counter(counter) {}

  Quillon::HttpVerdict OnHead(const Quillon::HttpResponseHead& head) override {
    status = head.status;
    Quillon::HttpVerdict verdict = Decide(head);
    // Whether the head was accepted is remembered for OnEnd: a break after a good head can be
    // resumed, a refused reply cannot. A Stop counts as neither.
    m_accepted = verdict.kind == Quillon::HttpVerdict::Kind::Go;
    m_refused = verdict.kind == Quillon::HttpVerdict::Kind::Fail;
    return verdict;
  }
  Quillon::HttpVerdict OnBody(std::span<const char> bytes) override {
    // Checked before writing, so the file never grows past the announced length: with 990 of 1000
    // bytes on disk, a piece of 20 is refused whole.
    const std::int64_t after = m_counter.load() + static_cast<std::int64_t>(bytes.size());
    if (after > fileLength.load()) return Refuse("the reply is longer than it said");
    // Flushed before it is counted, so the count never runs ahead of what has been handed to the
    // system.
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() || std::fflush(m_file) != 0)
      return Refuse("cannot write the archive");
    m_counter.store(after);
    return Quillon::HttpVerdict::Go();
  }
  void OnEnd(const std::string& endError) override {
    std::string failure = endError;
    // An end without an error can still be too early, so the count is compared with the announced
    // length. A file that was already whole skips this, since its fileLength was never set.
    if (failure.empty() && !alreadyWhole && m_counter.load() != fileLength.load()) {
      failure = "the reply ended after " + std::to_string(m_counter.load()) + " of " +
                std::to_string(fileLength.load()) + " bytes";
    }
    {
      std::lock_guard lock(m_mutex);
      m_error = failure;
    }
    // A plain bool is enough because it is written before the release store of `ended` and read
    // after the acquire load that sees it.
    brokeOff = !failure.empty() && m_accepted && !m_refused;
    ended.store(true, std::memory_order_release);
  }
  std::string error() {
    std::lock_guard lock(m_mutex);
    return m_error;
  }

  std::atomic<bool> ended{false};
  // Stays -1 until a head has been accepted, which the frame reads as "nothing to show yet".
  std::atomic<std::int64_t> fileLength{-1};
  std::atomic<bool> alreadyWhole{false};
  std::atomic<long> status{0};
  // The reply was the right one and every byte of it is on disk, but it ended early (the connection broke
  // or stalled): the file is the archive's beginning. Read once `ended` is set.
  bool brokeOff = false;

 private:
  // Whether the reply's head is the one asked for; restarts the file on a whole reply to a range.
  Quillon::HttpVerdict Decide(const Quillon::HttpResponseHead& head) {
    // The range asked for begins at or past the end, so the file is taken as complete: with 1000
    // of 1000 bytes on disk, the request starts at byte 1000. Should the file be something else
    // after all, opening it as an archive fails and UnZip deletes it.
    if (head.status == 416 && m_from > 0) {
      alreadyWhole = true;
      return Quillon::HttpVerdict::Stop();
    }
    if (auto failure = Quillon::HttpTransfer::StatusError(head.status))
      return Quillon::HttpVerdict::Fail(*failure);
    const auto fit = Quillon::HttpTransfer::FitOfReply(head, m_from);
    if (const auto* wrong = std::get_if<std::string>(&fit)) return Quillon::HttpVerdict::Fail(*wrong);
    if (m_from > 0 && std::get<Quillon::HttpTransfer::Fit>(fit) == Quillon::HttpTransfer::Fit::Whole) {
      // The server sent the whole file: start it again rather than append it.
      if (std::fflush(m_file) != 0 || std::fseek(m_file, 0, SEEK_SET) != 0 ||
          ftruncate(fileno(m_file), 0) != 0)
        return Quillon::HttpVerdict::Fail("cannot restart the archive");
      // Both have to return to 0 before the length is worked out below, or the dropped bytes would
      // be counted again.
      m_from = 0;
      m_counter.store(0);
    }
    // Without a length neither the progress nor an early end could be recognised.
    if (head.contentLength < 0) return Quillon::HttpVerdict::Fail("the reply gives no length");
    if (head.contentLength + m_from > MAX_ARCHIVE_BYTES)
      return Quillon::HttpVerdict::Fail("the archive is too long");
    // For a partial reply the head gives only the remaining part: 400 bytes on disk and 600 to
    // come make 1000.
    fileLength.store(head.contentLength + m_from);
    return Quillon::HttpVerdict::Go();
  }
  // Marks the bytes as unfit to resume from, so that OnEnd leaves brokeOff false and the file is
  // deleted.
  Quillon::HttpVerdict Refuse(std::string why) {
    m_refused = true;
    return Quillon::HttpVerdict::Fail(std::move(why));
  }

  bool m_accepted = false;
  bool m_refused = false;
  std::FILE* m_file;
  std::int64_t m_from;
  std::atomic<std::int64_t>& m_counter;
  std::mutex m_mutex;
  std::string m_error;
};

UpdateManager* UpdateManager::Instance() { return s_updateManagerInstance; }

void UpdateManager::FillSeams(ShellSeams& seams) {
  seams.updateManager.attach = [](engine::GameObject& root) {
    // Attaching twice leaves a single updater on the root.
    if (!root.GetComponent<UpdateManager>()) root.AddComponent<UpdateManager>();
  };
  seams.updateManager.startCheck = [] {
    if (UpdateManager* manager = Instance()) manager->StartCheck();
  };
}

void UpdateManager::Awake() { s_updateManagerInstance = this; }

void UpdateManager::OnDestroy() {
  // A newer updater may have taken the place already; the older one's end must not clear it.
  if (s_updateManagerInstance == this) s_updateManagerInstance = nullptr;
}

UpdateFolders UpdateManager::Folders() const {
  return {Quillon::FileUtils::CachedFileFolder(), Quillon::FileUtils::PlatformName()};
}

std::string UpdateManager::TempFolder() const { return Folders().Temp(); }

// Asks with a single button. Without a loading screen the question is only logged, and `confirm`
// does not run.
void UpdateManager::ShowConfirm(const std::string& text, std::function<void()> confirm,
                                std::string_view label) {
  SceneLoading* screen = SceneLoading::Instance();
  if (!screen || !screen->confirmBox()) {
    GameLog::Dev().Error("No loading screen for the question: {0}", text);
    return;
  }
  screen->ShowConfirmBox(text, std::move(confirm));
  // The label comes after the question, because ShowConfirmBox resets the labels.
  if (screen->confirmBox()->m_labMid) screen->confirmBox()->m_labMid->setText(Text(label));
}

// Wraps a step as a button action. It holds the updater weakly, so a press after the updater is
// gone does nothing.
std::function<void()> UpdateManager::Action(void (UpdateManager::*step)()) {
  return [self = engine::WeakRef<UpdateManager>(this), step] {
    if (UpdateManager* manager = self.Get()) (manager->*step)();
  };
}

void UpdateManager::ShowRetry(const std::string& text) {
  ShowConfirm(text, Action(&UpdateManager::OnRestarClick), "UPDATE_BTN_RETRY");
}

// For failures after which the cache may no longer match the recorded version. With 0 stored, the
// next check reports version 0 and DownLoadRes asks for "0.zip", the step from nothing, instead of
// one that builds on the old files.
void UpdateManager::FailWithVersionZero(const std::string& text) {
  PlatformModel::Instance().setResVersion(0);
  ShowRetry(text);
}

void UpdateManager::StartCheck() {
  // A retry comes back through here, and two routines must not write the same archive.
  StopRoutine(m_routine);
  // Loaded before the first Text call below, which needs this category.
  Quillon::GameStrings::LoadCategory("UPDATE");
  if (SceneLoading* screen = SceneLoading::Instance()) {
    screen->Show(true, 1.0f);
    screen->setTipsText(Text("UPDATE_GET_VERSION"));
  }
  const std::string os = engine::Device::Facts().operatingSystem;
  // The device id is personal: the log names the system only.
  GameLog::Dev().Info("Checking the version on {0}", os);
  PlatformModel& platform = PlatformModel::Instance();
  NetWorkUtils::postUrl(
      platform.CenterURL() + "server/checkVersion", {"mac", "source", "ver", "resVer", "channel", "osType"},
      {platform.deviceUniqueIdentifier(), std::int64_t{platform.Platform()}, platform.version(),
       std::int64_t{platform.resVersion()}, std::int64_t{platform.Channel()}, os},
      [self = engine::WeakRef<UpdateManager>(this)](const std::string& reply) {
        // The reply may come after the updater has gone with its object.
        if (UpdateManager* manager = self.Get()) manager->onGetVersionInfo(reply);
      });
}

void UpdateManager::onGetVersionInfo(const std::string& data) {
  if (data == NetWorkUtils::ERROR) {
    ShowRetry(Text(NetWorkUtils::isHasNetwork() ? "UPDATE_GET_VERSION_ERROR" : "UPDATE_NOT_NETWORK"));
    return;
  }
  const std::optional<retCheckVersion> info = ParseRecord<retCheckVersion>(data);
  if (!info) {
    // Not the record: the nearest form the player knows.
    ShowRetry(Text("UPDATE_GET_VERSION_ERROR"));
    return;
  }
  // Kept in the object because the later steps read it after button presses and many frames.
  m_info = *info;
  // Maintenance is told apart before the general check, as it shows the server's own message
  // instead of the code.
  if (m_info.retcode == ServerConst::ERROR_MAINTAIN) {
    ShowRetry(HttpLangue::GetDesc(m_info.desc));
    return;
  }
  if (m_info.retcode != 0) {
    ShowRetry(Formatted("UPDATE_GET_VERSION_ERROR1", m_info.retcode));
    return;
  }
  if (SceneLoading* screen = SceneLoading::Instance()) screen->setTipsText("");
  // No address means that the client itself need not change, so the check goes on to the
  // resources.
  if (m_info.updateURL.empty()) {
    CheckResVersion();
    return;
  }
  const std::string text = HttpLangue::GetDesc(m_info.update);
  // A forced update offers one button and no way round it; otherwise there is a cancel button as
  // well.
  if (m_info.isFource == 1) {
    ShowConfirm(text, Action(&UpdateManager::OnUpdateClick), "UPDATE_BTN_UPDATE");
  } else if (SceneLoading* screen = SceneLoading::Instance()) {
    screen->ShowConfirmBox(text, Action(&UpdateManager::OnUpdateClick),
                           Action(&UpdateManager::OnCancelClick));
  }
}

void UpdateManager::CheckResVersion() {
  const std::int32_t local = PlatformModel::Instance().resVersion();
  // A local version above the server's also counts as up to date; nothing is ever downgraded.
  if (local >= m_info.resVer) {
    UpdateComplete();
    return;
  }
  // On a data network the player is first asked, with the size shown, and declining quits the
  // game. Otherwise the download starts at once.
  if (!NetWorkUtils::isDataNetwork()) {
    DownLoadRes();
    return;
  }
  std::string size = m_info.resDesc;
  if (const std::size_t bar = size.find('|'); bar != std::string::npos) {
    // The description holds sizes parted by bars, the first for a start from version 0 and the
    // second for an update. "40M|3M" gives "40M" when local is 0 and "3M" otherwise; with no
    // second bar the count becomes huge and substr cuts it at the end of the text. A description
    // without a bar is shown whole.
    size = local != 0 ? m_info.resDesc.substr(bar + 1, m_info.resDesc.find('|', bar + 1) - bar - 1)
                      : m_info.resDesc.substr(0, bar);
  }
  if (SceneLoading* screen = SceneLoading::Instance()) {
    screen->ShowConfirmBox(Formatted("UPDATE_DOWNLOAD_ASSET", size), Action(&UpdateManager::DownLoadRes),
                           Action(&UpdateManager::QuitApplication));
  }
}

void UpdateManager::DownLoadRes() {
  const std::int32_t local = PlatformModel::Instance().resVersion();
  // From version 3 to 5 this asks for "<resURL>/5/3.zip" and stores it as "3-5.zip". With both
  // versions in the name, a later run resumes only an archive for the same step.
  const std::string url =
      m_info.resURL + "/" + std::to_string(m_info.resVer) + "/" + std::to_string(local) + ".zip";
  m_routine =
      StartRoutine(DownloadFile(url, std::to_string(local) + "-" + std::to_string(m_info.resVer) + ".zip"));
}

// The strings are taken by value because the routine goes on after the caller's temporaries are
// gone. The file is closed last: `opened` is declared before the download and the transfer, and so
// outlives both.
engine::Routine UpdateManager::DownloadFile(std::string url, std::string strCacheFile) {
  const std::string path = Quillon::FileUtils::CachedFilePath(strCacheFile);
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  RemoveStaleArchives(fs::path(path).parent_path().string(), strCacheFile);
  // Closed however the routine ends, after the transfer below has stopped.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(
      std::fopen(path.c_str(), fs::exists(path, error) ? "r+b" : "w+b"), &std::fclose);
  // An existing file is opened with "r+b", which keeps the bytes of an interrupted download; "w+b"
  // creates a new one.
  std::FILE* file = opened.get();
  if (!file || std::fseek(file, 0, SEEK_END) != 0) {
    FailWithVersionZero(Formatted("UPDATE_RES_ERROR", "cannot write " + path));
    co_return;
  }
  // At the end of the file the position is its size, which is where the download resumes. A failed
  // ftell gives -1 and becomes 0.
  const std::int64_t from = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ftell(file)));
  // Set before the transfer starts, since its worker adds to this count.
  m_currentLength.store(from);
  Download download(file, from, m_currentLength);
  Quillon::HttpTransfer::Options options;
  options.url = url;
  options.rangeFrom = from;
  options.bufferBytes = COPY_CHUNK_BYTES;
  options.stallSeconds = STALL_SECONDS;
  // Decide has to see a 416 reply itself, because on a resumed file it means success.
  options.deliverErrorReplies = true;
  {
    // The block ends the transfer before the file is closed below; its worker writes to that file.
    Quillon::HttpTransfer transfer(std::move(options), download);
    double previousTime = Now();
    std::int64_t previousLength = from;
    std::int64_t speed = 0;
    // The frame waits on the transfer and samples its count; the transfer's worker does the reading.
    while (!download.ended.load(std::memory_order_acquire)) {
      co_await engine::NextFrame();
      m_fileLength = download.fileLength.load();
      const std::int64_t current = m_currentLength.load();
      // The speed is the growth since the last sample, taken about once a second: from 500K to
      // 1012K reads "512K/S". During the first second it shows 0.
      if (Now() - previousTime >= 1.0) {
        speed = current - previousLength;
        previousLength = current;
        previousTime = Now();
      }
      // Nothing is shown before the length is known, nor once the count has reached it.
      if (m_fileLength > 0 && current < m_fileLength) {
        if (SceneLoading* screen = SceneLoading::Instance()) {
          // Integer division cuts the percentage: 399 of 1000 bytes show as 39.
          screen->DownloadProgress(static_cast<float>(current * 100 / m_fileLength), TransByteLen(current),
                                   TransByteLen(m_fileLength), TransByteLen(speed) + "/S");
        }
      }
    }
  }
  // Closed before the path is deleted or opened again as an archive.
  opened.reset();
  if (const std::string failure = download.error(); !failure.empty()) {
    GameLog::Dev().Error("The resource download failed: {0}", failure);
    if (download.brokeOff) {
      // Nothing is applied yet and the file holds the archive's beginning: the retry asks for the rest
      // of the same archive, so the version stays.
      ShowRetry(Formatted("UPDATE_RES_ERROR", failure));
      co_return;
    }
    // Any other failure leaves bytes that cannot be trusted as a beginning. They are deleted, or
    // the next attempt would resume from them.
    fs::remove(path, error);
    FailWithVersionZero(Formatted("UPDATE_RES_ERROR", failure));
    co_return;
  }
  // Files left from an earlier unpacking would otherwise be applied together with the new ones.
  fs::remove_all(TempFolder(), error);
  fs::create_directories(TempFolder(), error);
  co_await UnZip(path, TempFolder());
  // The routines below have no return value. When one fails it has already shown its question, so
  // there is nothing more to do here.
  if (m_isZipOk) UpdateComplete();
}

engine::Routine UpdateManager::UnZip(std::string zipFile, std::string targetDirectory) {
  // Cleared first, so every early return counts as a failure; only the end of CheckMD5 sets it.
  m_isZipOk = false;
  auto archive = ResourceArchive::Open(zipFile);
  std::error_code error;
  if (!archive) {
    GameLog::Dev().Error("The resource archive is refused: {0}", archive.error());
    // A refused archive has to go, or the retry would find it and try to resume it. The version
    // stays, since nothing has been applied yet.
    fs::remove(zipFile, error);
    ShowRetry(Formatted("UNZIP_RES_ERROR", -1));
    co_return;
  }
  const std::int64_t count = archive.value()->Count();
  // One entry a frame keeps the screen moving while a large archive is unpacked.
  for (std::int64_t index = 0; index < count; ++index) {
    if (auto written = archive.value()->ExtractEntry(index, targetDirectory); !written) {
      GameLog::Dev().Error("Unpacking the resources failed: {0}", written.error());
      // The archive is let go before its file is deleted.
      archive.value().reset();
      fs::remove(zipFile, error);
      ShowRetry(Formatted("UNZIP_RES_ERROR", written.error()));
      co_return;
    }
    if (SceneLoading* screen = SceneLoading::Instance()) screen->UnzipProgress(index + 1, count);
    co_await engine::NextFrame();
  }
  archive.value().reset();
  // Everything is unpacked by now, so the archive is dropped before applying; a failure from here
  // on needs a new download.
  fs::remove(zipFile, error);
  co_await IncrementalUpdate(targetDirectory);
}

engine::Routine UpdateManager::IncrementalUpdate(std::string tmpPath) {
  std::error_code error;
  if (!fs::is_directory(tmpPath, error)) co_return;
  // The names are collected before anything is applied, because applying moves and removes files
  // in the very folder being listed. Only regular files directly in it are taken.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(tmpPath, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path().string());
  }
  const UpdateFolders folders = Folders();
  fs::create_directories(folders.PlatformFolder(), error);
  for (const std::string& file : files) {
    const std::string name = fs::path(file).filename().string();
    // A filled optional is a failure, and the first one ends the run. Files applied before it stay
    // in the cache, a mixture of two versions, which is why each case resets the version to zero.
    if (const auto failure = ApplyUnpackedFile(file, folders)) {
      switch (failure->kind) {
        case ApplyFailure::Kind::PatchRefused:
          GameLog::Dev().Error("IncrementalUpdate Error：{0}", failure->error);
          FailWithVersionZero(FormatLiteral("IncrementalUpdate Error：{0}", failure->error));
          break;
        case ApplyFailure::Kind::NothingToPatch:
          GameLog::Dev().Error("找不到增量更新文件:{0}", name);
          FailWithVersionZero(FormatLiteral("找不到增量更新文件:{0}", name));
          break;
        case ApplyFailure::Kind::FileSystem:
          GameLog::Dev().Error("增量更新文件:{0} 失败!", name);
          FailWithVersionZero(FormatLiteral("增量更新文件:{0} 失败!", name + ":\r\n" + failure->error));
          break;
      }
      co_return;
    }
    if (Quillon::ToLowerAscii(fs::path(name).extension().string()) == ".patch")
      GameLog::Dev().Info("IncrementalUpdate Success：{0}", name);
    co_await engine::NextFrame();
  }
  co_await CheckMD5();
}

engine::Routine UpdateManager::CheckMD5() {
  const UpdateFolders folders = Folders();
  const std::string listPath = folders.cache + "/" + std::string(MD5_FILE_NAME);
  std::error_code error;
  // The digests are checked only when the cache holds a list; otherwise the routine goes straight
  // to recording the version.
  if (fs::exists(listPath, error)) {
    // Bounded as the list's reader is: a longer file reads as no list, which does not pass.
    std::string text;
    // A failed file_size returns the largest value, so the comparison already rules it out and the
    // text stays empty.
    if (fs::file_size(listPath, error) <= MD5Item::MAX_TEXT_BYTES && !error) {
      std::ifstream in(listPath, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto list = MD5Item::ReadList(text);
    if (!list) {
      GameLog::Dev().Error("检查MD5,文件：{0} 不通过", listPath + " (" + list.error() + ")");
      FailWithVersionZero(Formatted("UNZIP_RES_ERROR", "MD5 Check!"));
      co_return;
    }
    for (const MD5Item& item : list.value()) {
      const ListedFileCheck checked = CheckListedFile(item, folders);
      // One wrong digest fails the whole update, whatever the remaining items say.
      if (checked.outcome == ListedFileCheck::Outcome::Differs) {
        GameLog::Dev().Error("检查MD5,文件：{0} 不通过", checked.path);
        FailWithVersionZero(Formatted("UNZIP_RES_ERROR", "MD5 Check!"));
        co_return;
      }
      // Logged but not a failure: a file the cache lacks is still read from the package.
      if (checked.outcome == ListedFileCheck::Outcome::NotCached)
        GameLog::Dev().Error("找不到对应的文件检查MD5：{0}", checked.path);
      co_await engine::NextFrame();
    }
  }
  // Recorded only once every file is applied and checked. If the game stops earlier, the old
  // number stands and the next check fetches the update again.
  PlatformModel::Instance().setResVersion(m_info.resVer);
  m_isZipOk = true;
}

void UpdateManager::UpdateComplete() { GameManager::Instance().GotoNextPhase(); }

void UpdateManager::QuitApplication() {
  // Without a running loop there is nothing to quit, and the call does nothing.
  if (engine::Loop* loop = engine::Loop::Current()) loop->Quit();
}

void UpdateManager::OnUpdateClick() {
  const std::string& url = m_info.updateURL;
  // Only a web address goes to the system's opener.
  const bool web = Quillon::EqualsIgnoreCase(std::string_view(url).substr(0, 8), "https://") ||
                   Quillon::EqualsIgnoreCase(std::string_view(url).substr(0, 7), "http://");
  if (!web) {
    GameLog::Dev().Error("The client update address is not a web address: {0}", url);
  } else if (openUrl) {
    openUrl(url);
  } else {
    GameLog::Dev().Info("Open the client update at {0}", url);
  }
  // The game quits in all three cases, even when no address was opened.
  QuitApplication();
}

}  // namespace game
