// Base of everything in the object world (objects and components): a never-reused instance id, and weak
// references that see the destruction.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <utility>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;

namespace detail {

// What an object and its weak references share: the object until it is destroyed, and how many hold it. A
// single pointer in every object, where a shared_ptr would take two, keeps components small.
struct Liveness {
  Object* object;
  std::atomic<std::uint32_t> holders;
  int instanceId;  // kept here, away from the object's members that every frame reads

  static Liveness* Hold(Liveness* liveness) {
    if (liveness) liveness->holders.fetch_add(1, std::memory_order_relaxed);
    return liveness;
  }
  static void Release(Liveness* liveness) {
    if (liveness && liveness->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete liveness;
  }
};

}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return m_alive->instanceId; }

  // Destroys an object (with its children and components) or a single component at the end of the
  // current frame, or of the next frame when called between frames. Its hooks stop at once.
  static void Destroy(Object* object);
  // Destroys now. Never call it on an object whose own hook is running.
  static void DestroyImmediate(Object* object);

  // Clones an object tree (see Component::Clone). The clone is placed under parent, or at the root of
  // the active scene; with instantiateInWorldSpace it keeps the original's world pose, otherwise its local
  // pose.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                 bool instantiateInWorldSpace = false);
  // Clones the component's object tree and returns the clone's counterpart of the component.
  template <std::derived_from<Component> T>
  static T* Instantiate(const T* original, Transform* parent = nullptr);

  // Moves the object's root (a component: its object's root) to the scene that survives scene loads.
  static void DontDestroyOnLoad(Object* target);

 protected:
  Object();
  Object(const Object&);  // a copy is a new object: its own id and liveness

 private:
  template <class T>
  friend class WeakRef;

  detail::Liveness* m_alive;  // points at this object until it is destroyed
};

// A reference that reads as null once its object is destroyed, for callbacks that may outlive their target.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object)  // NOLINT
      : m_alive(object ? detail::Liveness::Hold(static_cast<const Object*>(object)->m_alive) : nullptr) {}
  WeakRef(const WeakRef& other) : m_alive(detail::Liveness::Hold(other.m_alive)) {}
  WeakRef(WeakRef&& other) noexcept : m_alive(std::exchange(other.m_alive, nullptr)) {}
  WeakRef& operator=(WeakRef other) noexcept {
    std::swap(m_alive, other.m_alive);
    return *this;
  }
  ~WeakRef() { detail::Liveness::Release(m_alive); }

  T* Get() const { return m_alive && m_alive->object ? static_cast<T*>(m_alive->object) : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.m_alive == b.m_alive; }

 private:
  detail::Liveness* m_alive = nullptr;
};

}  // namespace engine
