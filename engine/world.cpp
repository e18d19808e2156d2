/*
 * Owns the objects, components and scenes of one world and drives their life cycle and frame
 * phases. Components get slots in the frame list in order of attachment, which is also the order
 * of Start and of the per-frame hooks. Changes to what may run are noted as slot numbers while
 * hooks run and merged into sorted run lists before the next pass. Destroy queues its work for the
 * destroy phase, which also closes gaps in the frame list. Hooks may call back into the world, so
 * flags are set before a hook is called and walks over objects go through weak references.
 */
#include "engine/world.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine {
namespace {

World* g_worldCurrent = nullptr;
// In entries of a hook's run list, each of which the pass calls.
constexpr std::size_t kPrefetchAhead = 64;

template <class T>
void EraseValue(std::vector<T*>& values, const T* value) {
  // Keeps the order of the remaining values, since sibling and root order matter; a value that is
  // not found changes nothing.
  auto found = std::find(values.begin(), values.end(), value);
  if (found != values.end()) values.erase(found);
}

void CollectComponents(const GameObject& object, std::vector<WeakRef<Component>>& components) {
  components.clear();
  // Index 0 is the transform that NewObject puts there. Weak references let callers walk the
  // result while hooks add or destroy components.
  for (std::size_t i = 1; i < object.components().size(); ++i)
    components.emplace_back(object.components()[i].get());
}

std::vector<WeakRef<Component>> ComponentsOf(const GameObject& object) {
  std::vector<WeakRef<Component>> components;
  CollectComponents(object, components);
  return components;
}

void CollectTree(GameObject& object, std::vector<WeakRef<GameObject>>& tree) {
  // An object goes in before its children, which gives DestroyTree its parents-first order.
  tree.emplace_back(&object);
  for (Transform* child : object.transform()->children()) CollectTree(*child->gameObject(), tree);
}

}  // namespace

World::World(Time& time, ExceptionReporter reportException)
    : m_reportException(std::move(reportException)),
      m_routines(time, m_reportException),
      m_previous(g_worldCurrent) {
  m_activeScene = CreateScene("Main");
  g_worldCurrent = this;
}

World::~World() {
  // From here on Destroy does nothing and UnloadScene empties a scene without erasing it, so the
  // index loop below stays valid.
  m_tearingDown = true;
  // Hooks may create objects while the world empties; a bounded number of passes catches those.
  // By index, since a hook may load a scene meanwhile; unloads during teardown keep the scene (below).
  for (int pass = 0; pass < 8 && !m_objects.empty(); ++pass) {
    for (std::size_t i = 0; i < m_scenes.size(); ++i) DestroyRoots(*m_scenes[i]);
  }
  m_objects.clear();
  if (g_worldCurrent == this) g_worldCurrent = m_previous;
}

World* World::Current() { return g_worldCurrent; }

World& World::Require() {
  if (!g_worldCurrent) throw std::logic_error("engine: no engine::Loop exists, so there is no world to use");
  return *g_worldCurrent;
}

// ---- objects

GameObject& World::NewObject(std::string name) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  std::unique_ptr<Transform> transform(new (ComponentStorage::RunOf<Transform>()) Transform());
  transform->m_gameObject = object.get();
  transform->m_transform = transform.get();
  transform->m_awoken = true;
  object->m_transform = transform.get();
  object->m_components.push_back(std::move(transform));
  // The object's index in m_objects lets Free remove it without a search.
  object->m_slot = m_objects.size();
  m_objects.push_back(std::move(object));
  return *m_objects.back();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  if (parent && &parent->gameObject()->world() != this)
    throw std::invalid_argument("a parent of another world");
  GameObject& object = NewObject(std::move(name));
  if (parent) {
    parent->m_children.push_back(object.m_transform);
    parent->ChildrenChanged();
    object.m_transform->m_parent = parent;
    object.m_transform->Reparented();
    // Copied without RefreshActive, because a new object has just its transform and so no hooks
    // are due.
    object.m_activeInHierarchy = parent->gameObject()->m_activeInHierarchy;
  } else {
    AddRoot(*object.m_transform, *m_activeScene);
    object.m_activeInHierarchy = true;
  }
  return &object;
}

void World::VisitHierarchy(const std::function<bool(GameObject&)>& visit) const {
  // Parents come before children. A false from visit ends the whole walk, not just the branch. The
  // live child and root lists are iterated, so visit must not add, remove or reorder objects.
  std::function<bool(Transform&)> walk = [&](Transform& at) {
    if (!visit(*at.gameObject())) return false;
    for (Transform* child : at.m_children) {
      if (!walk(*child)) return false;
    }
    return true;
  };
  for (const auto& scene : m_scenes) {
    for (Transform* root : scene->m_roots) {
      if (!walk(*root)) return;
    }
  }
}

// ---- scenes

Scene* World::CreateScene(std::string name) {
  m_scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), m_nextSceneHandle++)));
  return m_scenes.back().get();
}

