// A count of the objects of one kind made and destroyed, as a member of that kind. While the count stands
// still, an object of the kind found earlier still lives and no new one has come: a cache can check this one
// shared number instead of the liveness of each object it keeps, which is a read of memory of its own.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

template <class Kind>
class InstanceCount {
 public:
  InstanceCount() { Bump(); }
  InstanceCount(const InstanceCount&) { Bump(); }
  InstanceCount& operator=(const InstanceCount&) { return *this; }
  ~InstanceCount() { Bump(); }

  static std::uint64_t Now() { return s_count.load(std::memory_order_relaxed); }

 private:
  static void Bump() { s_count.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<std::uint64_t> s_count{0};
};

// A component of a widget's own object, looked up once and again only once the count of its kind's objects
// made and destroyed has moved. Finding it by type reads every component of the object, and checking a kept
// one's liveness reads memory of its own, which a caller that asks each frame would pay each frame; while
// the count stands still, the kept one lives and is still the object's first (components are added at the
// end).
template <class T>
class OwnCounted {
 public:
  OwnCounted() = default;
  // A copy belongs to a cloned widget, whose component is not the original's.
  OwnCounted(const OwnCounted&) {}
  OwnCounted& operator=(const OwnCounted&) {
    m_count = 0;
    return *this;
  }

  // `owner` is the widget's game object, or a component of it (a template, so that this header needs
  // neither): anything that finds a component by type.
  template <class Owner>
  T* Of(const Owner& owner) const {
    if (m_count != InstanceCount<T>::Now()) {
      m_found = owner.template GetComponent<T>();
      m_count = InstanceCount<T>::Now();
    }
    return m_found;
  }

 private:
  mutable T* m_found = nullptr;
  mutable std::uint64_t m_count = 0;
};

}  // namespace engine
