/*
 * Carries out mode changes over one shared SceneState: SetNextMode and ReloadMode record a
 * request, and the component's Update turns it into a switch. With an object current, the switch
 * runs as the SwitchMode routine, which spans frames when the mode changes; with none, cleanup and
 * load run directly inside Update. Both paths go through PostUnloadCleanup and then LoadMode, and
 * the manager counts as transitioning until NotifySceneLoaded clears the mark. OnReset runs just
 * the unload half, without a delay, and leaves no mode current. Low-memory warnings free assets on
 * a path of their own that does not touch the mode.
 */
#include "framework/scene/scene_mgr.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "engine/bundle/asset_bundle.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/assets/asset_cache.h"
#include "framework/core/log.h"
#include "framework/data/data_table.h"

namespace Quillon {

namespace {

// Listeners with a user datum, each once, fired in registration order over the list as the pass began.
template <class Listener>
class SceneListeners {
 public:
  template <class Callback>
  void Register(Callback callback, UserData userData) {
    m_listeners.AddUnique(Listener(std::move(callback), std::move(userData)));
  }
  template <class Callback>
  bool Unregister(const Callback& callback, const UserData& userData) {
    return m_listeners.Remove(Listener(callback, userData));
  }
  template <class A, class B>
  void Fire(A a, B b) const {
    m_listeners.ForEach([&](const Listener& listener) { listener.Fire(a, b); });
  }
  void Clear() { m_listeners.Clear(); }

 private:
  engine::ListenerList<Listener> m_listeners;
};

// Shared by the static calls and the component. Mode numbers index sceneList, and -1 stands for
// none. During the unload delay mode already names the new mode while scene still points at the
// old object, so the two must not be assumed to match.
struct SceneState {
  int mode = -1;
  int nextMode = -1;
  int prevMode = -1;
  bool reloadMode = false;
  // Borrowed from sceneList, whose shared pointer keeps the object alive past its Destroy call.
  Scene* scene = nullptr;
  bool sceneLoaded = false;
  bool transitioning = false;
  // Time of the last warning that led to a clear; milder warnings leave it as it was.
  float lastMemoryWarning = 0;
  float sceneLoadStart = 0;
  std::vector<std::shared_ptr<Scene>> sceneList;
  SceneListeners<ScenePreUnloadListener> preUnloadListeners;
  SceneListeners<SceneUnloadedListener> unloadedListeners;
  SceneListeners<ScenePreLoadListener> preLoadListeners;
  SceneListeners<SceneLoadedListener> loadedListeners;
  // Read as a snapshot by a switch while others change them.
  engine::ListenerList<ShouldDestroyPredicate> predicates;