void World::SetActiveScene(Scene* scene) {
  if (!scene || !scene->m_loaded || scene == m_survivingScene) {
    throw std::invalid_argument("World::SetActiveScene: not a loaded scene that can be active");
  }
  m_activeScene = scene;
}

Scene* World::GetSceneByName(std::string_view name) const {
  for (const auto& scene : m_scenes) {
    if (scene->m_name == name) return scene.get();
  }
  return nullptr;
}

Scene* World::LoadScene(std::string name, LoadSceneMode mode) {
  Scene* loaded = CreateScene(std::move(name));
  if (mode == LoadSceneMode::Single) {
    // The new scene becomes active before the others go, so objects that their destroy hooks
    // create without a parent land in it, and UnloadScene finds another loaded scene.
    m_activeScene = loaded;
    std::vector<Scene*> others;
    // Gathered first because UnloadScene erases from m_scenes, which would break an iteration over
    // it.
    for (const auto& scene : m_scenes) {
      if (scene.get() != loaded && scene.get() != m_survivingScene) others.push_back(scene.get());
    }
    for (Scene* scene : others) UnloadScene(scene);
  }
  return loaded;
}

void World::UnloadScene(Scene* scene) {
  if (!scene || scene == m_survivingScene)
    throw std::invalid_argument("World::UnloadScene: not an unloadable scene");
  // A screen's destroy hook may unload its scene while the world empties: the scene is emptied but kept
  // until the world goes, since the teardown is still walking the scene list.
  if (m_tearingDown) {
    DestroyRoots(*scene);
    scene->m_loaded = false;
    return;
  }
  // The surviving scene does not count: if Main is the only other scene, unloading Main throws
  // before anything is destroyed.
  bool anotherLoaded = std::any_of(m_scenes.begin(), m_scenes.end(), [&](const auto& other) {
    return other.get() != scene && other.get() != m_survivingScene;
  });
  if (!anotherLoaded) throw std::logic_error("World::UnloadScene: the last loaded scene stays");
  DestroyRoots(*scene);
  // The active scene falls to the first other one in the list, so that m_activeScene does not
  // point at the scene erased below.
  if (m_activeScene == scene) {
    for (const auto& other : m_scenes) {
      if (other.get() != scene && other.get() != m_survivingScene) {
        m_activeScene = other.get();
        break;
      }
    }
  }
  scene->m_loaded = false;
  std::erase_if(m_scenes, [&](const auto& other) { return other.get() == scene; });
}

void World::DestroyRoots(Scene& scene) {
  // Detached all at once: taking roots out one by one from the front would cost the square of their number.
  std::vector<WeakRef<GameObject>> roots;
  for (Transform* root : scene.m_roots) {
    // With neither parent nor scene, RemoveFromParentOrScene at the end of DestroyTree has no list
    // to search.
    root->gameObject()->m_scene = nullptr;
    roots.emplace_back(root->gameObject());
  }
  scene.m_roots.clear();
  for (auto& root : roots) {
    if (GameObject* object = root.Get()) DestroyTree(*object);
  }
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Survival works by whole hierarchies: asking for a child moves its topmost ancestor and
  // everything below it.
  Transform& root = *object->m_transform->root();
  if (!m_survivingScene) m_survivingScene = CreateScene(Scene::kDontDestroyOnLoad);
  if (root.gameObject()->m_scene == m_survivingScene) return;
  RemoveFromParentOrScene(root);
  AddRoot(root, *m_survivingScene);
}

// ---- hierarchy

void World::AddRoot(Transform& transform, Scene& scene, int index) {
  auto& roots = scene.m_roots;
  // A negative index or one past the end appends: with three roots, -1 and 7 both become 3.
  if (index < 0 || index > static_cast<int>(roots.size())) index = static_cast<int>(roots.size());
  roots.insert(roots.begin() + index, &transform);
  transform.gameObject()->m_scene = &scene;
}

void World::RemoveFromParentOrScene(Transform& transform) {
  // Leaves the transform in no list, with neither parent nor scene; the caller must then place it
  // again or free it.
  if (transform.m_parent) {
    EraseValue(transform.m_parent->m_children, &transform);
    transform.m_parent->ChildrenChanged();
    transform.m_parent = nullptr;
    transform.Reparented();
  } else if (Scene* scene = transform.gameObject()->m_scene) {
    EraseValue(scene->m_roots, &transform);
  }
  transform.gameObject()->m_scene = nullptr;
}

std::vector<Transform*>& World::SiblingsOf(Transform& transform) {
  if (transform.m_parent) return transform.m_parent->m_children;
  return transform.gameObject()->m_scene->m_roots;
}

