/*
 * Drives a task from Created through Running to one final state and tells everyone waiting for its
 * end. Work started by RunAsync ends in RunWork, which chooses the final state; a task without
 * work is completed directly through TryComplete. Completion stores the outcome, wakes blocked
 * waiters, then drains the queued actions on the completing thread, and WhenAll and WhenAny are
 * built on such actions. The queue lock may be held while taking the state lock but not the
 * reverse, so the state lock is released before draining.
 */
#include "framework/core/task.h"

#include <thread>

#include "framework/core/task_completion_source.h"

namespace Quillon {

namespace {

// The abort flag of the task whose work runs on this thread, for the cooperative abort check.
thread_local const std::atomic<bool>* t_abortFlag = nullptr;

bool IsFinal(TState state) {
  return state == TState::Successful || state == TState::Aborted || state == TState::Faulted;
}

}  // namespace

// AggregateException is caught before std::exception, its base; otherwise the fixed what() message
// would hide the inner texts. A null pointer gives an empty text, since rethrowing null is
// undefined.
std::string ExceptionText(const std::exception_ptr& e) {
  if (!e) return {};
  try {
    std::rethrow_exception(e);
  } catch (const AggregateException& aggregate) {
    return aggregate.ToString();
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown failure";
  }
}

// Recurses through ExceptionText, so nested aggregates of one failure each collapse to the
// innermost text. Failures "a" and "b" give "[TaskException: InnerExceptions=[a, b]]".
std::string AggregateException::ToString() const {
  if (m_innerExceptions.size() == 1) return ExceptionText(m_innerExceptions.front());
  std::string texts;
  for (const auto& inner : m_innerExceptions) {
    if (!texts.empty()) texts += ", ";
    texts += ExceptionText(inner);
  }
  return "[TaskException: InnerExceptions=[" + texts + "]]";
}

TState Task<>::state() const {
  std::lock_guard lock(m_stateSync);
  return m_state;
}

bool Task<>::isCompleted() const { return IsFinal(state()); }

std::shared_ptr<const AggregateException> Task<>::exception() const {
  std::lock_guard lock(m_stateSync);
  return m_exception;
}

// The caller must hold m_stateSync. Repeating the current state does nothing, a final state is
// reachable from Running alone, and no state leads back to Created; a refused move throws and
// leaves the state as it was.
void Task<>::SetStateLocked(TState next) {
  if (next == m_state) return;
  bool allowed = false;
  switch (next) {
    case TState::Created:
    case TState::Running:
      allowed = m_state == TState::Created;
      break;
    case TState::Successful:
    case TState::Aborted:
    case TState::Faulted:
      allowed = m_state == TState::Running;
      break;
    default:
      throw std::logic_error("Unexpected state; " + std::to_string(static_cast<int>(next)));
  }
  if (!allowed) {
    throw std::logic_error("Invalid state transition; " + EnumUtils::GetString(m_state) + " -> " +
                           EnumUtils::GetString(next));
  }
  m_state = next;
  if (IsFinal(next)) m_syncEvent.notify_all();
}

void Task<>::SetState(TState next) {
  {
    std::lock_guard lock(m_stateSync);
    SetStateLocked(next);
  }
  if (IsFinal(next)) RunCompletionActions();
}

bool Task<>::TryComplete(TState final, const std::function<void()>& store) {
  {
    std::lock_guard lock(m_stateSync);
    if (IsFinal(m_state)) return false;
    // Passes through Running because the state machine refuses a jump from Created to a final
    // state; for a task already Running this does nothing.
    SetStateLocked(TState::Running);
    store();
    SetStateLocked(final);
  }
  RunCompletionActions();
  return true;
}

void Task<>::RunCompletionActions() {
  // Actions run one at a time outside the lock, so an action may add further actions to this task.
  for (;;) {
    CompletionAction action;
    {
      std::lock_guard lock(m_whenDoneSync);
      if (m_whenDone.empty()) return;
      action = std::move(m_whenDone.front());
      m_whenDone.pop_front();
    }
    action(shared_from_this());
  }
}

void Task<>::AddCompletionAction(CompletionAction continuation) {
  {
    // Checked under the queue's lock: the completing thread drains the queue only after the state became
    // final, so an action either joins the queue before that or sees the final state and runs here.
    std::lock_guard lock(m_whenDoneSync);
    if (!isCompleted()) {
      m_whenDone.push_back(std::move(continuation));
      return;
    }
  }
  continuation(shared_from_this());
}

// Waiters are notified before the completion actions run, so returning from here does not mean
// that those actions have finished.
void Task<>::Wait() {
  std::unique_lock lock(m_stateSync);
  m_syncEvent.wait(lock, [this] { return IsFinal(m_state); });
}

bool Task<>::Wait(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_stateSync);
  return m_syncEvent.wait_for(lock, timeout, [this] { return IsFinal(m_state); });
}

