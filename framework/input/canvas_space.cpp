/*
 * Converts screen pixels to canvas units from the canvas's world rectangle and the current screen
 * size, both read again on each call. ScreenToCanvasPoint takes its scale from CanvasScaleFactor,
 * whose fallback of 1 keeps the final division defined.
 */
#include "framework/input/canvas_space.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace Quillon::input {
namespace {

engine::Rect CanvasRect(const engine::ui::Canvas& canvas) {
  const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(canvas.gameObject());
  return rect ? rect->WorldRect() : engine::Rect{};
}

}  // namespace

float CanvasScaleFactor(const engine::ui::Canvas* canvas) {
  if (!canvas) return 1;
  engine::Rect rect = CanvasRect(*canvas);
  engine::Vector2 screen = engine::ui::UiInput::screenSize();
  if (rect.width <= 0 || rect.height <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  return std::min(screen.x / rect.width, screen.y / rect.height);
}

engine::Vector2 ScreenToCanvasPoint(const engine::ui::Canvas& canvas, engine::Vector2 screenPoint) {
  engine::Rect rect = CanvasRect(canvas);
  engine::Vector2 screen = engine::ui::UiInput::screenSize();
  float scale = CanvasScaleFactor(&canvas);
  // Half of what the fitted canvas leaves free. A 1000 x 500 canvas on a 1280 x 720 screen has
  // scale min(1.28, 1.44) = 1.28, covers 1280 x 640 and so has a margin of (0, 40).
  engine::Vector2 margin = (screen - rect.size() * scale) * 0.5f;
  engine::Vector2 fromTopLeft(screenPoint.x - margin.x, screen.y - screenPoint.y - margin.y);
  return rect.position() + fromTopLeft / scale;
}

}  // namespace Quillon::input
