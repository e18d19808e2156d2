#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/time.h"

namespace engine {
namespace {

struct Running {
  TweenSettings settings;
  float elapsed = 0;
  int passesDone = 0;
  bool reversed = false;
  bool paused = false;
  float delayLeft = 0;
};

struct TweenState {
  std::map<int, Running> tweens;  // by id, so updates run in start order
  int lastId = 0;
  std::uint64_t attachedLoop = 0;

  void Reset() {
    tweens.clear();
    attachedLoop = 0;  // ids keep growing, so a stale id never names a new tween
  }
};

TweenState& State() { return Singleton<TweenState>::Instance(); }

void AttachToCurrentLoop() {
  Loop* loop = Loop::Current();
  if (!loop || State().attachedLoop == loop->serial()) return;
  State().attachedLoop = loop->serial();
  loop->AddFrameService([] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

float ValueAt(const TweenSettings& settings, float progress, bool reversed) {
  float from = reversed ? settings.to : settings.from;
  float to = reversed ? settings.from : settings.to;
  if (settings.ease) return settings.ease(from, to, progress);
  return from + (to - from) * progress;
}

// How far a run of `seconds` is after `elapsed` of them, 0 to 1.
float Progress(float elapsed, float seconds) { return std::clamp(elapsed / seconds, 0.0f, 1.0f); }

// One frame of one tween; true when it has finished.
bool Advance(Running& tween, float delta) {
  const TweenSettings& settings = tween.settings;
  if (tween.delayLeft > 0) {
    tween.delayLeft -= delta;
    if (tween.delayLeft > 0) return false;
    delta = -tween.delayLeft;
    tween.delayLeft = 0;
  }
  tween.elapsed += delta;
  if (settings.seconds <= 0) {
    if (settings.onUpdate) settings.onUpdate(settings.to);
    return true;
  }
  float progress = Progress(tween.elapsed, settings.seconds);
  if (settings.onUpdate) settings.onUpdate(ValueAt(settings, progress, tween.reversed));
  if (progress < 1) return false;
  if (settings.loop == TweenLoop::None) return true;
  ++tween.passesDone;
  if (settings.passes >= 0 && tween.passesDone >= settings.passes) return true;
  // A long frame carries its excess into the next pass, but never more than one pass.
  tween.elapsed = std::min(tween.elapsed - settings.seconds, settings.seconds);
  if (settings.loop == TweenLoop::PingPong) tween.reversed = !tween.reversed;
  return false;
}

}  // namespace

int Tweens::Start(TweenSettings settings) {
  AttachToCurrentLoop();
  int id = ++State().lastId;
  const float delay = settings.delay;
  State().tweens.emplace(id, Running{.settings = std::move(settings), .delayLeft = delay});
  return id;
}

void Tweens::Pause(int id) {
  auto found = State().tweens.find(id);
  if (found != State().tweens.end()) found->second.paused = true;
}

void Tweens::Resume(int id) {
  auto found = State().tweens.find(id);
  if (found != State().tweens.end()) found->second.paused = false;
}

namespace {
void SetPausedByTarget(const Transform* target, bool paused) {
  if (!target) return;
  for (auto& [id, tween] : State().tweens) {
    if (tween.settings.target == target) tween.paused = paused;
  }
}
}  // namespace

void Tweens::PauseTarget(const Transform* target) { SetPausedByTarget(target, true); }
void Tweens::ResumeTarget(const Transform* target) { SetPausedByTarget(target, false); }

void Tweens::Cancel(int id) { State().tweens.erase(id); }
bool Tweens::Exists(int id) { return State().tweens.contains(id); }

bool Tweens::IsPaused(int id) {
  auto found = State().tweens.find(id);
  return found != State().tweens.end() && found->second.paused;
}

int Tweens::Count() { return static_cast<int>(State().tweens.size()); }

void Tweens::Update(float scaledDelta, float realDelta) {
  // Callbacks may start, pause or cancel tweens: walk the ids of this moment and look each one up again.
  std::vector<int> ids;
  ids.reserve(State().tweens.size());
  for (const auto& [id, tween] : State().tweens) ids.push_back(id);
  for (int id : ids) {
    auto found = State().tweens.find(id);
    if (found == State().tweens.end() || found->second.paused) continue;
    Running& tween = found->second;
    if (!Advance(tween, tween.settings.realTime ? realDelta : scaledDelta)) continue;
    std::function<void()> onComplete = std::move(tween.settings.onComplete);
    State().tweens.erase(id);
    if (onComplete) onComplete();
  }
}

void Tweens::Reset() { State().Reset(); }

IntTween::IntTween(int from, int to, float seconds, float delay, AnimationCurve curve)
    : m_from(from), m_to(to), m_seconds(seconds), m_delay(delay), m_curve(std::move(curve)), m_value(from) {}

int IntTween::Step(float seconds) {
  if (m_complete) return m_value;
  m_elapsed += seconds;
  const float running = m_elapsed - m_delay;
  if (running < 0) return m_value;
  if (m_seconds <= 0 || running >= m_seconds) return Complete();
  const float progress = Progress(running, m_seconds);
  const float eased = m_curve.length() > 0 ? m_curve.Evaluate(progress) : progress;
  m_value = m_from + static_cast<int>(std::lround(static_cast<double>(m_to - m_from) * eased));
  return m_value;
}

int IntTween::Complete() {
  m_complete = true;
  m_value = m_to;
  return m_value;
}

}  // namespace engine
