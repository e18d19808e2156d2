#include "framework/assets/loaded_asset_bundle.h"

namespace Quillon {

bool LoadedAssetBundle::Release() {
  if (--m_referencedCount != 0) return false;
  if (m_assetBundle) m_assetBundle->Unload(false);
  return true;
}

void LoadedAssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (m_assetBundle) m_assetBundle->Unload(unloadAllLoadedObjects);
  m_referencedCount = 0;
}

}  // namespace Quillon
