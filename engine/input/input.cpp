/*
 * Keeps the reported input in one shared InputState that the setters write and the getters read.
 * Presses and releases are stored as the frame count at which they were reported, and a query
 * compares that stamp with the current count. Nothing therefore has to clear "down" and "up"
 * between frames.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/singleton.h"
#include "engine/time.h"

namespace engine {
namespace {

constexpr int kButtons = 3;
// Frame counts start at 0, so -1 matches no frame; a stamp of 0 would show every button as pressed
// during the first one.
constexpr int kNever = -1;

struct InputState {
  std::vector<Touch> touches;
  Vector2 mousePosition;
  std::array<bool, kButtons> held{};
  std::array<int, kButtons> pressedInFrame{kNever, kNever, kNever};
  std::array<int, kButtons> releasedInFrame{kNever, kNever, kNever};
  // std::less<> lets GetAxisRaw look up a string_view without building a string.
  std::map<std::string, float, std::less<>> axes;
};

InputState& State() { return Singleton<InputState>::Instance(); }

// Callers test this before they index the arrays, so an unknown button reads as not pressed and
// reporting one does nothing.
bool ValidButton(int button) { return button >= 0 && button < kButtons; }

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<std::size_t>(index)];
}

// Replaces the whole list. Phases and deltas are not advanced here, so the same touches are read
// until the next call or a Reset.
void Input::SetTouches(std::vector<Touch> touches) { State().touches = std::move(touches); }

bool Input::GetMouseButton(int button) { return ValidButton(button) && State().held[button]; }

bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && State().pressedInFrame[button] == Time::frameCount();
}

bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && State().releasedInFrame[button] == Time::frameCount();
}

Vector2 Input::mousePosition() { return State().mousePosition; }
void Input::SetMousePosition(Vector2 position) { State().mousePosition = position; }

void Input::PressMouseButton(int button) {
  if (!ValidButton(button)) return;
  State().held[button] = true;
  State().pressedInFrame[button] = Time::frameCount();
}

// The press stamp is kept, so a button pressed and released at the same count answers true to both
// Down and Up while it is no longer held.
void Input::ReleaseMouseButton(int button) {
  if (!ValidButton(button)) return;
  State().held[button] = false;
  State().releasedInFrame[button] = Time::frameCount();
}

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(std::string_view name) {
  const auto& axes = State().axes;
  auto found = axes.find(name);
  return found == axes.end() ? 0.0f : found->second;
}

void Input::SetAxis(std::string name, float value) {
  State().axes[std::move(name)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::Reset() { Singleton<InputState>::Reset(); }

}  // namespace engine
