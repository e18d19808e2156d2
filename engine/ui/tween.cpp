/*
 * Runs a progress between 0 and 1 over the duration and writes it to the object's scale where a
 * track is set. The play methods set the direction, the delay and the playing flag, and Update
 * moves the progress from them. At the end it stops the run before it fires the completion, so a
 * listener may restart it.
 */
#include "engine/ui/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine::ui {

void TweenAnimation::Restart(bool includeDelay) {
  m_progress = 0;
  m_backwards = false;
  m_delayLeft = includeDelay ? m_delay : 0;
  m_playing = true;
  ApplyScale();
}

void TweenAnimation::Rewind() {
  m_progress = 0;
  m_backwards = false;
  m_playing = false;
  m_delayLeft = m_delay;
  ApplyScale();
}

void TweenAnimation::PlayBackwards() {
  m_backwards = true;
  m_delayLeft = 0;
  m_playing = true;
}

void TweenAnimation::PlayForward() {
  m_backwards = false;
  m_playing = true;
}

void TweenAnimation::Start() {
  // Leaves alone a tween that code has started or moved before this.
  if (m_autoPlay && !m_playing && m_progress == 0) Restart();
}

void TweenAnimation::Update() {
  if (!m_playing) return;
  float seconds = m_ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (m_delayLeft > 0) {
    const float waited = std::min(seconds, m_delayLeft);
    m_delayLeft -= waited;
    // The rest of the frame counts: with 0.1 s of delay left, a 0.25 s frame moves a 0.3 s run by
    // 0.5.
    seconds -= waited;
    if (m_delayLeft > 0) return;
  }
  const float step = m_duration > 0 ? seconds / m_duration : 1.0f;
  m_progress = std::clamp(m_progress + (m_backwards ? -step : step), 0.0f, 1.0f);
  ApplyScale();
  if (m_progress == (m_backwards ? 0.0f : 1.0f)) {
    m_playing = false;
    onComplete.Invoke();
  }
}

void TweenAnimation::ApplyScale() {
  if (!m_scale) return;
  const float size = m_scale->from + (m_scale->to - m_scale->from) * m_progress;
  transform()->setLocalScale(Vector3(size, size, size));
}

namespace Tweens {

void RestartAll(GameObject* object, bool includeDelay) {
  if (!object) return;
  for (TweenAnimation* tween : object->GetComponents<TweenAnimation>()) tween->Restart(includeDelay);
}

void PlayBackwardsAll(GameObject* object) {
  if (!object) return;
  for (TweenAnimation* tween : object->GetComponents<TweenAnimation>()) tween->PlayBackwards();
}

}  // namespace Tweens

}  // namespace engine::ui
