/*
 * Turns pointer events into clamped moves of the element's pivot. The start of a drag records the
 * position and the gap between pivot and finger; each drag event adds that gap to the pointer,
 * clamps the sum and shifts the element, and the end only tells its listener. Start must have run
 * first, as it finds the rectangle and the screen corners: until then the position reads (0, 0)
 * and moves are dropped.
 */
#include "game/ui/cameras/ui_drag.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "framework/input/canvas_space.h"

namespace game {

using engine::Rect;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// Bounds wider than they are apart (an element larger than its area) pin it to the lower one, as a plain
// comparison does, instead of being undefined.
float Clamp(float value, float low, float high) {
  if (value < low) return low;
  return value > high ? high : value;
}

}  // namespace

void UIDrag::Start() {
  rectTransform = RectTransform::Of(gameObject());
  const Vector2 screen = engine::ui::UiInput::screenSize();
  if (const engine::ui::Canvas* canvas = engine::ui::CanvasOf(gameObject())) {
    minScreenPos = Quillon::input::ScreenToCanvasPoint(*canvas, Vector2(0, 0));
    maxScreenPos = Quillon::input::ScreenToCanvasPoint(*canvas, screen);
  } else {
    // Without a canvas the corners are flipped by hand, so y grows downwards here too.
    minScreenPos = Vector2(0, screen.y);
    maxScreenPos = Vector2(screen.x, 0);
  }
}

Vector2 UIDrag::position() const {
  if (!rectTransform) return Vector2(0, 0);
  const Rect rect = rectTransform->WorldRect();
  return rect.position() + rect.size() * rectTransform->pivot();
}

void UIDrag::setPosition(Vector2 position) {
  if (!rectTransform) return;
  // Adds only the difference, so the anchors need not be known.
  rectTransform->setAnchoredPosition(rectTransform->anchoredPosition() + (position - this->position()));
}

void UIDrag::OnBeginDrag(const PointerEventData& eventData) {
  m_oldPosition = position();
  // Keeps the element from jumping to the finger: grabbed at x 385 with its pivot at 375, it stays
  // 10 to the left throughout.
  pointerOffset = position() - eventData.position;
  if (onBeginDrag) onBeginDrag(this);
}

void UIDrag::SetDraggedPosition(const PointerEventData& eventData) {
  setPosition(CheckValidPosition(eventData.position + pointerOffset));
}

void UIDrag::OnEndDrag(const PointerEventData& eventData) {
  if (onEndDrag) onEndDrag(this, eventData);
}

Vector2 UIDrag::CheckValidPosition(Vector2 pos) const {
  // Screen corners in canvas space: the lower left has the larger y.
  Vector2 low = glm::min(minScreenPos, maxScreenPos);
  Vector2 high = glm::max(minScreenPos, maxScreenPos);
  if (limitRect) {
    const Rect limit = limitRect->WorldRect();
    // The limit can only narrow the screen's bounds, never widen them.
    low = glm::max(low, Vector2(limit.xMin(), limit.yMin()));
    high = glm::min(high, Vector2(limit.xMax(), limit.yMax()));
  }
  const Vector2 half = rectTransform ? rectTransform->size() * 0.5f : Vector2(0, 0);
  return Vector2(Clamp(pos.x, low.x + half.x, high.x - half.x),
                 Clamp(pos.y, low.y + half.y, high.y - half.y));
}

void UIDrag::RemapReferences(const engine::CloneMap& map) {
  // A plain copy of these pointers would still refer to the source's objects.
  limitRect = map(limitRect);
  rectTransform = map(rectTransform);
}

}  // namespace game
