// The behaviours the characters' controllers attach to their states (engine/anim/state_machine_behaviour.h).
// Random draws come from engine::Random::Shared().
//
//   RandomIdleBehaviour          blends from the main idle ("RandomIdle1") into a variant for one loop and
//   back,
//                                each blend the last m_transitionDuration seconds before a loop end
//   StartRunBehaviour            tells the owner entity that its run animation starts (entering, every loop)
//                                and ends (leaving); only an owner that hears run animations is told, or,
//                                on a model without an entity, a component of it that hears them
//   RandomRunBehaviour           fires "Run1" ... at random every m_interval seconds of game time
//   UpdateAttackTargetBehaviour  marks its state; does nothing
#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"

namespace game {

// An entity that plays and stops its footstep act with its run animation.
class RunAnimationListener {
 public:
  virtual ~RunAnimationListener() = default;
  virtual void OnStartRunAnimation() = 0;
  virtual void OnEndRunAnimation() = 0;
};

class RandomIdleBehaviour final : public engine::BehaviourOf<RandomIdleBehaviour> {
 public:
  float m_probability = 0.2f;
  int m_randomCount = 1;
  float m_transitionDuration = 0.1f;  // seconds
  int m_intervalCount = 3;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

  int currentIndex() const { return m_currRandomIndex; }
  int nextIndex() const { return m_nextRandomIndex; }

 private:
  float m_prevNormalizedTime = 0;
  int m_currRandomIndex = 0;
  int m_nextRandomIndex = 0;
  float m_startTransitionTime = 0;
  float m_endTransitionTime = 0;
  int m_count = 0;
};

class StartRunBehaviour final : public engine::BehaviourOf<StartRunBehaviour> {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                   int layerIndex) override;

 private:
  static void StartRunAnim(engine::Animator& animator);
  int m_loopCount = 0;
};

class RandomRunBehaviour final : public engine::BehaviourOf<RandomRunBehaviour> {
 public:
  float m_probability = 0.2f;
  float m_interval = 1;  // seconds
  int m_randomRunCount = 1;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

 private:
  float m_elapseTime = 0;
};

class UpdateAttackTargetBehaviour final : public engine::BehaviourOf<UpdateAttackTargetBehaviour> {
 public:
  void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override {}
};

}  // namespace game
