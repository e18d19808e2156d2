// Fetches small files by name from a rotating list of CDN base addresses, or a full address, with tries and a
// time limit per try; keeps local copies of texts and images as a fallback. A component, one per process;
// main thread.
//
// Who hears what, and when:
//   a try's transfer ends without an error             the callback, with the download; no more tries
//   a try fails or runs past the time limit            the next CDN address is stored under
//                                                      "PREFERRED_CDN_INDEX" and tried next
//   every try failed                                   the callback, with none
//   a name with no CDN address to try                  the callback, with none ("no CDN address")
//   the routine is stopped before it ends              the callback, with none ("stopped")
// Each callback is called exactly once. A full address ("http://", "https://", "file://") is fetched as it
// is, tried as often as a name is (at least the tries of one address). Time limits count game time, so with
// the time scale at 0 a try never times out.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "framework/net/web_download.h"

namespace Quillon {

class WWWDownloader : public engine::Component {
 public:
  static constexpr std::string_view PREFERRED_CDN_INDEX = "PREFERRED_CDN_INDEX";

  using DownloadCallback = engine::Callback<void(std::shared_ptr<WebDownload>)>;
  using TextCallback = engine::Callback<void(const std::string&)>;
  using TextureCallback = engine::Callback<void(std::shared_ptr<engine::Texture2D>)>;

  static WWWDownloader* Get() { return s_instance; }

  // Deployment settings, as the scene data sets them.
  void setRemoteUri(std::vector<std::string> remoteUri) { m_remoteUri = std::move(remoteUri); }
  const std::vector<std::string>& remoteUri() const { return m_remoteUri; }
  void setTryCount(int tryCount) { m_tryCount = tryCount; }
  void setTimeout(float seconds) { m_timeout = seconds; }

  // Starts Downloading as a routine on the downloader.
  void Download(const std::string& name, const DownloadCallback& callback);
  engine::Routine Downloading(std::string name, DownloadCallback callback);
  // The callback receives the downloaded text, else the local copy's, else the empty text. The local copy
  // is "<persistent data>/<name without folders and extension>.txt".
  void DownloadAndCacheText(const std::string& name, const TextCallback& callback);
  // The callback receives the downloaded image, else the local copy's, else none. The local copy is
  // "<persistent data>/<name without folders and extension>.jpg", stored JPEG-encoded.
  void DownloadAndCacheTexture(const std::string& name, const TextureCallback& callback);

  // The address of a try of the name at the current CDN address.
  std::string MakeUrl(std::string_view name) const;
  static bool IsFullAddress(std::string_view name);
  // The local copy's file name for a requested name, or none when it would not be a plain file name.
  static std::optional<std::string> LocalCopyName(std::string_view name, std::string_view extension);

  const std::string& error() const { return m_error; }
  int remoteUriIndex() const { return m_remoteUriIndex; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The local copy's path in the persistent folder, or the empty path (logged) when there can be none.
  static std::filesystem::path LocalCopyPath(std::string_view name, std::string_view extension,
                                             std::string_view operation);

  std::vector<std::string> m_remoteUri;
  int m_tryCount = 3;
  float m_timeout = 2;
  std::string m_error;
  int m_remoteUriIndex = 0;

  static WWWDownloader* s_instance;
};

}  // namespace Quillon
