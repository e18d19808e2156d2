// A component of a widget's own object, looked up once and again only once the count of its kind's objects
// made and destroyed (engine::InstanceCount) has moved. Finding it by type reads every component of the
// object, and checking a kept one's liveness reads memory of its own, which a caller that asks each frame
// would pay each frame; while the count stands still, the kept one lives and is still the object's first
// (components are added at the end).
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "engine/instance_count.h"

namespace game {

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

  T* Of(const engine::GameObject& object) const {
    if (m_count != engine::InstanceCount<T>::Now()) {
      m_found = object.GetComponent<T>();
      m_count = engine::InstanceCount<T>::Now();
    }
    return m_found;
  }

 private:
  mutable T* m_found = nullptr;
  mutable std::uint64_t m_count = 0;
};

}  // namespace game
