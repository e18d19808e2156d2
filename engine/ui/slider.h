// A slider: a value between a minimum and a maximum, moved by the player; the listeners hear each change.
// With a fill (a child's name), that child's width is the slider's own width times the value's fraction of
// the range, so the bar shows the value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/instance_count.h"
#include "engine/object.h"

namespace engine::ui {

class RectTransform;

class Slider final : public Cloneable<Slider> {
 public:
  Slider() = default;
  Slider(const Slider& other)
      : Cloneable(other),
        m_value(other.m_value),
        m_minValue(other.m_minValue),
        m_maxValue(other.m_maxValue),
        m_fillDepth(other.m_fillDepth),
        m_fillName(other.m_fillName) {}

  float value() const { return m_value; }
  // Clamped to the range; the listeners hear a change.
  void setValue(float value);
  float minValue() const { return m_minValue; }
  void setMinValue(float value) { m_minValue = value; }
  float maxValue() const { return m_maxValue; }
  void setMaxValue(float value) { m_maxValue = value; }
  const std::string& fillName() const { return m_fillName; }
  void setFillName(std::string childName) {
    m_fillName = std::move(childName);
    m_fillDepth =
        m_fillName.empty() ? 0 : 1 + static_cast<int>(std::count(m_fillName.begin(), m_fillName.end(), '/'));
    m_fill = nullptr;
  }

  // What setting a value reads comes first, before the listeners and the fill's name: the hp bars set
  // theirs every frame.
 private:
  // What the fill's name found, kept while no rect transform has been made or destroyed
  // (RectTransform::Generation) and the hierarchy between them is as it was (a copy finds its own).
  mutable RectTransform* m_fill = nullptr;
  mutable std::uint64_t m_generation = 0;
  mutable std::uint64_t m_fillPath = 0;  // the largest hierarchy version from here to the fill's parent
  float m_value = 0;
  float m_minValue = 0;
  float m_maxValue = 1;
  int m_fillDepth = 0;  // levels of the fill below the slider: the names of its path; 0 without a fill
  OwnCounted<RectTransform> m_bar;

 public:
  Event<float> onValueChanged;

 private:
  std::string m_fillName;

  // Lets a holder that sets the value each frame keep the slider while no slider has been made or destroyed.
  [[no_unique_address]] InstanceCount<Slider> m_counted;

  void ResizeFill() const;
  RectTransform* Fill() const;
};

}  // namespace engine::ui
