// Pending loads: the pollable base that the bundle manager drives once per frame and a routine can wait on.
#pragma once

#include <memory>
#include <string>

#include "engine/routine.h"

namespace Quillon {

class LoadOperation {
 public:
  virtual ~LoadOperation() = default;

  // Empty when the load has not failed.
  const std::string& error() const { return m_error; }

  virtual bool isDone() const = 0;
  // 0 to 1.
  virtual float progress() const = 0;
  // Called each frame while not done.
  virtual void Update() = 0;
  // Called once, when done, before the operation leaves the pending list.
  virtual void OnFinished() = 0;

  // co_await LoadOperation::Wait(operation): resumes once the operation is done.
  static engine::WaitAwaiter Wait(std::shared_ptr<LoadOperation> operation) {
    return engine::WaitUntil(
        std::function<bool()>([operation = std::move(operation)] { return operation->isDone(); }));
  }

 protected:
  std::string m_error;
};

}  // namespace Quillon
