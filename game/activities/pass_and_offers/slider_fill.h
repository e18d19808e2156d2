// A slider's value drawn: its child image "Fill" (when the template gives one) spans that fraction of the
// slider's width, so that bars show in the screens' pictures.
#pragma once

#include "engine/ui/slider.h"

namespace game {

void SetSliderValue(engine::ui::Slider* slider, float value);

}  // namespace game
