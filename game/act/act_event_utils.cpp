/*
 * Looks up a bind point by asking two process-wide resolver slots in turn, then searching the
 * scene by name; a setter replaces what its slot holds for every later lookup.
 */
#include "game/act/act_event_utils.h"

#include <utility>

#include "framework/scene/scene_utils.h"

namespace game {
namespace {

// Built empty on first use, so a setter may run even during another file's static initialization.
ActEventUtils::BindPointResolver& EntityResolver() {
  static ActEventUtils::BindPointResolver resolver;
  return resolver;
}

ActEventUtils::BindPointResolver& PreviewFighterResolver() {
  static ActEventUtils::BindPointResolver resolver;
  return resolver;
}

}  // namespace

engine::Transform* ActEventUtils::GetBindPointTransform(engine::GameObject* root, std::string_view bindName) {
  if (!root) return nullptr;
  for (const BindPointResolver* resolver : {&EntityResolver(), &PreviewFighterResolver()}) {
    // Calling an empty std::function throws, so an unset slot is skipped.
    if (!*resolver) continue;
    if (engine::Transform* found = (*resolver)(root, bindName)) return found;
  }
  engine::GameObject* found = Quillon::SceneUtils::FindChild(root, bindName);
  return (found ? found : root)->transform();
}

void ActEventUtils::SetEntityResolver(BindPointResolver resolver) { EntityResolver() = std::move(resolver); }

void ActEventUtils::SetPreviewFighterResolver(BindPointResolver resolver) {
  PreviewFighterResolver() = std::move(resolver);
}

}  // namespace game
