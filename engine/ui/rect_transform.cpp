#include "engine/ui/rect_transform.h"

#include <algorithm>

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

const RectTransform* RectTransform::ParentRect() const {
  // Looking each ancestor's components over by type is what a bar placed every frame would pay every frame.
  if (m_parentRect.rect && m_parentRect.generation == Generation()) {
    // Found on the parent itself: while it is still the parent, nothing stands between, and its object's
    // rect transform is the one found. The parent pointer shares the line of the pose that a placed widget
    // writes anyway; the versions would read another line of every transform.
    if (m_parentRect.depth == 1) {
      if (transform()->parent() == m_parentRect.at) return m_parentRect.rect;
    } else {
      std::uint64_t path = transform()->hierarchyVersion();
      const Transform* at = transform()->parent();
      for (int level = 1; at && level < m_parentRect.depth; ++level, at = at->parent())
        path = std::max(path, at->hierarchyVersion());
      if (at == m_parentRect.at && path == m_parentRect.path) return m_parentRect.rect;
    }
  }
  std::uint64_t path = transform()->hierarchyVersion();
  int depth = 1;
  for (const Transform* at = transform()->parent(); at; at = at->parent(), ++depth) {
    if (const RectTransform* parent = Of(at->gameObject())) {
      m_parentRect.rect = parent;
      m_parentRect.at = at;
      m_parentRect.depth = depth;
      m_parentRect.path = path;
      m_parentRect.generation = Generation();
      return parent;
    }
    path = std::max(path, at->hierarchyVersion());
  }
  m_parentRect.rect = nullptr;
  return nullptr;
}

Rect RectTransform::WorldRect() const {
  const RectTransform* parent = ParentRect();
  return RectIn(parent ? parent->WorldRect() : Rect{0, 0, 0, 0});
}

}  // namespace engine::ui
