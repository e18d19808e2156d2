// Components: behaviour attached to an object, with hooks the world calls in a defined order.
//
// Hook order: Awake when the component first exists on an object active in the hierarchy (at once for an
// object that is active, else at its first activation); OnEnable after Awake and whenever it becomes
// enabled and active; Start once, at the start phase of the first frame in which it is enabled and
// active (so a component added during Update starts the next frame), before its first Update; then per
// frame Update and LateUpdate while enabled and active; OnDisable when it stops being enabled and active
// (also before destruction); OnDestroy at destruction, for components that were awoken. Within a phase,
// components are called in the order they were added. A hook that throws is reported on the loop's
// unhandledException event and the frame goes on.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component_storage.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class CloneMap;

// Components live in their own storage, in creation order (see component_storage.h).
class Component : public Object, public InComponentStorage {
 public:
  // Null until the component is attached.
  inline GameObject* gameObject() const;
  Transform* transform() const { return m_transform; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // A disabled component gets no Start, Update or LateUpdate; its routines go on.
  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Destroy was called on it or its object; it gets no more hooks and its routines do not resume.
  bool destroyPending() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines run on the component until they end, are stopped, or the object is deactivated or the
  // component destroyed. Starting runs the routine's first step at once; an object that is not active in
  // the hierarchy starts nothing and gets an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle routine);
  void StopAllRoutines();

  // The copy of this component for a cloned object, or none when it cannot be cloned (derive from
  // Cloneable to copy with the copy constructor).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on each component of a fresh clone: turn references into the original tree into references
  // into the clone (map(ptr) does that, and keeps references outside the tree).
  virtual void RemapReferences(const CloneMap& map) { (void)map; }

 protected:
  Component() = default;
  // A copy keeps the enabled flag; it belongs to no object until it is attached.
  Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;

  // The object's transform, which most hooks read; the object itself is reached through it, so that a
  // component holds one pointer, not two.
  Transform* m_transform = nullptr;
  // The slot and the flags share the last four bytes, and the compiler lays a subclass's first small field
  // in the padding after them: a component with an int or a float of its own takes 32 bytes, half a cache
  // line, and a frame over many of them reads that much less.
  int m_frameSlot : 27 = -1;  // index in the world's per-frame list
  bool m_enabled : 1 = true;
  bool m_awoken : 1 = false;
  bool m_started : 1 = false;
  bool m_enableCalled : 1 = false;  // OnEnable ran without a matching OnDisable
  bool m_destroyPending : 1 = false;
  // The most components a world's per-frame list holds, so that a slot fits its bits.
  static constexpr std::size_t kMaxFrameSlots = std::size_t{1} << 26;
};

// Clones with the copy constructor: class Foo : public engine::Cloneable<Foo> { ... }.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::unique_ptr<Component>(NewInStorage<Derived>(static_cast<const Derived&>(*this)));
  }
};

// Original object or component of a cloned tree to its clone.
class CloneMap {
 public:
  template <class T>
  T* operator()(T* original) const {
    if (!original) return nullptr;
    auto found = m_clones.find(static_cast<const Object*>(original));
    return found == m_clones.end() ? original : static_cast<T*>(found->second);
  }
  void Add(const Object* original, Object* clone) { m_clones[original] = clone; }

 private:
  std::unordered_map<const Object*, Object*> m_clones;
};

}  // namespace engine

// Component::gameObject() reads the transform.
#include "engine/transform.h"
