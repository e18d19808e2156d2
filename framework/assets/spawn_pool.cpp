#include "framework/assets/spawn_pool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/world.h"

namespace Quillon {

namespace {

// The live pools of the current world by name; a pool leaves when it is destroyed.
std::map<std::string, engine::WeakRef<SpawnPool>>& Registry() {
  static std::map<std::string, engine::WeakRef<SpawnPool>> pools;
  return pools;
}

// Clearing a list reads the liveness of every instance in it, which a spawn would pay each time: a list is
// cleared only once it has doubled since it last was, so that a spawn pays a constant share on average.
template <class List>
void DropDeadOnceGrown(List& list, std::size_t& cleared) {
  if (list.size() < 2 * cleared + 8) return;
  std::erase_if(list, [](const auto& ref) { return !ref; });
  cleared = list.size();
}

}  // namespace

SpawnPool* SpawnPool::Find(const std::string& poolName) {
  const auto found = Registry().find(poolName);
  return found == Registry().end() ? nullptr : found->second.Get();
}

SpawnPool* SpawnPool::Create(const std::string& poolName) {
  engine::GameObject* holder = engine::GameObject::Create(poolName);
  SpawnPool* pool = holder->AddComponent<SpawnPool>();
  pool->m_poolName = poolName;
  Registry()[poolName] = pool;
  return pool;
}

void SpawnPool::DontDestroyOnLoad() { engine::Object::DontDestroyOnLoad(gameObject()); }

void SpawnPool::OnDestroy() {
  const auto found = Registry().find(m_poolName);
  if (found != Registry().end() && found->second.Get() == this) Registry().erase(found);
}

SpawnPool::Entry* SpawnPool::FindEntry(const engine::GameObject* templateObject) {
  for (Entry& entry : m_entries) {
    if (entry.templateObject.Get() == templateObject) return &entry;
  }
  return nullptr;
}

const SpawnPool::Entry* SpawnPool::FindEntry(const engine::GameObject* templateObject) const {
  return const_cast<SpawnPool*>(this)->FindEntry(templateObject);
}

bool SpawnPool::HasEntry(const engine::GameObject* templateObject) const {
  return templateObject && FindEntry(templateObject);
}

void SpawnPool::CreateEntry(engine::GameObject* templateObject, int preloadAmount) {
  if (!templateObject) throw std::invalid_argument("SpawnPool.CreateEntry() - no template");
  if (HasEntry(templateObject)) {
    throw std::invalid_argument("SpawnPool.CreateEntry() - " + templateObject->name() + " has an entry in " +
                                m_poolName);
  }
  Entry& entry = m_entries.emplace_back();
  entry.templateObject = templateObject;
  for (int i = 0; i < preloadAmount; ++i) {
    engine::GameObject* made = Make(templateObject);
    if (!made) continue;
    made->SetActive(false);
    entry.despawned.push_back(made);
  }
}

void SpawnPool::DestroyEntry(const engine::GameObject* templateObject) {
  const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
    return entry.templateObject.Get() == templateObject;
  });
  if (found == m_entries.end()) return;
  for (auto* list : {&found->spawned, &found->despawned}) {
    for (const auto& instance : *list) {
      if (instance) Free(instance.Get());
    }
  }
  m_entries.erase(found);
}

void SpawnPool::Clear() {
  while (!m_entries.empty()) {
    if (m_entries.front().templateObject) {
      DestroyEntry(m_entries.front().templateObject.Get());
    } else {
      m_entries.erase(m_entries.begin());
    }
  }
}

SpawnPool::Entry& SpawnPool::EntryFor(engine::GameObject* templateObject) {
  if (Entry* entry = FindEntry(templateObject)) return *entry;
  CreateEntry(templateObject, 0);
  return m_entries.back();
}

