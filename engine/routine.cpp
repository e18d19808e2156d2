#include "engine/routine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace engine {
namespace {

RoutineScheduler* g_routineCurrent = nullptr;

WaitAwaiter MakeWait(RoutineWait::Kind kind, double seconds = 0, std::function<bool()> condition = {}) {
  WaitAwaiter awaiter;
  awaiter.wait.kind = kind;
  awaiter.wait.until = seconds;  // relative until the wait begins
  awaiter.wait.condition = std::move(condition);
  return awaiter;
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.continuation) return promise.continuation;
  if (promise.state) {
    promise.state->finished = true;
    promise.state->failure = promise.failure;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  return child;
}

void Routine::NestedAwaiter::await_resume() {
  if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    Reset();
    m_handle = std::exchange(other.m_handle, nullptr);
  }
  return *this;
}

Routine::~Routine() { Reset(); }

void Routine::Reset() {
  if (m_handle) std::exchange(m_handle, nullptr).destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle waiting) noexcept {
  RoutineState* state = waiting.promise().state;
  state->current = waiting;
  state->wait = std::move(wait);
  state->scheduler->Prepare(state->wait);
}

WaitAwaiter NextFrame() { return MakeWait(RoutineWait::Kind::NextFrame); }
WaitAwaiter EndOfFrame() { return MakeWait(RoutineWait::Kind::EndOfFrame); }
WaitAwaiter WaitSeconds(float scaledSeconds) {
  return MakeWait(RoutineWait::Kind::ScaledSeconds, scaledSeconds);
}
WaitAwaiter WaitRealSeconds(float realSeconds) {
  return MakeWait(RoutineWait::Kind::RealSeconds, realSeconds);
}
WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return MakeWait(RoutineWait::Kind::Condition, 0, std::move(condition));
}
WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil(std::function<bool()>([condition = std::move(condition)] { return !condition(); }));
}
WaitAwaiter WaitFor(RoutineHandle routine) {
  return WaitUntil([routine] {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    return !scheduler || !scheduler->IsRunning(routine);
  });
}

RoutineScheduler::RoutineScheduler(Time& time, ExceptionReporter reportException)
    : m_time(time), m_reportException(std::move(reportException)), m_previous(g_routineCurrent) {
  g_routineCurrent = this;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : m_states) state->top.Reset();
  if (g_routineCurrent == this) g_routineCurrent = m_previous;
}

RoutineScheduler* RoutineScheduler::Current() { return g_routineCurrent; }

void RoutineScheduler::Prepare(RoutineWait& wait) const {
  bool endOfFramePassed = m_time.inFrame() && m_time.phase() >= FramePhase::EndOfFrame;
  if (wait.kind == RoutineWait::Kind::EndOfFrame) {
    wait.readyFrame = endOfFramePassed ? m_time.frame() + 1 : m_time.frame();
    return;
  }
  wait.readyFrame = m_time.inFrame() ? m_time.frame() + 1 : m_time.frame();
  if (wait.kind == RoutineWait::Kind::ScaledSeconds) wait.until += m_time.scaledTime();
  if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until += m_time.RealNow();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.handle()) throw std::invalid_argument("RoutineScheduler::Start: an empty routine");
  if (owner && !owner->gameObject()->activeInHierarchy()) return {};
  auto state = std::make_unique<RoutineState>();
  state->scheduler = this;
  state->id = m_nextId++;
  state->hasOwner = owner != nullptr;
  state->owner = owner;
  state->top = std::move(routine);
  state->top.handle().promise().state = state.get();
  state->current = state->top.handle();
  RoutineState& started = *state;
  m_byId[started.id] = &started;
  m_states.push_back(std::move(state));
  Resume(started);
  return {started.id};
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  auto found = m_byId.find(routine.id);
  if (found == m_byId.end()) return;
  RoutineState& state = *found->second;
  if (state.running) {
    state.stopRequested = true;
  } else {
    Retire(state);
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  // Every deactivated component asks, so only the running routines are looked at (finished ones wait in
  // m_states for the next compaction), in the order they started.
  std::vector<RoutineHandle> owned;
  for (const auto& [id, state] : m_byId) {
    if (!state->finished && state->hasOwner && state->owner.Get() == owner) owned.push_back({id});
  }
  std::sort(owned.begin(), owned.end(), [](RoutineHandle a, RoutineHandle b) { return a.id < b.id; });
  for (RoutineHandle routine : owned) Stop(routine);
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const { return m_byId.count(routine.id) != 0; }

void RoutineScheduler::ResumeDue() {
  for (std::size_t i = 0; i < m_states.size(); ++i) {
    RoutineState& state = *m_states[i];
    if (!state.finished && !state.running && OwnerAllowsResume(state) && IsDue(state, false)) Resume(state);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  for (std::size_t i = 0; i < m_states.size(); ++i) {
    RoutineState& state = *m_states[i];
    if (!state.finished && !state.running && OwnerAllowsResume(state) && IsDue(state, true)) Resume(state);
  }
  Compact();
}

bool RoutineScheduler::OwnerAllowsResume(RoutineState& state) {
  if (!state.hasOwner) return true;
  Component* owner = state.owner.Get();
  if (!owner) {
    Retire(state);
    return false;
  }
  return !owner->destroyPending();
}

bool RoutineScheduler::IsDue(RoutineState& state, bool endOfFrame) {
  const RoutineWait& wait = state.wait;
  if (m_time.frame() < wait.readyFrame) return false;
  using Kind = RoutineWait::Kind;
  if (wait.kind == Kind::EndOfFrame) return endOfFrame;
  if (endOfFrame) return false;
  switch (wait.kind) {
    case Kind::NextFrame:
      return true;
    case Kind::ScaledSeconds:
      return m_time.scaledTime() >= wait.until;
    case Kind::RealSeconds:
      return m_time.RealNow() >= wait.until;
    case Kind::Condition:
      try {
        return !wait.condition || wait.condition();
      } catch (...) {
        m_reportException(std::current_exception());
        Retire(state);
        return false;
      }
    default:
      return false;
  }
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.running = true;
  state.wait = RoutineWait{};
  state.current.resume();
  state.running = false;
  if (state.finished) {
    if (state.failure) m_reportException(state.failure);
    Retire(state);
  } else if (state.stopRequested) {
    Retire(state);
  }
}

void RoutineScheduler::Retire(RoutineState& state) {
  state.finished = true;
  m_byId.erase(state.id);
  state.wait = RoutineWait{};
  state.top.Reset();  // runs the destructors of the routine's locals
}

void RoutineScheduler::Compact() {
  std::erase_if(m_states, [](const std::unique_ptr<RoutineState>& state) { return state->finished; });
}

}  // namespace engine
