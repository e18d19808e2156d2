// Small components that scene templates carry and that need no caller.
//
//   HideBackObject            hides its direct children while the main camera is behind it (on the far side
//                             of its forward direction); only a change of side switches them
//   ShadowDistanceController  sets how far shadows are drawn when it becomes active
//   UVAnimation               scrolls its renderer's main texture by `speed` a second, in scaled time
//   RenderSortLayer           gives every renderer under it the nearest parent canvas's sorting layer and
//                             its sorting order + 1, when it starts
//   Water                     every camera about to draw it renders depth as well (the water's shader reads
//                             the depth behind it)
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/media/camera.h"
#include "engine/object.h"
#include "engine/value_types.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class HideBackObject final : public engine::Cloneable<HideBackObject> {
 public:
  bool hidden() const { return m_hide; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::WeakRef<engine::Transform> m_cameraTrans;
  bool m_hide = false;
};

class ShadowDistanceController final : public engine::Cloneable<ShadowDistanceController> {
 public:
  float m_shodowDistance = 30;

 protected:
  void OnEnable() override;
};

class UVAnimation final : public engine::Cloneable<UVAnimation> {
 public:
  engine::Vector2 speed{0, 0};  // texture offset per second
  engine::Vector2 textureOffset() const { return m_textureOffset; }

  UVAnimation() = default;
  // A copy finds its own renderer's material.
  UVAnimation(const UVAnimation& other) : Cloneable(other), speed(other.speed) {}

 protected:
  void Update() override;

 private:
  std::shared_ptr<engine::Material> m_material;
  engine::Vector2 m_textureOffset{0, 0};
};

class RenderSortLayer final : public engine::Cloneable<RenderSortLayer> {
 protected:
  void Start() override;
};

class Water final : public engine::Cloneable<Water, engine::RenderObjectListener> {
 public:
  void OnWillRenderObject(engine::Camera& camera) override;
};

}  // namespace game
