// Resumable routines as C++20 coroutines: wait a frame, until the end of the frame, scaled or real seconds,
// a condition, or another routine; the scheduler resumes them once per frame on the main thread.
//
//   engine::Routine FadeIn(Panel* panel) {
//     co_await engine::WaitSeconds(0.5f);        // scaled time: never ends while the time scale is 0
//     co_await LoadScene("Home");                // a nested routine, run to its end
//     co_await engine::WaitUntil([&] { return panel->ready(); });
//   }
//   component->StartRoutine(FadeIn(panel));
//
// Every wait lasts at least until a later frame, except the end of the frame (this frame's, when it has
// not passed yet) and a nested routine (its own waits). Waits end in the routine phase (after Update,
// before LateUpdate); end-of-frame waits after LateUpdate.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

class Component;
class Time;
class RoutineScheduler;
struct RoutineState;

// Names a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };

  // Awaiting a routine runs it inside the awaiting one; its failure passes on to the awaiter.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
  };

  Routine() = default;  // empty: nothing to run
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{m_handle}; }
  Handle handle() const { return m_handle; }
  // Destroys the coroutine frame, and with it the frames of the routines it awaits.
  void Reset();

 private:
  explicit Routine(Handle handle) : m_handle(handle) {}
  Handle m_handle = nullptr;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Condition };
  Kind kind = Kind::None;
  int readyFrame = 0;  // the first frame in which the wait may end
  double until = 0;    // scaled or real time for the timed waits
  std::function<bool()> condition;
};

// The waits. Each is used as `co_await engine::NextFrame();`.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle waiting) noexcept;
  void await_resume() noexcept {}
};
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter WaitSeconds(float scaledSeconds);
WaitAwaiter WaitRealSeconds(float realSeconds);
// The condition is tested once a frame from the next frame on.
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);

// GCC 12 destroys a lambda that is a temporary inside a co_await expression twice, so
// `co_await WaitUntil([p] {...})` with a captured shared_ptr, string or the like frees it twice. These
// overloads refuse such a lambda at compile time: capture by reference, or name the lambda (or a
// std::function) before awaiting it. Outside a routine, wrap it in a std::function explicitly.
template <class Condition>
concept SafeTemporaryCondition = std::is_lvalue_reference_v<Condition> ||
    std::is_trivially_destructible_v<std::remove_reference_t<Condition>>;

template <class Condition>
requires(!std::is_same_v<std::remove_cvref_t<Condition>, std::function<bool()>>) WaitAwaiter
    WaitUntil(Condition&& condition) {
  static_assert(SafeTemporaryCondition<Condition>,
                "a temporary lambda with captures that have destructors is destroyed twice inside co_await; "
                "name it first or capture by reference");
  return WaitUntil(std::function<bool()>(std::forward<Condition>(condition)));
}
template <class Condition>
requires(!std::is_same_v<std::remove_cvref_t<Condition>, std::function<bool()>>) WaitAwaiter
    WaitWhile(Condition&& condition) {
  static_assert(SafeTemporaryCondition<Condition>,
                "a temporary lambda with captures that have destructors is destroyed twice inside co_await; "
                "name it first or capture by reference");
  return WaitWhile(std::function<bool()>(std::forward<Condition>(condition)));
}
// Until a routine started elsewhere has ended (or was stopped).
WaitAwaiter WaitFor(RoutineHandle routine);

struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  std::uint64_t id = 0;
  bool hasOwner = false;
  WeakRef<Component> owner;
  Routine top;
  std::coroutine_handle<> current;  // innermost suspended frame
  RoutineWait wait;
  bool running = false;  // being resumed now, somewhere up the call stack
  bool stopRequested = false;
  bool finished = false;
  std::exception_ptr failure;
};

class RoutineScheduler {
 public:
  using ExceptionReporter = std::function<void(std::exception_ptr)>;

  RoutineScheduler(Time& time, ExceptionReporter reportException);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The current loop's scheduler, or null.
  static RoutineScheduler* Current();

  // Runs the first step now. A null owner makes a routine of the loop itself.
  RoutineHandle Start(Component* owner, Routine routine);
  // A running routine stops at its next wait; any other at once. Stopping an ended routine does nothing.
  void Stop(RoutineHandle routine);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle routine) const;
  std::size_t runningCount() const { return m_byId.size(); }

  // The loop's phases.
  void ResumeDue();
  void ResumeEndOfFrame();

  // Fills in where a wait begun now may first end.
  void Prepare(RoutineWait& wait) const;

 private:
  void Resume(RoutineState& state);
  bool IsDue(RoutineState& state, bool endOfFrame);
  bool OwnerAllowsResume(RoutineState& state);
  void Retire(RoutineState& state);
  void Compact();

  Time& m_time;
  ExceptionReporter m_reportException;
  std::vector<std::unique_ptr<RoutineState>> m_states;  // in order of starting
  std::unordered_map<std::uint64_t, RoutineState*> m_byId;
  std::uint64_t m_nextId = 1;
  RoutineScheduler* m_previous;
};

}  // namespace engine
