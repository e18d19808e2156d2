// Pools of instances of object templates: a named pool keeps, per template, the instances it made, hands out
// an inactive one (or a new clone) on spawn and takes it back inactive on despawn.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace Quillon {

class SpawnPool : public engine::Component {
 public:
  // The pool of that name in the current world, or none.
  static SpawnPool* Find(const std::string& poolName);
  // A new pool on an object of its name at the root of the active scene.
  static SpawnPool* Create(const std::string& poolName);

  const std::string& poolName() const { return m_poolName; }
  // How the pool makes and frees its instances; unset, a plain clone (under the parent) and a plain destroy.
  std::function<engine::GameObject*(engine::GameObject* templateObject, engine::Transform* parent)>
      instantiateDelegate;
  std::function<void(engine::GameObject* instance)> destroyDelegate;
  // Where instances made ahead and taken back wait: the pool's own object unless set.
  engine::Transform* group() const;
  void setGroup(engine::Transform* group) { m_group = group; }
  // Moves the pool and its instances to the scene that survives scene loads.
  void DontDestroyOnLoad();

  bool HasEntry(const engine::GameObject* templateObject) const;
  // Makes the entry with that many inactive instances made ahead. Throws std::invalid_argument for no
  // template or one that has an entry already.
  void CreateEntry(engine::GameObject* templateObject, int preloadAmount);
  // Destroys the entry's instances, spawned or not, and forgets the template.
  void DestroyEntry(const engine::GameObject* templateObject);

  // An active instance, reused or cloned, under the parent (the pool's object when none), at the world
  // position and rotation when given. A template without entry gets one.
  engine::Transform* Spawn(engine::GameObject* templateObject, engine::Transform* parent = nullptr);
  engine::Transform* Spawn(engine::GameObject* templateObject, engine::Vector3 position,
                           engine::Quaternion rotation, engine::Transform* parent = nullptr);
  // Takes back an instance of this pool (anything else is left alone), at once or after scaled seconds.
  void Despawn(engine::Transform* instance);
  void Despawn(engine::Transform* instance, float delaySeconds);
  // Takes it back under that parent (the group when none) instead.
  void Despawn(engine::Transform* instance, engine::Transform* parent);
  // Whether the pool spawned the instance and has not taken it back.
  bool IsSpawned(const engine::GameObject* instance) const;
  // The template of an instance the pool made (out or taken back), or none.
  engine::GameObject* TemplateOf(const engine::GameObject* instance) const;
  // Every entry with its instances.
  void Clear();

  int CountSpawned(const engine::GameObject* templateObject) const;
  int CountDespawned(const engine::GameObject* templateObject) const;

 protected:
  void OnDestroy() override;

 private:
  // The lists may hold instances destroyed elsewhere, which every look-up passes over as null.
  struct Entry {
    engine::WeakRef<engine::GameObject> templateObject;
    std::vector<engine::WeakRef<engine::GameObject>> spawned;
    std::vector<engine::WeakRef<engine::GameObject>> despawned;
    // Each list's length when it was last cleared of destroyed instances.
    std::size_t spawnedCleared = 0;
    std::size_t despawnedCleared = 0;
  };

  Entry* FindEntry(const engine::GameObject* templateObject);
  const Entry* FindEntry(const engine::GameObject* templateObject) const;
  Entry& EntryFor(engine::GameObject* templateObject);
  engine::GameObject* TakeInstance(Entry& entry);
  engine::Routine DespawnLater(engine::WeakRef<engine::Transform> instance, float delaySeconds);
  engine::GameObject* Make(engine::GameObject* templateObject);
  void Free(engine::GameObject* instance);

  std::string m_poolName;
  std::vector<Entry> m_entries;
  engine::WeakRef<engine::Transform> m_group;
};

}  // namespace Quillon
