/*
 * Slides its object along local x as the player swipes, within limits, and applies its own field
 * of view while enabled. Awake records the placement and the field of view to go back to; OnEnable
 * restores the placement and connects the swipe handlers. OnSwipe moves only m_targetX when
 * smoothing is on and leaves the motion to LateUpdate; otherwise it places the object at once.
 */
#include "game/ui/cameras/translate_view.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/time.h"
#include "framework/input/third_person_camera.h"
#include "game/ui/cameras/ui_cameras.h"
#include "game/ui/cameras/ui_tools.h"

namespace game {

using engine::Vector2;
using engine::Vector3;
using SwipeCallback =
    engine::Callback<void(int, Vector2, Vector2, Quillon::TouchInput::SwipeType, float, Vector2)>;

// Connections and the found components belong to the object the original sits on.
TranslateView::TranslateView(const TranslateView& other)
    : Cloneable(other),
      m_swipeMinX(other.m_swipeMinX),
      m_swipeMaxX(other.m_swipeMaxX),
      m_swipeSpeed(other.m_swipeSpeed),
      m_isSmooth(other.m_isSmooth),
      m_smoothTime(other.m_smoothTime),
      m_fov(other.m_fov) {}

// Has to come before the first OnEnable, which overwrites the field of view recorded here.
void TranslateView::Awake() {
  m_originPosition = transform()->localPosition();
  m_originRotation = transform()->localRotation();
  m_m_originScale = transform()->localScale();
  m_camera = GetComponent<engine::Camera>();
  m_horizontalFov = GetComponent<HorizontalFov>();
  // HorizontalFov goes before the camera, as in ApplyFov, so the value is given back to the
  // component it was read from.
  if (m_horizontalFov) {
    m_oldFov = m_horizontalFov->m_fov;
  } else if (m_camera) {
    m_oldFov = m_camera->fieldOfView();
  }
}

void TranslateView::OnEnable() {
  m_swipeStart = Quillon::TouchInput::OnSwipeStart.Add(SwipeCallback(this, &TranslateView::OnSwipeStart));
  m_swipe = Quillon::TouchInput::OnSwipe.Add(SwipeCallback(this, &TranslateView::OnSwipe));
  m_swipeEnd = Quillon::TouchInput::OnSwipeEnd.Add(SwipeCallback(this, &TranslateView::OnSwipeEnd));
  transform()->setLocalPosition(m_originPosition);
  transform()->setLocalRotation(m_originRotation);
  transform()->setLocalScale(m_m_originScale);
  // Without resetting the target and the velocity, LateUpdate would pull the object from its
  // restored place towards the old target.
  m_targetX = m_originPosition.x;
  m_velocity = 0;
  ApplyFov(m_fov);
}

void TranslateView::OnDisable() {
  m_swipeStart.Disconnect();
  m_swipe.Disconnect();
  m_swipeEnd.Disconnect();
  // The end of a swipe in progress will not be heard.
  m_isSwiping = false;
  ApplyFov(m_oldFov);
}

void TranslateView::ApplyFov(float fov) {
  if (m_horizontalFov) {
    m_horizontalFov->SetFov(fov);
  } else if (m_camera) {
    m_camera->setFieldOfView(fov);
  }
}

void TranslateView::OnSwipeStart(int, Vector2, Vector2, SwipeType, float, Vector2) {
  // Decided only at the start: a swipe begun over the UI is ignored to its end, and one begun
  // beside it goes on when it crosses the UI.
  if (isActiveAndEnabled() && !UITools::IsPointerOverUIObject()) m_isSwiping = true;
}

void TranslateView::OnSwipe(int, Vector2, Vector2, SwipeType, float, Vector2 swipeVector) {
  if (!m_isSwiping) return;
  // A swipe to positive x lowers the target: at speed 0.01, a step of 50 takes it from 0 to -0.5.
  // std::clamp needs its bounds in order, so a maximum below the minimum counts as the minimum.
  m_targetX =
      std::clamp(m_targetX - swipeVector.x * m_swipeSpeed, m_swipeMinX, std::max(m_swipeMinX, m_swipeMaxX));
  if (!m_isSmooth) {
    Vector3 position = transform()->localPosition();
    position.x = m_targetX;
    transform()->setLocalPosition(position);
  }
}

void TranslateView::OnSwipeEnd(int, Vector2, Vector2, SwipeType, float, Vector2) { m_isSwiping = false; }

void TranslateView::LateUpdate() {
  // m_isSwiping is not asked here, so the object still glides to its target after the swipe ends.
  if (!m_isSmooth) return;
  Vector3 position = transform()->localPosition();
  Vector3 velocity(m_velocity, 0, 0);
  position.x = Quillon::SmoothDamp(Vector3(position.x, 0, 0), Vector3(m_targetX, 0, 0), velocity,
                                   m_smoothTime, engine::Time::deltaTime())
                   .x;
  // Kept for the next frame, so that the easing continues at the speed it had reached.
  m_velocity = velocity.x;
  transform()->setLocalPosition(position);
}

}  // namespace game