engine::GameObject* SpawnPool::TakeInstance(Entry& entry) {
  DropDeadOnceGrown(entry.despawned, entry.despawnedCleared);
  DropDeadOnceGrown(entry.spawned, entry.spawnedCleared);
  // A spawn takes the last live instance made ahead.
  while (!entry.despawned.empty() && !entry.despawned.back()) entry.despawned.pop_back();
  engine::GameObject* instance;
  if (!entry.despawned.empty()) {
    instance = entry.despawned.back().Get();
    entry.despawned.pop_back();
  } else {
    instance = Make(entry.templateObject.Get());
    if (!instance) return nullptr;
  }
  entry.spawned.push_back(instance);
  return instance;
}

engine::Transform* SpawnPool::Spawn(engine::GameObject* templateObject, engine::Transform* parent) {
  if (!templateObject) return nullptr;
  engine::GameObject* instance = TakeInstance(EntryFor(templateObject));
  if (!instance) return nullptr;
  instance->transform()->SetParent(parent ? parent : transform(), false);
  instance->SetActive(true);
  return instance->transform();
}

engine::Transform* SpawnPool::Spawn(engine::GameObject* templateObject, engine::Vector3 position,
                                    engine::Quaternion rotation, engine::Transform* parent) {
  engine::Transform* instance = Spawn(templateObject, parent);
  if (instance) instance->SetPositionAndRotation(position, rotation);
  return instance;
}

engine::Transform* SpawnPool::group() const { return m_group ? m_group.Get() : transform(); }

engine::GameObject* SpawnPool::Make(engine::GameObject* templateObject) {
  if (instantiateDelegate) return instantiateDelegate(templateObject, group());
  return engine::Object::Instantiate(templateObject, group());
}

void SpawnPool::Free(engine::GameObject* instance) {
  if (destroyDelegate) {
    destroyDelegate(instance);
  } else {
    engine::Object::Destroy(instance);
  }
}

void SpawnPool::Despawn(engine::Transform* instance) { Despawn(instance, nullptr); }

bool SpawnPool::IsSpawned(const engine::GameObject* instance) const {
  if (!instance) return false;
  for (const Entry& entry : m_entries) {
    for (const auto& spawned : entry.spawned) {
      if (spawned.Get() == instance) return true;
    }
  }
  return false;
}

engine::GameObject* SpawnPool::TemplateOf(const engine::GameObject* instance) const {
  if (!instance) return nullptr;
  for (const Entry& entry : m_entries) {
    for (const auto* list : {&entry.spawned, &entry.despawned}) {
      for (const auto& made : *list) {
        if (made.Get() == instance) return entry.templateObject.Get();
      }
    }
  }
  return nullptr;
}

void SpawnPool::Despawn(engine::Transform* instance, engine::Transform* parent) {
  if (!instance) return;
  for (Entry& entry : m_entries) {
    const auto found = std::find(entry.spawned.begin(), entry.spawned.end(),
                                 engine::WeakRef<engine::GameObject>(instance->gameObject()));
    if (found == entry.spawned.end()) continue;
    entry.spawned.erase(found);
    instance->gameObject()->SetActive(false);
    instance->SetParent(parent ? parent : group(), false);
    entry.despawned.push_back(instance->gameObject());
    return;
  }
}

void SpawnPool::Despawn(engine::Transform* instance, float delaySeconds) {
  if (instance) StartRoutine(DespawnLater(instance, delaySeconds));
}

engine::Routine SpawnPool::DespawnLater(engine::WeakRef<engine::Transform> instance, float delaySeconds) {
  co_await engine::WaitSeconds(delaySeconds);
  Despawn(instance.Get());
}

int SpawnPool::CountSpawned(const engine::GameObject* templateObject) const {
  const Entry* entry = FindEntry(templateObject);
  if (!entry) return 0;
  return static_cast<int>(
      std::count_if(entry->spawned.begin(), entry->spawned.end(), [](auto& r) { return !!r; }));
}

int SpawnPool::CountDespawned(const engine::GameObject* templateObject) const {
  const Entry* entry = FindEntry(templateObject);
  if (!entry) return 0;
  return static_cast<int>(
      std::count_if(entry->despawned.begin(), entry->despawned.end(), [](auto& r) { return !!r; }));
}

}  // namespace Quillon
