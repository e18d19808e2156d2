// Asynchronous loads of one bundle: the record that callers asking meanwhile retain, the load from the
// bundle's file, and the load through a web download of the bundle's address.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/bundle/asset_bundle.h"
#include "framework/assets/load_operation.h"
#include "framework/assets/loaded_asset_bundle.h"
#include "framework/net/web_download.h"

namespace Quillon {

class AssetBundleLoadOperation : public LoadOperation {
 public:
  explicit AssetBundleLoadOperation(std::string assetBundleName);

  const std::string& assetBundleName() const { return m_assetBundleName; }
  // Count 1 and no engine bundle at first; becomes the loaded bundle, with its count, when the load succeeds.
  const std::shared_ptr<LoadedAssetBundle>& assetBundle() const { return m_assetBundle; }

 protected:
  // The log line of a finished load: its time at Debug, or its error at Error (with the engine's reason).
  void LogFinished(const std::string& reason) const;

  std::int64_t m_timeStamp;
  std::string m_assetBundleName;
  std::shared_ptr<LoadedAssetBundle> m_assetBundle;
};

class AssetBundleCreateOperation final : public AssetBundleLoadOperation {
 public:
  // Without a request the operation is done at once, failed.
  AssetBundleCreateOperation(std::string assetBundleName,
                             std::shared_ptr<engine::BundleCreateRequest> request);

  bool isDone() const override;
  float progress() const override;
  void Update() override {}
  void OnFinished() override;

 private:
  std::shared_ptr<engine::BundleCreateRequest> m_request;
};

class AssetBundleDownloadOperation final : public AssetBundleLoadOperation {
 public:
  // Without a download the operation is done at once, failed.
  AssetBundleDownloadOperation(std::string assetBundleName, std::shared_ptr<WebDownload> download);

  // The download's address; kept once the download is dropped.
  const std::string& url() const { return m_url; }
  bool isDone() const override { return !m_download || m_download->isDone(); }
  float progress() const override;
  void Update() override {}
  // Takes the download's error, or opens the bundle from its bytes; then drops the download.
  void OnFinished() override;

 private:
  std::shared_ptr<WebDownload> m_download;
  std::string m_url;
};

// "{0} is not a valid asset bundle."
std::string NotValidAssetBundleError(const std::string& assetBundleName);

}  // namespace Quillon
