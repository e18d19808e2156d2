/*
 * Plays pointer and key input into the UI without a device. RaycastAll turns a point into a list
 * of hit graphics, and the topmost one starts a climb through its parents to the nearest object
 * with a fitting handler. A click on a given object skips that ray cast and starts the climb at
 * the object. The press under way, the released keys and the set safe area live in one shared
 * state, which Reset empties.
 */
#include "engine/ui/ui_input.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

struct InputState {
  std::vector<std::pair<KeyCode, int>> releasedKeys;  // key and the frame it counts in
  std::optional<Rect> safeArea;
  WeakRef<GameObject> pressed;  // the object that heard the last press
};

InputState& State() { return Singleton<InputState>::Instance(); }

bool UnderEnabledRaycaster(const GameObject* object) {
  for (Transform* at = object->transform(); at; at = at->parent()) {
    if (auto* raycaster = at->gameObject()->GetComponent<GraphicRaycaster>();
        raycaster && raycaster->enabled())
      return true;
  }
  return false;
}

// A canvas sorts on its own when it overrides sorting or has no canvas above it; otherwise its
// graphics sort with an outer one.
bool IsSortingRoot(const Canvas* canvas) {
  const Transform* parent = canvas->transform()->parent();
  return canvas->overrideSorting() || !CanvasOf(parent ? parent->gameObject() : nullptr);
}

// The canvas an object sorts with: its nearest canvas that is a root or sorts on its own.
const Canvas* SortingRootOf(const GameObject* object) {
  for (Transform* at = object->transform(); at; at = at->parent()) {
    if (auto* canvas = at->gameObject()->GetComponent<Canvas>(); canvas && IsSortingRoot(canvas))
      return canvas;
  }
  return nullptr;
}

// A graphic takes touches under an enabled ray caster: any above it for a root canvas, one at or under its
// own canvas for a nested canvas that sorts on its own.
bool Reachable(const Graphic& graphic, const Canvas& sortingRoot) {
  if (!sortingRoot.overrideSorting() || !sortingRoot.transform()->parent())
    return UnderEnabledRaycaster(graphic.gameObject());
  for (Transform* at = graphic.transform(); at; at = at->parent()) {
    if (auto* raycaster = at->gameObject()->GetComponent<GraphicRaycaster>();
        raycaster && raycaster->enabled())
      return true;
    // A ray caster above a nested sorting canvas does not count for it.
    if (at == sortingRoot.transform()) break;
  }
  return false;
}

bool PassesFilters(const Graphic& graphic, const Canvas& sortingRoot, Vector2 point) {
  for (Transform* at = graphic.transform(); at; at = at->parent()) {
    for (const ICanvasRaycastFilter* filter : at->gameObject()->GetComponents<ICanvasRaycastFilter>()) {
      // One refusing filter on the graphic or on an object up to its sorting canvas is enough;
      // filters higher up are not asked.
      if (!filter->IsRaycastLocationValid(point)) return false;
    }
    if (at == sortingRoot.transform()) break;
  }
  return true;
}

// All click handlers of the nearest object that has one hear the click, and the climb stops there:
// a click on a label without a handler reaches the widget around it, and nothing above that.
bool Deliver(GameObject* object, Vector2 point) {
  const PointerEventData event{point};
  for (Transform* at = object->transform(); at; at = at->parent()) {
    bool handled = false;
    for (auto* handler : at->gameObject()->GetComponents<IPointerClickHandler>()) {
      handler->OnPointerClick(event);
      handled = true;
    }
    if (handled) return true;
  }
  return false;
}

// The nearest object from the one hit upwards with a handler of that kind.
template <class Handler>
GameObject* NearestWith(GameObject* hit) {
  for (Transform* at = hit ? hit->transform() : nullptr; at; at = at->parent()) {
    if (at->gameObject()->GetComponent<Handler>()) return at->gameObject();
  }
  return nullptr;
}

template <class Handler, class Call>
void Each(GameObject* object, Call call) {
  for (Handler* handler : object->GetComponents<Handler>()) call(*handler);
}

GameObject* TopAt(Vector2 point) {
  Graphic* top = UiInput::RaycastTop(point);
  return top ? top->gameObject() : nullptr;
}

int CurrentOrNextFrame() {
  // Must give the number that GetKeyUp compares with Time::frameCount, or the release goes unseen.
  Time* time = Time::Current();
  if (!time) return 0;
  return time->inFrame() ? time->frame() : Time::frameCount();
}

}  // namespace

bool UiInput::Click(std::string_view path) { return Click(GameObject::Find(path)); }

// Makes no ray cast; an object without a rect transform is clicked at (0, 0).
bool UiInput::Click(GameObject* object) {
  if (!IsDrawn(object) || !UnderEnabledRaycaster(object)) return false;
  const RectTransform* rect = RectTransform::Of(object);
  return Deliver(object, rect ? rect->WorldRect().center() : Vector2(0, 0));
}

