// Lets the player pan a camera sideways by swiping: a swipe that begins off the UI moves the camera's local x
// against the finger (a swipe to the left looks further right), within a range, eased or at once. While
// enabled the camera takes the view's own field of view; disabling gives the earlier one back.
#pragma once

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/value_types.h"
#include "framework/input/touch_input.h"

namespace engine {
class Camera;
}

namespace game {

class HorizontalFov;

class TranslateView final : public engine::Cloneable<TranslateView> {
 public:
  TranslateView() = default;
  TranslateView(const TranslateView& other);
  TranslateView& operator=(const TranslateView&) = delete;

  float m_swipeMinX = -10;
  float m_swipeMaxX = 10;
  float m_swipeSpeed = 0.01f;  // local units per pixel
  bool m_isSmooth = true;
  float m_smoothTime = 0.15f;
  float m_fov = 60;

  using SwipeType = Quillon::TouchInput::SwipeType;
  void OnSwipeStart(int fingerIndex, engine::Vector2 startPosition, engine::Vector2 position, SwipeType swipe,
                    float swipeLength, engine::Vector2 swipeVector);
  // The swipe vector is the finger's movement in pixels since the last frame.
  void OnSwipe(int fingerIndex, engine::Vector2 startPosition, engine::Vector2 position, SwipeType swipe,
               float swipeLength, engine::Vector2 swipeVector);
  void OnSwipeEnd(int fingerIndex, engine::Vector2 startPosition, engine::Vector2 position, SwipeType swipe,
                  float swipeLength, engine::Vector2 swipeVector);

  float targetX() const { return m_targetX; }
  bool isSwiping() const { return m_isSwiping; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ApplyFov(float fov);

  engine::Vector3 m_originPosition{0, 0, 0};
  engine::Quaternion m_originRotation{1, 0, 0, 0};
  engine::Vector3 m_m_originScale{1, 1, 1};
  bool m_isSwiping = false;
  float m_targetX = 0;
  float m_velocity = 0;
  engine::Camera* m_camera = nullptr;
  HorizontalFov* m_horizontalFov = nullptr;
  float m_oldFov = 0;
  engine::ScopedConnection m_swipeStart, m_swipe, m_swipeEnd;
};

}  // namespace game
