// The camera of map scenes and of screens' 3D stages: the framework's follow camera with the values its
// scene template gave it kept at creation, so that a screen can put the camera back as the template had it.
#pragma once

#include "engine/value_types.h"
#include "framework/input/third_person_camera.h"

namespace game {

class GameCamera : public engine::Cloneable<GameCamera, Quillon::ThirdPersonCamera> {
 public:
  bool m_isRearView = false;
  bool m_detectCollision = true;
  bool m_allowSwipe = true;
  bool m_allowScale = true;

  GameCamera() = default;
  // The template's values; a copy hears no one yet.
  GameCamera(const GameCamera& other);
  void RemapReferences(const engine::CloneMap& map) override { targetTransform = map(targetTransform); }

  void SetTargetTransform(engine::Transform* target) override;

  // The template's distance, angles, offset, smoothing and the four switches back, without smoothing.
  void RevertOriginValues();
  void BackupOriginValues();
  // Jumps to the current state: the follow camera snaps onto its target.
  void SkipSmoothProcess();

 protected:
  void Awake() override;

 private:
  float m_originDistance = 0;
  float m_originPitchAngle = 0;
  float m_originYawAngle = 0;
  engine::Vector3 m_originOffset{0, 0, 0};
  bool m_originSmooth = false;
  bool m_originRearView = false;
  bool m_originDetectCollision = true;
  bool m_originAllowSwipe = true;
  bool m_originAllowScale = true;
  float m_lastTargetEulerY = 0;
  float m_lastDistance = 0;
};

}  // namespace game
