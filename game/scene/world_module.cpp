#include "game/scene/world_module.h"

#include <algorithm>

#include "engine/singleton.h"
#include "engine/time.h"
#include "game/act/act_mgr.h"

namespace game {

WorldModule& WorldModule::Instance() { return engine::Singleton<WorldModule>::Instance(); }

void WorldModule::Update() {
  BaseModule::Update();
  const float deltaTime = engine::Time::deltaTime();
  // The count is read at every step: an entity registered during the walk is updated in the same frame.
  for (m_walkNext = 0; m_walkNext < m_entityList.size();) {
    // Held for the call: the entity may remove itself at once.
    const std::shared_ptr<BaseEntity> entity = m_entityList[m_walkNext++];
    entity->Update(entity->IsPause() ? 0.0f : deltaTime);
  }
  m_walkNext = 0;
  ActMgr::Instance().Update(deltaTime);
  if (m_deleteEntityList.empty()) return;
  std::vector<std::shared_ptr<BaseEntity>> queued;
  queued.swap(m_deleteEntityList);
  for (const auto& entity : queued) RemoveEntityImp(entity.get());
}

void WorldModule::Reset() {
  BaseModule::Reset();
  m_entityList.clear();
  m_entityDict.clear();
  m_deleteEntityList.clear();
}

void WorldModule::AddEntity(std::shared_ptr<BaseEntity> entity) {
  if (!entity) return;
  m_entityDict[entity->ID] = entity.get();
  m_entityList.push_back(std::move(entity));
}

void WorldModule::RemoveEntity(BaseEntity* entity) {
  if (!entity) return;
  const bool queued = std::any_of(m_deleteEntityList.begin(), m_deleteEntityList.end(),
                                  [&](const auto& other) { return other.get() == entity; });
  if (!queued) m_deleteEntityList.push_back(entity->shared_from_this());
}

void WorldModule::RemoveEntityImmediate(BaseEntity* entity) { RemoveEntityImp(entity); }

void WorldModule::RemoveEntityImp(BaseEntity* entity) {
  if (!entity) return;
  const std::shared_ptr<BaseEntity> held = entity->shared_from_this();
  entity->DeInit();
  auto found = std::find_if(m_entityList.begin(), m_entityList.end(),
                            [&](const auto& other) { return other.get() == entity; });
  if (found != m_entityList.end()) {
    // An entity before the walk's next one shifts it down; the walk follows, so none misses its turn.
    if (static_cast<std::size_t>(found - m_entityList.begin()) < m_walkNext) --m_walkNext;
    m_entityList.erase(found);
  }
  // A later entity of the same id keeps its entry.
  auto entry = m_entityDict.find(entity->ID);
  if (entry != m_entityDict.end() && entry->second == entity) m_entityDict.erase(entry);
}

void WorldModule::PauseAllEntity(bool isPause, const std::set<BaseEntity*>* excludeEntities,
                                 bool onlyFighter) {
  for (const auto& entity : m_entityList) {
    if (excludeEntities && excludeEntities->count(entity.get())) continue;
    if (onlyFighter && !entity->IsFighter()) continue;
    entity->setIsPause(isPause);
  }
}

}  // namespace game
