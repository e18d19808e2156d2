// One named axis value of a joystick, -1 to 1.
#pragma once

#include <string>
#include <utility>

namespace Quillon {

class VirtualAxis {
 public:
  explicit VirtualAxis(std::string name) : m_name(std::move(name)) {}

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  float Value() const { return m_value; }
  void SetValue(float value) { m_value = value; }

 private:
  std::string m_name;
  float m_value = 0;
};

}  // namespace Quillon
