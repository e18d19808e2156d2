#include "framework/assets/instance_cache.h"

#include <map>
#include <memory>

#include "engine/transform.h"
#include "engine/world.h"
#include "framework/assets/asset_cache.h"

namespace Quillon {

namespace {

std::map<int, std::shared_ptr<CachedAsset>>& InstanceTable() {
  static std::map<int, std::shared_ptr<CachedAsset>> table;
  return table;
}

// An instance that goes some other way (its parent or its scene is destroyed) gives its reference back too.
void OnObjectFreed(int instanceId) {
  auto& table = InstanceTable();
  const auto found = table.find(instanceId);
  if (found == table.end()) return;
  const std::shared_ptr<CachedAsset> item = std::move(found->second);
  table.erase(found);
  item->Release();
}

void WatchFrees(engine::World& world) {
  const engine::Event<int>::Listener listener(&OnObjectFreed);
  if (!world.objectFreed.Contains(listener)) world.objectFreed.Add(listener);
}

engine::GameObject* InstantiateCached(const std::shared_ptr<CachedAsset>& item) {
  if (!item || !item->assetObject()) return nullptr;
  engine::GameObject* templateObject = item->assetObject()->gameObject();
  if (!templateObject) return nullptr;
  WatchFrees(engine::World::Require());
  item->Retain();
  engine::GameObject* instance = engine::Object::Instantiate(templateObject);
  InstanceTable()[instance->GetInstanceID()] = item;
  return instance;
}

}  // namespace

engine::GameObject* InstanceCache::Instantiate(const std::string& assetBundleName,
                                               const std::string& assetName) {
  return InstantiateCached(AssetCache::Find(assetBundleName, assetName));
}

engine::GameObject* InstanceCache::Instantiate(const AssetObject* obj) {
  return InstantiateCached(CachedAsset::Find(obj));
}

engine::GameObject* InstanceCache::Instantiate(const AssetObject* obj, engine::Vector3 position,
                                               engine::Quaternion rotation) {
  engine::GameObject* instance = Instantiate(obj);
  if (instance) instance->transform()->SetPositionAndRotation(position, rotation);
  return instance;
}

bool InstanceCache::Destroy(engine::GameObject* instance) {
  if (!instance) return false;
  auto& table = InstanceTable();
  const auto found = table.find(instance->GetInstanceID());
  if (found == table.end()) return false;
  const std::shared_ptr<CachedAsset> item = found->second;
  table.erase(found);
  engine::Object::Destroy(instance);
  item->Release();
  return true;
}

void InstanceCache::Retain(const AssetObject* obj) {
  if (const auto item = CachedAsset::Find(obj)) item->Retain();
}

bool InstanceCache::Release(const AssetObject* obj) {
  const auto item = CachedAsset::Find(obj);
  return !item || item->Release();
}

std::size_t InstanceCache::InstanceCount() { return InstanceTable().size(); }

}  // namespace Quillon
