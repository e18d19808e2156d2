// Cameras that keep their horizontal view whatever the screen's aspect: HorizontalFov fixes a perspective
// camera's horizontal field of view, HorizontalAutoSizeCamera the visible half width of an orthographic one.
// Both sit on the camera's object and follow the aspect every frame; an aspect of 0 (a screen of no height)
// leaves the camera as it is.
//
//   fov->SetFov(45);           // on an aspect of 0.5 the camera's vertical field of view becomes ~79.3°
//   sizer->HorizontalSize = 16; // on an aspect of 2 the orthographic size becomes 8
#pragma once

#include "engine/component.h"

namespace engine {
class Camera;
}

namespace game {

class HorizontalFov final : public engine::Cloneable<HorizontalFov> {
 public:
  // Sets the camera's vertical field of view for the horizontal one, when the aspect changed or forced.
  void UpdateFov(bool forceUpdate);
  void SetFov(float fov);

  float m_fov = 45;  // horizontal, degrees

 protected:
  void Awake() override;
  void Update() override { UpdateFov(false); }

 private:
  engine::Camera* m_camera = nullptr;
  float m_oldAspect = 0;
};

class HorizontalAutoSizeCamera final : public engine::Cloneable<HorizontalAutoSizeCamera> {
 public:
  // Orthographic size = HorizontalSize / aspect, when either changed.
  void UpdateSize();

  float HorizontalSize = 16;  // half the visible width, world units

 protected:
  void Awake() override;
  void Update() override { UpdateSize(); }

 private:
  engine::Camera* m_camera = nullptr;
  float m_oldAspect = 0;
  float m_oldSize = 0;
};

}  // namespace game
