// A handle on one template asset named "bundle,asset": it loads the template once, asynchronously, holds one
// cache reference on it, and makes and takes back instances through the one shared pool "ABObject".
//
// A copy takes a reference of its own, a handle that only wraps an object takes none; destroying a handle (or
// calling Destroy) gives back what it took. A load still running when the handle is destroyed is withdrawn,
// so a late completion never reaches it.
#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/value_types.h"
#include "framework/assets/asset_object.h"

namespace Quillon {

class SpawnPool;

class ABObject {
 public:
  static constexpr const char* POOL_NAME = "ABObject";
  // The loads are persistent in the asset cache, and the pool survives scene loads.
  static bool persistent;

  ABObject();
  // Wraps the object only: such a handle makes no instances until SetObject.
  explicit ABObject(AssetRef obj);
  ABObject(const ABObject& other);
  ABObject& operator=(const ABObject& other);
  ~ABObject();

  std::string assetPath;

  // The path is set; says nothing about loading.
  bool IsValid() const { return !assetPath.empty(); }
  const AssetRef& GetObject() const;
  // Sets the object (and the template, when it is one) and takes one cache reference on it, giving back the
  // one it held before.
  void SetObject(AssetRef obj);

  // Starts the load once; without a comma in the path it logs and stays empty.
  void Load();
  // The template's entry in the shared pool, made with one instance ahead.
  void CreatePool();

  engine::Transform* Instance();
  // Under the parent at world position zero with identity rotation.
  engine::Transform* Instance(engine::Transform* parent);
  engine::Transform* Instance(engine::Vector3 position, engine::Quaternion rotation);
  engine::Transform* Instance(engine::Vector3 position, engine::Quaternion rotation,
                              engine::Transform* parent);
  void Uninstance(engine::Transform* instance);
  void Uninstance(engine::Transform* instance, float delaySeconds);

  // Gives back the cache reference (and the template's pool entry with the last one). The path stays, so Load
  // may run again.
  void Destroy();

  // Clears the whole shared pool, when it exists.
  static void ClearAll();

 private:
  struct State;
  static SpawnPool* SharedPool();
  void OnLoaded(const AssetRef& obj);
  void WithdrawLoad();

  std::shared_ptr<State> m_state;  // what a pending load's completion reaches, weakly
};

}  // namespace Quillon
