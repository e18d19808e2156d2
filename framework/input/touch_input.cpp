/*
 * Turns the state of touches or the mouse into gesture events, one pass per frame. Update first
 * refreshes the finger records, then runs the two-finger recogniser, then the single-finger one
 * for the slots that no active pair holds. The records last between frames and carry each finger's
 * gesture and start position, so a gesture advances by comparing fresh input with what was stored.
 * That is why the refresh must come first and why TwoFinger saves its old values last.
 */
#include "framework/input/touch_input.h"

#include <algorithm>

#include "engine/device.h"
#include "engine/time.h"
#include "framework/input/vector_math.h"

namespace Quillon {
namespace {

using engine::TouchPhase;
using engine::Vector2;

float Now() { return engine::Time::realtimeSinceStartup(); }
bool OnTouchScreen() { return engine::Device::Facts().touchSupported; }
// A canceled touch closes a one-finger gesture the same way as a lifted one.
bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
float SquaredLength(Vector2 v) { return glm::dot(v, v); }

}  // namespace

void TouchInput::Update() {
  int count = GetTouchCount();
  if (OnTouchScreen()) {
    UpdateTouches(count);
  } else {
    UpdateMouse(count);
  }
  if (count > 1 && enable2FingersGesture) {
    TwoFinger();
  } else if (m_twoFinger.currentGesture != GestureType::None) {
    // Switching the option off in mid-gesture makes TwoFinger close without a tap, raising just
    // OnTouchUp2Fingers.
    if (!enable2FingersGesture) m_twoFinger.currentGesture = GestureType::Cancel;
    TwoFinger();  // lets the gesture close
  }
  for (int i = 0; i < MaxFinger; ++i) {
    if (m_fingers[static_cast<std::size_t>(i)]) OneFinger(i);
  }
}

// Touches beyond the ten slots are ignored. The mouse still counts as one finger in the frame of
// its release, so that Ended gets through.
int TouchInput::GetTouchCount() const {
  if (OnTouchScreen()) return std::min(engine::Input::touchCount(), MaxFinger);
  return engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0) ? 1 : 0;
}

void TouchInput::ResetTouches() {
  for (auto& slot : m_fingers) slot.reset();
}

// Slots follow the platform's order, which can shift, so records are matched by finger id from a
// copy. If ids 2 and 5 fill slots 0 and 1 and 2 goes away, 5 moves to slot 0 with its gesture and
// start position intact.
void TouchInput::UpdateTouches(int touchCount) {
  m_tmpArray = m_fingers;
  ResetTouches();
  for (int i = 0; i < touchCount; ++i) {
    engine::Touch touch = engine::Input::GetTouch(i);
    auto known = std::find_if(m_tmpArray.begin(), m_tmpArray.end(), [&](const std::optional<Finger>& finger) {
      return finger && finger->fingerIndex == touch.fingerId;
    });
    auto& slot = m_fingers[static_cast<std::size_t>(i)];
    if (known != m_tmpArray.end()) {
      slot = *known;
      slot->phase = touch.phase;
    } else {
      // A touch seen for the first time begins, whatever the platform says of it.
      slot = Finger{};
      slot->fingerIndex = touch.fingerId;
      slot->phase = TouchPhase::Began;
      slot->gesture = GestureType::None;
    }
    // Refreshed every frame; gesture, startPosition and oldPosition are left as carried over,
    // since the recognisers own them.
    slot->position = touch.position;
    slot->deltaPosition = touch.deltaPosition;
    slot->tapCount = touch.tapCount;
    slot->deltaTime = touch.deltaTime;
    slot->touchCount = touchCount;
  }
}