std::shared_ptr<Task<>> Task<>::Run(Action action) {
  return std::make_shared<Task<>>(std::move(action))->RunAsync();
}

std::shared_ptr<Task<>> Task<>::RunAsync() {
  m_hasRunThread = true;
  SetState(TState::Running);
  // The thread owns a reference to the task, so the task outlives its work even when the caller
  // drops the returned pointer.
  std::thread([self = shared_from_this()] { self->RunWork(); }).detach();
  return shared_from_this();
}

void Task<>::RunWork() {
  t_abortFlag = &m_abortRequested;
  std::exception_ptr failure;
  bool aborted = false;
  try {
    if (m_action) m_action();
  } catch (const TaskAbortedError&) {
    aborted = true;
  } catch (...) {
    failure = std::current_exception();
  }
  // Cleared before completing, because completion actions run on this same thread and must not see
  // this task's abort request as their own.
  t_abortFlag = nullptr;
  m_hasRunThread = false;
  // A real failure outranks an abort request: work that throws something else after the request
  // ends Faulted, while work that returns normally after it ends Aborted. If the task was
  // completed elsewhere meanwhile, TryComplete leaves that outcome alone.
  if (aborted || (!failure && m_abortRequested)) {
    TryComplete(TState::Aborted, [] {});
  } else if (failure) {
    TryComplete(TState::Faulted, [&] {
      m_exception = std::make_shared<AggregateException>(std::vector<std::exception_ptr>{failure});
    });
  } else {
    TryComplete(TState::Successful, [] {});
  }
}

void Task<>::AbortThread() {
  if (m_hasRunThread) m_abortRequested = true;
}

bool Task<>::AbortRequested() { return t_abortFlag != nullptr && t_abortFlag->load(); }

void Task<>::ThrowIfAbortRequested() {
  if (AbortRequested()) throw TaskAbortedError();
}

// Occupies a thread that blocks until this task is final. A throw from the continuation faults the
// returned task, not this one.
std::shared_ptr<Task<>> Task<>::ContinueWith(
    std::function<void(const std::shared_ptr<Task<>>&)> continuation) {
  return Run([self = shared_from_this(), continuation = std::move(continuation)] {
    self->Wait();
    continuation(self);
  });
}

std::shared_ptr<Task<bool>> Task<>::ContinueInMainThreadWith(
    std::function<void(const std::shared_ptr<Task<>>&)> continuation) {
  TaskCompletionSource<bool> source;
  auto done = source.Task();
  detail::InitializeMainThreadDispatcher();  // here, on the calling (main) thread
  // The blocking wait happens on a background thread, so the main thread stays free to run its
  // queue; only the continuation itself is queued there.
  Run([self = shared_from_this(), continuation = std::move(continuation), done] {
    self->Wait();
    detail::QueueOnMainThread([self, continuation, done] {
      try {
        continuation(self);
        done->TrySetResult(true);
      } catch (...) {
        done->TrySetError(std::current_exception());
      }
    });
  });
  return done;
}

std::shared_ptr<Task<bool>> Task<>::RunInMainThread(Action action) {
  detail::InitializeMainThreadDispatcher();
  return detail::MainThreadTask<bool>(
      [action = std::move(action)] {
        action();
        return true;
      },
      detail::QueueOnMainThread);
}

