// The edit-mode camera of a home scene: while on, the scene's game camera stops following the player and
// looks at one of the look-at points (one per side of the shared outdoor scene) from a fixed distance, pitch
// and yaw; one-finger swipes that start off the UI pan that point within ±0.5 of its anchor, against the
// finger and faster the farther the camera stands, except while a piece is dragged.
//
//   on             the camera's target and smoothing kept, then target = point TargetIndex, no smoothing,
//                  no swipe turning or collision, pose m_distInEdit / m_pitchInEdit / YawAngle, at once
//   off            target and smoothing back, the camera's authored values back, at once
//   swipe step v   point += normalise(−v in the point's parent space, flat) × speed × |v| × 0.0001, where
//                  speed runs from range.x at the nearest to range.y at the farthest camera distance
//   SetTargetPos   the point moved under a world position (x and z clamped, height 0)
// The pan offsets stay from one edit to the next; they are zeroed only when the component is created.
#pragma once

#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/value_types.h"
#include "framework/input/touch_input.h"
#include "game/scene/game_camera.h"

namespace game {

class HomeCameraController final : public engine::Cloneable<HomeCameraController> {
 public:
  static constexpr float kPanLimit = 0.5f;
  static constexpr float kPanScale = 0.0001f;

  std::vector<engine::Transform*> m_targetTransArr;
  float m_triggerArea[4] = {0.2f, 0.4f, 0.2f, 0.2f};
  engine::Vector2 m_swipeSpeedRange{10, 20};
  engine::Vector2 m_swipeSpeedRangeWithoutFurniture{10, 20};
  float m_distInEdit = 20;
  float m_pitchInEdit = 60;
  float m_yawInEdit = 180;
  // The template names the look-at points by nodes of the scene; found when the component first wakes.
  std::vector<std::string> targetNames;

  HomeCameraController() = default;
  // The authored values; a copy hears no swipes yet.
  HomeCameraController(const HomeCameraController& other);

  bool IsDragFurniture() const { return m_isDragFurniture; }
  void setIsDragFurniture(bool dragging) { m_isDragFurniture = dragging; }
  int TargetIndex() const { return m_targetIndex; }
  void setTargetIndex(int index) { m_targetIndex = index; }
  float YawAngle() const { return m_yawAngle; }
  void setYawAngle(float yaw) { m_yawAngle = yaw; }

  // Finds the look-at points and the game camera and zeroes the points' offsets, once (the scenes make the
  // component switched off, so this may come before it first wakes).
  void Prepare();
  void SetTargetPos(engine::Vector3 position);
  void ResetTargetPos();
  engine::Transform* CurrentTarget() const;
  GameCamera* gameCamera() const { return m_gameCamera.Get(); }

  // The touch recogniser's swipes, heard while the component is on.
  void OnSwipeStart(int finger, engine::Vector2 start, engine::Vector2 position,
                    Quillon::TouchInput::SwipeType type, float length, engine::Vector2 vector);
  void OnSwipe(int finger, engine::Vector2 start, engine::Vector2 position,
               Quillon::TouchInput::SwipeType type, float length, engine::Vector2 vector);
  void OnSwipeEnd(int finger, engine::Vector2 start, engine::Vector2 position,
                  Quillon::TouchInput::SwipeType type, float length, engine::Vector2 vector);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::WeakRef<GameCamera> m_gameCamera;
  engine::Transform* m_prevTarget = nullptr;
  bool m_prevSmooth = false;
  bool m_isSwiping = false;
  bool m_isDragFurniture = false;
  int m_targetIndex = 0;
  float m_yawAngle = 180;
  bool m_awoken = false;
  engine::ScopedConnection m_swipeStartHeard, m_swipeHeard, m_swipeEndHeard;
};

}  // namespace game
