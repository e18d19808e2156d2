// The projected dynamic shadow of a scene: a camera under the rig renders the shadow casters (by a
// replacement shader) into one shadow map that every rig shares, and a projector under the rig casts that
// map onto the ground. The rig follows its target, keeping the target where it stood in the rig's space.
//
//   (starts)             the global "_ShadowColor" = shadowColor
//   InitShadowmap        needs a camera under the rig: depth -2, the shadow shader keyed on "RenderType", the
//                        shared 1024 x 1024 map (made by the first rig) as its target and the projector's
//                        "_ShadowTex"
//   TargetTransform(t)   the rig moves to 14 units behind t along its forward direction
//   EnableShadow         the shadow camera and the projector
//   (destroyed)          the shared map is released with the last rig that uses it
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/media/render.h"
#include "engine/object.h"
#include "engine/value_types.h"

namespace engine {
class Camera;
class Projector;
class Transform;
}  // namespace engine

namespace game {

class ShadowSetting final : public engine::Cloneable<ShadowSetting> {
 public:
  static constexpr const char* kShadowShader = "Hidden/ShadowCaster";
  static constexpr const char* kShadowColor = "_ShadowColor";
  static constexpr const char* kShadowTex = "_ShadowTex";
  static constexpr int kShadowMapSize = 1024;
  static constexpr float kTargetDistance = 14;

  engine::Color shadowColor{0.5f, 0.5f, 0.5f, 1};
  // The shadow camera's replacement shader (keyed on kReplacementTag), found by name at creation.
  std::shared_ptr<engine::Shader> shadowShader;
  static constexpr const char* kReplacementTag = "RenderType";

  ShadowSetting() = default;
  // A copy is a rig of its own: it has not taken the shared map.
  ShadowSetting(const ShadowSetting& other) : Cloneable(other), shadowColor(other.shadowColor) {}

  void InitShadowmap();
  engine::Transform* TargetTransform() const { return m_target.Get(); }
  void SetTargetTransform(engine::Transform* target);
  bool EnableShadow() const;
  void SetEnableShadow(bool enable);

  // The map all rigs share; none before the first InitShadowmap and after the last rig is gone.
  static const std::shared_ptr<engine::RenderTexture>& shadowMap();

 protected:
  void Awake() override { shadowShader = engine::Shader::Load(kShadowShader); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Camera* ShadowCamera() const;
  engine::Projector* ShadowProjector() const;

  engine::WeakRef<engine::Transform> m_target;
  engine::Vector3 m_localTargetPosition{0, 0, 0};
  bool m_resetmap = false;  // this rig made the current shared map
  bool m_usesMap = false;
};

}  // namespace game
