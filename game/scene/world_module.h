// The registry of every live entity, which it advances once a frame. Owners create and initialise an entity
// and register it; removal is deferred to the end of the next update (safe from inside an entity's update)
// or immediate. Removing de-initialises the entity (its model goes back to its pool).
//
//   Update                 each entity in registration order, dt 0 while paused (an entity registered during
//                          the walk is updated in the same frame, and one removed at once during it makes
//                          no other miss its turn); then the act manager's free-standing acts; then the
//                          queued removals, in queue order
//   RemoveEntity           queued once however often it is asked for; the queue's removals cost one pass
//                          over the registry together (one no shared owner holds is de-initialised now)
//   RemoveEntityImmediate  de-initialised and dropped now (also one the registry does not hold)
//   Reset                  (relogin) every reference dropped, nothing de-initialised
//
// Two entities registered with one id are both updated; GetEntity finds the later one, and removing one
// forgets the id only when the id still names that one.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/scene/base_entity.h"
#include "game/shell/core/base_module.h"

namespace game {

class WorldModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "WorldModule";
  static WorldModule& Instance();
  std::string_view Name() const override { return kName; }

  void Update() override;
  void Reset() override;

  void AddEntity(std::shared_ptr<BaseEntity> entity);
  void RemoveEntity(BaseEntity* entity);
  void RemoveEntityImmediate(BaseEntity* entity);
  void RemoveEntityImp(BaseEntity* entity);

  const std::vector<std::shared_ptr<BaseEntity>>& EntityList() const { return m_entityList; }
  template <class T>
  T* GetEntity(std::int64_t id) const {
    auto found = m_entityDict.find(id);
    return found == m_entityDict.end() ? nullptr : dynamic_cast<T*>(found->second);
  }
  // Every registered entity but the excluded ones (which may be none), and only the fighters when asked.
  void PauseAllEntity(bool isPause, const std::set<BaseEntity*>* excludeEntities = nullptr,
                      bool onlyFighter = false);

 private:
  void ForgetId(const BaseEntity* entity);
  // The entity being updated, when it leaves the list, stays alive until its update returns.
  void KeepWalking(std::vector<std::shared_ptr<BaseEntity>>::iterator leaving);

  std::vector<std::shared_ptr<BaseEntity>> m_entityList;
  std::unordered_map<std::int64_t, BaseEntity*> m_entityDict;
  std::vector<std::shared_ptr<BaseEntity>> m_deleteEntityList;
  std::unordered_set<const BaseEntity*> m_deleteEntitySet;  // what m_deleteEntityList holds
  // During the walk: the index of the next entity to update, the one being updated, and that one once it
  // has been dropped from the list, kept alive until its update returns.
  std::size_t m_walkNext = 0;
  const BaseEntity* m_walking = nullptr;
  std::shared_ptr<BaseEntity> m_walkingDropped;
};

}  // namespace game
