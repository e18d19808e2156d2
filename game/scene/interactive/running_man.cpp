/*
 * Binds a joystick to a character: the stick's start and end switch the animator's run flag, and
 * each move in between pushes the character controller and turns the object. Start attaches the
 * handlers and OnDestroy takes them off again.
 */
#include "game/scene/interactive/running_man.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/nav/character_controller.h"
#include "engine/time.h"
#include "framework/input/joystick_base.h"
#include "framework/input/third_person_camera.h"
#include "game/shell/core/game_log.h"

namespace game {

// The copy constructor carries over only the speed, so a clone gets its parts here, mapped from
// those of the source.
void RunningMan::RemapReferences(const engine::CloneMap& map) {
  m_controller = map(m_controller.Get());
  m_animator = map(m_animator.Get());
  m_joystick = map(m_joystick.Get());
}

void RunningMan::Start() {
  if (Quillon::JoystickBase* joystick = m_joystick.Get()) {
    joystick->OnMoveStart.Add(engine::Callback<void()>(this, &RunningMan::OnMoveStart));
    joystick->OnMove.Add(engine::Callback<void(float, float)>(this, &RunningMan::OnMove));
    joystick->OnMoveEnd.Add(engine::Callback<void()>(this, &RunningMan::OnMoveEnd));
    // Lets OnDestroy skip the removal when Start never attached anything.
    m_bound = true;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    GameLog::Logic().Error("没有主相机");
    return;
  }
  if (auto* follow = camera->GetComponent<Quillon::ThirdPersonCamera>())
    follow->SetTargetTransform(transform());
}

void RunningMan::OnDestroy() {
  Quillon::JoystickBase* joystick = m_joystick.Get();
  if (!joystick || !m_bound) return;
  joystick->OnMoveStart.Remove(engine::Callback<void()>(this, &RunningMan::OnMoveStart));
  joystick->OnMove.Remove(engine::Callback<void(float, float)>(this, &RunningMan::OnMove));
  joystick->OnMoveEnd.Remove(engine::Callback<void()>(this, &RunningMan::OnMoveEnd));
}

void RunningMan::SetRun(bool run) {
  if (engine::Animator* animator = m_animator.Get()) animator->SetBool("Run", run);
}

void RunningMan::OnMoveStart() { SetRun(true); }
void RunningMan::OnMoveEnd() { SetRun(false); }

void RunningMan::OnMove(float x, float z) {
  engine::Camera* camera = engine::Camera::main();
  engine::CharacterController* controller = m_controller.Get();
  if (!camera || !controller) return;
  // With the camera pitched 30° down, a stick of (0, 1) gives a y of -0.5 and 0.87 forward.
  // Dropping y and normalising restores full length, so neither the pitch nor how far the stick is
  // pushed changes the speed.
  engine::Vector3 dir = camera->transform()->TransformDirection(engine::Vector3(x, 0, z));
  dir.y = 0;
  // A zero vector has no direction to normalise or to look along.
  if (glm::length(dir) <= 0) return;
  dir = glm::normalize(dir);
  const float dt = engine::Time::deltaTime();
  // At speed 6 and a frame of 0.02 s this is 0.12 units forward and 0.196 down.
  controller->Move(dir * m_moveSpeed * dt + engine::Vector3(0, -kGravity * dt, 0));
  transform()->setRotation(engine::QuaternionLookRotation(dir));
}

}  // namespace game
