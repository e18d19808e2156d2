// Reference counts on cached templates: every instance made here, and every explicit Retain, holds one; when
// the last goes, the template's cache item is cleared and with it its bundle reference. An instance holds
// its reference until it is freed, whether through Destroy here or any other way the engine destroys it.
// Static, main thread only.
#pragma once

#include "engine/game_object.h"
#include "engine/value_types.h"
#include "framework/assets/asset_object.h"

namespace Quillon {

class InstanceCache {
 public:
  // An instance of a cached template; none when the template is not cached or is no object template.
  static engine::GameObject* Instantiate(const std::string& assetBundleName, const std::string& assetName);
  static engine::GameObject* Instantiate(const AssetObject* obj);
  static engine::GameObject* Instantiate(const AssetObject* obj, engine::Vector3 position,
                                         engine::Quaternion rotation);
  // Destroys an instance made by Instantiate and drops its reference; false, leaving it alone, for any other.
  static bool Destroy(engine::GameObject* instance);
  // Nothing when obj is not a cached template.
  static void Retain(const AssetObject* obj);
  // True when obj is not a cached template or no holder is left.
  static bool Release(const AssetObject* obj);

  // Instances alive through Instantiate (tests).
  static std::size_t InstanceCount();
};

}  // namespace Quillon
