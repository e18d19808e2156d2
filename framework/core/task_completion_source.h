// A task completed by its owner rather than by work of its own.
#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "framework/core/task.h"

namespace Quillon {

// The task stays Created until its result or error is set, from any thread.
template <typename TResult>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : m_task(std::make_shared<Quillon::Task<TResult>>()) {}

  const std::shared_ptr<Quillon::Task<TResult>>& Task() const { return m_task; }

  // False when the task is already complete.
  bool TrySetResult(TResult result) { return m_task->TrySetResult(std::move(result)); }
  bool TrySetError(std::exception_ptr error) { return m_task->TrySetError(std::move(error)); }

  // As the Try forms; completing a completed task throws std::logic_error.
  void SetResult(TResult result) {
    std::string text = ValueText(result);
    if (!TrySetResult(std::move(result))) {
      throw std::logic_error("Set Result: TaskT_TransitionToFinal_AlreadyCompletd\n" + text);
    }
  }
  void SetError(std::exception_ptr error) {
    std::string text = ExceptionText(error);
    if (!TrySetError(std::move(error))) {
      throw std::logic_error("Set ERROR: TaskT_TransitionToFinal_AlreadyCompleted\n" + text);
    }
  }

  void SpinUntilCompleted() const {
    while (!m_task->isCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  void SetIsRunning() { m_task->SetIsRunning(); }

 private:
  static std::string ValueText(const TResult& value) {
    if constexpr (std::is_same_v<TResult, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const TResult&, std::string>) {
      return std::string(value);
    } else if constexpr (requires(std::ostream & out) { out << value; }) {
      std::ostringstream text;
      text << value;
      return text.str();
    } else {
      return {};
    }
  }

  std::shared_ptr<Quillon::Task<TResult>> m_task;
};

}  // namespace Quillon
