// Base of everything in the object world (objects and components): a never-reused instance id, and weak
// references that see the destruction.
#pragma once

#include <concepts>
#include <memory>

namespace engine {

class Component;
class GameObject;
class Transform;

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return m_instanceId; }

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

  int m_instanceId;
  std::shared_ptr<Object*> m_alive;  // points at this object until it is destroyed
};

// A reference that reads as null once its object is destroyed, for callbacks that may outlive their target.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) : m_alive(object ? static_cast<const Object*>(object)->m_alive : nullptr) {}  // NOLINT

  T* Get() const { return m_alive && *m_alive ? static_cast<T*>(*m_alive) : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.m_alive == b.m_alive; }

 private:
  std::shared_ptr<Object*> m_alive;
};

}  // namespace engine