void World::SetParent(Transform& child, Transform* parent, bool worldPositionStays) {
  if (parent == child.m_parent) return;
  // Checked before anything changes, since a cycle would make walks up or down the tree endless.
  if (parent && parent->IsChildOf(&child)) {
    throw std::logic_error("Transform::SetParent: an object cannot become a child of its own descendant");
  }
  if (parent && &parent->gameObject()->world() != this)
    throw std::invalid_argument("a parent of another world");
  // Pose and scene are read before the detach, which clears the parent and scene pointers they
  // depend on.
  Vector3 position = child.position();
  Quaternion rotation = child.rotation();
  Vector3 scale = child.lossyScale();
  Scene* scene = child.gameObject()->scene();

  RemoveFromParentOrScene(child);
  if (parent) {
    parent->m_children.push_back(&child);
    parent->ChildrenChanged();
    child.m_parent = parent;
    child.Reparented();
  } else {
    AddRoot(child, scene ? *scene : *m_activeScene);
  }
  if (worldPositionStays) {
    child.setPosition(position);
    child.setRotation(rotation);
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
    for (int axis = 0; axis < 3; ++axis) {
      // Turns the world scale into a local one: 2 under a parent scale of 4 gives 0.5. Where the
      // parent's scale is 0 the world value is kept, since the division would give infinity or
      // NaN.
      if (parentScale[axis] != 0) scale[axis] /= parentScale[axis];
    }
    child.m_localScale = scale;
    child.Moved();
  }
  // Comes last, so that hooks set off by the new parent see the final place and pose. A root
  // counts as having an active parent.
  RefreshActive(*child.gameObject(), parent ? parent->gameObject()->m_activeInHierarchy : true);
}

void World::SetSiblingIndex(Transform& transform, int index) {
  auto& siblings = SiblingsOf(transform);
  // Taken out first, so index is a position among the other siblings: moving A of A, B, C to 2
  // gives B, C, A, and any larger index gives the same.
  EraseValue(siblings, &transform);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, &transform);
  if (transform.m_parent) transform.m_parent->ChildrenChanged();
}

// ---- activity and hooks

void World::SetActive(GameObject& object, bool active) {
  if (object.m_activeSelf == active) return;
  object.m_activeSelf = active;
  Transform* parent = object.m_transform->m_parent;
  RefreshActive(object, parent ? parent->gameObject()->m_activeInHierarchy : true);
}

void World::RefreshActive(GameObject& object, bool parentActive) {
  // One scratch per nesting level, since a hook may change activity again while this call still
  // walks its lists. Growing m_activityScratch must not move its entries, because outer calls hold
  // references to them.
  if (m_activityDepth == m_activityScratch.size()) m_activityScratch.emplace_back();
  ActivityScratch& scratch = m_activityScratch[m_activityDepth++];
  struct Done {
    World& world;
    ActivityScratch& scratch;
    ~Done() {
      scratch.changed.clear();
      scratch.components.clear();
      --world.m_activityDepth;
    }
  } done{*this, scratch};
  // Every flag of the subtree changes first, so that hooks see the hierarchy as it now is.
  CollectActivityChanges(object, parentActive, scratch.changed);
  for (auto& ref : scratch.changed) {
    GameObject* changedObject = ref.Get();
    if (!changedObject) continue;
    // Read when the object's turn comes, as an earlier hook may have switched it back. In that
    // case m_enableCalled keeps OnEnable or OnDisable from being called twice in a row.
    bool active = changedObject->m_activeInHierarchy;
    CollectComponents(*changedObject, scratch.components);
    for (auto& component : scratch.components) {
      if (Component* c = component.Get()) active ? Activate(*c) : Deactivate(*c);
    }
  }
}

void World::CollectActivityChanges(GameObject& object, bool parentActive,
                                   std::vector<WeakRef<GameObject>>& changed) {
  bool active = parentActive && object.m_activeSelf;
  // The walk stops where the effective state stays the same: a child whose own flag is off keeps
  // its subtree out when its parent is activated.
  if (active == object.m_activeInHierarchy) return;
  object.m_activeInHierarchy = active;
  NoteRunChanges(object);
  if (active) {
    // RunStartPhase drops candidates that are not ready, so activation has to offer the components
    // again.
    for (const auto& component : object.m_components) NoteStartCandidate(*component);
  }
  changed.emplace_back(&object);
  for (Transform* child : object.m_transform->m_children) {
    CollectActivityChanges(*child->gameObject(), active, changed);
  }
}

void World::Activate(Component& component) {
  if (component.destroyPending()) return;
  // Awake comes with the first activation, even for a disabled component. The flag is set before
  // the call, so activating the object again from inside Awake does not repeat it.
  if (!component.m_awoken) {
    component.m_awoken = true;
    CallHook(component, &Component::Awake);
  }
  // Tested after Awake, which may have disabled, deactivated or destroyed the component, or
  // enabled it and so already caused OnEnable.
  if (component.m_enabled && !component.m_enableCalled && component.gameObject()->m_activeInHierarchy &&
      !component.destroyPending()) {
    component.m_enableCalled = true;
    CallHook(component, &Component::OnEnable);
  }
}

