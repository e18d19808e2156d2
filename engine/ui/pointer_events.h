// Pointer events that the UI input hands to widgets: what a widget implements to hear a click.
#pragma once

#include "engine/value_types.h"

namespace engine::ui {

struct PointerEventData {
  Vector2 position{0, 0};  // canvas space
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

}  // namespace engine::ui
