// Injected UI input: clicks on a widget by its path or at a point, keys released in a frame (the device's
// back button is Escape), and the screen's safe area. The pointer's position is the platform's
// (engine::Input); an injected event carries its own point. Tests and tools stand in for
// the player through it. Main thread only.
//
//   UiInput::Click("CanvasTop/Dialog/m_okBtn");    // the widget's click handlers, if it can be reached
//   UiInput::Drag({375, 667}, {100, 667});         // a drag of whatever is drawn at the first point
//   UiInput::ReleaseKey(KeyCode::Escape);          // GetKeyUp(Escape) in the next frame (or this one)
#pragma once

#include <string_view>
#include <vector>

#include "engine/value_types.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

enum class KeyCode { Escape, Return, Space };

class UiInput {
 public:
  // Clicks the object found by its path from a root ("CanvasWindow/Login/LoginButton"), at the centre of its
  // rect: its click handlers, or those of its nearest ancestor that has one, hear it. False, and nothing
  // happens, when the object is missing, not drawn, or not under an enabled graphic ray caster.
  static bool Click(std::string_view path);
  static bool Click(GameObject* object);
  // Clicks whatever ray-cast target is drawn on top at the point (canvas space).
  static bool ClickAt(Vector2 point);
  // The topmost drawn graphic that takes ray casts at the point, under an enabled ray caster, or null.
  static Graphic* RaycastTop(Vector2 point);
  // Every drawn ray-cast target under the point, topmost first.
  static std::vector<Graphic*> RaycastAll(Vector2 point);

  // The pointer pressed at the point: the down handlers of the nearest object, from the topmost target
  // upwards, that has one. Released: the up handlers of the object that heard the press. False when nobody
  // heard it.
  static bool PointerDown(Vector2 point);
  static bool PointerUp(Vector2 point);
  // A drag from one point to another in one step: begin, drag and end reach the nearest object, from the
  // topmost target at `from` upwards, that has a drag handler. False when there is none.
  static bool Drag(Vector2 from, Vector2 to);

  // The key counts as released in the current frame when called during one, else in the next frame.
  static void ReleaseKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // The area of the screen free of notches and rounded corners, in pixels; the whole screen unless set.
  static Rect safeArea();
  static void setSafeArea(Rect area);
  static Vector2 screenSize();

  // Forgets everything injected (tests).
  static void Reset();
};

}  // namespace engine::ui
