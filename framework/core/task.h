// Tasks: work on a background thread of its own, or completed by someone else; waited on by blocking, by
// continuation or by a routine; combined with WhenAll and WhenAny.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/enum_utils.h"

namespace Quillon {

// The failures of a task; a promise made by WhenAll or WhenAny holds one inner failure per faulted task.
class AggregateException : public std::exception {
 public:
  static constexpr const char* MESSAGE = "Target invocation caused an exception, check InnerExceptions";

  explicit AggregateException(std::vector<std::exception_ptr> es = {}) : m_innerExceptions(std::move(es)) {}

  const char* what() const noexcept override { return MESSAGE; }
  const std::vector<std::exception_ptr>& InnerExceptions() const { return m_innerExceptions; }
  void AddException(std::exception_ptr e) { m_innerExceptions.push_back(std::move(e)); }

  // The only inner failure's text when there is exactly one, else "[TaskException: InnerExceptions=[...]]".
  std::string ToString() const;

 private:
  std::vector<std::exception_ptr> m_innerExceptions;
};

// The text of any failure: an AggregateException's ToString, a standard exception's what().
std::string ExceptionText(const std::exception_ptr& e);

// Thrown by the work of a task from its abort check; ends the task as Aborted.
class TaskAbortedError : public std::runtime_error {
 public:
  TaskAbortedError() : std::runtime_error("Task aborted") {}
};

enum class TState { Created = 0, Running = 1, Successful = 2, Aborted = 3, Faulted = 4 };

template <>
struct EnumTable<TState> {
  static constexpr std::string_view FullName = "Quillon.Task.TState";
  static constexpr EnumEntry<TState> Entries[] = {{TState::Created, "Created"},
                                                  {TState::Running, "Running"},
                                                  {TState::Successful, "Successful"},
                                                  {TState::Aborted, "Aborted"},
                                                  {TState::Faulted, "Faulted"}};
};

template <typename TResult = void>
class Task;

namespace detail {
// Makes the main-thread dispatcher on first use; call it on the main thread.
void InitializeMainThreadDispatcher();
// Queues `action` on the main-thread dispatcher, initialising the dispatcher first.
void QueueOnMainThread(std::function<void()> action);
// A task that `enqueue` completes on the main thread with f's result, or faults with its failure.
template <typename TResult>
std::shared_ptr<Task<TResult>> MainThreadTask(std::function<TResult()> f,
                                              const std::function<void(std::function<void()>)>& enqueue);
}  // namespace detail

// A task without a result. Tasks are shared between threads, so they are always held by std::shared_ptr:
// make them with std::make_shared or the static Run.
//
// There is no forced thread abort: AbortThread asks the work to stop, and the work polls
// Task<>::AbortRequested() or calls ThrowIfAbortRequested(). Work that ends after the request, by either
// way, ends the task as Aborted.
template <>
class Task<void> : public std::enable_shared_from_this<Task<void>> {
 public:
  using Action = std::function<void()>;
  using CompletionAction = std::function<void(const std::shared_ptr<Task<>>&)>;

  Task() = default;
  explicit Task(Action action) : m_action(std::move(action)) {}
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  virtual ~Task() = default;

  static std::shared_ptr<Task<>> Run(Action action);
  // Moves to Running and starts the work on a new detached thread.
  std::shared_ptr<Task<>> RunAsync();
  // Runs `action` on the main thread at the dispatcher's next frame; the task completes with true. Call it
  // on the main thread the first time, since it makes the dispatcher.
  static std::shared_ptr<Task<bool>> RunInMainThread(Action action);

  // A shared task that has already succeeded.
  static std::shared_ptr<Task<>> CompletedTask();

  // Promises over several tasks. A null element throws std::invalid_argument("A task cannot be null") before
  // anything is made; no tasks give CompletedTask().
  static std::shared_ptr<Task<>> WhenAll(const std::vector<std::shared_ptr<Task<>>>& tasks);
  static std::shared_ptr<Task<>> WhenAny(const std::vector<std::shared_ptr<Task<>>>& tasks);

  TState state() const;
  bool isCompleted() const;
  bool isFaulted() const { return state() == TState::Faulted; }
  bool isAborted() const { return state() == TState::Aborted; }
  // A routine that waits on the task keeps waiting while this is true.
  bool keepWaiting() const { return !isCompleted(); }
  // The failures, once Faulted; null otherwise.
  std::shared_ptr<const AggregateException> exception() const;

  // Blocks until the state is final. On the main thread, for a task that needs the dispatcher, it never
  // returns.
  void Wait();
  // The same, giving up after `timeout`: true when the state is final.
  bool Wait(std::chrono::milliseconds timeout);

