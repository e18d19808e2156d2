#include "framework/net/www_downloader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/preferences.h"
#include "engine/time.h"
#include "framework/core/file_utils.h"
#include "framework/core/general_utils.h"
#include "framework/core/log.h"
#include "framework/l10n/time_utils.h"
#include "framework/net/call_once.h"
#include "framework/net/safe_file_name.h"

namespace Quillon {

WWWDownloader* WWWDownloader::s_instance = nullptr;

namespace {

int Wrap(int index, int count) { return ((index % count) + count) % count; }

// Writes through a temporary file, so a failed write leaves the earlier copy whole.
void WriteLocalCopy(const std::filesystem::path& path, std::string_view bytes, std::string_view operation) {
  const std::filesystem::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      Log::Net().Error("WWWDownloader.{0}() - cannot write {1}", operation, part.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(part, path, error);
  if (error) Log::Net().Error("WWWDownloader.{0}() - cannot write {1}", operation, path.string());
}

std::optional<std::string> ReadLocalCopy(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void WWWDownloader::Awake() { s_instance = this; }

void WWWDownloader::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

bool WWWDownloader::IsFullAddress(std::string_view name) {
  return name.starts_with("http://") || name.starts_with("https://") || name.starts_with("file://");
}

std::string WWWDownloader::MakeUrl(std::string_view name) const {
  if (IsFullAddress(name)) return std::string(name);
  std::string address = m_remoteUri.empty()
                            ? std::string()
                            : m_remoteUri[Wrap(m_remoteUriIndex, static_cast<int>(m_remoteUri.size()))];
  if (!address.empty() && address.back() != '/') address += '/';
  address += name;
  std::replace(address.begin(), address.end(), '\\', '/');
  return address + "?t=" + std::to_string(TimeUtils::BinaryStamp());
}

std::optional<std::string> WWWDownloader::LocalCopyName(std::string_view name, std::string_view extension) {
  std::string_view file = name.substr(0, name.find_first_of("?#"));
  const std::size_t folder = file.find_last_of("/\\");
  if (folder != std::string_view::npos) file.remove_prefix(folder + 1);
  const std::size_t dot = file.rfind('.');
  if (dot != std::string_view::npos) file = file.substr(0, dot);
  std::string local = std::string(file) + std::string(extension);
  if (file.empty() || !IsSafeRelativeName(local)) return std::nullopt;
  return local;
}

void WWWDownloader::Download(const std::string& name, const DownloadCallback& callback) {
  StartRoutine(Downloading(name, callback));
}

engine::Routine WWWDownloader::Downloading(std::string name, DownloadCallback callback) {
  CallOnce<std::shared_ptr<WebDownload>> answer(std::move(callback), nullptr);
  const int addressCount = static_cast<int>(m_remoteUri.size());
  if (addressCount > 0) {
    m_remoteUriIndex = Wrap(engine::Preferences::Instance().GetInt(PREFERRED_CDN_INDEX, 0), addressCount);
  }
  const int addressTries = IsFullAddress(name) ? std::max(1, addressCount) : addressCount;
  const int tries = std::max(1, m_tryCount) * addressTries;
  if (tries == 0) {
    m_error = "no CDN address";
    Log::Net().Error("WWWDownloader.Downloading() - no CDN address to fetch {0} from", name);
    answer(nullptr);
    co_return;
  }
  for (int tryCount = 0; tryCount < tries; ++tryCount) {
    const std::string url = MakeUrl(name);
    auto download = std::make_shared<WebDownload>(url);
    float elapsed = 0;
    bool timedOut = false;
    while (!download->isDone()) {
      if (elapsed > m_timeout) {
        timedOut = true;
        break;
      }
      elapsed += engine::Time::deltaTime();  // game time: a paused game never times a try out
      co_await engine::NextFrame();
    }
    if (timedOut) {
      m_error = "timeout";
      download.reset();  // stops the transfer and frees it
    } else {
      m_error = download->error();
    }
    if (m_error.empty()) {
      answer(std::move(download));
      co_return;
    }
    Log::Net().Warning("downloading error from " + url);
    if (addressCount > 0) {
      m_remoteUriIndex = Wrap(m_remoteUriIndex + 1, addressCount);
      engine::Preferences::Instance().SetInt(PREFERRED_CDN_INDEX, m_remoteUriIndex);
    }
  }
  answer(nullptr);
}

std::filesystem::path WWWDownloader::LocalCopyPath(std::string_view name, std::string_view extension,
                                                   std::string_view operation) {
  const std::optional<std::string> localName = LocalCopyName(name, extension);
  if (!localName) {
    Log::Net().Error("WWWDownloader.{0}() - no local copy for {1}", operation, std::string(name));
    return {};
  }
  return std::filesystem::path(FileUtils::PersistentDataPath()) / *localName;
}

void WWWDownloader::DownloadAndCacheText(const std::string& name, const TextCallback& callback) {
  const std::filesystem::path local = LocalCopyPath(name, ".txt", "DownloadAndCacheText");
  Download(name, DownloadCallback::Bind(this, [callback, local](std::shared_ptr<WebDownload> download) {
             std::string text;
             if (download) {
               text = download->text();
               if (!local.empty()) WriteLocalCopy(local, text, "DownloadAndCacheText");
             } else if (!local.empty()) {
               text = ReadLocalCopy(local).value_or(std::string());
             }
             if (GeneralUtils::IsCallbackValid(callback)) callback(text);
           }));
}

void WWWDownloader::DownloadAndCacheTexture(const std::string& name, const TextureCallback& callback) {
  const std::filesystem::path local = LocalCopyPath(name, ".jpg", "DownloadAndCacheTexture");
  Download(
      name, DownloadCallback::Bind(this, [callback, local, name](std::shared_ptr<WebDownload> download) {
        std::shared_ptr<engine::Texture2D> image = download ? download->texture() : nullptr;
        if (download && !image) {
          Log::Net().Error("WWWDownloader.DownloadAndCacheTexture() - {0} is no PNG or JPEG image", name);
        }
        if (image) {
          const std::vector<std::uint8_t> jpeg = image->EncodeToJPG();
          if (!local.empty()) {
            WriteLocalCopy(local, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()),
                           "DownloadAndCacheTexture");
          }
        } else if (!local.empty()) {
          // The stored copy gives its own size to the small texture it is loaded into.
          if (const std::optional<std::string> bytes = ReadLocalCopy(local)) {
            image = std::make_shared<engine::Texture2D>(2, 2);
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
            if (!image->LoadImage(std::span<const std::uint8_t>(data, bytes->size()))) image.reset();
          }
        }
        if (GeneralUtils::IsCallbackValid(callback)) callback(image);
      }));
}

}  // namespace Quillon
