// Keeps the 3D overlay camera's field of view equal to the scene camera's: on its first activation it takes
// the camera on its own object; every frame, with a target, a differing field of view is copied.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Camera;
}

namespace game {

class MatchCameraParam final : public engine::Cloneable<MatchCameraParam> {
 public:
  engine::Camera* targetCamera() const { return m_targetCamera.Get(); }
  void setTargetCamera(engine::Camera* camera) { m_targetCamera = camera; }
  engine::Camera* camera() const { return m_camera.Get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::WeakRef<engine::Camera> m_targetCamera;
  engine::WeakRef<engine::Camera> m_camera;
};

}  // namespace game