void TouchInput::UpdateMouse(int touchCount) {
  for (int i = touchCount; i < MaxFinger; ++i) m_fingers[static_cast<std::size_t>(i)].reset();
  if (touchCount == 0) return;
  float now = Now();
  auto& finger = m_fingers[0];
  if (!finger) finger = Finger{};  // gesture None
  // The time is set by the first press of a run only. Presses at 10.0, 10.3 and 10.6 s count 1, 2
  // and 1 again, as the third is 0.6 s after the first.
  if (now - m_mouseTapTime > 0.5f) m_mouseTapCount = 0;
  finger->fingerIndex = 0;
  finger->touchCount = touchCount;
  Vector2 mouse = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    finger->deltaPosition = Vector2(0, 0);
    finger->deltaTime = 0;
    finger->phase = TouchPhase::Began;
    finger->position = mouse;
    finger->tapCount = ++m_mouseTapCount;
    if (m_mouseTapCount == 1) m_mouseTapTime = now;
  } else {
    // Must be taken before position is overwritten below, or the movement would be zero.
    finger->deltaPosition = mouse - finger->position;
    finger->deltaTime = now - m_mouseDeltaTime;
    finger->position = mouse;
    // Less than one pixel of movement counts as Stationary, the phase a long tap waits for.
    if (engine::Input::GetMouseButton(0))
      finger->phase = SquaredLength(finger->deltaPosition) < 1 ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  if (engine::Input::GetMouseButtonUp(0)) finger->phase = TouchPhase::Ended;
  m_mouseDeltaTime = now;
}

bool TouchInput::FingerInTolerance(const Finger& finger) const {
  // Compares squares to spare a root. The limit is inclusive: with 25, an offset of (15, 20) gives
  // 625 <= 625 and is still at rest.
  return SquaredLength(finger.position - finger.startPosition) <= stationnaryTolerance * stationnaryTolerance;
}

// The dot product with an axis is the cosine of the angle to it, so 0.85 allows about 32 degrees
// either side. (30, 10) gives 0.95 and is Right; (30, 25) gives 0.77 and is Other.
TouchInput::SwipeType TouchInput::GetSwipe(Vector2 start, Vector2 end) const {
  Vector2 d = input::Normalized(end - start);
  if (std::abs(d.y) > std::abs(d.x)) {
    if (glm::dot(d, Vector2(0, 1)) >= swipeTolerance) return SwipeType::Up;
    if (glm::dot(d, Vector2(0, -1)) >= swipeTolerance) return SwipeType::Down;
  } else {
    if (glm::dot(d, Vector2(1, 0)) >= swipeTolerance) return SwipeType::Right;
    if (glm::dot(d, Vector2(-1, 0)) >= swipeTolerance) return SwipeType::Left;
  }
  return SwipeType::Other;
}

// True when the fingers move in opposite directions along the line joining them. From (0, 0) and
// (100, 0) to (-5, 0) and (105, 0) the values are -1 and 1, which passes; both sliding right gives
// 1 and 1, which fails.
bool TouchInput::IsMoveAxisEqualTwoFingerAxis(const Finger& finger0, const Finger& finger1) const {
  Vector2 axis = input::Normalized(finger1.oldPosition - finger0.oldPosition);
  float along0 = glm::dot(axis, input::Normalized(finger0.position - finger0.oldPosition));
  float along1 = glm::dot(axis, input::Normalized(finger1.position - finger1.oldPosition));
  float t = swipeTolerance;
  return (along0 >= t && along1 <= -t) || (along0 <= -t && along1 >= t);
}

