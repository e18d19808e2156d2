#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/placement.h"

namespace engine::ui {

namespace {
// A rect transform only places its object: a bone of a template model carries one and is still a bone.
[[maybe_unused]] const bool kPlacement = (Placements::Register(typeid(RectTransform)), true);
}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

GameObject* RectTransform::CreateObject(std::string name, GameObject* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent ? parent->transform() : nullptr);
  object->AddComponent<RectTransform>();
  return object;
}

void RectTransform::SetTopLeftRect(const Rect& rect) {
  m_anchorMin = m_anchorMax = m_pivot = Vector2(0, 0);
  m_anchoredPosition = rect.position();
  m_sizeDelta = rect.size();
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  m_anchorMin = Vector2(0, 0);
  m_anchorMax = Vector2(1, 1);
  m_pivot = Vector2(0, 0);
  m_anchoredPosition = Vector2(left, top);
  m_sizeDelta = Vector2(-(left + right), -(top + bottom));
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  const Vector2 parentSize = parentRect.size();
  const Vector2 anchorLow = parentRect.position() + m_anchorMin * parentSize;
  const Vector2 span = (m_anchorMax - m_anchorMin) * parentSize;
  const Vector2 size = span + m_sizeDelta;
  const Vector2 pivotPoint = anchorLow + span * m_pivot + m_anchoredPosition;
  const Vector2 corner = pivotPoint - size * m_pivot;
  return Rect{corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::WorldRect() const {
  Rect parentRect{0, 0, 0, 0};
  for (Transform* at = transform()->parent(); at; at = at->parent()) {
    if (const RectTransform* parent = Of(at->gameObject())) {
      parentRect = parent->WorldRect();
      break;
    }
  }
  return RectIn(parentRect);
}

}  // namespace engine::ui