  void Reset() {
    mode = nextMode = prevMode = -1;
    reloadMode = sceneLoaded = transitioning = false;
    scene = nullptr;
    lastMemoryWarning = sceneLoadStart = 0;
    sceneList.clear();
    preUnloadListeners.Clear();
    unloadedListeners.Clear();
    preLoadListeners.Clear();
    loadedListeners.Clear();
    predicates.Clear();
  }
};

SceneState& SceneMgrState() { return engine::Singleton<SceneState>::Instance(); }

}  // namespace

void SceneMgr::RegisterSecne(std::shared_ptr<Scene> scene) {
  SceneMgrState().sceneList.push_back(std::move(scene));
}

void SceneMgr::SetNextMode(int mode) {
  SceneState& state = SceneMgrState();
  if (mode < 0) {
    state.nextMode = -1;
    state.reloadMode = false;
    return;
  }
  // A refusal leaves an earlier request standing. With three objects the modes run from 0 to 2, so
  // 3 is the first number refused.
  if (mode >= static_cast<int>(state.sceneList.size())) {
    Log::Scene().Warning("SceneMgr.SetNextMode() - mode {0} has no mode object; {1} are registered", mode,
                         state.sceneList.size());
    return;
  }
  if (state.mode < static_cast<int>(state.sceneList.size())) {
    state.nextMode = mode;
    // A pending reload gives way to the new request. Asking for the current mode after ReloadMode
    // therefore ends in no switch, because Update drops an equal mode once the flag is off.
    state.reloadMode = false;
  }
}

// The flag carries the request past Update's test for an equal mode, which would otherwise discard
// it.
void SceneMgr::ReloadMode() {
  SceneMgrState().nextMode = SceneMgrState().mode;
  SceneMgrState().reloadMode = true;
}

int SceneMgr::GetMode() { return SceneMgrState().mode; }
int SceneMgr::GetPrevMode() { return SceneMgrState().prevMode; }
int SceneMgr::GetNextMode() { return SceneMgrState().nextMode; }
Scene* SceneMgr::GetScene() { return SceneMgrState().scene; }
bool SceneMgr::IsSceneLoaded() { return SceneMgrState().sceneLoaded; }
bool SceneMgr::IsTransitioning() { return SceneMgrState().transitioning; }

bool SceneMgr::WillTransition() {
  const SceneState& state = SceneMgrState();
  return state.reloadMode || (state.nextMode >= 1 && state.nextMode != state.mode);
}

bool SceneMgr::IsModeRequested(int mode) {
  return SceneMgrState().mode == mode || SceneMgrState().nextMode == mode;
}

bool SceneMgr::ShouldUseSceneUnloadDelays() { return SceneMgrState().prevMode != SceneMgrState().mode; }

void SceneMgr::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  m_application = ApplicationMgr::Get();
  if (m_application) m_application->Resetting.Add(engine::Event<>::Listener(this, &SceneMgr::OnReset));
}

void SceneMgr::OnDestroy() {
  if (m_application) m_application->Resetting.Remove(engine::Event<>::Listener(this, &SceneMgr::OnReset));
}

// The current object's frame runs first, so an object started directly from here gets its first
// LateUpdate in this frame but its first Update in the next.
void SceneMgr::Update() {
  SceneState& state = SceneMgrState();
  if (state.scene) state.scene->Update();
  if (!state.reloadMode) {
    if (state.nextMode < 0) return;
    if (state.nextMode == state.mode) {
      state.nextMode = -1;
      return;
    }
  }
  // The request waits, with the mode as it was, until the current object has finished unloading.
  if (state.scene && state.scene->IsUnloading()) return;
  state.transitioning = true;
  // The old mode has to be saved before it is overwritten, and the request is cleared so that the
  // next frame does not act on it again.
  state.prevMode = state.mode;
  state.mode = state.nextMode;
  state.nextMode = -1;
  state.reloadMode = false;
  if (state.scene) {
    // Drops a switch that is still waiting out its delay; otherwise both routines would go on to
    // destroy and load.
    StopAllRoutines();
    StartRoutine(SwitchMode());
  } else {
    PostUnloadCleanup();
    LoadMode();
  }
}

void SceneMgr::LateUpdate() {
  if (Scene* scene = SceneMgrState().scene) scene->LateUpdate();
}

engine::Routine SceneMgr::SwitchMode() {
  SceneState& state = SceneMgrState();
  Log::Scene().Debug("Scene start switch mode {0}", state.mode);
  Scene* previous = state.scene;
  previous->PreUnload();
  state.preUnloadListeners.Fire(state.prevMode, previous);
  // A reload has equal modes and goes on without a wait. During the wait the old object stays
  // current and is still updated, and a new request or a reset can end the routine at this point.
  if (state.prevMode != state.mode) co_await engine::WaitSeconds(SCENE_UNLOAD_DELAY);
  previous->Destroy();
  state.scene = nullptr;
  state.sceneLoaded = false;
  // The object has had its Destroy call, but sceneList still owns it, so listeners receive a valid
  // pointer.
  state.unloadedListeners.Fire(state.prevMode, previous);
  PostUnloadCleanup();
  LoadMode();
  Log::Scene().Debug("Scene finish switch mode {0}", state.mode);
}

