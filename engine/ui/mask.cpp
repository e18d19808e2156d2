/*
 * Both functions walk up the parents: one finds the canvas at which the stencil count may end, the
 * other counts the masked levels up to it.
 */
#include "engine/ui/mask.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace engine::ui {

bool Mask::MaskEnabled() const { return isActiveAndEnabled() && GetComponent<Graphic>() != nullptr; }

Transform* FindRootSortOverrideCanvas(const Transform* start) {
  Transform* found = nullptr;
  for (Transform* at = const_cast<Transform*>(start); at; at = at->parent()) {
    Canvas* canvas = at->gameObject()->GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    // Overwritten on the way up, so without an overriding canvas the root-most one remains.
    found = at;
    if (canvas->overrideSorting()) break;
  }
  return found;
}

int GetStencilDepth(const Transform* transform, const Transform* stopAfter) {
  int depth = 0;
  if (!transform || transform == stopAfter) return depth;
  for (Transform* at = transform->parent(); at; at = at->parent()) {
    for (Mask* mask : at->gameObject()->GetComponents<Mask>()) {
      if (mask->MaskEnabled()) {
        ++depth;
        // Several masks on one object add a single level.
        break;
      }
    }
    // Tested after counting, so a mask on stopAfter itself is included.
    if (at == stopAfter) break;
  }
  return depth;
}

}  // namespace engine::ui
