// Whether the pointer or a touch is over a UI element, so that scene input (joysticks, taps on scene
// objects, camera swipes) leaves alone the touches that belong to the interface. Screen positions are
// pixels with the origin at the lower left; each root canvas sees them in its own canvas space.
#pragma once

#include <vector>

#include "engine/value_types.h"

namespace engine::ui {
class Graphic;
}

namespace game {

class UITools {
 public:
  // Anything that takes ray casts is drawn at the point.
  static bool IsPointerOverUIObject(engine::Vector2 screenPosition);
  // Without touch support: the mouse. With it: any touch that moved, began or ended over the UI; a finger
  // resting still on a button does not count, so the scene still hears the other fingers.
  static bool IsPointerOverUIObject();
  // -1: the mouse; otherwise the touch at that index, on a touch device.
  static bool IsPointerOverUIObject(int pointerId);
  // The hits at the mouse position, topmost first.
  static std::vector<engine::ui::Graphic*> GetPointerOverUIObjects();
};

}  // namespace game
