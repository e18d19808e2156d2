// Gestures from the platform's touches (or, without a touch screen, the left mouse button), announced on
// static events: touch start, held and up; simple and double tap; long tap start, held and end; swipe
// start, move and end; the same family for two fingers, with pinch and twist. One component in the scene
// drives them every frame; subscribers never hold it. Positions are screen pixels, times real seconds,
// angles degrees. Subscribing is safe from any thread; every event is raised on the main thread from the
// component's update.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/input/input.h"
#include "engine/value_types.h"

namespace Quillon {

// The recogniser's gesture kinds and its per-finger and per-pair records, declared before it so that they are
// complete where it keeps them.
enum class TouchGestureType : std::int32_t {
  None = 0,
  Tap = 1,
  LongTap = 2,
  Swipe = 3,
  Pinch = 4,
  Twist = 5,
  Cancel = 6
};

struct TouchFinger {
  int fingerIndex = 0;
  int touchCount = 0;
  engine::Vector2 startPosition;
  engine::Vector2 position;
  engine::Vector2 deltaPosition;
  float deltaTime = 0;
  engine::Vector2 oldPosition;
  int tapCount = 0;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  TouchGestureType gesture = TouchGestureType::None;
};

struct TouchTwoFingerGesture {
  TouchGestureType currentGesture = TouchGestureType::None;
  TouchGestureType oldGesture = TouchGestureType::None;
  int finger0 = 0;
  int finger1 = 0;
  float startTimeAction = 0;
  float timeSinceStartAction = 0;
  engine::Vector2 startPosition;
  engine::Vector2 position;
  engine::Vector2 deltaPosition;
  engine::Vector2 oldPosition;
  float fingerDistance = 0;
  float oldFingerDistance = 0;
};

class TouchInput : public engine::Component {
 public:
  enum class SwipeType : std::int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4, Other = 5 };
  using GestureType = TouchGestureType;

  static constexpr int MaxFinger = 10;

  using Finger = TouchFinger;
  using TwoFingerGesture = TouchTwoFingerGesture;

  using TouchEvent = engine::Event<int, engine::Vector2>;  // fingerIndex, position
  // fingerIndex, startPosition, position, swipe, swipeLength, swipeVector
  using SwipeEvent = engine::Event<int, engine::Vector2, engine::Vector2, SwipeType, float, engine::Vector2>;
  using Touch2FingersEvent = engine::Event<engine::Vector2>;  // the midpoint
  using Swipe2FingersEvent = engine::Event<float, SwipeType>;
  using PinchEvent = engine::Event<float>;  // positive when the fingers move apart
  using TwistEvent = engine::Event<float>;  // positive counter-clockwise

  inline static TouchEvent OnTouchStart, OnTouchDown, OnTouchUp, OnSimpleTap, OnDoubleTap, OnLongTapStart,
      OnLongTap, OnLongTapEnd;
  inline static SwipeEvent OnSwipeStart, OnSwipe, OnSwipeEnd;
  inline static Touch2FingersEvent OnTouchStart2Fingers, OnTouchDown2Fingers, OnTouchUp2Fingers,
      OnSimpleTap2Fingers, OnDoubleTap2Fingers, OnLongTapStart2Fingers, OnLongTap2Fingers,
      OnLongTapEnd2Fingers;
  inline static Swipe2FingersEvent OnSwipe2Fingers;
  inline static PinchEvent OnPinch;
  inline static TwistEvent OnTwist;

  // Tuning, set on the scene object.
  bool enable2FingersGesture = false;
  float longTapTime = 1.0f;
  float stationnaryTolerance = 25.0f;
  float swipeTolerance = 0.85f;
  float minPinchLength = 2.0f;
  float minTwistAngle = 1.0f;

  // The direction of a movement: along an axis when within the swipe tolerance of it, else Other (never
  // None).
  SwipeType GetSwipe(engine::Vector2 start, engine::Vector2 end) const;

  const std::array<std::optional<Finger>, MaxFinger>& fingers() const { return m_fingers; }
  const TwoFingerGesture& twoFinger() const { return m_twoFinger; }

 protected:
  void Update() override;

 private:
  int GetTouchCount() const;
  void UpdateTouches(int touchCount);
  void UpdateMouse(int touchCount);
  void ResetTouches();
  void OneFinger(int index);
  void TwoFinger();
  bool FingerInTolerance(const Finger& finger) const;
  bool IsMoveAxisEqualTwoFingerAxis(const Finger& finger0, const Finger& finger1) const;
  int GetTwoFinger(int startIndex) const;
  void EndTwoFingerLongTap(float now);

  std::array<std::optional<Finger>, MaxFinger> m_fingers;
  std::array<std::optional<Finger>, MaxFinger> m_tmpArray;
  TwoFingerGesture m_twoFinger;
  float m_startTimeAction = 0;
  float m_timeSinceStartAction = 0;
  float m_mouseDeltaTime = 0;
  float m_mouseTapTime = 0;
  int m_mouseTapCount = 0;
};

}  // namespace Quillon