void World::Deactivate(Component& component) {
  if (component.m_enableCalled) {
    component.m_enableCalled = false;
    CallHook(component, &Component::OnDisable);
  }
  // Follows OnDisable, so that routines started by that hook are stopped too. SetEnabled does not
  // come through here and leaves routines alone.
  m_routines.StopAll(&component);
}

void World::SetEnabled(Component& component, bool enabled) {
  if (component.m_enabled == enabled) return;
  component.m_enabled = enabled;
  // Noted before the early return below, so the run lists hear of the change even when no hook is
  // due. A component that has not awoken gets its OnEnable from Activate later.
  NoteRunChange(component);
  if (enabled) NoteStartCandidate(component);
  if (!component.gameObject()->m_activeInHierarchy || component.destroyPending() || !component.m_awoken)
    return;
  if (enabled && !component.m_enableCalled) {
    component.m_enableCalled = true;
    CallHook(component, &Component::OnEnable);
  } else if (!enabled && component.m_enableCalled) {
    component.m_enableCalled = false;
    CallHook(component, &Component::OnDisable);
  }
}

Component* World::Attach(GameObject& object, std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("GameObject::Attach: no component");
  if (dynamic_cast<Transform*>(component.get()))
    throw std::logic_error("an object has exactly one transform");
  Component& attached = *component;
  attached.m_transform = object.m_transform;
  object.m_components.push_back(std::move(component));
  // Registered before Activate, so components that its Awake attaches get later slots and start
  // after it.
  Register(attached);
  if (object.m_activeInHierarchy) Activate(attached);
  return &attached;
}

void World::Register(Component& component) {
  if (m_frameList.size() >= Component::kMaxFrameSlots)
    throw std::length_error("engine: too many components in one world");
  // New slots go at the end, which keeps the list in order of attachment. No run change is noted,
  // since the per-frame hooks wait for Start.
  component.m_frameSlot = static_cast<int>(m_frameList.size());
  m_frameList.push_back(&component);
  NoteStartCandidate(component);
}

void World::NoteStartCandidate(Component& component) {
  // The same component may be noted several times; RunStartPhase removes the repeats. A negative
  // slot means it is not in the frame list.
  if (component.m_frameSlot >= 0 && !component.m_started) m_startCandidates.emplace_back(&component);
}

void World::Unregister(Component& component) {
  if (component.m_frameSlot < 0) return;
  // Must come before the slot is cleared, as NoteRunChange skips negative slots. The list entry
  // becomes null instead of being erased, so other components keep their slots until
  // CompactFrameList.
  NoteRunChange(component);
  m_frameList[component.m_frameSlot] = nullptr;
  component.m_frameSlot = -1;
  m_frameListHasGaps = true;
}

void World::CallHook(Component& component, void (Component::*hook)()) {
  // An exception ends here, so the remaining hooks and the caller's bookkeeping still run.
  try {
    (component.*hook)();
  } catch (...) {
    Report(std::current_exception());
  }
}

// ---- frame phases

void World::RunStartPhase() {
  // Only what was attached, enabled or activated since the last pass can start: the components waiting
  // (on inactive objects, say) are not read again each frame.
  if (m_startCandidates.empty()) return;
  m_starting.clear();
  for (const WeakRef<Component>& ref : m_startCandidates) {
    // The slot is read now, not when the candidate was noted, since compaction may have renumbered
    // it in between.
    if (const Component* component = ref.Get(); component && component->m_frameSlot >= 0)
      m_starting.push_back({static_cast<std::size_t>(component->m_frameSlot), ref});
  }
  m_startCandidates.clear();
  // In order of attachment, once each.
  auto bySlot = [](const StartCandidate& a, const StartCandidate& b) { return a.slot < b.slot; };
  std::sort(m_starting.begin(), m_starting.end(), bySlot);
  m_starting.erase(
      std::unique(m_starting.begin(), m_starting.end(),
                  [](const StartCandidate& a, const StartCandidate& b) { return a.slot == b.slot; }),
      m_starting.end());
  for (std::size_t i = 0; i < m_starting.size(); ++i) {
    Component* component = m_starting[i].ref.Get();
    // Asked at each turn, because an earlier Start may have disabled or destroyed this component.
    // One that is not ready is dropped here; SetEnabled or activation notes it again.
    if (!component || component->m_started || !component->m_awoken || component->destroyPending() ||
        !component->isActiveAndEnabled()) {
      continue;
    }
    // Set before the call, so that a change made inside Start does not make the component a
    // candidate again.
    component->m_started = true;
    NoteRunChange(*component);
    CallHook(*component, &Component::Start);
    if (!m_startCandidates.empty()) TakeStartCandidatesAhead(i);
  }
  m_starting.clear();
}

