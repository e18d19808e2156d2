// An animator's parameters as recorded state: named floats that game code sets and tests read, and the speed
// its states play at; and the controller asset that describes its states, known by its name.
#pragma once

#include <map>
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

class Animator : public Cloneable<Animator> {
 public:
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
  std::map<std::string, float, std::less<>> m_floats;
  float m_speed = 1;
};

}  // namespace engine
