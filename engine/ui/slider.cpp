#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Slider::setValue(float value) {
  value = std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
  const bool changed = value != m_value;
  m_value = value;
  // Every time, so that a fill the slider's first value equals still shows it.
  ResizeFill();
  if (changed) onValueChanged.Invoke(value);
}

void Slider::ResizeFill() const {
  if (m_fillName.empty()) return;
  const Transform* child = transform()->Find(m_fillName);
  RectTransform* fill = child ? RectTransform::Of(child->gameObject()) : nullptr;
  const RectTransform* bar = RectTransform::Of(gameObject());
  if (!fill || !bar) return;
  const float span = m_maxValue - m_minValue;
  const float fraction = span != 0 ? (m_value - m_minValue) / span : 0;
  Vector2 size = fill->sizeDelta();
  size.x = bar->sizeDelta().x * std::clamp(fraction, 0.0f, 1.0f);
  fill->setSizeDelta(size);
}

}  // namespace engine::ui
