// What the platform reports to the game each frame: touches, the mouse and named axes. Nothing polls a
// device here; the platform layer (or a test) sets the state before a frame, and the game reads it.
// A button press or release counts as "this frame" during the frame whose count was current when it
// was reported. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/value_types.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin at the lower left
  Vector2 deltaPosition;  // since the last frame
  float deltaTime = 0;    // seconds since the last change of this touch
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // The touches of this frame in the platform's order.
  static int touchCount();
  static Touch GetTouch(int index);  // a default touch when out of range
  static void SetTouches(std::vector<Touch> touches);

  // Buttons 0 (left), 1 (right), 2 (middle).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static void SetMousePosition(Vector2 position);
  static void PressMouseButton(int button);
  static void ReleaseMouseButton(int button);

  // Named axes, -1 to 1; an axis nobody set reads 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static void SetAxis(std::string name, float value);

  // No touches, buttons up, mouse at the origin, every axis 0.
  static void Reset();
};

}  // namespace engine
