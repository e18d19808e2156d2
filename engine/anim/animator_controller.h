// An animator controller as data: the parameters it declares (kind and default) and its layers, each an
// ordered set of states (name, tag, length in seconds, loop flag), the first being the layer's default.
// A state may carry behaviours (state_machine_behaviour.h) as prototypes. Controllers are built by code that
// knows a model's states (tests, the content kinds); an animator plays them (animator.h).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/state_machine_behaviour.h"
#include "engine/resource.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorState {
  std::string name;
  std::string tag;
  float length = 1;  // seconds of one pass; never 0
  bool loop = false;
  std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;
};

struct AnimatorControllerLayer {
  std::string name;
  std::vector<AnimatorState> states;

  AnimatorControllerLayer& AddState(std::string stateName, float length = 1, bool loop = false,
                                    std::string tag = {}) {
    states.push_back({std::move(stateName), std::move(tag), length > 0 ? length : 1, loop, {}});
    return *this;
  }
  // Attaches a behaviour to the state added last.
  AnimatorControllerLayer& AddBehaviour(std::shared_ptr<const StateMachineBehaviour> behaviour) {
    if (!states.empty()) states.back().behaviours.push_back(std::move(behaviour));
    return *this;
  }
};

class AnimatorController : public Resource {
 public:
  AnimatorController() = default;
  explicit AnimatorController(std::string name) : Resource(std::move(name)) {}

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  AnimatorController& AddParameter(AnimatorControllerParameter parameter) {
    parameters.push_back(std::move(parameter));
    return *this;
  }
  AnimatorControllerLayer& AddLayer(std::string layerName) {
    layers.push_back({std::move(layerName), {}});
    return layers.back();
  }
};

}  // namespace engine
