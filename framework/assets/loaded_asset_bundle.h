// One loaded bundle and the number of its holders.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/bundle/asset_bundle.h"

namespace Quillon {

class LoadedAssetBundle {
 public:
  LoadedAssetBundle() = default;
  explicit LoadedAssetBundle(std::shared_ptr<engine::AssetBundle> bundle)
      : m_assetBundle(std::move(bundle)) {}

  // None while the bundle's asynchronous load is still running.
  const std::shared_ptr<engine::AssetBundle>& assetBundle() const { return m_assetBundle; }
  void setAssetBundle(std::shared_ptr<engine::AssetBundle> bundle) { m_assetBundle = std::move(bundle); }

  std::int32_t referencedCount() const { return m_referencedCount; }
  void Retain() { ++m_referencedCount; }
  // True when this was the last holder: the engine bundle is then unloaded, keeping the objects already
  // loaded from it.
  bool Release();
  // Unloads the engine bundle with that flag and forgets every holder.
  void Unload(bool unloadAllLoadedObjects);

 private:
  std::shared_ptr<engine::AssetBundle> m_assetBundle;
  std::int32_t m_referencedCount = 1;
};

}  // namespace Quillon
