// An animator's parameters as recorded state: named floats that game code sets and tests read, the speed its
// states play at and the clock it advances with; and the controller asset that describes its states, known
// by its name, which game code swaps.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/resource.h"

namespace engine {

class AnimatorController : public Resource {
 public:
  AnimatorController() = default;
  explicit AnimatorController(std::string name) : Resource(std::move(name)) {}
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Cloneable<Animator> {
 public:
  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return m_controller; }
  void setRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
  }
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
  // 0 for a parameter never set.
  float GetFloat(std::string_view name) const {
    auto found = m_floats.find(name);
    return found == m_floats.end() ? 0.0f : found->second;
  }
  // 1 plays at normal speed, 0 holds.
  float speed() const { return m_speed; }
  void setSpeed(float speed) { m_speed = speed; }

 private:
  std::shared_ptr<AnimatorController> m_controller;
  std::map<std::string, float, std::less<>> m_floats;
  float m_speed = 1;
};

}  // namespace engine
