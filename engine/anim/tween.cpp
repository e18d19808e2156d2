#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/time.h"

namespace engine {
namespace {

// What a frame's update of a running tween reads sits in its first cache line: a crowd's hp bars run a
// tween each, each frame. The loop, the passes, the target and the completion are read at the end of a pass
// or by a pause only.
struct alignas(64) Running {
  explicit Running(TweenSettings settings)
      : onUpdate(std::move(settings.onUpdate)),
        ease(settings.ease),
        from(settings.from),
        to(settings.to),
        seconds(settings.seconds),
        delayLeft(settings.delay),
        realTime(settings.realTime),
        loop(settings.loop),
        passes(settings.passes),
        target(settings.target),
        onComplete(std::move(settings.onComplete)) {}

  std::function<void(float)> onUpdate;
  Ease ease;
  float from;
  float to;
  float seconds;
  float elapsed = 0;
  float delayLeft;
  bool paused = false;
  bool reversed = false;
  bool realTime;

  TweenLoop loop;
  int passes;
  int passesDone = 0;
  const Transform* target;
  std::function<void()> onComplete;
};

struct TweenState {
  struct Slot {
    int id;
    std::unique_ptr<Running> tween;  // none once it ended while an update walked the slots
  };
  // By id, which only grows, so updates run in start order; a slot keeps its place during an update.
  std::vector<Slot> tweens;
  int live = 0;
  int updating = 0;  // updates running: while any does, an ended tween leaves its slot empty
  int lastId = 0;
  std::uint64_t attachedLoop = 0;

  Running* Find(int id) {
    auto found = std::lower_bound(tweens.begin(), tweens.end(), id,
                                  [](const Slot& slot, int key) { return slot.id < key; });
    return found != tweens.end() && found->id == id ? found->tween.get() : nullptr;
  }
  // Ends the tween of the slot (its callbacks go with it).
  void End(std::size_t slot) {
    tweens[slot].tween.reset();
    --live;
    if (updating == 0) tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(slot));
  }
  void Reset() {
    tweens.clear();
    live = 0;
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

float ValueAt(const Running& tween, float progress) {
  float from = tween.reversed ? tween.to : tween.from;
  float to = tween.reversed ? tween.from : tween.to;
  if (tween.ease) return tween.ease(from, to, progress);
  return from + (to - from) * progress;
}

// How far a run of `seconds` is after `elapsed` of them, 0 to 1.
float Progress(float elapsed, float seconds) { return std::clamp(elapsed / seconds, 0.0f, 1.0f); }

// One frame of one tween; true when it has finished.
bool Advance(Running& tween, float delta) {
  if (tween.delayLeft > 0) {
    tween.delayLeft -= delta;
    if (tween.delayLeft > 0) return false;
    delta = -tween.delayLeft;
    tween.delayLeft = 0;
  }
  tween.elapsed += delta;
  if (tween.seconds <= 0) {
    if (tween.onUpdate) tween.onUpdate(tween.to);
    return true;
  }
  float progress = Progress(tween.elapsed, tween.seconds);
  if (tween.onUpdate) tween.onUpdate(ValueAt(tween, progress));
  if (progress < 1) return false;
  if (tween.loop == TweenLoop::None) return true;
  ++tween.passesDone;
  if (tween.passes >= 0 && tween.passesDone >= tween.passes) return true;
  // A long frame carries its excess into the next pass, but never more than one pass.
  tween.elapsed = std::min(tween.elapsed - tween.seconds, tween.seconds);
  if (tween.loop == TweenLoop::PingPong) tween.reversed = !tween.reversed;
  return false;
}

}  // namespace

int Tweens::Start(TweenSettings settings) {
  AttachToCurrentLoop();
  int id = ++State().lastId;
  State().tweens.push_back({id, std::make_unique<Running>(std::move(settings))});
  ++State().live;
  return id;
}

void Tweens::Pause(int id) {
  if (Running* tween = State().Find(id)) tween->paused = true;
}

void Tweens::Resume(int id) {
  if (Running* tween = State().Find(id)) tween->paused = false;
}

namespace {
void SetPausedByTarget(const Transform* target, bool paused) {
  if (!target) return;
  for (auto& slot : State().tweens) {
    if (slot.tween && slot.tween->target == target) slot.tween->paused = paused;
  }
}
}  // namespace

void Tweens::PauseTarget(const Transform* target) { SetPausedByTarget(target, true); }
void Tweens::ResumeTarget(const Transform* target) { SetPausedByTarget(target, false); }

void Tweens::Cancel(int id) {
  TweenState& state = State();
  auto found = std::lower_bound(state.tweens.begin(), state.tweens.end(), id,
                                [](const TweenState::Slot& slot, int key) { return slot.id < key; });
  if (found != state.tweens.end() && found->id == id && found->tween)
    state.End(static_cast<std::size_t>(found - state.tweens.begin()));
}

bool Tweens::Exists(int id) { return State().Find(id) != nullptr; }

bool Tweens::IsPaused(int id) {
  const Running* tween = State().Find(id);
  return tween && tween->paused;
}

int Tweens::Count() { return State().live; }

void Tweens::Update(float scaledDelta, float realDelta) {
  // Callbacks may start, pause or cancel tweens: the slots keep their places meanwhile, and a tween started
  // now waits for the next frame.
  TweenState& state = State();
  const int last = state.lastId;
  ++state.updating;
  for (std::size_t i = 0; i < state.tweens.size() && state.tweens[i].id <= last; ++i) {
    Running* tween = state.tweens[i].tween.get();
    if (!tween || tween->paused) continue;
    if (!Advance(*tween, tween->realTime ? realDelta : scaledDelta)) continue;
    // A callback may have ended it, or reset every tween.
    if (i >= state.tweens.size() || state.tweens[i].tween.get() != tween) continue;
    std::function<void()> onComplete = std::move(tween->onComplete);
    state.End(i);
    if (onComplete) onComplete();
  }
  if (--state.updating == 0)
    std::erase_if(state.tweens, [](const TweenState::Slot& slot) { return !slot.tween; });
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