void World::TakeStartCandidatesAhead(std::size_t at) {
  // What a Start made startable further on (components it attached among them) starts in this same pass;
  // the ones before it wait for the next.
  const std::size_t slot = m_starting[at].slot;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_startCandidates.size(); ++i) {
    const Component* component = m_startCandidates[i].Get();
    if (!component || component->m_frameSlot < 0 || component->m_started) continue;
    const auto candidateSlot = static_cast<std::size_t>(component->m_frameSlot);
    // While slot 5 starts, a candidate in slot 3 is kept for the next pass and one in slot 8 is
    // inserted into this one.
    if (candidateSlot <= slot) {
      if (kept != i) m_startCandidates[kept] = m_startCandidates[i];
      ++kept;
      continue;
    }
    // The search begins after the current entry, so entries already handled do not move and the
    // caller's index stays right. A slot already waiting is not added twice.
    const auto place =
        std::lower_bound(m_starting.begin() + static_cast<std::ptrdiff_t>(at) + 1, m_starting.end(),
                         candidateSlot, [](const StartCandidate& a, std::size_t b) { return a.slot < b; });
    if (place == m_starting.end() || place->slot != candidateSlot)
      m_starting.insert(place, {candidateSlot, m_startCandidates[i]});
  }
  m_startCandidates.resize(kept);
}

void World::RunUpdatePhase() { RunPerFrameHook<&Component::Update, kRunsUpdate>(); }

void World::RunLateUpdatePhase() { RunPerFrameHook<&Component::LateUpdate, kRunsLateUpdate>(); }

// The hook is a template argument, so that each call is a plain virtual call with nothing around it.
template <void (Component::*Hook)(), std::uint8_t kHookBit>
void World::RunPerFrameHook() {
  // Leaves m_runChanges empty, so noted can begin at 0 and what appears there afterwards comes
  // from this pass.
  UpdateRunList();
  // Components attached during the pass have not started, so the pass stops at the count it began with.
  const std::size_t count = m_frameList.size();
  // What the pass's hooks change waits in the notes for the next pass's merge. The changed slots still
  // ahead are kept here in order, and the pass reads those components again as it reaches them: merging
  // the whole list after each change would cost the list's length per change.
  m_passChanges.clear();
  std::size_t ahead = 0;  // the next of the changed slots ahead
  std::size_t noted = 0;  // the notes read so far
  std::size_t at = 0;
  RunList& list = m_runLists[kHookBit == kRunsUpdate ? 0 : 1];
  const std::size_t runs = list.components.size();
  // Runs the hook; true when it changed what runs. The slot is read only then.
  auto run = [&](Component& component, auto slotOf) {
    try {
      (component.*Hook)();
    } catch (...) {
      Report(std::current_exception());
    }
    // Notes are appended during a pass and not removed, so an unchanged count means the hook
    // altered nothing that runs.
    if (m_runChanges.size() == noted) [[likely]]
      return false;
    NoteChangesAhead(noted, slotOf(), count);
    noted = m_runChanges.size();
    return true;
  };
  // Example with list slots 2, 5, 9 and count 12: the hook of 2 disables 9 and enables 7, already
  // started. The changed slots ahead are now 7 and 9, so the limit drops from 12 to 7. Slot 5 runs
  // from the list, 7 runs from the frame list, and 9 is read again and skipped.
  for (;;) {
    // Up to the next changed slot, the list holds what runs.
    const std::size_t changed = ahead < m_passChanges.size() ? m_passChanges[ahead] : count;
    const auto slots = list.slots.begin();
    const auto end = static_cast<std::size_t>(std::lower_bound(slots + at, slots + runs, changed) - slots);
    bool nearer = false;  // a hook changed a slot before the next changed one
    while (at < end && !nearer) {
      // Loads far ahead hide the memory latency once the components outgrow the caches: the component,
      // and when it has come, the pose of its transform, which most hooks read. Only a component before
      // the next changed slot is read: one further on may be gone.
      if (at + kPrefetchAhead < runs) __builtin_prefetch(list.components[at + kPrefetchAhead]);
      if (at + kPrefetchAhead / 2 < end)
        __builtin_prefetch(&list.components[at + kPrefetchAhead / 2]->m_transform->m_localPosition);
      const std::size_t index = at++;
      // Stops when the hook changed a slot before the current limit. A change further on leaves
      // the entries up to the limit valid, so the loop goes on.
      nearer = run(*list.components[index], [&] { return list.slots[index]; }) &&
               m_passChanges.size() > ahead && m_passChanges[ahead] < changed;
    }
    if (nearer) continue;
    if (changed >= count) return;
    ++ahead;
    // Steps over the list's own entry for this slot: the component is judged by m_frameList, which
    // holds null if a hook has freed it, while the pointer in the run list would be stale.
    if (at < runs && list.slots[at] == changed) ++at;
    Component* component = m_frameList[changed];
    if (component && (RunHooks(*component) & kHookBit)) run(*component, [changed] { return changed; });
  }
}