std::vector<Graphic*> UiInput::RaycastAll(Vector2 point) {
  // Root canvases and nested ones that sort on their own each take the graphics that sort with them.
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    // A world canvas is hit through the camera's rays, which injected points are not.
    if (canvas->enabled() && IsSortingRoot(canvas) && canvas->renderMode() == Canvas::RenderMode::ScreenSpace)
      canvases.push_back(canvas);
  }
  // Ascending and stable, so canvases of equal order keep the order ActiveCanvases gave. With
  // orders 0, 5, 0 for A, B, C the list becomes A, C, B, and the reversed hits come from B, then
  // C, then A.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<Graphic*> drawnOrder;
  for (Canvas* canvas : canvases) {
    for (Graphic* graphic : canvas->gameObject()->GetComponentsInChildren<Graphic>()) {
      if (!graphic->enabled() || !graphic->raycastTarget() || !IsDrawn(graphic->gameObject())) continue;
      // An outer canvas's search also meets the graphics of nested canvases that sort on their
      // own; without this they would be listed twice. A nested sorting canvas that is disabled
      // still claims its graphics, so they are not hit at all.
      if (SortingRootOf(graphic->gameObject()) != canvas) continue;
      const RectTransform* rect = graphic->rectTransform();
      if (rect && rect->WorldRect().Contains(point) && Reachable(*graphic, *canvas) &&
          PassesFilters(*graphic, *canvas, point))
        drawnOrder.push_back(graphic);
    }
  }
  std::reverse(drawnOrder.begin(), drawnOrder.end());
  return drawnOrder;
}

Graphic* UiInput::RaycastTop(Vector2 point) {
  std::vector<Graphic*> hits = RaycastAll(point);
  return hits.empty() ? nullptr : hits.front();
}

bool UiInput::ClickAt(Vector2 point) {
  Graphic* top = RaycastTop(point);
  return top && Deliver(top->gameObject(), point);
}

bool UiInput::PointerDown(Vector2 point) {
  GameObject* target = NearestWith<IPointerDownHandler>(TopAt(point));
  // Kept before the handlers run, and also when nobody takes the press, so that an earlier press
  // cannot get this one's release.
  State().pressed = target;
  if (!target) return false;
  const PointerEventData event{point};
  Each<IPointerDownHandler>(target, [&](IPointerDownHandler& handler) { handler.OnPointerDown(event); });
  return true;
}

bool UiInput::PointerUp(Vector2 point) {
  // The release goes to the object pressed, wherever the point is now. Clearing the press first
  // makes a second release return false.
  GameObject* target = std::exchange(State().pressed, {}).Get();
  if (!target) return false;
  const PointerEventData event{point};
  Each<IPointerUpHandler>(target, [&](IPointerUpHandler& handler) { handler.OnPointerUp(event); });
  return true;
}

bool UiInput::Drag(Vector2 from, Vector2 to) {
  // Only a drag handler makes an object the target; one with just begin or end handlers is passed
  // over. The target is chosen once, at the start point, whatever lies at the other end.
  GameObject* target = NearestWith<IDragHandler>(TopAt(from));
  if (!target) return false;
  const WeakRef<GameObject> alive = target;
  const PointerEventData begin{from};
  const PointerEventData step{to};
  Each<IBeginDragHandler>(target, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(begin); });
  // A handler may destroy the object along the way.
  if (alive) Each<IDragHandler>(target, [&](IDragHandler& handler) { handler.OnDrag(step); });
  if (alive) Each<IEndDragHandler>(target, [&](IEndDragHandler& handler) { handler.OnEndDrag(step); });
  return true;
}

void UiInput::ReleaseKey(KeyCode key) { State().releasedKeys.emplace_back(key, CurrentOrNextFrame()); }

bool UiInput::GetKeyUp(KeyCode key) {
  auto& keys = State().releasedKeys;
  const int frame = Time::frameCount();
  // Old releases are dropped here, at the next question; a match stays in the list, so several
  // callers in one frame see it.
  std::erase_if(keys, [frame](const auto& entry) { return entry.second < frame; });
  return std::any_of(keys.begin(), keys.end(),
                     [&](const auto& entry) { return entry.first == key && entry.second == frame; });
}

Rect UiInput::safeArea() {
  if (State().safeArea) return *State().safeArea;
  const Vector2 size = screenSize();
  return Rect{0, 0, size.x, size.y};
}
void UiInput::setSafeArea(Rect area) { State().safeArea = area; }

Vector2 UiInput::screenSize() {
  const DeviceScreenFacts screen = Device::ScreenFacts();
  return Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height));
}

void UiInput::Reset() { State() = InputState{}; }

}  // namespace engine::ui
