// Rect transforms: the rectangle of a UI object by anchors, pivot, anchored position and size, in canvas
// space (origin at the top-left corner, y growing downwards, units of the canvas's reference pixels).
//
// The engine's Transform stays the one hierarchy of every object (parent, children, sibling order); a UI
// object carries a RectTransform component beside it, which holds only the rectangle's layout and measures
// itself against the RectTransform of its nearest ancestor that has one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/instance_count.h"
#include "engine/object.h"
#include "engine/value_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class RectTransform final : public Cloneable<RectTransform> {
 public:
  // The object's RectTransform, or null.
  static RectTransform* Of(const GameObject* object);
  // A new active object with a RectTransform, the last child of parent (or a root).
  static GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

  Vector2 anchorMin() const { return m_anchorMin; }
  void setAnchorMin(Vector2 anchor) { m_anchorMin = anchor; }
  Vector2 anchorMax() const { return m_anchorMax; }
  void setAnchorMax(Vector2 anchor) { m_anchorMax = anchor; }
  Vector2 pivot() const { return m_pivot; }
  void setPivot(Vector2 pivot) { m_pivot = pivot; }
  // The pivot's offset from the point that the anchors and pivot choose in the parent.
  Vector2 anchoredPosition() const { return m_anchoredPosition; }
  void setAnchoredPosition(Vector2 position) { m_anchoredPosition = position; }
  // The size minus the anchors' span in the parent.
  Vector2 sizeDelta() const { return m_sizeDelta; }
  void setSizeDelta(Vector2 size) { m_sizeDelta = size; }

  // Places the rectangle at a fixed offset and size from the parent's top-left corner.
  void SetTopLeftRect(const Rect& rect);
  // Fills the parent, less the margins on each side.
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  // The rectangle in the parent's rectangle (its own size, at its place).
  Rect RectIn(const Rect& parentRect) const;
  // The rectangle in canvas space.
  Rect WorldRect() const;
  Vector2 size() const { return WorldRect().size(); }

  // Counts the rect transforms made and destroyed (InstanceCount): while it stands still, one found earlier
  // is still its object's first, and no new one can stand between.
  static std::uint64_t Generation() { return InstanceCount<RectTransform>::Now(); }

 private:
  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_anchoredPosition{0, 0};
  Vector2 m_sizeDelta{100, 100};

  // The nearest ancestor's rect transform, as the last look found it: still it while no rect transform has
  // been made or destroyed since (one made could stand between), no object between has been given a parent
  // since (the largest hierarchy version from here to it) and it stands at the same depth. A copy finds its
  // own.
  struct Found {
    const RectTransform* rect = nullptr;
    const Transform* at = nullptr;  // its transform
    int depth = 0;
    std::uint64_t path = 0;
    std::uint64_t generation = 0;

    Found() = default;
    Found(const Found&) {}
    Found& operator=(const Found&) {
      rect = nullptr;
      return *this;
    }
  };
  mutable Found m_parentRect;
  [[no_unique_address]] InstanceCount<RectTransform> m_counted;

  const RectTransform* ParentRect() const;
};

}  // namespace engine::ui