void World::NoteChangesAhead(std::size_t from, std::size_t slot, std::size_t count) {
  for (std::size_t i = from; i < m_runChanges.size(); ++i) {
    const std::size_t changed = m_runChanges[i];
    // Slots up to the running one have had their turn and wait for the next pass; those from count
    // on were added during this one. Insertions thus lie beyond the running slot, and the changed
    // slots already taken do not shift.
    if (changed <= slot || changed >= count) continue;
    const auto place = std::lower_bound(m_passChanges.begin(), m_passChanges.end(), changed);
    if (place == m_passChanges.end() || *place != changed) m_passChanges.insert(place, changed);
  }
}

std::uint8_t World::RunHooks(const Component& component) {
  // Destroying an object marks the object but not its components, so both flags are tested.
  if (!component.m_started || !component.m_enabled || !component.gameObject()->m_activeInHierarchy ||
      component.m_destroyPending || component.gameObject()->m_destroyPending) {
    return 0;
  }
  // Most components (bones, colliders, renderers, UI parts) keep both per-frame hooks empty: leaving them
  // out of the run list spares each pass a call and a cache miss for each of them.
  return HooksOf(component);
}

std::uint8_t World::HooksOf(const Component& component) {
  // The function an object's vtable holds is read through GCC's bound member function conversion;
  // elsewhere every component counts as overriding both.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Hook = void (*)(Component*);
  auto& target = const_cast<Component&>(component);
  std::uint8_t hooks = 0;
  // Compares the function this object would call with the base class's own: a class that overrides
  // LateUpdate alone yields kRunsLateUpdate.
  if (reinterpret_cast<Hook>(target.*(&Component::Update)) != reinterpret_cast<Hook>(&Component::Update))
    hooks |= kRunsUpdate;
  if (reinterpret_cast<Hook>(target.*(&Component::LateUpdate)) !=
      reinterpret_cast<Hook>(&Component::LateUpdate))
    hooks |= kRunsLateUpdate;
  return hooks;
#pragma GCC diagnostic pop
#else
  (void)component;
  return kRunsUpdate | kRunsLateUpdate;
#endif
}

void World::NoteRunChange(const Component& component) {
  // Just the slot is recorded. The component's state is read when the note is used, so repeated or
  // opposite changes to it do no harm.
  if (component.m_frameSlot >= 0) m_runChanges.push_back(static_cast<std::size_t>(component.m_frameSlot));
}

void World::NoteRunChanges(const GameObject& object) {
  for (const auto& component : object.m_components) NoteRunChange(*component);
}

void World::UpdateRunList() {
  if (m_runChanges.empty()) return;
  // Past a quarter of the components, reading them all again is the cheaper way.
  if (m_runChanges.size() > m_frameList.size() / 4) {
    RebuildRunList();
    return;
  }
  std::sort(m_runChanges.begin(), m_runChanges.end());
  m_runChanges.erase(std::unique(m_runChanges.begin(), m_runChanges.end()), m_runChanges.end());
  m_changedHooks.clear();
  for (const std::size_t slot : m_runChanges) {
    Component* component = slot < m_frameList.size() ? m_frameList[slot] : nullptr;
    // Runs parallel to m_runChanges and is worked out once for both lists. An empty slot yields 0,
    // which takes it out of them.
    m_changedHooks.push_back(component ? RunHooks(*component) : 0);
  }
  for (std::size_t i = 0; i < std::size(kHookBits); ++i) MergeRunChanges(m_runLists[i], kHookBits[i]);
  m_runChanges.clear();
}

void World::MergeRunChanges(RunList& list, std::uint8_t hookBit) {
  // Needs m_runChanges sorted, without repeats and not empty, as UpdateRunList leaves it. Example:
  // in slots 2, 5, 9, slot 5 stops running and 7 begins. The first step leaves 2, 9; the second
  // moves 9 to the back and puts 7 before it, giving 2, 7, 9.
  auto& slots = list.slots;
  auto& components = list.components;
  // Both lists are in slot order, and are merged in place: the part before the first changed slot stays
  // where it is, and the other components are moved without being read. First every changed slot leaves...
  const auto first = std::lower_bound(slots.begin(), slots.end(), m_runChanges.front());
  std::size_t kept = static_cast<std::size_t>(first - slots.begin());
  std::size_t change = 0;
  for (std::size_t read = kept; read < slots.size(); ++read) {
    const std::size_t slot = slots[read];
    while (change < m_runChanges.size() && m_runChanges[change] < slot) ++change;
    if (change < m_runChanges.size() && m_runChanges[change] == slot) continue;
    slots[kept] = slot;
    components[kept] = components[read];
    ++kept;
  }
  // ...then the changed ones with this hook come back, merged from the back.
  std::size_t placed = 0;
  for (const std::uint8_t hooks : m_changedHooks) placed += (hooks & hookBit) != 0;
  slots.resize(kept + placed);
  components.resize(kept + placed);
  std::size_t next = m_runChanges.size();  // the changes still to place lie before it
  // Writing from the back moves an entry before its place is overwritten. Once the last change is
  // placed, the entries before it are already where they belong, so the loop can end.
  for (std::size_t write = kept + placed; placed > 0;) {
    --write;
    while (!(m_changedHooks[next - 1] & hookBit)) --next;
    const std::size_t slot = m_runChanges[next - 1];
    if (kept > 0 && slots[kept - 1] > slot) {
      --kept;
      slots[write] = slots[kept];
      components[write] = components[kept];
    } else {
      --next;
      --placed;
      slots[write] = slot;
      components[write] = m_frameList[slot];
    }
  }
}

