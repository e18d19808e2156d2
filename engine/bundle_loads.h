// Asynchronous bundle work: the pollable operation base and the once-per-frame pump that advances every
// pending operation.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One pending load. It is done when it has finished or failed; progress runs from 0 to 1 and is 1 once done.
// Completion callbacks run once, in the order they were added, from the frame pump; one added to an operation
// that is already done runs at once. Main thread only.
class BundleOperation {
 public:
  virtual ~BundleOperation() = default;

  bool isDone() const { return m_done; }
  float progress() const { return m_done ? 1.0f : m_progress; }
  // Empty when the operation has not failed.
  const std::string& error() const { return m_error; }

  void OnCompleted(std::function<void()> callback);

  // Does all the remaining work now (the synchronous loads). Callbacks still run from the pump, or at once
  // when added afterwards.
  void Complete();

 protected:
  // Does up to byteBudget bytes of work (at least one step of progress when the budget allows), then calls
  // Succeed, Fail or SetProgress.
  virtual void Step(std::uint64_t byteBudget) = 0;
  void SetProgress(float progress);
  void Succeed();
  void Fail(std::string error);

 private:
  friend class BundleLoads;
  void RunCallbacks(std::exception_ptr& firstFailure);

  bool m_done = false;
  float m_progress = 0;
  std::string m_error;
  std::vector<std::function<void()>> m_callbacks;
};

// The pump; the main loop runs it as a frame service. Operations queued during a frame are first stepped by
// the next Update, so a load never completes inside the call that started it. Update's callbacks may queue
// further operations; those wait for the next Update. A callback that throws keeps none of the others from
// running; the first failure leaves Update once they all have run.
class BundleLoads {
 public:
  static constexpr std::uint64_t kDefaultBytesPerFrame = 1u << 20;

  static void Queue(std::shared_ptr<BundleOperation> operation);
  // Steps every operation queued before this call once, then runs the completion callbacks of those done.
  static void Update();
  static std::size_t PendingCount();

  // The work each operation may do in one frame (at least 1).
  static void SetBytesPerFrame(std::uint64_t bytes);
  static std::uint64_t BytesPerFrame();

  // Forgets every pending operation without running callbacks, and restores the default budget (tests).
  static void Reset();
};

}  // namespace engine
