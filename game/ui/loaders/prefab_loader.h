// Pooled instances of object templates (entities, effects, map, overlay and tutorial templates), grouped
// under one object per category of the template pool "Prefabs", which survives scene loads. Instances hold
// a reference on their template's cached asset while they exist; a template whose last instance came back
// is stamped idle, and a clean destroys the pools of templates idle for more than 180 s.
//
//   Load                    the instance now, or none (logged) when the asset is no template
//   LoadAsync               the callback with the instance once loaded; never when it is no template
//                           (logged), which the failure callback hears when one is given
//   Instantiate             an instance of a loaded template, unstamping it; none before Init
//   Destroy                 back to the pool (under the parent); the last one back stamps the template; an
//                           object the pool did not make only gets its local pose reset
//   Clean                   pools of templates idle for more than 180 s destroyed
//   ClearAll (relogin)      every pool and instance destroyed, every stamp forgotten
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/game_object.h"

namespace Quillon {
class SpawnPool;
}

namespace game {

class PrefabLoader {
 public:
  static constexpr const char* POOL_NAME = "Prefabs";
  static constexpr float kCleanTime = 180.0f;

  enum class PrefabCategory : std::int32_t {
    Persistent = 0,
    Default = 1,
    Player = 2,
    Monster = 3,
    Npc = 4,
    Pet = 5,
    Show = 6,
    Skin = 7,
    Horse = 8,
    Home = 9,
    TreasureHunt = 10,
  };
  static constexpr int kCategoryCount = 11;
  static std::string_view CategoryName(PrefabCategory category);

  using Spawned = std::function<void(engine::GameObject* instance)>;
  using Failed = std::function<void()>;

  // Makes the pool and the category objects; nothing when the pool exists already.
  static void Init();

  static engine::GameObject* Load(const std::string& assetBundleName, const std::string& assetName,
                                  PrefabCategory oc = PrefabCategory::Default);
  static void LoadAsync(const std::string& assetBundleName, const std::string& assetName, Spawned callback,
                        PrefabCategory oc = PrefabCategory::Default, Failed onFailed = nullptr);
  static engine::GameObject* Instantiate(engine::GameObject* templateObject,
                                         PrefabCategory oc = PrefabCategory::Default);
  // Spawns only when there is a callback to hand the instance to.
  static void Instantiate(engine::GameObject* templateObject, const Spawned& callback,
                          PrefabCategory oc = PrefabCategory::Default);

  // Back under its current parent.
  static void Destroy(engine::GameObject* instance);
  static void Destroy(engine::GameObject* instance, PrefabCategory oc);
  static void Destroy(engine::GameObject* instance, engine::Transform* parent);

  // A per-template pool with that many instances made ahead, once the template has loaded.
  static void PreloadPersistentPools(const std::string& assetBundleName, const std::string& assetName,
                                     int preloadAmount);

  static engine::GameObject* GetCategoryTrans(PrefabCategory category);
  static void Clean();
  static void ClearAll();

  // The pool (none before Init) and whether a template is stamped idle (tests, diagnostics).
  static Quillon::SpawnPool* Pool();
  static bool IsIdle(const engine::GameObject* templateObject);
  static std::size_t PersistentPoolCount();
};

}  // namespace game
