// A slider: a value between a minimum and a maximum, moved by the player; the listeners hear each change.
#pragma once

#include "engine/callback.h"
#include "engine/component.h"

namespace engine::ui {

class Slider final : public Cloneable<Slider> {
 public:
  Slider() = default;
  Slider(const Slider& other)
      : Cloneable(other),
        m_value(other.m_value),
        m_minValue(other.m_minValue),
        m_maxValue(other.m_maxValue) {}

  float value() const { return m_value; }
  // Clamped to the range; the listeners hear a change.
  void setValue(float value);
  float minValue() const { return m_minValue; }
  void setMinValue(float value) { m_minValue = value; }
  float maxValue() const { return m_maxValue; }
  void setMaxValue(float value) { m_maxValue = value; }

  Event<float> onValueChanged;

 private:
  float m_value = 0;
  float m_minValue = 0;
  float m_maxValue = 1;
};

}  // namespace engine::ui
