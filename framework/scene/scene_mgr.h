// The scene manager: runs the application as a sequence of modes, each a registered Scene object by index.
// A requested mode is entered on the next frame, or once the current object has finished unloading (the
// request waits and the mode stays as it was): the current object prepares, pre-unload fires, after
// SCENE_UNLOAD_DELAY of game time (none for a reload) it is destroyed, unloaded fires, caches are cleared,
// the objects the predicates pick are destroyed at once, the assets nothing holds are freed, pre-load fires
// and the next object starts; loaded fires when that object reports its content loaded. It also answers the
// platform's low-memory warnings (severities above 5 free the unused assets, above 15 the persistent cache
// items too) and the application's reset. State is static; one component per process drives it. Main
// thread only, except the ShouldDestroyOnModeSwitch accessors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "framework/app/application_mgr.h"
#include "framework/core/event_listener.h"
#include "framework/scene/scene.h"

namespace Quillon {

using ScenePreUnloadCallback = Callback<void(int prevMode, Scene* prevScene, const UserData& userData)>;
using SceneUnloadedCallback = Callback<void(int prevMode, Scene* prevScene, const UserData& userData)>;
using ScenePreLoadCallback = Callback<void(int prevMode, int mode, const UserData& userData)>;
using SceneLoadedCallback = Callback<void(int mode, Scene* scene, const UserData& userData)>;
// Whether an object dies at a mode switch.
using ShouldDestroyPredicate = Callback<bool(engine::GameObject* object)>;

template <class T, class A, class B>
class SceneListener : public EventListener<T> {
 public:
  using EventListener<T>::EventListener;
  void Fire(A a, B b) const { this->m_callback(a, b, this->m_userData); }
};
using ScenePreUnloadListener = SceneListener<ScenePreUnloadCallback, int, Scene*>;
using SceneUnloadedListener = SceneListener<SceneUnloadedCallback, int, Scene*>;
using ScenePreLoadListener = SceneListener<ScenePreLoadCallback, int, int>;
using SceneLoadedListener = SceneListener<SceneLoadedCallback, int, Scene*>;

class SceneMgr : public engine::Component {
 public:
  static constexpr float SCENE_UNLOAD_DELAY = 0.15f;
  static constexpr float SCENE_LOADED_DELAY = 0.15f;
  static constexpr int TRIM_MEMORY_RUNNING_CRITICAL = 15;
  static constexpr int TRIM_MEMORY_RUNNING_LOW = 10;
  static constexpr int TRIM_MEMORY_RUNNING_MODERATE = 5;

  // Appends a mode object; its mode number is its index.
  static void RegisterSecne(std::shared_ptr<Scene> scene);
  // Records the next mode, replacing an earlier request; a negative mode (-1) withdraws the request, a reload
  // too. A mode with no registered object is refused with a warning, so the manager never enters a mode it
  // cannot leave.
  static void SetNextMode(int mode);
  // Requests the current mode again.
  static void ReloadMode();

  static int GetMode();
  static int GetPrevMode();
  static int GetNextMode();
  static Scene* GetScene();
  static bool IsSceneLoaded();
  static bool IsTransitioning();
  // A reload is requested, or a next mode of 1 or more that differs from the current one.
  static bool WillTransition();
  static bool IsModeRequested(int mode);
  static bool ShouldUseSceneUnloadDelays();

  // Called by the current mode object once its content has loaded.
  static void NotifySceneLoaded();

  // The platform's low-memory notification; msg is normally a severity number.
  void LowMemoryWarning(const std::string& msg);
  static void ClearCachesAndFreeMemory(int severity);

  // An equal listener (same callback, same datum) is kept once; unregistering answers whether one went.
  static void RegisterScenePreUnloadEvent(ScenePreUnloadCallback callback, UserData userData = {});
  static bool UnregisterScenePreUnloadEvent(const ScenePreUnloadCallback& callback,
                                            const UserData& userData = {});
  static void RegisterSceneUnloadedEvent(SceneUnloadedCallback callback, UserData userData = {});
  static bool UnregisterSceneUnloadedEvent(const SceneUnloadedCallback& callback,
                                           const UserData& userData = {});
  static void RegisterScenePreLoadEvent(ScenePreLoadCallback callback, UserData userData = {});
  static bool UnregisterScenePreLoadEvent(const ScenePreLoadCallback& callback,
                                          const UserData& userData = {});
  static void RegisterSceneLoadedEvent(SceneLoadedCallback callback, UserData userData = {});
  static bool UnregisterSceneLoadedEvent(const SceneLoadedCallback& callback, const UserData& userData = {});

  // Safe from any thread. With several predicates the last one's answer counts.
  static void AddShouldDestroyOnModeSwitch(ShouldDestroyPredicate predicate);
  static bool RemoveShouldDestroyOnModeSwitch(const ShouldDestroyPredicate& predicate);

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnReset();
  engine::Routine SwitchMode();
  void PostUnloadCleanup();
  void DestroyObjectsOnModeSwitch();
  static void LoadMode();

  engine::WeakRef<ApplicationMgr> m_application;  // whose reset this follows
};

}  // namespace Quillon
