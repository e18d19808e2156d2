/*
 * Advances queued operations once per Update, each with the same byte budget, then runs the
 * callbacks of those that are done. An operation becomes done through Succeed or Fail, whether the
 * pump or Complete drives its Step. Stored callbacks wait for Update, so an operation that is
 * never queued keeps them unrun.
 */
#include "engine/bundle_loads.h"

#include <algorithm>

#include "engine/singleton.h"

namespace engine {
namespace {

struct PumpState {
  std::vector<std::shared_ptr<BundleOperation>> pending;
  std::uint64_t bytesPerFrame = BundleLoads::kDefaultBytesPerFrame;
};

PumpState& State() { return Singleton<PumpState>::Instance(); }

}  // namespace

void BundleOperation::OnCompleted(std::function<void()> callback) {
  if (m_done) {
    callback();
    return;
  }
  m_callbacks.push_back(std::move(callback));
}

void BundleOperation::Complete() {
  while (!m_done) Step(UINT64_MAX);
}

void BundleOperation::SetProgress(float progress) { m_progress = std::clamp(progress, 0.0f, 1.0f); }

void BundleOperation::Succeed() {
  m_done = true;
  m_progress = 1;
}

// Shares the done path of Succeed, so only a non-empty error() tells a failure apart.
void BundleOperation::Fail(std::string error) {
  m_error = std::move(error);
  Succeed();
}

void BundleOperation::RunCallbacks(std::exception_ptr& firstFailure) {
  auto callbacks = std::move(m_callbacks);
  m_callbacks.clear();
  for (auto& callback : callbacks) {
    try {
      callback();
    } catch (...) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
}

void BundleLoads::Queue(std::shared_ptr<BundleOperation> operation) {
  State().pending.push_back(std::move(operation));
}

void BundleLoads::Update() {
  auto& state = State();
  std::size_t queuedBefore = state.pending.size();
  // Goes by index up to the old count, since a Step that queues more work may reallocate the
  // vector.
  for (std::size_t i = 0; i < queuedBefore; ++i) {
    if (!state.pending[i]->isDone()) state.pending[i]->Step(state.bytesPerFrame);
  }
  // Finished operations leave the list before any callback runs, so callbacks see a settled pump.
  std::vector<std::shared_ptr<BundleOperation>> finished;
  auto firstQueuedNow = state.pending.begin() + static_cast<std::ptrdiff_t>(queuedBefore);
  // Both groups keep their queue order: with A and C done, B not, and D queued during the steps,
  // finished becomes A, C and pending B, D.
  auto kept = std::stable_partition(state.pending.begin(), firstQueuedNow,
                                    [](const auto& operation) { return !operation->isDone(); });
  finished.assign(std::make_move_iterator(kept), std::make_move_iterator(firstQueuedNow));
  state.pending.erase(kept, firstQueuedNow);
  std::exception_ptr firstFailure;
  for (auto& operation : finished) operation->RunCallbacks(firstFailure);
  if (firstFailure) std::rethrow_exception(firstFailure);
}

std::size_t BundleLoads::PendingCount() { return State().pending.size(); }

void BundleLoads::SetBytesPerFrame(std::uint64_t bytes) {
  // With a budget of 0 a Step might do no work, and its operation would stay pending.
  State().bytesPerFrame = std::max<std::uint64_t>(bytes, 1);
}

std::uint64_t BundleLoads::BytesPerFrame() { return State().bytesPerFrame; }

void BundleLoads::Reset() { Singleton<PumpState>::Reset(); }

}  // namespace engine
