// After-images: frozen, tinted copies of a character's meshes that fade out and go. As a component on a
// model's node it leaves one every m_interval seconds of game time (so a paused or slowed clock pauses or
// slows the trail); the act timeline's ghost event calls CreateGhost once for the act owner's renderers.
//
//   Start         gathers the active renderers under the node; none: the component never makes anything
//   CreateGhost   a root "{name}(ghost)" with one copy per mesh renderer or skinned mesh renderer, each
//                 0.1 units along the main camera's flattened forward (where it stands without a camera),
//                 "_Transparency" tweened to 0 by the fade curve; the root goes after `duration` seconds
//
// The copies' template material has the shader "Torvane/Ghost"; while that shader is not loaded nothing
// is made (logged once).
#pragma once

#include <vector>

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/media/renderer.h"
#include "engine/object.h"
#include "engine/value_types.h"

namespace game {

class Ghost final : public engine::Cloneable<Ghost> {
 public:
  static constexpr const char* kShaderName = "Torvane/Ghost";

  float m_duration = 1;     // seconds of each after-image, and of its fade
  float m_interval = 0.3f;  // seconds of game time between two
  engine::Color m_color{0, 1, 1, 0.8f};
  engine::Color m_rimColor{0, 0.75f, 1, 1};
  engine::AnimationCurve m_fadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  // The ghost root, or none when the template material cannot be made.
  static engine::GameObject* CreateGhost(const std::string& name,
                                         const std::vector<engine::WeakRef<engine::Renderer>>& renderers,
                                         float duration, engine::Color color, engine::Color rimColor,
                                         const engine::AnimationCurve& fadeCurve);
  engine::GameObject* CreateGhost();

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::WeakRef<engine::Renderer>> m_targetRenderers;
  float m_lastCreateTime = 0;
};

}  // namespace game
