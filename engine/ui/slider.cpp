#include "engine/ui/slider.h"

#include <algorithm>

namespace engine::ui {

void Slider::setValue(float value) {
  value = std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
  if (value == m_value) return;
  m_value = value;
  onValueChanged.Invoke(value);
}

}  // namespace engine::ui
