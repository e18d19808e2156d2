/*
 * Builds root canvases, collects the active ones by walking the world's hierarchy, and finds the
 * canvas an object belongs to and whether it shows there.
 */
#include "engine/ui/canvas.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine::ui {

Canvas* Canvas::Create(std::string name, int sortingOrder, Vector2 size) {
  GameObject* object = RectTransform::CreateObject(std::move(name));
  RectTransform::Of(object)->SetTopLeftRect(Rect{0, 0, size.x, size.y});
  Canvas* canvas = object->AddComponent<Canvas>();
  canvas->setSortingOrder(sortingOrder);
  object->AddComponent<GraphicRaycaster>();
  return canvas;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> canvases;
  World::Require().VisitHierarchy([&](GameObject& object) {
    if (object.activeInHierarchy()) {
      if (auto* canvas = object.GetComponent<Canvas>()) canvases.push_back(canvas);
    }
    // Returned for inactive objects as well, so the walk goes on past them.
    return true;
  });
  return canvases;
}

Canvas* CanvasOf(const GameObject* object) {
  return object ? object->GetComponentInParent<Canvas>() : nullptr;
}

bool IsDrawn(const GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  // Goes on to the root, past the nearest canvas, because a disabled canvas further up hides the
  // enabled ones nested in it.
  for (Transform* at = object->transform(); at; at = at->parent()) {
    if (auto* canvas = at->gameObject()->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
  }
  return CanvasOf(object) != nullptr;
}

}  // namespace engine::ui
