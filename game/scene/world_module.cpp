#include "game/scene/world_module.h"

#include <algorithm>
#include <unordered_set>

#include "engine/singleton.h"
#include "engine/time.h"
#include "game/act/act_mgr.h"

namespace game {

WorldModule& WorldModule::Instance() { return engine::Singleton<WorldModule>::Instance(); }

void WorldModule::Update() {
  BaseModule::Update();
  const float deltaTime = engine::Time::deltaTime();
  // The count is read at every step: an entity registered during the walk is updated in the same frame.
  // Not a reference into the list, which may grow during the call. Only this entity's own removal can
  // free it meanwhile, and that one keeps it in m_walkingDropped, so no entity costs a reference count.
  // Each entity's fields are asked for a few entities ahead, so that their misses overlap.
  constexpr std::size_t kAhead = 4;
  for (m_walkNext = 0; m_walkNext < m_entityList.size();) {
    if (m_walkNext + kAhead < m_entityList.size()) m_entityList[m_walkNext + kAhead]->PrefetchUpdate();
    BaseEntity* entity = m_entityList[m_walkNext++].get();
    m_walking = entity;
    entity->Update(entity->IsPause() ? 0.0f : deltaTime);
    if (m_walkingDropped) m_walkingDropped.reset();
  }
  m_walking = nullptr;
  m_walkNext = 0;
  ActMgr::Instance().Update(deltaTime);
  if (m_deleteEntityList.empty()) return;
  std::vector<std::shared_ptr<BaseEntity>> queued;
  queued.swap(m_deleteEntityList);
  std::unordered_set<const BaseEntity*> leaving;
  leaving.swap(m_deleteEntitySet);
  // De-initialised in queue order, then taken out in one pass that keeps the others' order.
  for (const auto& entity : queued) {
    entity->DeInit();
    ForgetId(entity.get());
  }
  std::erase_if(m_entityList, [&](const auto& entity) { return leaving.count(entity.get()) != 0; });
}

void WorldModule::KeepWalking(std::vector<std::shared_ptr<BaseEntity>>::iterator leaving) {
  if (leaving != m_entityList.end() && leaving->get() == m_walking) m_walkingDropped = std::move(*leaving);
}

void WorldModule::ForgetId(const BaseEntity* entity) {
  // A later entity of the same id keeps its entry.
  auto entry = m_entityDict.find(entity->ID);
  if (entry != m_entityDict.end() && entry->second == entity) m_entityDict.erase(entry);
}

void WorldModule::Reset() {
  BaseModule::Reset();
  KeepWalking(std::find_if(m_entityList.begin(), m_entityList.end(),
                           [this](const auto& entity) { return entity.get() == m_walking; }));
  m_entityList.clear();
  m_entityDict.clear();
  m_deleteEntityList.clear();
  m_deleteEntitySet.clear();
}

void WorldModule::AddEntity(std::shared_ptr<BaseEntity> entity) {
  if (!entity) return;
  m_entityDict[entity->ID] = entity.get();
  m_entityList.push_back(std::move(entity));
}

void WorldModule::RemoveEntity(BaseEntity* entity) {
  if (!entity) return;
  std::shared_ptr<BaseEntity> held = entity->weak_from_this().lock();
  // One no shared owner holds was never registered: there is nothing to defer, only to de-initialise.
  if (!held) {
    RemoveEntityImp(entity);
    return;
  }
  if (m_deleteEntitySet.insert(entity).second) m_deleteEntityList.push_back(std::move(held));
}

void WorldModule::RemoveEntityImmediate(BaseEntity* entity) { RemoveEntityImp(entity); }

void WorldModule::RemoveEntityImp(BaseEntity* entity) {
  if (!entity) return;
  // Kept alive through its own de-initialisation when shared; one owned otherwise is only de-initialised.
  const std::shared_ptr<BaseEntity> held = entity->weak_from_this().lock();
  entity->DeInit();
  auto found = std::find_if(m_entityList.begin(), m_entityList.end(),
                            [&](const auto& other) { return other.get() == entity; });
  if (found != m_entityList.end()) {
    // An entity before the walk's next one shifts it down; the walk follows, so none misses its turn.
    if (static_cast<std::size_t>(found - m_entityList.begin()) < m_walkNext) --m_walkNext;
    KeepWalking(found);
    m_entityList.erase(found);
  }
  ForgetId(entity);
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
