// The global tint every scene shader reads ("_GlobalColor"); white unless an act tints the scene.
#pragma once

#include "engine/value_types.h"

namespace game {

class GlobalColorMgr {
 public:
  static constexpr engine::Color DEFAULT_COLOR{1, 1, 1, 1};
  static constexpr const char* kGlobalColor = "_GlobalColor";

  static void SetColor(engine::Color color);
  static void RevertColor();
};

}  // namespace game
