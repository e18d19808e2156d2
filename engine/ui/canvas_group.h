// A canvas group: an alpha that every graphic under the object is drawn with, multiplied through nested
// groups; dims a whole row at once.
#pragma once

#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup final : public Cloneable<CanvasGroup> {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup& other) : Cloneable(other), m_alpha(other.m_alpha) {}

  float alpha() const { return m_alpha; }
  void setAlpha(float alpha) { m_alpha = alpha; }

  // The product of the alphas of the groups on the object and its ancestors; 1 without any.
  static float AlphaOf(const GameObject& object);

 private:
  float m_alpha = 1;
};

}  // namespace engine::ui
