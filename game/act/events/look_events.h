// Events that recolour what the eye sees while an act plays, and the one that slows the game clock.
//
//   ShaderEvent       a subclass's shader on the owner's renderers (all, or those under the comma-separated
//                     bind points of m_mount, less those under m_excludeMount): on every entity under the
//                     owner as a layer of its material manager (removed at the stop, showing what was
//                     below), or, on models without entities (the act preview stage), on each material,
//                     whose shader comes back at the stop. A plain ShaderEvent has no shader: nothing.
//   FlashLightEvent   "Torvane/FlashLight" with "_FlashColor", "_FlashBlendMode" and "_FlashOpaque" =
//                     m_opaque × m_curve(progress of m_duration); without the shader the error
//                     "Torvane/FlashLight not found." and nothing
//   GhostEvent        one after-image of the owner's active renderers, fading by itself over m_duration
//   GlobalColorEvent  the scene tint white + (m_color × m_intensity − white) × m_curve(progress), unclamped;
//                     white again at the stop
//   TimeScaleEvent    the game's Act time scale max(0, m_scale) for m_duration real seconds, ending with the
//                     earlier timer while one is pending, whatever happens to the act (act_time_scale.h)
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/media/render.h"
#include "engine/object.h"
#include "engine/value_types.h"
#include "game/act/act_event.h"
#include "game/scene/entity_material.h"

namespace engine {
class Renderer;
}

namespace game {

class BaseEntity;

class ShaderEvent : public ActEvent {
 public:
  std::string m_mount;
  std::string m_excludeMount;

  void OnTrigger() override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

  const std::shared_ptr<engine::Shader>& shader() const { return m_shader; }

 protected:
  // The layer's id on that entity's materials.
  virtual int OnChangeShader(EntityMaterial& entityMaterial, const EntityMaterial::RendererSet* renderers);
  virtual void OnChangeShader(engine::Material& material);
  // Every changed entity layer, or, when there is none, every changed plain material.
  void ForEachChanged(const std::function<void(EntityMaterial&, int shaderId)>& onLayer,
                      const std::function<void(engine::Material&)>& onMaterial);
  // Every renderer under the owner (or the mount points), inactive ones too, less the excluded ones.
  std::vector<engine::Renderer*> RendererSet() const;

  std::shared_ptr<engine::Shader> m_shader;

 private:
  struct ShaderInfo {
    std::weak_ptr<BaseEntity> entity;
    EntityMaterial* material = nullptr;  // valid while the entity holds it
    int shaderId = 0;
  };
  struct ChangedMaterial {
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Shader> shader;
  };
  std::vector<ShaderInfo> m_shaderInfos;
  std::vector<ChangedMaterial> m_materials;
};

class FlashLightEvent final : public ShaderEvent {
 public:
  static constexpr const char* kShaderName = "Torvane/FlashLight";
  enum class BlendMode { LinearDodge = 0, Overlay = 1 };

  engine::Color m_color{1, 1, 1, 1};
  BlendMode m_blendMode = BlendMode::LinearDodge;
  float m_opaque = 1;
  engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0, 1, 1, 1);

  void OnLoadRes() override;
  void OnTrigger() override;
  void OnUpdate(float deltaTime) override;
  void VisitFields(FieldVisitor& visitor) override;

 protected:
  int OnChangeShader(EntityMaterial& entityMaterial, const EntityMaterial::RendererSet* renderers) override;
  void OnChangeShader(engine::Material& material) override;

 private:
  void SetOpaque(float progress);
  float m_elapsed = 0;
};

class GhostEvent final : public ActEvent {
 public:
  engine::Color m_color{0, 1, 1, 0.8f};
  engine::Color m_rimColor{0, 0.75f, 1, 1};
  engine::AnimationCurve m_fadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  void OnTrigger() override;
  void VisitFields(FieldVisitor& visitor) override;
};

class GlobalColorEvent final : public ActEvent {
 public:
  engine::Color m_color{0, 0, 0, 1};
  float m_intensity = 1;
  engine::AnimationCurve m_curve = DefaultCurve();

  static engine::AnimationCurve DefaultCurve();

  void OnTrigger() override;
  void OnUpdate(float deltaTime) override;
  void OnStop(bool interrupt) override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  void SetColor(float progress);
  float m_elapsed = 0;
  engine::Color m_target{0, 0, 0, 1};
};

class TimeScaleEvent final : public ActEvent {
 public:
  float m_scale = 1;

  void OnTrigger() override;
  void VisitFields(FieldVisitor& visitor) override;
};

// Progress of an event through its m_duration: clamped to 0..1, and 1 for no duration.
float EventProgress(float elapsed, float duration);

}  // namespace game
