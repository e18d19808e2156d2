// A drop-down: a list of option texts, the chosen one's position, and its caption label showing that
// option's text; the listeners hear each change of the position.
#pragma once

#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {

class Text;

class Dropdown final : public Cloneable<Dropdown> {
 public:
  Dropdown() = default;
  Dropdown(const Dropdown& other)
      : Cloneable(other),
        m_options(other.m_options),
        m_value(other.m_value),
        m_captionText(other.m_captionText) {}

  const std::vector<std::string>& options() const { return m_options; }
  // Replaces the options; the position is kept within them (0 without options) and the caption redrawn.
  void setOptions(std::vector<std::string> options);
  int value() const { return m_value; }
  // Clamped to the options; the listeners hear a change.
  void setValue(int value);
  Text* captionText() const { return m_captionText.Get(); }
  void setCaptionText(Text* text) { m_captionText = text; }
  // Shows the chosen option's text in the caption.
  void RefreshShownValue();

  Event<int> onValueChanged;

  void RemapReferences(const CloneMap& map) override { m_captionText = map(m_captionText.Get()); }

 private:
  std::vector<std::string> m_options;
  int m_value = 0;
  WeakRef<Text> m_captionText;
};

}  // namespace engine::ui
