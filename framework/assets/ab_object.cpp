/*
 * Turns a "bundle,asset" path into a loaded template and hands out instances of it. Load sends an
 * asynchronous request whose completion arrives in OnLoaded, which stores the object through
 * SetObject and then prepares a pool entry through CreatePool. Instances are made and taken back
 * through the shared pool when Load was called on the handle and the pool is alive, and directly
 * by the engine otherwise. Destroy gives everything back and also runs from the destructor and
 * from assignment.
 */
#include "framework/assets/ab_object.h"

#include <exception>

#include "engine/routine.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/instance_cache.h"
#include "framework/assets/spawn_pool.h"
#include "framework/core/log.h"

namespace Quillon {

// Read when a load starts and when the pool is created, so a change affects later loads and pools.
bool ABObject::persistent = true;

struct ABObject::State {
  explicit State(ABObject* holder) : owner(holder) {}

  // Copying a handle builds a new State instead of sharing one, so this points at the one handle
  // that holds the state.
  ABObject* owner;
  AssetRef object;
  bool holdsReference = false;  // a wrapped object is not the handle's to release
  // Stays true after the completion, successful or not, until Destroy. This is what makes Load run
  // once.
  bool loading = false;
  engine::WeakRef<engine::GameObject> gameObject;  // the template, when the object is one
  bool usePool = false;
  int preloadAmount = 0;
  std::string loadingBundle;  // the pending load, to withdraw it
  std::string loadingAsset;
  ObjectCallback callback;
};

namespace {

// Weak, because the pool can be destroyed independently of the handles; CreatePool then finds or
// makes another.
engine::WeakRef<SpawnPool> s_pool;

// A member function rather than a free one: clang 14 with coverage instrumentation (the fuzz build) fails on
// this free-function coroutine ("Cannot represent a difference across sections").
struct DelayedDestroy {
  engine::Routine Run(engine::WeakRef<engine::GameObject> instance, float delaySeconds) const;
};

// The arguments are copied into the coroutine, and the weak reference allows for the instance
// being destroyed during the wait.
engine::Routine DelayedDestroy::Run(engine::WeakRef<engine::GameObject> instance, float delaySeconds) const {
  co_await engine::WaitSeconds(delaySeconds);
  engine::Object::Destroy(instance.Get());
}

// A running coroutine still refers to the object it was called on, so that object has static
// storage and outlasts the waits.
const DelayedDestroy s_delayedDestroy;

}  // namespace

ABObject::ABObject() : m_state(std::make_shared<State>(this)) {}

ABObject::ABObject(AssetRef obj) : ABObject() { m_state->object = std::move(obj); }

// The delegated constructor makes the state block first, because the assignment begins with
// Destroy, which uses it.
ABObject::ABObject(const ABObject& other) : ABObject() { *this = other; }

ABObject& ABObject::operator=(const ABObject& other) {
  // Without this check Destroy would drop the very object that is to be copied.
  if (this == &other) return *this;
  Destroy();
  assetPath = other.assetPath;
  m_state->object = other.m_state->object;
  m_state->loading = other.m_state->loading;
  // The copy lets go of the object on its own, so it holds a reference of its own.
  if (m_state->object) {
    InstanceCache::Retain(m_state->object.get());
    m_state->holdsReference = true;
  }
  return *this;
}

ABObject::~ABObject() { Destroy(); }

const AssetRef& ABObject::GetObject() const { return m_state->object; }

void ABObject::SetObject(AssetRef obj) {
  // Depends on the flag, so a merely wrapped object is replaced without giving back a reference it
  // never took.
  if (m_state->holdsReference) InstanceCache::Release(m_state->object.get());
  m_state->object = std::move(obj);
  m_state->gameObject = m_state->object ? m_state->object->gameObject() : nullptr;
  m_state->holdsReference = m_state->object != nullptr;
  if (m_state->object) InstanceCache::Retain(m_state->object.get());
}

SpawnPool* ABObject::SharedPool() { return s_pool.Get(); }

void ABObject::Load() {
  State& state = *m_state;
  if (state.loading || assetPath.empty()) return;
  state.usePool = true;
  state.preloadAmount = 1;
  const std::size_t comma = assetPath.find(',');
  if (comma == std::string::npos) {
    Log::Asset().Error("ABObject can not load asset! ({0})", assetPath);
    return;
  }
  // Text after a second comma is ignored. "heroes.bundle,Hero" has its comma at 13 and no second
  // one, so the asset is the rest, "Hero"; "a,b,c" has commas at 1 and 3, so the length is 3 - 1 -
  // 1 = 1 and the asset is "b".
  const std::size_t end = assetPath.find(',', comma + 1);
  state.loadingBundle = assetPath.substr(0, comma);
  state.loadingAsset = assetPath.substr(comma + 1, end == std::string::npos ? end : end - comma - 1);
  // Set before the request goes out, since a completion is ignored while this is false.
  state.loading = true;
  state.callback = ObjectCallback::Bind(
      m_state.get(),
      [weak = std::weak_ptr<State>(m_state)](const std::string&, const AssetRef& obj, const CallbackData&) {
        // After the handle is gone the lock fails; after a plain Destroy the flag is false. Either
        // way the completion is dropped.
        if (const auto alive = weak.lock(); alive && alive->loading) alive->owner->OnLoaded(obj);
      });
  AssetLoader::LoadAssetAsync(state.loadingBundle, state.loadingAsset, state.callback, nullptr, persistent);
}

void ABObject::OnLoaded(const AssetRef& obj) {
  if (!obj) {
    Log::Asset().Error("ABObject load {0} on {1} failed!", m_state->loadingBundle, m_state->loadingAsset);
    return;
  }
  // Must come first, as CreatePool works on the template stored here.
  SetObject(obj);
  CreatePool();
}

void ABObject::CreatePool() {
  State& state = *m_state;
  engine::GameObject* templateObject = state.gameObject.Get();
  if (!state.usePool || !templateObject) return;
  if (!s_pool) {
    s_pool = SpawnPool::Find(POOL_NAME);
    if (!s_pool) {
      s_pool = SpawnPool::Create(POOL_NAME);
      if (persistent) s_pool->DontDestroyOnLoad();
    }
  }
  // Handles on the same template share one entry, made by whichever gets here first.
  if (s_pool->HasEntry(templateObject)) return;
  try {
    s_pool->CreateEntry(templateObject, state.preloadAmount);
  } catch (const std::exception& failure) {
    Log::Asset().Exception(failure);
  }
}

engine::Transform* ABObject::Instance() {
  engine::GameObject* templateObject = m_state->gameObject.Get();
  if (!templateObject) return nullptr;
  if (m_state->usePool && s_pool) return s_pool->Spawn(templateObject);
  return engine::Object::Instantiate(templateObject)->transform();
}

engine::Transform* ABObject::Instance(engine::Transform* parent) {
  engine::GameObject* templateObject = m_state->gameObject.Get();
  if (!templateObject) return nullptr;
  if (m_state->usePool && s_pool) return s_pool->Spawn(templateObject, parent);
  engine::Transform* instance = engine::Object::Instantiate(templateObject)->transform();
  instance->SetParent(parent, false);
  // Set after parenting, so the world pose is zero whatever the parent's own pose.
  instance->SetPositionAndRotation(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  return instance;
}

engine::Transform* ABObject::Instance(engine::Vector3 position, engine::Quaternion rotation) {
  engine::GameObject* templateObject = m_state->gameObject.Get();
  if (!templateObject) return nullptr;
  if (m_state->usePool && s_pool) return s_pool->Spawn(templateObject, position, rotation);
  engine::Transform* instance = engine::Object::Instantiate(templateObject)->transform();
  instance->SetPositionAndRotation(position, rotation);
  return instance;
}

engine::Transform* ABObject::Instance(engine::Vector3 position, engine::Quaternion rotation,
                                      engine::Transform* parent) {
  engine::GameObject* templateObject = m_state->gameObject.Get();
  if (!templateObject) return nullptr;
  if (m_state->usePool && s_pool) return s_pool->Spawn(templateObject, position, rotation, parent);
  // The pool was ruled out above, so this overload takes its direct path as well.
  engine::Transform* instance = Instance(position, rotation);
  instance->SetParent(parent, true);
  return instance;
}

void ABObject::Uninstance(engine::Transform* instance) {
  if (!instance) return;
  if (m_state->usePool && s_pool) {
    s_pool->Despawn(instance);
  } else {
    engine::Object::Destroy(instance->gameObject());
  }
}

void ABObject::Uninstance(engine::Transform* instance, float delaySeconds) {
  if (!instance) return;
  if (m_state->usePool && s_pool) {
    s_pool->Despawn(instance, delaySeconds);
  } else if (auto* routines = engine::RoutineScheduler::Current()) {
    // The routine holds nothing of the handle, which may be destroyed before the delay ends.
    routines->Start(nullptr, s_delayedDestroy.Run(instance->gameObject(), delaySeconds));
  }
}

void ABObject::WithdrawLoad() {
  State& state = *m_state;
  if (!state.loading || state.object) return;
  // The stored callback is passed again so that the cache can match this handle's request among
  // others for the same asset.
  AssetCache::RemoveRequest(AssetBundleManager::RemapVariantName(state.loadingBundle), state.loadingAsset,
                            state.callback, nullptr);
}

void ABObject::Destroy() {
  State& state = *m_state;
  if (state.object && state.holdsReference) {
    // Fetched before Release, while the reference still holds the template. The pool entry goes
    // with the last reference, since other handles may still spawn from it.
    engine::GameObject* templateObject = state.gameObject.Get();
    if (InstanceCache::Release(state.object.get()) && templateObject && s_pool)
      s_pool->DestroyEntry(templateObject);
  }
  // Has to precede the resets below, because it reads the object and the loading flag to decide
  // whether to withdraw.
  WithdrawLoad();
  state.object = nullptr;
  state.holdsReference = false;
  state.loading = false;
  state.gameObject = nullptr;
}

void ABObject::ClearAll() {
  // Empties the pool alone; handles keep their objects and cache references until their own
  // Destroy.
  if (s_pool) s_pool->Clear();
}

}  // namespace Quillon
