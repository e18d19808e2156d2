// A ready-made mover: the last joystick's move events set a direction (seen from the main camera, kept
// flat), and each frame the character controller runs that way at full speed under gravity, with the
// speed written to an animator float. It stops unless moved again before the next frame.
#pragma once

#include <string>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace Quillon {

class MoveController : public engine::Component {
 public:
  float runSpeed = 10;
  float acceleration = 0;  // 0 or less changes the speed at once
  float gravity = 20;
  std::string moveParam = "Speed";
  bool canMove = true;

  // The joystick's move handler.
  void Move(float xAxisValue, float zAxisValue);

  float moveSpeed() const { return m_moveSpeed; }
  engine::Vector3 velocity() const { return m_velocity; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Animator* m_animator = nullptr;
  engine::CharacterController* m_charcterController = nullptr;
  float m_moveSpeed = 0;
  float m_maxSpeed = 0;
  engine::Vector3 m_moveDirection;
  engine::Vector3 m_velocity;
  engine::ScopedConnection m_moveConnection;
};

}  // namespace Quillon
