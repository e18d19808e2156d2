#include "engine/anim/tween.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/time.h"

namespace engine {
namespace {

struct Running {
  TweenSpec spec;
  float elapsed = 0;
  int passesDone = 0;
  bool reversed = false;
  bool paused = false;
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

float ValueAt(const TweenSpec& spec, float progress, bool reversed) {
  float from = reversed ? spec.to : spec.from;
  float to = reversed ? spec.from : spec.to;
  if (spec.ease) return spec.ease(from, to, progress);
  return from + (to - from) * progress;
}

// One frame of one tween; true when it has finished.
bool Advance(Running& tween, float delta) {
  const TweenSpec& spec = tween.spec;
  tween.elapsed += delta;
  if (spec.seconds <= 0) {
    if (spec.onUpdate) spec.onUpdate(spec.to);
    return true;
  }
  float progress = std::min(tween.elapsed / spec.seconds, 1.0f);
  if (spec.onUpdate) spec.onUpdate(ValueAt(spec, progress, tween.reversed));
  if (progress < 1) return false;
  if (spec.loop == TweenLoop::None) return true;
  ++tween.passesDone;
  if (spec.passes >= 0 && tween.passesDone >= spec.passes) return true;
  // A long frame carries its excess into the next pass, but never more than one pass.
  tween.elapsed = std::min(tween.elapsed - spec.seconds, spec.seconds);
  if (spec.loop == TweenLoop::PingPong) tween.reversed = !tween.reversed;
  return false;
}

}  // namespace

int Tweens::Start(TweenSpec spec) {
  AttachToCurrentLoop();
  int id = ++State().lastId;
  State().tweens.emplace(id, Running{std::move(spec)});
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
    if (!Advance(tween, tween.spec.realTime ? realDelta : scaledDelta)) continue;
    std::function<void()> onComplete = std::move(tween.spec.onComplete);
    State().tweens.erase(id);
    if (onComplete) onComplete();
  }
}

void Tweens::Reset() { State().Reset(); }

}  // namespace engine