// The search starts after startIndex, so -1 covers every slot; returns -1 when none is filled.
int TouchInput::GetTwoFinger(int startIndex) const {
  for (int i = startIndex + 1; i < MaxFinger; ++i) {
    if (m_fingers[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

// The slot must be filled. Start events are followed by the running event in the same frame, and
// OnTouchDown comes last.
void TouchInput::OneFinger(int index) {
  TwoFingerGesture& pair = m_twoFinger;
  if (pair.currentGesture != GestureType::None && (index == pair.finger0 || index == pair.finger1)) return;
  auto& slot = m_fingers[static_cast<std::size_t>(index)];
  Finger& finger = *slot;
  float now = Now();
  if (finger.gesture == GestureType::None && finger.phase == TouchPhase::Began) {
    m_startTimeAction = now;
    finger.gesture = GestureType::Tap;
    finger.startPosition = finger.position;
    OnTouchStart(finger.fingerIndex, finger.position);
  }
  m_timeSinceStartAction = now - m_startTimeAction;

  if (!Finished(finger.phase)) {
    if (finger.phase == TouchPhase::Stationary && finger.gesture == GestureType::Tap &&
        now - m_startTimeAction >= longTapTime) {
      finger.gesture = GestureType::LongTap;
      OnLongTapStart(finger.fingerIndex, finger.position);
    }
    // Only a Tap can become a Swipe, so a finger that moves after its long tap began stays a
    // LongTap.
    if (finger.gesture == GestureType::Tap && !FingerInTolerance(finger)) {
      finger.gesture = GestureType::Swipe;
      OnSwipeStart(finger.fingerIndex, finger.startPosition, finger.position, SwipeType::None, 0,
                   Vector2(0, 0));
    }
    if (finger.gesture == GestureType::Swipe) {
      // The direction is that of this frame's movement and the length is passed as 0; the total
      // comes with OnSwipeEnd.
      OnSwipe(finger.fingerIndex, finger.startPosition, finger.position,
              GetSwipe(Vector2(0, 0), finger.deltaPosition), 0, finger.deltaPosition);
    } else if (finger.gesture == GestureType::LongTap) {
      OnLongTap(finger.fingerIndex, finger.position);
    }
    OnTouchDown(finger.fingerIndex, finger.position);
    return;
  }

  Vector2 swipe = finger.position - finger.startPosition;
  switch (finger.gesture) {
    case GestureType::Swipe:
      OnSwipeEnd(finger.fingerIndex, finger.startPosition, finger.position,
                 GetSwipe(finger.startPosition, finger.position), glm::length(swipe), swipe);
      break;
    case GestureType::LongTap:
      OnLongTapEnd(finger.fingerIndex, finger.position);
      break;
    case GestureType::Tap:
      if (finger.tapCount < 2) {
        OnSimpleTap(finger.fingerIndex, finger.position);
      } else {
        OnDoubleTap(finger.fingerIndex, finger.position);
      }
      break;
    // A finger that was in a pair from its first frame still has gesture None and gets just
    // OnTouchUp.
    default:
      break;
  }
  OnTouchUp(finger.fingerIndex, finger.position);
  // Ends the life of the finger reference, so nothing may use it after this.
  slot.reset();
}

// Ends a long tap that was running when the previous frame closed, before another gesture takes
// over; the timer restarts.
void TouchInput::EndTwoFingerLongTap(float now) {
  if (m_twoFinger.oldGesture != GestureType::LongTap) return;
  OnLongTapEnd2Fingers(m_twoFinger.position);
  m_twoFinger.startTimeAction = now;
}

void TouchInput::TwoFinger() {
  TwoFingerGesture& g = m_twoFinger;
  float now = Now();
  auto slot = [this](int index) -> std::optional<Finger>* {
    return index >= 0 && index < MaxFinger ? &m_fingers[static_cast<std::size_t>(index)] : nullptr;
  };

  if (g.currentGesture != GestureType::None) {
    if (!slot(g.finger0) || !*slot(g.finger0) || !slot(g.finger1) || !*slot(g.finger1)) return;
  } else {
    g.finger0 = GetTwoFinger(-1);
    if (g.finger0 < 0) return;
    g.finger1 = GetTwoFinger(g.finger0);
    if (g.finger1 < 0) return;
    Finger& a = **slot(g.finger0);
    Finger& b = **slot(g.finger1);
    // A finger already swiping alone never joins a two-finger gesture.
    if (a.gesture == GestureType::Swipe || b.gesture == GestureType::Swipe) return;
    g.startTimeAction = now;
    g.currentGesture = GestureType::Tap;
    // Old equals current, so the first frame measures no movement, and the tolerance counts from
    // where the pair formed.
    a.startPosition = a.oldPosition = a.position;
    b.startPosition = b.oldPosition = b.position;
    g.oldFingerDistance = glm::length(a.position - b.position);
    g.startPosition = g.position = g.oldPosition = (a.position + b.position) * 0.5f;
    g.deltaPosition = Vector2(0, 0);
    OnTouchStart2Fingers(g.position);
  }

  Finger& f0 = **slot(g.finger0);
  Finger& f1 = **slot(g.finger1);
  g.timeSinceStartAction = now - g.startTimeAction;
  g.position = (f0.position + f1.position) * 0.5f;
  g.deltaPosition = g.position - g.oldPosition;
  g.fingerDistance = glm::length(f0.position - f1.position);

  if (f0.phase == TouchPhase::Canceled || f1.phase == TouchPhase::Canceled)
    g.currentGesture = GestureType::Cancel;

  // One lifted finger is enough to close the pair. Swipe, pinch and twist have no end event of
  // their own.
  if (f0.phase == TouchPhase::Ended || f1.phase == TouchPhase::Ended ||
      g.currentGesture == GestureType::Cancel) {
    if (g.currentGesture == GestureType::LongTap) {
      OnLongTapEnd2Fingers(g.position);
    } else if (g.currentGesture == GestureType::Tap) {
      if (f0.tapCount >= 2 && f1.tapCount >= 2) {
        OnDoubleTap2Fingers(g.position);
      } else {
        OnSimpleTap2Fingers(g.position);
      }
    }
    // Cleared before Update reaches OneFinger, which therefore handles both fingers again in this
    // same frame.
    g.currentGesture = GestureType::None;
    OnTouchUp2Fingers(g.position);
    return;
  }

  if (g.currentGesture == GestureType::Tap && g.timeSinceStartAction >= longTapTime &&
      FingerInTolerance(f0) && FingerInTolerance(f1)) {
    g.currentGesture = GestureType::LongTap;
    OnLongTapStart2Fingers(g.position);
  }

  // The three tests below are not exclusive: one frame may raise several events, and the last to
  // fire names the gesture.
  if (f0.phase == TouchPhase::Moved || f1.phase == TouchPhase::Moved) {
    Vector2 current = f0.position - f1.position;
    Vector2 old = f0.oldPosition - f1.oldPosition;

    if (glm::length(g.position - g.startPosition) >= stationnaryTolerance ||
        g.currentGesture == GestureType::Swipe) {
      SwipeType s0 = GetSwipe(f0.oldPosition, f0.position);
      SwipeType s1 = GetSwipe(f1.oldPosition, f1.position);
      if (s0 == s1 && s0 != SwipeType::Other) {
        EndTwoFingerLongTap(now);
        g.currentGesture = GestureType::Swipe;
        OnSwipe2Fingers(glm::length(g.deltaPosition), s0);
      }
    }

    // Fingers going from 100 to 110 pixels apart give +10. The threshold guards just the start; a
    // running pinch reports smaller changes too.
    float deltaPinch = glm::length(current) - glm::length(old);
    if ((std::abs(deltaPinch) >= minPinchLength && g.currentGesture != GestureType::Pinch &&
         IsMoveAxisEqualTwoFingerAxis(f0, f1)) ||
        g.currentGesture == GestureType::Pinch) {
      EndTwoFingerLongTap(now);
      g.currentGesture = GestureType::Pinch;
      if (deltaPinch != 0) OnPinch(deltaPinch);
    }

    float angle = input::UnsignedAngle(old, current);
    if ((std::abs(angle) >= minTwistAngle && g.currentGesture != GestureType::Twist) ||
        g.currentGesture == GestureType::Twist) {
      EndTwoFingerLongTap(now);
      g.currentGesture = GestureType::Twist;
      // The cross product gives the sign: turning from (1, 0) to (0, 1) yields 1,
      // counter-clockwise.
      if (angle != 0) angle *= input::SignOf(old.x * current.y - old.y * current.x);
      OnTwist(angle);
    }
  } else if (g.currentGesture == GestureType::LongTap) {
    OnLongTap2Fingers(g.position);
  }

  OnTouchDown2Fingers(g.position);

  // Saved last, because everything above measures this frame against these values.
  f0.oldPosition = f0.position;
  f1.oldPosition = f1.position;
  g.oldFingerDistance = g.fingerDistance;
  g.oldPosition = g.position;
  g.oldGesture = g.currentGesture;
}

}  // namespace Quillon
