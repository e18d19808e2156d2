// A component of a widget's own object, looked up once and again only once it is gone. Finding it by type
// reads every component of the object, which a caller that asks each frame would pay each frame; the first
// match of an object only changes when it is destroyed, since components are added at the end.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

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

// The rect transform of a widget's own object, kept while no rect transform has been made or destroyed
// anywhere: that one shared count is read instead of the liveness of the one kept.
class OwnRect {
 public:
  OwnRect() = default;
  OwnRect(const OwnRect&) {}
  OwnRect& operator=(const OwnRect&) {
    m_generation = 0;
    return *this;
  }

  engine::ui::RectTransform* Of(const engine::GameObject& object) const {
    if (m_generation != engine::ui::RectTransform::Generation()) {
      m_found = object.GetComponent<engine::ui::RectTransform>();
      m_generation = engine::ui::RectTransform::Generation();
    }
    return m_found;
  }

 private:
  mutable engine::ui::RectTransform* m_found = nullptr;
  mutable std::uint64_t m_generation = 0;
};

}  // namespace game
