// The main-thread dispatcher: other threads queue actions, which run on the main thread at the next frame.
#pragma once

#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/routine.h"
#include "framework/core/task.h"

namespace Quillon {

// A component on its own object "Dispatcher", made by Initialize on the main thread. The queue belongs to
// the process, so queuing from any thread never touches the component. Each frame runs the actions queued
// before the frame began: an action that queues another (or itself) sees it run at the next frame, not in
// the same pass. An action that throws is logged and reported, and the rest of the frame's actions run.
class Dispatcher : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Finds or makes the dispatcher (again after the loop it lived in has gone); call it on the main thread.
  static void Initialize();
  // The dispatcher once initialised; before that logs and throws std::logic_error.
  static Dispatcher& instance();

  // Any thread.
  static void ToMainThread(Action action);
  // Completes the task with true once `action` has run, or faults it with the action's failure.
  std::shared_ptr<Task<bool>> TaskToMainThread(Action action);
  template <typename TResult>
  std::shared_ptr<Task<TResult>> TaskToMainThread(std::function<TResult()> f) {
    return detail::MainThreadTask<TResult>(std::move(f), &Dispatcher::ToMainThread);
  }
  // Queues the start of a routine that waits `seconds` of game time and then queues `action`.
  void ToMainThreadAfterDelay(double seconds, Action action);
  engine::Routine ExecuteDelayed(double seconds, Action action);
  void LaunchCoroutine(engine::Routine routine);

 protected:
  void Update() override;
};

// Waits in a routine until the task is final: the routine resumes in the first frame after it completes.
engine::WaitAwaiter WaitForTask(std::shared_ptr<Task<>> task);

}  // namespace Quillon