  // Asks the running work to stop (nothing when no work runs on a thread of this task).
  virtual void AbortThread();
  // Inside the work of a task: whether its abort was asked for. False on any other thread.
  static bool AbortRequested();
  static void ThrowIfAbortRequested();

  // Runs `continuation(this)` on a further background thread once this task is final.
  std::shared_ptr<Task<>> ContinueWith(std::function<void(const std::shared_ptr<Task<>>&)> continuation);
  // Runs `continuation(this)` on the main thread once this task is final; the returned task completes with
  // true, or is faulted with the continuation's failure. Call it on the main thread.
  std::shared_ptr<Task<bool>> ContinueInMainThreadWith(
      std::function<void(const std::shared_ptr<Task<>>&)> continuation);

  // Runs `continuation` with this task on the thread that completes it; at once when it is already final.
  void AddCompletionAction(CompletionAction continuation);

 protected:
  // Moves to `next` under the state lock. Throws std::logic_error on a transition the state machine refuses.
  void SetState(TState next);
  // Completes the task unless it is final already: `store` runs under the state lock just before the move to
  // `final`, so a reader that sees the final state sees what it stored. False when already final.
  bool TryComplete(TState final, const std::function<void()>& store);
  void SetException(std::shared_ptr<const AggregateException> e) { m_exception = std::move(e); }
  std::recursive_mutex& StateSync() const { return m_stateSync; }

 private:
  void SetStateLocked(TState next);
  void RunCompletionActions();
  void RunWork();

  Action m_action;
  std::atomic<bool> m_hasRunThread{false};
  std::atomic<bool> m_abortRequested{false};
  TState m_state = TState::Created;
  std::shared_ptr<const AggregateException> m_exception;
  mutable std::recursive_mutex m_stateSync;
  std::condition_variable_any m_syncEvent;
  std::deque<CompletionAction> m_whenDone;
  std::mutex m_whenDoneSync;
};

// A task with a result, set by its function or through a TaskCompletionSource.
template <typename TResult>
class Task : public Task<void> {
 public:
  Task() = default;
  explicit Task(std::function<TResult()> f)
      : Task<void>([this, f = std::move(f)] { SetResultFromWork(f()); }) {}

  static std::shared_ptr<Task<TResult>> Run(std::function<TResult()> f) {
    auto task = std::make_shared<Task<TResult>>(std::move(f));
    task->RunAsync();
    return task;
  }
  static std::shared_ptr<Task<TResult>> RunInMainThread(std::function<TResult()> f) {
    detail::InitializeMainThreadDispatcher();
    return detail::MainThreadTask<TResult>(std::move(f), detail::QueueOnMainThread);
  }

  // The result; read it once the task is complete.
  const TResult& Result() const { return m_result; }

  bool TrySetResult(TResult result) {
    return TryComplete(TState::Successful, [&] { m_result = std::move(result); });
  }
  bool TrySetError(std::exception_ptr e) {
    return TryComplete(TState::Faulted, [&] {
      SetException(std::make_shared<AggregateException>(std::vector<std::exception_ptr>{std::move(e)}));
    });
  }
  void SetIsRunning() { SetState(TState::Running); }

  std::shared_ptr<Task<>> ContinueWith(
      std::function<void(const std::shared_ptr<Task<TResult>>&)> continuation) {
    return Task<void>::ContinueWith(Typed(std::move(continuation)));
  }
  std::shared_ptr<Task<bool>> ContinueInMainThreadWith(
      std::function<void(const std::shared_ptr<Task<TResult>>&)> continuation) {
    return Task<void>::ContinueInMainThreadWith(Typed(std::move(continuation)));
  }

 private:
  void SetResultFromWork(TResult result) {
    std::lock_guard lock(StateSync());
    m_result = std::move(result);
  }
  static std::function<void(const std::shared_ptr<Task<>>&)> Typed(
      std::function<void(const std::shared_ptr<Task<TResult>>&)> continuation) {
    return [continuation = std::move(continuation)](const std::shared_ptr<Task<>>& task) {
      continuation(std::static_pointer_cast<Task<TResult>>(task));
    };
  }

  TResult m_result{};
};

template <typename TResult>
std::shared_ptr<Task<TResult>> detail::MainThreadTask(
    std::function<TResult()> f, const std::function<void(std::function<void()>)>& enqueue) {
  auto task = std::make_shared<Task<TResult>>();
  enqueue([task, f = std::move(f)] {
    try {
      task->TrySetResult(f());
    } catch (...) {
      task->TrySetError(std::current_exception());
    }
  });
  return task;
}

}  // namespace Quillon
