/*
 * Answers whether the mouse, a touch or a given point lies over a drawn widget. The queries choose
 * a screen point and share one raycast over the enabled root canvases; any hit means yes. Without
 * touch support the general query asks the mouse, with it the touches.
 */
#include "game/ui/cameras/ui_tools.h"

#include <algorithm>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widgets.h"
#include "framework/input/canvas_space.h"

namespace game {

using engine::Input;
using engine::Vector2;
using engine::ui::Canvas;
using engine::ui::Graphic;
using engine::ui::UiInput;

namespace {

// A nested canvas is left out because its root's search already covers its widgets; keeping both
// would list them twice.
bool IsRootCanvas(const Canvas* canvas) {
  const engine::Transform* parent = canvas->transform()->parent();
  return !parent || !engine::ui::CanvasOf(parent->gameObject());
}

// Each root canvas is fitted into the screen on its own, so the point is taken into each one's space and
// only its own widgets are kept; canvases drawn later come first.
std::vector<Graphic*> RaycastScreenPoint(Vector2 screenPosition) {
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  std::erase_if(canvases, [](Canvas* canvas) { return !canvas->enabled() || !IsRootCanvas(canvas); });
  // Stable, so canvases of equal order keep the sequence they were listed in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
  std::vector<Graphic*> hits;
  for (Canvas* canvas : canvases) {
    const Vector2 point = Quillon::input::ScreenToCanvasPoint(*canvas, screenPosition);
    for (Graphic* graphic : UiInput::RaycastAll(point)) {
      // The point is only valid in this canvas's space, so hits belonging to other canvases are
      // discarded.
      if (graphic->transform()->IsChildOf(canvas->transform())) hits.push_back(graphic);
    }
  }
  return hits;
}

bool TouchSupported() { return engine::Device::Facts().touchSupported; }

}  // namespace

bool UITools::IsPointerOverUIObject(Vector2 screenPosition) {
  return !RaycastScreenPoint(screenPosition).empty();
}

std::vector<Graphic*> UITools::GetPointerOverUIObjects() {
  return RaycastScreenPoint(Input::mousePosition());
}

bool UITools::IsPointerOverUIObject() {
  if (!TouchSupported()) return IsPointerOverUIObject(Input::mousePosition());
  for (int index = 0; index < Input::touchCount(); ++index) {
    const engine::Touch touch = Input::GetTouch(index);
    // A resting finger is passed over, even on a button.
    if (touch.phase != engine::TouchPhase::Stationary && IsPointerOverUIObject(touch.position)) return true;
  }
  return false;
}

bool UITools::IsPointerOverUIObject(int pointerId) {
  if (pointerId == -1) return IsPointerOverUIObject(Input::mousePosition());
  // The id is used as an index into the current touches, and here a stationary touch counts too.
  if (TouchSupported() && pointerId >= 0 && pointerId < Input::touchCount())
    return IsPointerOverUIObject(Input::GetTouch(pointerId).position);
  return false;
}

}  // namespace game
