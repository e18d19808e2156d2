/*
 * Turns an engine request or a web download into the outcome of one bundle load: an opened bundle
 * placed in a shared record, or an error text. The constructors set the error at once when there
 * is nothing to wait for; otherwise OnFinished settles the result after isDone() turns true. The
 * record exists from construction, so callers that join a running load can count themselves on it
 * before it has a bundle.
 */
#include "framework/assets/asset_bundle_load_operation.h"

#include "framework/assets/asset_time.h"
#include "framework/core/log.h"

namespace Quillon {

std::string NotValidAssetBundleError(const std::string& assetBundleName) {
  return assetBundleName + " is not a valid asset bundle.";
}

AssetBundleLoadOperation::AssetBundleLoadOperation(std::string assetBundleName)
    : m_timeStamp(AssetTime::Stamp()),
      m_assetBundleName(std::move(assetBundleName)),
      m_assetBundle(std::make_shared<LoadedAssetBundle>()) {}

void AssetBundleLoadOperation::LogFinished(const std::string& reason) const {
  if (m_error.empty()) {
    Log::Asset().Debug("Profile AssetBundle Load {0}: {1}", m_assetBundleName,
                       AssetTime::SecondsSince(m_timeStamp));
  } else if (reason.empty()) {
    Log::Asset().Error(m_error);
  } else {
    Log::Asset().Error("{0} ({1})", m_error, reason);
  }
}

AssetBundleCreateOperation::AssetBundleCreateOperation(std::string assetBundleName,
                                                       std::shared_ptr<engine::BundleCreateRequest> request)
    : AssetBundleLoadOperation(std::move(assetBundleName)), m_request(std::move(request)) {
  // This error makes isDone, progress and OnFinished skip the null m_request, which they would
  // otherwise dereference.
  if (!m_request) m_error = NotValidAssetBundleError(m_assetBundleName);
}

bool AssetBundleCreateOperation::isDone() const { return !m_error.empty() || m_request->isDone(); }

float AssetBundleCreateOperation::progress() const {
  return !m_error.empty() || m_request->isDone() ? 1.0f : m_request->progress();
}

void AssetBundleCreateOperation::OnFinished() {
  std::string reason;
  if (m_error.empty()) {
    if (m_request->bundle()) {
      // Filled in place, so other holders of the record see the bundle too.
      m_assetBundle->setAssetBundle(m_request->bundle());
    } else {
      m_error = NotValidAssetBundleError(m_assetBundleName);
      // The engine's reason goes to the log alone; m_error keeps the general text.
      reason = m_request->error();
    }
  }
  LogFinished(reason);
}

AssetBundleDownloadOperation::AssetBundleDownloadOperation(std::string assetBundleName,
                                                           std::shared_ptr<WebDownload> download)
    : AssetBundleLoadOperation(std::move(assetBundleName)), m_download(std::move(download)) {
  if (m_download) {
    m_url = m_download->url();
  } else {
    m_error = NotValidAssetBundleError(m_assetBundleName);
  }
}

float AssetBundleDownloadOperation::progress() const {
  if (!m_error.empty() || !m_download) return 1.0f;
  return m_download->error().empty() ? m_download->progress() : 1.0f;
}

void AssetBundleDownloadOperation::OnFinished() {
  std::string reason;
  // Without a download this is skipped, so the constructor's error survives.
  if (m_download) {
    m_error = m_download->error();
    if (m_error.empty()) {
      const auto bytes = m_download->bytes();
      auto bundle =
          engine::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      if (bundle) {
        m_assetBundle->setAssetBundle(std::move(bundle.value()));
      } else {
        m_error = NotValidAssetBundleError(m_assetBundleName);
        reason = bundle.error();
      }
    }
    // isDone() stays true afterwards, as a null download counts as done.
    m_download.reset();
  }
  LogFinished(reason);
}

}  // namespace Quillon