// The order matters: cache entries and scene objects let go of their assets first, so that the
// last call finds those assets unused. Passing false keeps the persistent cache items across a
// switch.
void SceneMgr::PostUnloadCleanup() {
  AssetCache::ClearAllCaches(false);
  DestroyObjectsOnModeSwitch();
  engine::AssetBundle::UnloadUnusedAssets();
}

void SceneMgr::DestroyObjectsOnModeSwitch() {
  const auto predicates = SceneMgrState().predicates.Listeners();
  engine::World* world = engine::World::Current();
  if (predicates.empty() || !world) return;
  std::vector<engine::WeakRef<engine::GameObject>> doomed;
  world->VisitHierarchy([&](engine::GameObject& object) {
    if (!object.activeInHierarchy()) return true;
    bool destroy = false;
    // Each answer overwrites the one before, so true from the first predicate and false from the
    // last spares the object.
    for (const ShouldDestroyPredicate& predicate : predicates) destroy = predicate(&object);
    if (destroy) doomed.emplace_back(&object);
    return true;
  });
  // Gathered first: destroying while the hierarchy is walked would change it under the walk. An object that
  // holds the manager or the application object goes at the end of the frame instead, since a hook of one
  // of them is running this switch.
  auto holdsARunningHook = [this](const engine::GameObject& object) {
    return gameObject()->transform()->IsChildOf(object.transform()) ||
           (m_application && m_application->transform()->IsChildOf(object.transform()));
  };
  for (const auto& object : doomed) {
    // Destroying one gathered object may already have taken another with it, such as its child;
    // the weak reference then reads as null.
    if (!object) continue;
    if (holdsARunningHook(*object.Get())) {
      engine::Object::Destroy(object.Get());
    } else {
      engine::Object::DestroyImmediate(object.Get());
    }
  }
}

void SceneMgr::LoadMode() {
  SceneState& state = SceneMgrState();
  Log::Scene().Debug("Scene load start.");
  // Taken before the listeners fire, so the load time logged later includes their work.
  state.sceneLoadStart = engine::Time::realtimeSinceStartup();
  state.preLoadListeners.Fire(state.prevMode, state.mode);
  try {
    // Set before Start, so that an object that throws there stays current and a later switch can
    // unload it, and so that one reporting loaded from within Start is the object the listeners
    // get.
    state.scene = state.sceneList.at(static_cast<std::size_t>(state.mode)).get();
    state.scene->Start();
  } catch (const std::exception& failure) {
    Log::Scene().Exception(failure);
  }
}

void SceneMgr::NotifySceneLoaded() {
  SceneState& state = SceneMgrState();
  Log::Scene().Info("Profile Scene Load {0}: {1}", state.mode,
                    engine::Time::realtimeSinceStartup() - state.sceneLoadStart);
  state.sceneLoaded = true;
  state.transitioning = false;
  state.loadedListeners.Fire(state.mode, state.scene);
}

// A numeric message is the severity itself. For other text it comes from the seconds since the
// last clear: under 0.5 gives 15, up to 2 gives 10, up to 120 gives 0 and beyond that 10. A text
// warning after 1 s thus frees unused assets, while one after 60 s is just logged.
void SceneMgr::LowMemoryWarning(const std::string& msg) {
  SceneState& state = SceneMgrState();
  const float now = engine::Time::realtimeSinceStartup();
  const float elapsed = now - state.lastMemoryWarning;
  std::int32_t severity;
  if (!ReadDecimalInteger(msg, severity)) {
    if (elapsed < 0.5f) {
      severity = TRIM_MEMORY_RUNNING_CRITICAL;
    } else if (elapsed <= 2.0f || elapsed > 120.0f) {
      severity = TRIM_MEMORY_RUNNING_LOW;
    } else {
      severity = 0;
    }
  }
  Log::Scene().Info("receiving low memory warning {0} {1}", severity, elapsed);
  if (severity > TRIM_MEMORY_RUNNING_MODERATE) {
    ClearCachesAndFreeMemory(severity);
    state.lastMemoryWarning = now;
  }
}

