/*
 * Carries work from any thread to the main thread through one locked queue that Update empties
 * once a frame. The queue belongs to the process and the component to the current world, so queued
 * actions wait until a dispatcher exists to run them. Delays and tasks are built on the same
 * queue.
 */
#include "framework/core/main_thread_dispatcher.h"

#include <deque>
#include <mutex>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/send_message.h"
#include "engine/world.h"
#include "framework/core/caught_failure.h"
#include "framework/core/log.h"

namespace Quillon {

namespace {

constexpr const char* NOT_INITIALIZED =
    "You need to call Initialize on the Main thread before using the Dispatcher";

// The process's queue. Never destroyed: a worker thread may still queue while the process exits.
struct ActionQueue {
  std::mutex sync;
  std::deque<Dispatcher::Action> actions;
};

ActionQueue& Queue() {
  static ActionQueue* const queue = new ActionQueue();
  return *queue;
}

// Main thread only.
engine::WeakRef<Dispatcher>& Instance() {
  // A weak reference, so it reads as empty once the object has been destroyed and Initialize can
  // make a new dispatcher.
  static engine::WeakRef<Dispatcher> instance;
  return instance;
}

}  // namespace

void Dispatcher::Initialize() {
  if (Instance()) return;
  engine::GameObject* object = engine::GameObject::Find("Dispatcher");
  if (!object) object = engine::GameObject::Create("Dispatcher");
  Dispatcher* dispatcher = object->GetComponent<Dispatcher>();
  if (!dispatcher) dispatcher = object->AddComponent<Dispatcher>();
  engine::Object::DontDestroyOnLoad(object);
  // Set before the message goes out, so a receiver can already call instance().
  Instance() = dispatcher;
  // Lets whatever the object carries set itself up with the dispatcher; nothing need answer.
  engine::MessageReceivers::Send(*object, "InitializeInstance",
                                 engine::SendMessageOptions::DontRequireReceiver);
}

Dispatcher& Dispatcher::instance() {
  Dispatcher* dispatcher = Instance().Get();
  if (!dispatcher) {
    Log::System().Error(NOT_INITIALIZED);
    throw std::logic_error(NOT_INITIALIZED);
  }
  return *dispatcher;
}

void Dispatcher::ToMainThread(Action action) {
  ActionQueue& queue = Queue();
  std::lock_guard lock(queue.sync);
  queue.actions.push_back(std::move(action));
}

std::shared_ptr<Task<bool>> Dispatcher::TaskToMainThread(Action action) {
  // The wrapper gives an action without a result the value true; if the action throws, the return
  // is not reached and the task takes the failure.
  return TaskToMainThread<bool>([action = std::move(action)] {
    action();
    return true;
  });
}

void Dispatcher::ToMainThreadAfterDelay(double seconds, Action action) {
  engine::WeakRef<Dispatcher> self(this);
  // Starting the routine is itself queued, as the caller may be on another thread. The delay
  // therefore counts from the dispatch, and is dropped if the component has gone by then.
  ToMainThread([self, seconds, action = std::move(action)] {
    if (Dispatcher* dispatcher = self.Get())
      dispatcher->StartRoutine(dispatcher->ExecuteDelayed(seconds, action));
  });
}

// The parameters are taken by value because the routine outlives the queued action that started
// it.
engine::Routine Dispatcher::ExecuteDelayed(double seconds, Action action) {
  co_await engine::WaitSeconds(static_cast<float>(seconds));
  ToMainThread(std::move(action));
}

void Dispatcher::LaunchCoroutine(engine::Routine routine) { StartRoutine(std::move(routine)); }

void Dispatcher::Update() {
  std::deque<Action> due;
  {
    ActionQueue& queue = Queue();
    std::lock_guard lock(queue.sync);
    // Taking the whole queue in one swap lets the actions run without the lock. An action that
    // queues another would otherwise block on the mutex its own thread holds.
    due.swap(queue.actions);
  }
  for (Action& action : due) {
    // Calling an empty std::function throws, which would be reported as a failed action.
    if (!action) continue;
    try {
      action();
    } catch (...) {
      ReportCaughtFailure(*this, "Dispatcher.Update() - an action failed");
    }
  }
}

engine::WaitAwaiter WaitForTask(std::shared_ptr<Task<>> task) {
  // The condition holds the shared pointer, so the task stays alive while the routine waits.
  return engine::WaitUntil(std::function<bool()>([task = std::move(task)] { return task->isCompleted(); }));
}

void detail::InitializeMainThreadDispatcher() { Dispatcher::Initialize(); }

void detail::QueueOnMainThread(std::function<void()> action) { Dispatcher::ToMainThread(std::move(action)); }

}  // namespace Quillon
