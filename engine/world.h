// The object world of one loop: owns every object, its scenes, and the per-frame lists the loop runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/callback.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace engine {

class CloneMap;
class Component;
class GameObject;
class Time;
class Transform;

enum class LoadSceneMode { Single, Additive };

class World {
 public:
  using ExceptionReporter = std::function<void(std::exception_ptr)>;

  // Starts with one empty active scene, "Main". Becomes the current world until it is destroyed.
  World(Time& time, ExceptionReporter reportException);
  ~World();  // destroys everything, with the hooks
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the current loop, or null.
  static World* Current();
  // The current world; a logic error when no loop exists.
  static World& Require();

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  std::size_t objectCount() const { return m_objects.size(); }
  RoutineScheduler& routines() { return m_routines; }

  // Every object of the loaded scenes, depth first in scene and sibling order, until visit returns false.
  void VisitHierarchy(const std::function<bool(GameObject&)>& visit) const;

  // Scenes.
  Scene* activeScene() const { return m_activeScene; }
  void SetActiveScene(Scene* scene);
  Scene* CreateScene(std::string name);
  Scene* GetSceneByName(std::string_view name) const;
  // Single unloads every other scene (except the one that survives loads) first; the new scene becomes
  // active.
  Scene* LoadScene(std::string name, LoadSceneMode mode);
  // Destroys the scene's objects now and forgets the scene; the active scene passes to the first loaded one.
  void UnloadScene(Scene* scene);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_scenes; }
  void DontDestroyOnLoad(GameObject* object);

  // Lifetime.
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  GameObject* Clone(const GameObject& original, Transform* parent, bool instantiateInWorldSpace);

  // Hierarchy and state changes, reached through GameObject, Transform and Component.
  void SetParent(Transform& child, Transform* parent, bool worldPositionStays);
  void SetSiblingIndex(Transform& transform, int index);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  Component* Attach(GameObject& object, std::unique_ptr<Component> component);

  // The frame phases, in the order the loop runs them.
  void RunStartPhase();
  void RunUpdatePhase();
  void RunLateUpdatePhase();
  void RunDestroyPhase();

  // Reports a failure thrown by a hook or routine.
  void Report(std::exception_ptr failure) const { m_reportException(failure); }

  // The instance id of every object as it is freed, whatever destroyed it (itself, a parent, its scene, the
  // world), after its hooks and its children. Its components are no longer usable; listeners must not touch
  // the object itself.
  Event<int> objectFreed;

 private:
  GameObject& NewObject(std::string name);
  void AddRoot(Transform& transform, Scene& scene, int index = -1);
  void DestroyRoots(Scene& scene);
  void RemoveFromParentOrScene(Transform& transform);
  std::vector<Transform*>& SiblingsOf(Transform& transform);
  void RefreshActive(GameObject& object, bool parentActive);
  void CollectActivityChanges(GameObject& object, bool parentActive,
                              std::vector<WeakRef<GameObject>>& changed);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void MarkDestroyPending(GameObject& object);
  void DestroyNow(Object& object);
  void DestroyTree(GameObject& root);
  void DestroyComponentNow(Component& component);
  void Free(GameObject& object);
  void CallHook(Component& component, void (Component::*hook)());
  template <void (Component::*Hook)(), std::uint8_t kHookBit>
  void RunPerFrameHook();
  // The per-frame hooks that the component runs now: none unless it has started, is enabled and active and
  // not going; else those its class overrides (kRunsUpdate, kRunsLateUpdate).
  static std::uint8_t RunHooks(const Component& component);
  static std::uint8_t HooksOf(const Component& component);
  static constexpr std::uint8_t kRunsUpdate = 1;
  static constexpr std::uint8_t kRunsLateUpdate = 2;
  static constexpr std::uint8_t kHookBits[] = {kRunsUpdate, kRunsLateUpdate};
  // The run list follows what changed instead of reading every component again: each change of a
  // component's start, enabling, activity, destruction or registration notes its slot, and the next pass
  // brings the list up to date from those slots alone; a pass reads again the changed slots ahead of it.
  void NoteRunChange(const Component& component);
  void NoteRunChanges(const GameObject& object);
  void UpdateRunList();
  struct RunList {
    std::vector<Component*> components;
    std::vector<std::size_t> slots;
  };
  // Brings one hook's list up to date from the sorted changed slots and their hooks.
  void MergeRunChanges(RunList& list, std::uint8_t hookBit);
  // Keeps the notes from `from` on that name slots after `slot` and before `count` among the changes ahead
  // of a pass.
  void NoteChangesAhead(std::size_t from, std::size_t slot, std::size_t count);
  void RebuildRunList();
  void Register(Component& component);
  void NoteStartCandidate(Component& component);
  void TakeStartCandidatesAhead(std::size_t at);
  void Unregister(Component& component);
  GameObject& CloneTree(const GameObject& original, CloneMap& map, std::vector<Component*>& cloned);
  void CompactFrameList();

  // What a change of activity collects (the objects whose flag changed, then each one's components), kept
  // between changes so that showing and hiding a widget allocates nothing; one set per nesting level, since
  // a hook may change activity again.
  struct ActivityScratch {
    std::vector<WeakRef<GameObject>> changed;
    std::vector<WeakRef<Component>> components;
  };
  std::deque<ActivityScratch> m_activityScratch;
  std::size_t m_activityDepth = 0;

  ExceptionReporter m_reportException;
  RoutineScheduler m_routines;                         // declared before the objects, so destroyed after them
  std::vector<std::unique_ptr<GameObject>> m_objects;  // unordered; each object knows its slot
  std::vector<std::unique_ptr<Scene>> m_scenes;
  Scene* m_activeScene = nullptr;
  Scene* m_survivingScene = nullptr;
  int m_nextSceneHandle = 1;

  std::vector<Component*> m_frameList;  // components in order of attachment; null where one left
  bool m_frameListHasGaps = false;
  // For each per-frame hook, the components of the frame list that get it now and whose class overrides
  // it, in the frame list's order, so that a pass reads neither the components' flags nor their objects,
  // nor the entries of components it does not call; beside them their slots, for finding a place without
  // reading the components. Anything that can change the choice (a start, enabling, activity, destruction)
  // notes the component's slot; the lists are stale while notes wait.
  RunList m_runLists[2];                     // by hook bit: the list of kRunsUpdate, then of kRunsLateUpdate
  std::vector<std::size_t> m_runChanges;     // frame slots, valid until the frame list is compacted
  std::vector<std::uint8_t> m_changedHooks;  // the hooks that the changed slots run, while merging them
  std::vector<std::size_t> m_passChanges;    // a pass's changed slots ahead of it; kept to allocate nothing
  // What was attached, enabled or activated since the last start pass, and that pass's own list in order of
  // attachment; both kept so that a frame allocates nothing.
  struct StartCandidate {
    std::size_t slot;
    WeakRef<Component> ref;
  };
  std::vector<WeakRef<Component>> m_startCandidates;
  std::vector<StartCandidate> m_starting;
  std::vector<WeakRef<Object>> m_pendingDestroy;
  bool m_tearingDown = false;
  World* m_previous;
};

}  // namespace engine
