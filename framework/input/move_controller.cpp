/*
 * Turns joystick move events into character motion. Move only stores a flat direction and a target
 * speed; Update turns them into a velocity, moves the character controller by it and then zeroes
 * the target speed, so a held stick has to keep sending events. The subscription lives from
 * OnEnable to OnDisable, and without a character controller Update does nothing.
 */
#include "framework/input/move_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/nav/character_controller.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "framework/input/joystick_base.h"
#include "framework/input/vector_math.h"

namespace Quillon {

using engine::Vector3;

void MoveController::Awake() {
  m_charcterController = GetComponent<engine::CharacterController>();
  m_animator = GetComponent<engine::Animator>();
}

void MoveController::OnEnable() {
  if (JoystickBase* joystick = JoystickBase::Get()) {
    m_moveConnection =
        joystick->OnMove.Add(engine::Callback<void(float, float)>(this, &MoveController::Move));
  }
}

void MoveController::OnDisable() { m_moveConnection.Disconnect(); }

void MoveController::Move(float xAxisValue, float zAxisValue) {
  Vector3 direction(xAxisValue, 0, zAxisValue);
  if (engine::Camera* camera = engine::Camera::main())
    direction = camera->transform()->rotation() * direction;
  direction.y = 0;
  m_moveDirection = input::Normalized(direction);
  m_maxSpeed = runSpeed;
}

void MoveController::Update() {
  if (!m_charcterController) return;
  float frameTime = engine::Time::deltaTime();
  // Speed and direction change only on the ground; in the air the last velocity carries on and
  // gravity alone alters it.
  if (m_charcterController->isGrounded()) {
    if (!canMove) m_maxSpeed = 0;
    if (acceleration > 0) {
      float step = acceleration * frameTime;
      // Moves the speed towards the target by at most one step: from 4 towards 10 with a step of
      // 1, clamp(10, 3, 5) gives 5.
      m_moveSpeed = std::clamp(m_maxSpeed, m_moveSpeed - step, m_moveSpeed + step);
    } else {
      m_moveSpeed = m_maxSpeed;
    }
    // The direction is flat, so this also zeroes y and the fall speed does not build up while
    // grounded.
    m_velocity = m_moveDirection * m_moveSpeed;
    if (m_moveSpeed > 0 && glm::length(m_moveDirection) > 0)
      transform()->setRotation(engine::QuaternionLookRotation(m_moveDirection));
  }
  m_velocity.y -= gravity * frameTime;
  m_charcterController->Move(m_velocity * frameTime);
  if (m_animator && !moveParam.empty()) m_animator->SetFloat(moveParam, m_moveSpeed);
  m_maxSpeed = 0;
}

}  // namespace Quillon
