/*
 * Lets one finger, or the keyboard, hold the stick, with m_lastFingerID naming the holder.
 * OnEnable connects either the swipe or the touch events to Grab, Drag and Release, which filter
 * by that ID and call the virtual pointer methods; OnDisable drops the connections. Update reads
 * the raw input axes and sends the move events itself, without the pointer methods. The On...Event
 * wrappers stay silent while m_eventActive is false.
 */
#include "framework/input/joystick_base.h"

#include "engine/device.h"
#include "engine/input/input.h"
#include "engine/object.h"
#include "framework/input/touch_input.h"

namespace Quillon {
namespace {

// Held weakly: a destroyed joystick reads as none rather than dangling.
engine::WeakRef<JoystickBase>& LastCreated() {
  static engine::WeakRef<JoystickBase> instance;
  return instance;
}

using engine::Vector2;

}  // namespace

JoystickBase* JoystickBase::Get() { return LastCreated().Get(); }

// An override must call this one: the axes are null until it has run, and Update and the accessors
// dereference them.
void JoystickBase::Awake() {
  LastCreated() = this;
  m_horizontalAxis = std::make_unique<VirtualAxis>(m_HorizontalAxisName);
  m_verticalAxis = std::make_unique<VirtualAxis>(m_VerticalAxisName);
}

void JoystickBase::OnEnable() {
  using TouchCallback = engine::Callback<void(int, Vector2)>;
  using SwipeCallback = engine::Callback<void(int, Vector2, Vector2, TouchInput::SwipeType, float, Vector2)>;
  if (m_ShowWhenSwipe) {
    // Grabs with the swipe's start point and not its current one, so the area test and the placing
    // go by where the finger first touched.
    m_touchConnections.emplace_back(TouchInput::OnSwipeStart.Add(
        SwipeCallback::Bind(this, [this](int finger, Vector2 start, Vector2, TouchInput::SwipeType, float,
                                         Vector2) { Grab(finger, start); })));
    m_touchConnections.emplace_back(TouchInput::OnSwipe.Add(
        SwipeCallback::Bind(this, [this](int finger, Vector2, Vector2 at, TouchInput::SwipeType, float,
                                         Vector2) { Drag(finger, at); })));
    m_touchConnections.emplace_back(TouchInput::OnSwipeEnd.Add(SwipeCallback::Bind(
        this,
        [this](int finger, Vector2, Vector2, TouchInput::SwipeType, float, Vector2) { Release(finger); })));
  } else {
    m_touchConnections.emplace_back(TouchInput::OnTouchStart.Add(
        TouchCallback::Bind(this, [this](int finger, Vector2 at) { Grab(finger, at); })));
    m_touchConnections.emplace_back(TouchInput::OnTouchDown.Add(
        TouchCallback::Bind(this, [this](int finger, Vector2 at) { Drag(finger, at); })));
    m_touchConnections.emplace_back(TouchInput::OnTouchUp.Add(
        TouchCallback::Bind(this, [this](int finger, Vector2) { Release(finger); })));
  }
}

void JoystickBase::OnDisable() { m_touchConnections.clear(); }

void JoystickBase::Grab(int fingerIndex, Vector2 position) {
  // The first accepted finger keeps the stick until its own release, and a keyboard hold turns
  // fingers away as well.
  if (m_lastFingerID != NoFinger || !IsScreenPointOverArea(position)) return;
  m_lastFingerID = fingerIndex;
  OnPointerDown(position);
}

void JoystickBase::Drag(int fingerIndex, Vector2 position) {
  if (fingerIndex == m_lastFingerID) OnDrag(position);
}

void JoystickBase::Release(int fingerIndex) {
  if (fingerIndex != m_lastFingerID) return;
  // Freed before the call, so code run by OnPointerUp already sees NoFinger.
  m_lastFingerID = NoFinger;
  OnPointerUp();
}

void JoystickBase::Update() {
  if (!m_KeyboardSimulation || engine::Device::IsMobilePlatform(engine::Device::Facts().platform)) return;
  float x = GetHorizontalAxisValue();
  float z = GetVerticalAxisValue();
  if (x != 0 || z != 0) {
    // Keys take the hold and send the start event only when nobody has it.
    if (m_lastFingerID == NoFinger) {
      OnMoveStartEvent();
      m_lastFingerID = KeyboardID;
    }
    // Sent on each frame with a deflected axis, even if the value has not changed.
    OnMoveEvent(x, z);
  } else if (m_lastFingerID == KeyboardID) {
    // Only a keyboard hold ends here; a finger's hold is ended by Release.
    m_lastFingerID = NoFinger;
    OnMoveEndEvent();
  }
}

float JoystickBase::GetHorizontalAxisValue() const {
  return engine::Input::GetAxisRaw(m_horizontalAxis->Name());
}
float JoystickBase::GetVerticalAxisValue() const { return engine::Input::GetAxisRaw(m_verticalAxis->Name()); }

void JoystickBase::OnMoveStartEvent() {
  if (m_eventActive) OnMoveStart();
}

void JoystickBase::OnMoveEvent(float xValue, float zValue) {
  if (m_eventActive) OnMove(xValue, zValue);
}

void JoystickBase::OnMoveEndEvent() {
  if (m_eventActive) OnMoveEnd();
}

}  // namespace Quillon