void World::RebuildRunList() {
  for (RunList& list : m_runLists) {
    list.components.clear();
    list.slots.clear();
  }
  for (std::size_t slot = 0; slot < m_frameList.size(); ++slot) {
    Component* component = m_frameList[slot];
    const std::uint8_t hooks = component ? RunHooks(*component) : 0;
    for (std::size_t i = 0; i < std::size(kHookBits); ++i) {
      if (hooks & kHookBits[i]) {
        m_runLists[i].components.push_back(component);
        m_runLists[i].slots.push_back(slot);
      }
    }
  }
  m_runChanges.clear();
}

void World::RunDestroyPhase() {
  // Destroying may ask for more destruction; it happens in this same phase.
  while (!m_pendingDestroy.empty()) {
    std::vector<WeakRef<Object>> batch;
    // Swapped out because hooks may add to m_pendingDestroy during the walk. An object already
    // freed with its parent shows up as an empty reference.
    batch.swap(m_pendingDestroy);
    for (auto& ref : batch) {
      if (Object* object = ref.Get()) DestroyNow(*object);
    }
  }
  CompactFrameList();
}

void World::CompactFrameList() {
  if (!m_frameListHasGaps) return;
  UpdateRunList();  // its notes name slots of the list as it is
  std::erase(m_frameList, nullptr);
  // Closing the gaps keeps the order: A, null, B moves B from slot 2 to 1. The slots copied into
  // the run lists below therefore stay sorted.
  for (std::size_t i = 0; i < m_frameList.size(); ++i) m_frameList[i]->m_frameSlot = static_cast<int>(i);
  for (RunList& list : m_runLists) {
    for (std::size_t i = 0; i < list.components.size(); ++i)
      list.slots[i] = static_cast<std::size_t>(list.components[i]->m_frameSlot);
  }
  m_frameListHasGaps = false;
}

// ---- destruction

void World::Destroy(Object* object) {
  // During teardown the destructor takes the objects down itself, so requests are ignored.
  if (!object || m_tearingDown) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->m_destroyPending) return;
    MarkDestroyPending(*go);
  } else {
    auto& component = dynamic_cast<Component&>(*object);
    if (dynamic_cast<Transform*>(&component))
      throw std::logic_error("destroy the transform's object instead");
    if (component.m_destroyPending) return;
    // Keeps the component out of further per-frame hooks from now on, although it is freed later,
    // in the destroy phase.
    component.m_destroyPending = true;
    NoteRunChange(component);
  }
  m_pendingDestroy.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
  if (object) DestroyNow(*object);
}

void World::MarkDestroyPending(GameObject& object) {
  object.m_destroyPending = true;
  NoteRunChanges(object);
  // Descendants are marked but not queued, since DestroyTree takes them down together with the
  // root.
  for (Transform* child : object.m_transform->m_children) MarkDestroyPending(*child->gameObject());
}

void World::DestroyNow(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyTree(*go);
  } else {
    DestroyComponentNow(dynamic_cast<Component&>(object));
  }
}

void World::DestroyTree(GameObject& root) {
  std::vector<WeakRef<GameObject>> tree;
  CollectTree(root, tree);
  // Needed for DestroyImmediate and for emptied scenes, which arrive here without passing through
  // Destroy.
  MarkDestroyPending(root);
  // First every OnDisable, then every OnDestroy, parents before children.
  for (auto& ref : tree) {
    if (GameObject* object = ref.Get()) {
      for (auto& component : ComponentsOf(*object)) {
        if (Component* c = component.Get()) Deactivate(*c);
      }
    }
  }
  for (auto& ref : tree) {
    if (GameObject* object = ref.Get()) {
      for (auto& component : ComponentsOf(*object)) {
        Component* c = component.Get();
        // A component that has not awoken gets no OnDestroy. Clearing the flag before the call
        // keeps a hook that destroys the same tree from causing a second one.
        if (c && c->m_awoken) {
          c->m_awoken = false;
          CallHook(*c, &Component::OnDestroy);
        }
      }
    }
  }
  // A hook may have freed the root already. Otherwise it leaves its parent or scene first, so that
  // their lists do not keep a pointer to a freed transform.
  if (GameObject* object = tree.front().Get()) {
    RemoveFromParentOrScene(*object->m_transform);
    Free(*object);
  }
}