void SceneMgr::ClearCachesAndFreeMemory(int severity) {
  Log::Scene().Warning("Clearing Caches; this will force assets to be reloaded off disk and may be slow! {0}",
                       severity);
  if (severity > TRIM_MEMORY_RUNNING_CRITICAL) AssetCache::ClearAllCaches(true);
  engine::AssetBundle::UnloadUnusedAssets();
}

// Stops a waiting switch before unloading, so that it cannot resume and load its mode afterwards.
// The modes are cleared first, which is why both events report -1 as the previous mode. The events
// and the cleanup run even without a current object; listeners then get a null one.
void SceneMgr::OnReset() {
  SceneState& state = SceneMgrState();
  if (ApplicationMgr::IsPublic()) engine::Time::setTimeScale(1.0f);
  StopAllRoutines();
  state.mode = state.nextMode = state.prevMode = -1;
  state.reloadMode = false;
  Scene* previous = state.scene;
  if (previous) previous->PreUnload();
  state.preUnloadListeners.Fire(state.prevMode, previous);
  if (previous) {
    previous->Destroy();
    state.scene = nullptr;
    state.sceneLoaded = false;
  }
  state.unloadedListeners.Fire(state.prevMode, previous);
  PostUnloadCleanup();
  Log::Reset().Info("\tSceneMgr.OnReset() completed");
}

void SceneMgr::RegisterScenePreUnloadEvent(ScenePreUnloadCallback callback, UserData userData) {
  SceneMgrState().preUnloadListeners.Register(std::move(callback), std::move(userData));
}
bool SceneMgr::UnregisterScenePreUnloadEvent(const ScenePreUnloadCallback& callback,
                                             const UserData& userData) {
  return SceneMgrState().preUnloadListeners.Unregister(callback, userData);
}
void SceneMgr::RegisterSceneUnloadedEvent(SceneUnloadedCallback callback, UserData userData) {
  SceneMgrState().unloadedListeners.Register(std::move(callback), std::move(userData));
}
bool SceneMgr::UnregisterSceneUnloadedEvent(const SceneUnloadedCallback& callback, const UserData& userData) {
  return SceneMgrState().unloadedListeners.Unregister(callback, userData);
}
void SceneMgr::RegisterScenePreLoadEvent(ScenePreLoadCallback callback, UserData userData) {
  SceneMgrState().preLoadListeners.Register(std::move(callback), std::move(userData));
}
bool SceneMgr::UnregisterScenePreLoadEvent(const ScenePreLoadCallback& callback, const UserData& userData) {
  return SceneMgrState().preLoadListeners.Unregister(callback, userData);
}
void SceneMgr::RegisterSceneLoadedEvent(SceneLoadedCallback callback, UserData userData) {
  SceneMgrState().loadedListeners.Register(std::move(callback), std::move(userData));
}
bool SceneMgr::UnregisterSceneLoadedEvent(const SceneLoadedCallback& callback, const UserData& userData) {
  return SceneMgrState().loadedListeners.Unregister(callback, userData);
}

void SceneMgr::AddShouldDestroyOnModeSwitch(ShouldDestroyPredicate predicate) {
  // An empty predicate is dropped here, because the switch calls the stored ones without testing
  // them.
  if (predicate) SceneMgrState().predicates.Add(std::move(predicate));
}

bool SceneMgr::RemoveShouldDestroyOnModeSwitch(const ShouldDestroyPredicate& predicate) {
  return SceneMgrState().predicates.Remove(predicate);
}

}  // namespace Quillon
