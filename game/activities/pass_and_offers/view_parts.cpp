#include "game/activities/pass_and_offers/view_parts.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void SetSliderValue(engine::ui::Slider* slider, float value) {
  if (!slider) return;
  slider->setValue(value);
  engine::GameObject* fill = FindNamed(slider->transform(), "Fill");
  auto* bar = engine::ui::RectTransform::Of(slider->gameObject());
  auto* fillRect = fill ? engine::ui::RectTransform::Of(fill) : nullptr;
  if (!bar || !fillRect) return;
  const float span = slider->maxValue() - slider->minValue();
  const float fraction = span > 0 ? (slider->value() - slider->minValue()) / span : 0;
  engine::Vector2 size = fillRect->sizeDelta();
  size.x = bar->sizeDelta().x * std::clamp(fraction, 0.0f, 1.0f);
  fillRect->setSizeDelta(size);
}

}  // namespace game
