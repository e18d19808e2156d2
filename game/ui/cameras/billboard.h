// Scene helpers placed on templates: Billboard turns its object to face the main camera (or to look the way
// it looks), upright when asked, turning again only when either direction changed; LockTransform records its
// object's local placement when created.
#pragma once

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {
class Transform;
}

namespace game {

class Billboard final : public engine::Cloneable<Billboard> {
 public:
  bool m_vertical = false;  // keep upright
  bool m_face = true;       // front towards the camera

  void UpdateRotation();

 protected:
  void Start() override;
  void Update() override;

 private:
  void FindMainCamera();

  engine::Transform* m_trans = nullptr;
  engine::Transform* m_camTrans = nullptr;
  engine::Vector3 m_lastForward{0, 0, 0};
  engine::Vector3 m_lastCameraForward{0, 0, 0};
};

class LockTransform final : public engine::Cloneable<LockTransform> {
 public:
  bool m_lockPosition = true;
  bool m_lockRotation = true;
  bool m_lockScale = true;

  engine::Vector3 position() const { return m_position; }
  engine::Quaternion rotation() const { return m_rotation; }
  engine::Vector3 scale() const { return m_scale; }

 protected:
  void Awake() override;

 private:
  engine::Transform* m_trans = nullptr;
  engine::Vector3 m_position{0, 0, 0};
  engine::Quaternion m_rotation{1, 0, 0, 0};
  engine::Vector3 m_scale{1, 1, 1};
};

}  // namespace game