std::shared_ptr<Task<>> Task<>::CompletedTask() {
  static const std::shared_ptr<Task<>> completed = [] {
    auto task = std::make_shared<Task<>>();
    task->TryComplete(TState::Successful, [] {});
    return task;
  }();
  return completed;
}

namespace {

// WhenAll and WhenAny: a task evaluated again each time one of its tasks completes.
class Promise : public Task<> {
 public:
  enum class Kind { All, Any };

  Promise(Kind kind, std::vector<std::shared_ptr<Task<>>> tasks) : m_kind(kind), m_tasks(std::move(tasks)) {}

  // Separate from the constructor because shared_from_this needs an owning shared_ptr. The actions
  // hold the promise weakly: it already owns its tasks, and strong references would form a cycle
  // while they are pending. Tasks already final trigger Evaluate during this loop.
  void Watch() {
    std::weak_ptr<Task<>> weakSelf = shared_from_this();
    for (const auto& task : m_tasks) {
      task->AddCompletionAction([weakSelf](const std::shared_ptr<Task<>>&) {
        if (auto self = weakSelf.lock()) static_cast<Promise&>(*self).Evaluate();
      });
    }
  }

  // A promise has no thread to stop, so the request goes to its running tasks and the promise ends
  // through their completion.
  void AbortThread() override {
    for (const auto& task : m_tasks) {
      if (task->state() == TState::Running) task->AbortThread();
    }
  }

 private:
  void Evaluate() {
    // Tasks completing on several threads evaluate one at a time.
    std::lock_guard lock(m_evaluateSync);
    // Needs the evaluation lock: otherwise another thread could complete the promise between the
    // check and the move, and the move to Running would throw.
    if (state() == TState::Created) SetState(TState::Running);
    bool anyPending = false;
    bool anyFaulted = false;
    bool anyDone = false;  // succeeded or aborted
    auto failures = std::make_shared<AggregateException>();
    for (const auto& task : m_tasks) {
      switch (task->state()) {
        case TState::Created:
        case TState::Running:
          anyPending = true;
          break;
        case TState::Faulted:
          anyFaulted = true;
          // The exception is present once Faulted is seen, as it is stored under the same lock
          // before the state changes. Each task's aggregate is nested whole as one inner failure.
          failures->AddException(std::make_exception_ptr(*task->exception()));
          break;
        case TState::Successful:
        case TState::Aborted:
          anyDone = true;
          break;
      }
    }
    TState next = TState::Running;
    // All waits until nothing is pending; Any needs one task that succeeded or was aborted, so a
    // fault alone leaves it Running. With one task Faulted and one Successful, both kinds end
    // Faulted.
    if (m_kind == Kind::All) {
      if (!anyPending) next = anyFaulted ? TState::Faulted : TState::Successful;
    } else if (anyDone) {
      next = anyFaulted ? TState::Faulted : TState::Successful;
    }
    if (next == TState::Running) return;
    TryComplete(next, [&] { SetException(std::move(failures)); });
  }

  Kind m_kind;
  std::vector<std::shared_ptr<Task<>>> m_tasks;
  std::mutex m_evaluateSync;
};

std::shared_ptr<Task<>> MakePromise(Promise::Kind kind, const std::vector<std::shared_ptr<Task<>>>& tasks) {
  for (const auto& task : tasks) {
    if (!task) throw std::invalid_argument("A task cannot be null");
  }
  // A promise is evaluated only when one of its tasks completes, so one without tasks would stay
  // Created forever.
  if (tasks.empty()) return Task<>::CompletedTask();
  auto promise = std::make_shared<Promise>(kind, tasks);
  promise->Watch();
  return promise;
}

}  // namespace

std::shared_ptr<Task<>> Task<>::WhenAll(const std::vector<std::shared_ptr<Task<>>>& tasks) {
  return MakePromise(Promise::Kind::All, tasks);
}

std::shared_ptr<Task<>> Task<>::WhenAny(const std::vector<std::shared_ptr<Task<>>>& tasks) {
  return MakePromise(Promise::Kind::Any, tasks);
}

}  // namespace Quillon
