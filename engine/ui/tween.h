// Tweens: the tween animation component of templates (a timed run over its duration after its delay, played
// forwards or backwards, paused, with a completion event; an id tells several on one object apart; it may
// drive its object's scale) and helpers over every tween of an object. Value tweens are engine/anim's.
#pragma once

#include <optional>
#include <string>

#include "engine/callback.h"
#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class TweenAnimation final : public Cloneable<TweenAnimation> {
 public:
  TweenAnimation() = default;
  TweenAnimation(const TweenAnimation& other)
      : Cloneable(other),
        m_duration(other.m_duration),
        m_delay(other.m_delay),
        m_ignoreTimeScale(other.m_ignoreTimeScale),
        m_autoPlay(other.m_autoPlay),
        m_id(other.m_id),
        m_scale(other.m_scale) {}

  const std::string& id() const { return m_id; }
  void setId(std::string id) { m_id = std::move(id); }

  float duration() const { return m_duration; }
  void setDuration(float seconds) { m_duration = seconds; }
  float delay() const { return m_delay; }
  void setDelay(float seconds) { m_delay = seconds; }
  // Runs in real time when set, else in scaled game time.
  bool ignoreTimeScale() const { return m_ignoreTimeScale; }
  void setIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }
  // Plays forwards once when the object first becomes active.
  bool autoPlay() const { return m_autoPlay; }
  void setAutoPlay(bool play) { m_autoPlay = play; }

  // The object's local scale over the run, the same on each axis: `from` at the start, `to` at the end,
  // in between by the progress (linear); set at each step, and at a restart or rewind.
  struct ScaleTrack {
    float from = 1;
    float to = 1;
  };
  const std::optional<ScaleTrack>& scale() const { return m_scale; }
  void setScale(std::optional<ScaleTrack> scale) { m_scale = scale; }

  // The code has a completion action for it (recorded; the completion event fires either way).
  bool hasOnComplete() const { return m_hasOnComplete; }
  void setHasOnComplete(bool has) { m_hasOnComplete = has; }

  // From the start, forwards; the delay runs again when included.
  void Restart(bool includeDelay = true);
  // Back to the start, stopped.
  void Rewind();
  // From where it stands back to the start.
  void PlayBackwards();
  // Forwards from where it stands.
  void PlayForward();
  // Stops where it stands, without its completion.
  void Pause() { m_playing = false; }

  bool isPlaying() const { return m_playing; }
  bool isBackwards() const { return m_backwards; }
  // 0 at the start, 1 at the end.
  float progress() const { return m_progress; }

  // Fires when a run reaches its end (the start, when played backwards).
  Event<> onComplete;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ApplyScale();

  float m_duration = 0.3f;
  float m_delay = 0;
  bool m_ignoreTimeScale = false;
  bool m_autoPlay = false;
  std::string m_id;
  std::optional<ScaleTrack> m_scale;
  bool m_hasOnComplete = false;
  bool m_playing = false;
  bool m_backwards = false;
  float m_progress = 0;
  float m_delayLeft = 0;
};

namespace Tweens {
// Every tween animation of the object (its own, not its children's).
void RestartAll(GameObject* object, bool includeDelay = true);
void PlayBackwardsAll(GameObject* object);
}  // namespace Tweens

}  // namespace engine::ui
