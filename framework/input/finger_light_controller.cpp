/*
 * Shows, moves and hides the light through ShowFingerLight while a looping tween feeds
 * FingerLightScaleOnUpdate. m_show tells a fresh show from a drag update: the first starts the
 * pulse at base scale 0, later ones set the base from the distance. Hiding pauses the tween under
 * its stored ID, and the next show or OnDestroy cancels it.
 */
#include "framework/input/finger_light_controller.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "framework/tween/easing_curve.h"

namespace Quillon {

void FingerLightController::Awake() { m_transform = transform(); }

// The tween's callback captures this, so it must not outlive the component.
void FingerLightController::OnDestroy() { engine::Tweens::Cancel(FingerLightScaleAnimID); }

void FingerLightController::FingerLightDisplay(bool flag) {
  m_show = flag;
  gameObject()->SetActive(flag);
}

void FingerLightController::ShowFingerLight(engine::Vector2 pos, float distance, bool show) {
  if (!show) {
    engine::Tweens::Pause(FingerLightScaleAnimID);
    FingerLightDisplay(false);
    return;
  }
  if (m_show) {
    // A distance of 75 gives 0.5; 150 and beyond give 1.
    m_fingerLightScale = std::min(distance / 150.0f, 1.0f);
  } else {
    // The paused pulse of the last show is dropped here rather than kept for ever.
    engine::Tweens::Cancel(FingerLightScaleAnimID);
    engine::TweenSettings pulse;
    pulse.seconds = 0.4f;
    pulse.ease = &EasingCurve::EaseInOutQuart;
    pulse.loop = engine::TweenLoop::PingPong;
    pulse.onUpdate = [this](float value) { FingerLightScaleOnUpdate(value); };
    FingerLightScaleAnimID = engine::Tweens::Start(std::move(pulse));
    FingerLightDisplay(true);
    m_fingerLightScale = 0;
  }
  m_transform->setLocalPosition(engine::Vector3(pos.x, pos.y, 0));
}

void FingerLightController::FingerLightScaleOnUpdate(float value) {
  float s = (value - 0.5f) * 0.25f + m_fingerLightScale;
  m_transform->setLocalScale(engine::Vector3(s, s, 0));
}

}  // namespace Quillon
