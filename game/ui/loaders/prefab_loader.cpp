/*
 * Loads object templates through the asset loader and hands out pooled instances of them from one
 * spawn pool kept in a singleton state. A load, blocking or in the background, passes through
 * TemplateOf, which remembers the template's asset, and then Instantiate, which spawns from the
 * pool; the pool calls MakeInstance and FreeInstance when it has to make or drop an object.
 * Destroy returns an instance and stamps its template once none is out, and Clean later destroys
 * pools by those stamps. Init has to run first, since spawning without a pool gives nothing.
 */
#include "game/ui/loaders/prefab_loader.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/singleton.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/instance_cache.h"
#include "framework/assets/spawn_pool.h"
#include "framework/core/caught_failure.h"
#include "framework/core/log.h"
#include "game/ui/panels/clean_timer.h"

namespace game {

namespace {

using PrefabCategory = PrefabLoader::PrefabCategory;

// Indexed by the enum's value, so the order has to follow PrefabCategory: Pet is 5 and takes entry
// 5. An entry forgotten after raising kCategoryCount still compiles and leaves an empty name at
// the end.
constexpr std::array<std::string_view, PrefabLoader::kCategoryCount> kCategoryNames = {
    "Persistent", "Default", "Player", "Monster", "Npc",         "Pet",
    "Show",       "Skin",    "Horse",  "Home",    "TreasureHunt"};

struct PrefabLoaderState {
  engine::WeakRef<Quillon::SpawnPool> m_prefabPool;
  std::vector<engine::WeakRef<engine::GameObject>> m_persistentPools;  // their templates
  CleanTimer s_cleanTimer{PrefabLoader::kCleanTime};
  std::map<PrefabCategory, engine::WeakRef<engine::GameObject>> m_categoryDict;
  // The cached asset of every template loaded here, by the template's instance id, so that the pool makes
  // its instances through the instance cache.
  std::map<int, std::weak_ptr<Quillon::AssetObject>> m_templateAssets;
};

PrefabLoaderState& SharedPrefabLoaderState() { return engine::Singleton<PrefabLoaderState>::Instance(); }

// Null before Init, and again once the pool object is destroyed, since the state holds only a weak
// reference; callers have to test it.
Quillon::SpawnPool* PoolNow() { return SharedPrefabLoaderState().m_prefabPool.Get(); }

// While the template's asset is alive, the instance comes from the instance cache; an unknown
// template or an expired asset falls back to a plain copy.
engine::GameObject* MakeInstance(engine::GameObject* templateObject, engine::Transform* parent) {
  engine::GameObject* instance = nullptr;
  const auto found = SharedPrefabLoaderState().m_templateAssets.find(templateObject->GetInstanceID());
  if (found != SharedPrefabLoaderState().m_templateAssets.end()) {
    if (const auto asset = found->second.lock())
      instance = Quillon::InstanceCache::Instantiate(asset.get(), {0, 0, 0}, engine::Quaternion(1, 0, 0, 0));
  }
  if (!instance) return engine::Object::Instantiate(templateObject, parent);
  instance->transform()->SetParent(parent, false);
  return instance;
}

void FreeInstance(engine::GameObject* instance) {
  // Copies made by MakeInstance's fallback are not the cache's to destroy; its false result sends
  // them to the engine.
  if (!Quillon::InstanceCache::Destroy(instance)) engine::Object::Destroy(instance);
}

// The template of a load, remembered with its asset; none (logged) when the asset is no template.
engine::GameObject* TemplateOf(const std::string& bundle, const std::string& name,
                               const Quillon::AssetRef& asset) {
  engine::GameObject* templateObject = asset ? asset->gameObject() : nullptr;
  if (!templateObject) {
    Quillon::Log::Asset().Error("PrefabLoader Load Failed! - {0}:{1}", bundle, name);
    return nullptr;
  }
  // Held weakly, so this table does not keep the asset loaded; loading the template again
  // overwrites an expired entry.
  SharedPrefabLoaderState().m_templateAssets[templateObject->GetInstanceID()] = asset;
  return templateObject;
}

struct LoadRequest {
  std::string bundle;
  PrefabLoader::Spawned callback;
  PrefabLoader::Failed failed;
  PrefabCategory category = PrefabCategory::Default;
  int preloadAmount = -1;  // a persistent pool's, or -1 for a spawn
};

void AddPersistentPool(engine::GameObject* templateObject, int preloadAmount) {
  Quillon::SpawnPool* pool = PoolNow();
  // A template that already has an entry keeps it, so a second preload with another amount changes
  // nothing.
  if (!pool || pool->HasEntry(templateObject)) return;
  try {
    pool->CreateEntry(templateObject, preloadAmount);
    // Reached only when CreateEntry did not throw, so a failed pool is logged but not counted.
    SharedPrefabLoaderState().m_persistentPools.emplace_back(templateObject);
  } catch (...) {
    Quillon::LogCaughtFailure(Quillon::Log::Asset(), "PrefabLoader.PreloadPersistentPools");
  }
}

// Both kinds of background load end here, told apart by preloadAmount: 0 or more only builds a
// pool, -1 spawns and reports to the callbacks. The failure callback also hears a spawn that gave
// nothing, for example because Init has not run.
void OnLoaded(const std::string& name, const Quillon::AssetRef& asset, const Quillon::CallbackData& data) {
  auto request = std::static_pointer_cast<LoadRequest>(data);
  engine::GameObject* templateObject = TemplateOf(request->bundle, name, asset);
  if (request->preloadAmount >= 0) {
    if (templateObject) AddPersistentPool(templateObject, request->preloadAmount);
    return;
  }
  engine::GameObject* instance =
      templateObject ? PrefabLoader::Instantiate(templateObject, request->category) : nullptr;
  if (instance) {
    if (request->callback) request->callback(instance);
  } else if (request->failed) {
    request->failed();
  }
}

void LoadInBackground(const std::string& bundle, const std::string& name,
                      std::shared_ptr<LoadRequest> request) {
  Quillon::AssetLoader::LoadAssetAsync(bundle, name, Quillon::ObjectCallback(&OnLoaded), std::move(request),
                                       true);
}

}  // namespace

std::string_view PrefabLoader::CategoryName(PrefabCategory category) {
  // A negative value turns into a huge unsigned index, so the one comparison rejects it as well as
  // 11 and above.
  const auto index = static_cast<std::size_t>(category);
  return index < kCategoryNames.size() ? kCategoryNames[index] : std::string_view();
}

void PrefabLoader::Init() {
  PrefabLoaderState& state = SharedPrefabLoaderState();
  if (state.m_prefabPool) return;
  if (Quillon::SpawnPool* existing = Quillon::SpawnPool::Find(POOL_NAME)) {
    state.m_prefabPool = existing;
    return;
  }
  Quillon::SpawnPool* pool = Quillon::SpawnPool::Create(POOL_NAME);
  pool->DontDestroyOnLoad();
  pool->instantiateDelegate = &MakeInstance;
  pool->destroyDelegate = &FreeInstance;
  state.m_prefabPool = pool;
  for (int i = 0; i < kCategoryCount; ++i) {
    const auto category = static_cast<PrefabCategory>(i);
    engine::GameObject* holder =
        engine::GameObject::Create(std::string(CategoryName(category)), pool->transform());
    state.m_categoryDict[category] = holder;
  }
  // Reads the Persistent object the loop has just made, so it cannot move above the loop.
  pool->setGroup(state.m_categoryDict[PrefabCategory::Persistent]->transform());
}

engine::GameObject* PrefabLoader::Load(const std::string& assetBundleName, const std::string& assetName,
                                       PrefabCategory oc) {
  // This reference stays in scope until the instance is made, so MakeInstance can still lock the
  // weak entry stored by TemplateOf.
  Quillon::AssetRef asset = Quillon::AssetLoader::LoadAsset(assetBundleName, assetName, true);
  engine::GameObject* templateObject = TemplateOf(assetBundleName, assetName, asset);
  return templateObject ? Instantiate(templateObject, oc) : nullptr;
}

void PrefabLoader::LoadAsync(const std::string& assetBundleName, const std::string& assetName,
                             Spawned callback, PrefabCategory oc, Failed onFailed) {
  LoadInBackground(assetBundleName, assetName,
                   std::make_shared<LoadRequest>(
                       LoadRequest{assetBundleName, std::move(callback), std::move(onFailed), oc, -1}));
}

engine::GameObject* PrefabLoader::Instantiate(engine::GameObject* templateObject, PrefabCategory oc) {
  Quillon::SpawnPool* pool = PoolNow();
  if (!templateObject || !pool) return nullptr;
  // Unstamped before the spawn, so that a later Clean does not destroy the pool of a template in
  // use.
  SharedPrefabLoaderState().s_cleanTimer.RemoveObject(templateObject);
  engine::GameObject* holder = GetCategoryTrans(oc);
  engine::Transform* spawned = pool->Spawn(templateObject, holder ? holder->transform() : nullptr);
  return spawned ? spawned->gameObject() : nullptr;
}

void PrefabLoader::Instantiate(engine::GameObject* templateObject, const Spawned& callback,
                               PrefabCategory oc) {
  // The callback receives null when nothing could be spawned, unlike LoadAsync's, which is called
  // only with an instance.
  if (callback) callback(Instantiate(templateObject, oc));
}

void PrefabLoader::Destroy(engine::GameObject* instance) {
  if (instance) Destroy(instance, instance->transform()->parent());
}

void PrefabLoader::Destroy(engine::GameObject* instance, PrefabCategory oc) {
  engine::GameObject* holder = GetCategoryTrans(oc);
  Destroy(instance, holder ? holder->transform() : nullptr);
}

// The other two overloads end here. An instance that is already back fails the IsSpawned test, so
// a second Destroy resets its pose but does not despawn it twice.
void PrefabLoader::Destroy(engine::GameObject* instance, engine::Transform* parent) {
  if (!instance) return;
  instance->transform()->SetLocalPositionAndRotation({0, 0, 0}, engine::Quaternion(1, 0, 0, 0));
  Quillon::SpawnPool* pool = PoolNow();
  if (!pool || !pool->IsSpawned(instance)) return;
  pool->Despawn(instance->transform(), parent);
  engine::GameObject* templateObject = pool->TemplateOf(instance);
  // Counted after the despawn: with two instances out, the first one back leaves 1 and no stamp,
  // the second leaves 0 and stamps the template.
  if (templateObject && pool->CountSpawned(templateObject) == 0)
    SharedPrefabLoaderState().s_cleanTimer.AddObject(templateObject);
}

void PrefabLoader::PreloadPersistentPools(const std::string& assetBundleName, const std::string& assetName,
                                          int preloadAmount) {
  // Negative amounts are raised to 0, because -1 would make OnLoaded treat the request as a spawn.
  LoadInBackground(
      assetBundleName, assetName,
      std::make_shared<LoadRequest>(LoadRequest{assetBundleName, nullptr, nullptr, PrefabCategory::Persistent,
                                                std::max(preloadAmount, 0)}));
}

engine::GameObject* PrefabLoader::GetCategoryTrans(PrefabCategory category) {
  const auto found = SharedPrefabLoaderState().m_categoryDict.find(category);
  return found == SharedPrefabLoaderState().m_categoryDict.end() ? nullptr : found->second.Get();
}

void PrefabLoader::Clean() {
  SharedPrefabLoaderState().s_cleanTimer.Clean([](CleanTimer::Key key) {
    Quillon::SpawnPool* pool = PoolNow();
    auto* templateObject = static_cast<const engine::GameObject*>(key);
    // A stamp whose template is gone with its cache item has no pool left to destroy.
    if (pool && pool->HasEntry(templateObject)) pool->DestroyEntry(templateObject);
  });
}

// The references to the pool and the category objects are left as they are; only what was loaded
// or spawned since is forgotten.
void PrefabLoader::ClearAll() {
  PrefabLoaderState& state = SharedPrefabLoaderState();
  if (Quillon::SpawnPool* pool = PoolNow()) pool->Clear();
  state.m_persistentPools.clear();
  state.s_cleanTimer.Clear();
  state.m_templateAssets.clear();
}

Quillon::SpawnPool* PrefabLoader::Pool() { return PoolNow(); }
bool PrefabLoader::IsIdle(const engine::GameObject* templateObject) {
  return SharedPrefabLoaderState().s_cleanTimer.Contains(templateObject);
}
// Counts the templates noted since the last ClearAll, including those whose weak reference has
// expired meanwhile.
std::size_t PrefabLoader::PersistentPoolCount() { return SharedPrefabLoaderState().m_persistentPools.size(); }

}  // namespace game