void World::DestroyComponentNow(Component& component) {
  if (dynamic_cast<Transform*>(&component)) throw std::logic_error("destroy the transform's object instead");
  WeakRef<Component> ref(&component);
  component.m_destroyPending = true;
  NoteRunChange(component);
  Deactivate(component);
  // OnDisable may itself have destroyed the component, so ref is tested before component is read
  // again; the same goes for OnDestroy below.
  if (ref && component.m_awoken) {
    component.m_awoken = false;
    CallHook(component, &Component::OnDestroy);
  }
  if (!ref) return;
  // Must precede the erase, which deletes the component: the frame list's plain pointer to it is
  // cleared by way of the slot stored in the component.
  Unregister(component);
  auto& components = component.gameObject()->m_components;
  std::erase_if(components, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::Free(GameObject& object) {
  // Frees a whole subtree without calling component hooks, so callers must have run those that are
  // due and must have detached the root.
  std::vector<Transform*> children = object.m_transform->m_children;
  for (Transform* child : children) Free(*child->gameObject());
  for (auto& component : object.m_components) {
    m_routines.StopAll(component.get());
    Unregister(*component);
  }
  try {
    objectFreed.Invoke(object.GetInstanceID());
  } catch (...) {
    Report(std::current_exception());
  }
  // Read after the children are freed, as their removal may have moved this object. The last
  // object fills the hole: freeing slot 1 of four moves the object in slot 3 to 1.
  std::size_t slot = object.m_slot;
  std::swap(m_objects[slot], m_objects.back());
  m_objects[slot]->m_slot = slot;
  m_objects.pop_back();
}

// ---- clone

GameObject* World::Clone(const GameObject& original, Transform* parent, bool instantiateInWorldSpace) {
  CloneMap map;
  std::vector<Component*> cloned;
  GameObject& root = CloneTree(original, map, cloned);
  root.m_name += "(Clone)";
  // Waits until the whole tree is copied, so that a reference to a part cloned later is in the map
  // too.
  for (Component* component : cloned) {
    try {
      component->RemapReferences(map);
    } catch (...) {
      Report(std::current_exception());
    }
  }
  if (parent) {
    parent->m_children.push_back(root.m_transform);
    parent->ChildrenChanged();
    root.m_transform->m_parent = parent;
    root.m_transform->Reparented();
  } else {
    AddRoot(*root.m_transform, *m_activeScene);
  }
  // Without a parent the clone takes the original's world position and rotation whatever the flag
  // says. With a parent and the flag off, the copied local pose stays. Scale is not converted in
  // either case.
  if (instantiateInWorldSpace || !parent) {
    root.m_transform->setPosition(original.m_transform->position());
    root.m_transform->setRotation(original.m_transform->rotation());
  }
  // Slots follow the order of cloning, so a parent's components start before those of its
  // children.
  for (Component* component : cloned) Register(*component);
  // Any Awake and OnEnable come last, when references, place and pose are set.
  RefreshActive(root, parent ? parent->gameObject()->m_activeInHierarchy : true);
  return &root;
}

GameObject& World::CloneTree(const GameObject& original, CloneMap& map, std::vector<Component*>& cloned) {
  GameObject& copy = NewObject(original.m_name);
  copy.m_tag = original.m_tag;
  copy.m_layer = original.m_layer;
  copy.m_activeSelf = original.m_activeSelf;
  Transform& from = *original.m_transform;
  Transform& to = *copy.m_transform;
  to.m_localPosition = from.m_localPosition;
  to.m_localRotation = from.m_localRotation;
  to.m_localScale = from.m_localScale;
  to.Moved();
  map.Add(&original, &copy);
  map.Add(&from, &to);
  for (std::size_t i = 1; i < original.m_components.size(); ++i) {
    const Component& source = *original.m_components[i];
    std::unique_ptr<Component> component = source.Clone();
    if (!component) {
      Free(copy);  // not yet placed anywhere, and no hook has run
      throw std::logic_error("Object::Instantiate: a component of \"" + original.m_name +
                             "\" cannot be cloned (it has no Clone)");
    }
    component->m_transform = copy.m_transform;
    map.Add(&source, component.get());
    cloned.push_back(component.get());
    copy.m_components.push_back(std::move(component));
  }
  for (Transform* child : from.m_children) {
    try {
      // A child that fails has freed its own copy and is not yet in m_children, so the Free below
      // does not meet it again. Siblings linked earlier go with copy, and the rethrown exception
      // makes each ancestor's copy go the same way.
      GameObject& childCopy = CloneTree(*child->gameObject(), map, cloned);
      childCopy.m_transform->m_parent = &to;
      childCopy.m_transform->Reparented();
      to.m_children.push_back(childCopy.m_transform);
      to.ChildrenChanged();
    } catch (...) {
      Free(copy);
      throw;
    }
  }
  return copy;
}

}  // namespace engine
