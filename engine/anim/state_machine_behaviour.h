// A behaviour that a controller attaches to one of its states. The controller holds a prototype (fields
// set as data); each animator plays its own copy, made when the animator binds the controller.
//
//   OnStateEnter    the advance in which the state becomes the layer's current state, or starts as the
//                   next state of a cross-fade (the default state: the animator's first advance)
//   OnStateUpdate   every later advance while the state is current or next
//   OnStateExit     the advance in which the state stops playing (replaced, or its cross-fade left it)
//
// Hooks run after the whole advance, so parameters a hook sets are read by the next advance; a hook may
// Play, cross-fade or swap the controller.
#pragma once

#include <memory>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;

  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
  }
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
  }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
  }
};

// Copies with the copy constructor: class Foo : public engine::BehaviourOf<Foo> { ... }.
template <class Derived>
class BehaviourOf : public StateMachineBehaviour {
 public:
  std::unique_ptr<StateMachineBehaviour> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
