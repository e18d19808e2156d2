/*
 * Both setters bring the position into the list before the caption is redrawn, so the caption
 * lookup stays in bounds; only setValue tells the listeners.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/widgets.h"

namespace engine::ui {

namespace {

int Clamped(int value, std::size_t count) {
  // An empty list would give std::clamp an upper bound of -1, below its lower one. With 3 options,
  // 7 becomes 2.
  return count == 0 ? 0 : std::clamp(value, 0, static_cast<int>(count) - 1);
}

}  // namespace

void Dropdown::setOptions(std::vector<std::string> options) {
  m_options = std::move(options);
  m_value = Clamped(m_value, m_options.size());
  RefreshShownValue();
}

void Dropdown::setValue(int value) {
  value = Clamped(value, m_options.size());
  if (value == m_value) return;
  m_value = value;
  RefreshShownValue();
  onValueChanged.Invoke(value);
}

void Dropdown::RefreshShownValue() {
  Text* caption = m_captionText.Get();
  if (!caption) return;
  caption->setText(m_options.empty() ? std::string() : m_options[static_cast<std::size_t>(m_value)]);
}

}  // namespace engine::ui
