/*
 * Small helpers that accept null objects and fall back to a neutral result, so callers can pass
 * template parts that may be absent.
 */
#include "game/screens/screen_parts.h"

#include "engine/ui/rect_transform.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"

namespace game::screen_parts {

RedPoint* DotOn(engine::GameObject* holder) {
  if (!holder) return nullptr;
  // An existing dot is returned as it is, with its red object unchanged.
  if (auto* dot = holder->GetComponent<RedPoint>()) return dot;
  engine::GameObject* red = FindNamed(holder->transform(), "Red");
  auto* dot = holder->AddComponent<RedPoint>();
  dot->m_redGo = red ? red : holder;
  return dot;
}

void BindDot(RedPoint* dot, RedPointType type) {
  if (!dot) return;
  dot->DeInit();
  // With None the dot stays unbound after the DeInit above.
  if (type != RedPointType::None) dot->Init(type);
}

void LoadSprite(engine::ui::Image* image, const std::string& name) { widgets::LoadSprite(image, name); }

float AspectOf(const engine::ui::Image* image) {
  const auto& sprite = image ? image->shownSpriteAsset() : nullptr;
  if (!sprite) return 1;
  const engine::Rect rect = sprite->rect();
  // A 200 by 100 sprite gives 2; a height of 0 gives 1 instead of a division by zero.
  return rect.height > 0 ? rect.width / rect.height : 1;
}

engine::Vector2 CentreOf(const engine::GameObject* object) {
  const auto* rect = object ? engine::ui::RectTransform::Of(object) : nullptr;
  return rect ? rect->WorldRect().center() : engine::Vector2(0, 0);
}

void MoveCentreTo(engine::GameObject* object, engine::Vector2 point) {
  auto* rect = object ? engine::ui::RectTransform::Of(object) : nullptr;
  if (!rect) return;
  // Shifts by the difference, so the pivot does not matter: a centre at (40, 10) sent to (100, 10)
  // adds (60, 0).
  rect->setAnchoredPosition(rect->anchoredPosition() + (point - rect->WorldRect().center()));
}

}  // namespace game::screen_parts
