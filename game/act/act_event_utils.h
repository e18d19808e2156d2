// Helpers of every act event class. GetBindPointTransform finds a named bind point under a scene object:
//   1. the entity's bind point, when the entities' resolver is set and knows the object (in the game);
//   2. else a preview fighter's, when the preview stage's resolver is set and knows it;
//   3. else the first object of that name depth first from the root itself, or the root when there is none.
// A resolver answers none for an object it does not know; the scene and the act preview stage set theirs.
#pragma once

#include <functional>
#include <string_view>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace game {

class ActEventUtils {
 public:
  using BindPointResolver =
      std::function<engine::Transform*(engine::GameObject* root, std::string_view bindName)>;

  // None for no root.
  static engine::Transform* GetBindPointTransform(engine::GameObject* root, std::string_view bindName);

  // None clears a resolver.
  static void SetEntityResolver(BindPointResolver resolver);
  static void SetPreviewFighterResolver(BindPointResolver resolver);
};

}  // namespace game
