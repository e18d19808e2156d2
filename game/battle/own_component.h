// A component of a widget's own object, looked up once and again only once it is gone. Finding it by type
// reads every component of the object, which a caller that asks each frame would pay each frame; the first
// match of an object only changes when it is destroyed, since components are added at the end.
#pragma once

#include "engine/game_object.h"
#include "engine/object.h"

namespace game {

template <class T>
class OwnComponent {
 public:
  OwnComponent() = default;
  // A copy belongs to a cloned widget, whose component is not the original's.
  OwnComponent(const OwnComponent&) {}
  OwnComponent& operator=(const OwnComponent&) {
    m_found = {};
    return *this;
  }

  T* Of(const engine::GameObject& object) const {
    if (T* found = m_found.Get()) return found;
    T* found = object.GetComponent<T>();
    m_found = found;
    return found;
  }

 private:
  mutable engine::WeakRef<T> m_found;
};

}  // namespace game
