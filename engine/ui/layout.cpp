/*
 * Places a group's children and answers the size queries this needs. Changes only mark a group
 * dirty; LateUpdate then runs SetLayout, which asks each child of a row or column for its
 * preferred size and moves a cursor past it, while a grid uses its fixed cell.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace LayoutUtility {

float GetLayoutProperty(const GameObject& object, const std::function<float(const ILayoutElement&)>& property,
                        float defaultValue, const ILayoutElement* skip) {
  int bestPriority = 0;
  float best = defaultValue;
  bool found = false;
  for (const auto& component : object.components()) {
    const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
    if (!element || element == skip || !component->isActiveAndEnabled()) continue;
    const float value = property(*element);
    // A negative value is unset, so even a high-priority element leaves the choice to the others
    // here.
    if (value < 0) continue;
    const int priority = element->layoutPriority();
    // Values 50 and 80 at priority 1 give 80, but a 30 at priority 2 beats both. The found flag
    // lets the first set value replace the default whatever its priority.
    if (!found || priority > bestPriority || (priority == bestPriority && value > best)) {
      bestPriority = priority;
      best = value;
      found = true;
    }
  }
  return best;
}

float GetPreferredWidth(const GameObject& object) {
  return GetLayoutProperty(
      object, [](const ILayoutElement& e) { return e.preferredWidth(); }, -1);
}
float GetPreferredHeight(const GameObject& object) {
  return GetLayoutProperty(
      object, [](const ILayoutElement& e) { return e.preferredHeight(); }, -1);
}

}  // namespace LayoutUtility

void LayoutGroup::SetLayout() {
  // Cleared before placing, so a mark made meanwhile lasts until the next LateUpdate.
  m_dirty = false;
  const RectTransform* own = RectTransform::Of(gameObject());
  const float width = own ? own->size().x : 0;
  float x = m_padding;
  float y = m_padding;
  int column = 0;
  // The last column needs no spacing after it, hence the one added to the width: 320 wide with
  // padding 10, spacing 10 and cells of 100 gives 310 / 110, so 2 columns. The inner max keeps the
  // divisor positive, the outer one leaves at least one column.
  const int columns = m_constraintCount > 0
                          ? m_constraintCount
                          : std::max(1, static_cast<int>((width - 2 * m_padding + m_spacing) /
                                                         std::max(1.0f, m_cellSize.x + m_spacing)));
  for (Transform* child : transform()->children()) {
    GameObject* object = child->gameObject();
    RectTransform* rect = RectTransform::Of(object);
    // A skipped child leaves the cursor alone, so no gap or empty cell stays behind.
    if (!rect || !object->activeSelf()) continue;
    Vector2 size = rect->size();
    if (m_kind == Kind::Grid) {
      size = m_cellSize;
    } else {
      if (const float preferred = LayoutUtility::GetPreferredWidth(*object); preferred >= 0)
        size.x = preferred;
      if (const float preferred = LayoutUtility::GetPreferredHeight(*object); preferred >= 0)
        size.y = preferred;
    }
    rect->SetTopLeftRect(Rect{x, y, size.x, size.y});
    switch (m_kind) {
      case Kind::Horizontal:
        x += size.x + m_spacing;
        break;
      case Kind::Vertical:
        y += size.y + m_spacing;
        break;
      case Kind::Grid:
        if (++column == columns) {
          column = 0;
          x = m_padding;
          y += size.y + m_spacing;
        } else {
          x += size.x + m_spacing;
        }
        break;
    }
  }
}

namespace LayoutRebuilder {

void MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect) return;
  // Several marks before one LateUpdate cost a single placement.
  if (auto* group = rect->gameObject()->GetComponentInParent<LayoutGroup>()) group->SetDirty();
}

}  // namespace LayoutRebuilder

void AspectRatioFitter::setAspectRatio(float ratio) {
  // A ratio of zero or less becomes 1. At 1.5, a height of 40 gives a width of 60.
  m_aspectRatio = ratio > 0 ? ratio : 1;
  if (RectTransform* rect = RectTransform::Of(gameObject())) {
    const Vector2 size = rect->sizeDelta();
    rect->setSizeDelta({size.y * m_aspectRatio, size.y});
  }
}

}  // namespace engine::ui
