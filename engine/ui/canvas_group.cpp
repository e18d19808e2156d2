/*
 * Computes an object's group alpha by walking up to its root.
 */
#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine::ui {

float CanvasGroup::AlphaOf(const GameObject& object) {
  float alpha = 1;
  for (const Transform* at = object.transform(); at; at = at->parent()) {
    // Disabled groups are skipped: 0.5 under 0.5 gives 0.25.
    if (const auto* group = at->gameObject()->GetComponent<CanvasGroup>(); group && group->enabled())
      alpha *= group->alpha();
  }
  return alpha;
}

}  // namespace engine::ui
