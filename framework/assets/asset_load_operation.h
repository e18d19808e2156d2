// Asynchronous loads of one asset and of one level from a bundle, and what they hand to the asset cache
// when they finish.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/bundle/asset_bundle.h"
#include "engine/result.h"
#include "engine/world.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_object.h"
#include "framework/assets/load_operation.h"

namespace Quillon {

class AssetLoadOperation : public LoadOperation {
 public:
  // The operation holds the bundle reference until it finishes, then hands it to the cached item.
  AssetLoadOperation(std::string assetBundleName, std::string assetName, BundleReference bundleReference)
      : m_assetBundleName(std::move(assetBundleName)),
        m_assetName(std::move(assetName)),
        m_bundleReference(std::move(bundleReference)) {}

  const std::string& assetBundleName() const { return m_assetBundleName; }
  const std::string& assetName() const { return m_assetName; }

  // The loaded object once done, or none.
  virtual AssetRef GetAsset() = 0;

  // Completes the cache request of the asset: caches the object and calls its callers, or calls them with
  // none and keeps the failed request. Without a pending request, gives back the bundle reference.
  void OnFinished() override;

 protected:
  std::string m_assetBundleName;
  std::string m_assetName;
  BundleReference m_bundleReference;
};

class AssetLoadFromBundleOperation : public AssetLoadOperation {
 public:
  using AssetLoadOperation::AssetLoadOperation;

  bool isDone() const override;
  float progress() const override;
  // Starts the engine's load once the bundle and its dependencies are loaded.
  void Update() override;
  AssetRef GetAsset() override;

 private:
  std::shared_ptr<engine::AssetLoadRequest> m_request;
  AssetRef m_asset;
};

// The load of a bundle manifest asset: the asset stays with the operation (GetAsset) rather than entering the
// cache, and the bundle is given back once the load is done.
class ManifestLoadOperation final : public AssetLoadFromBundleOperation {
 public:
  using AssetLoadFromBundleOperation::AssetLoadFromBundleOperation;

  void OnFinished() override;
};

class LevelLoadOperation : public LoadOperation {
 public:
  // onDone hears how the load ended: good, or the reason it ended without its scene.
  LevelLoadOperation(std::string assetBundleName, std::string levelName, bool isAdditive,
                     BundleReference bundleReference,
                     std::function<void(const engine::Result<>&)> onDone = {})
      : m_assetBundleName(std::move(assetBundleName)),
        m_levelName(std::move(levelName)),
        m_isAdditive(isAdditive),
        m_bundleReference(std::move(bundleReference)),
        m_onDone(std::move(onDone)) {}

  bool isDone() const override { return !m_error.empty() || m_loaded; }
  float progress() const override { return isDone() ? 1.0f : 0.0f; }
  // Loads the scene once the bundle and its dependencies are loaded.
  void Update() override;
  // Success caches a persistent level record that owns the bundle reference; failure gives it back.
  void OnFinished() override;

 private:
  std::string m_assetBundleName;
  std::string m_levelName;
  bool m_isAdditive;
  bool m_loaded = false;
  BundleReference m_bundleReference;
  std::function<void(const engine::Result<>&)> m_onDone;
};

}  // namespace Quillon
