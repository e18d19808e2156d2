// A character walked by a joystick on its own, outside the entities: the stick's direction turned from the
// main camera's axes onto the ground moves it at m_moveSpeed units a second (a simple ground move with
// gravity) and turns it that way; the animator's "Run" follows the stick's start and end. At start the main
// camera's follow camera takes the character as its target; without a main camera the error "没有主相机" is
// logged and nothing more happens.
#pragma once

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace Quillon {
class JoystickBase;
}

namespace game {

class RunningMan final : public engine::Cloneable<RunningMan> {
 public:
  static constexpr float kGravity = 9.8f;

  RunningMan() = default;
  RunningMan(const RunningMan& other) : Cloneable(other), m_moveSpeed(other.m_moveSpeed) {}

  // Set on the object.
  engine::WeakRef<engine::CharacterController> m_controller;
  engine::WeakRef<engine::Animator> m_animator;
  engine::WeakRef<Quillon::JoystickBase> m_joystick;
  float m_moveSpeed = 6;

  void OnMoveStart();
  void OnMove(float x, float z);
  void OnMoveEnd();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetRun(bool run);
  bool m_bound = false;
};

}  // namespace game
