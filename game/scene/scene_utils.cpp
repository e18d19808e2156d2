#include "game/scene/scene_utils.h"

#include "engine/media/layer_mask.h"
#include "engine/nav/physics.h"
#include "game/shell/core/shell_seams.h"

namespace game {

namespace {
constexpr float kRayStartHeight = 5000;
constexpr float kRayLength = 10000;
}  // namespace

float SceneUtils::GetGroundHeight(float x, float z) {
  const int ground = engine::LayerMask::GetMask({"Ground", "NotRenderGround"});
  const auto hit = engine::Physics::Raycast({x, kRayStartHeight, z}, {0, -1, 0}, kRayLength, ground);
  return hit ? hit->point.y : 0.0f;
}

void SceneUtils::FillSeams(ShellSeams& seams) {
  seams.sceneUtils.getGroundHeight = &SceneUtils::GetGroundHeight;
}

}  // namespace game
