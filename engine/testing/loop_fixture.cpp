/*
 * Resets the singletons at both ends of a fixture's life, turns the loop's unhandled exceptions
 * into text, and runs frames on the test's thread until a condition or a real-time deadline ends
 * the wait.
 */
#include "engine/testing/loop_fixture.h"

#include <exception>
#include <thread>

#include "engine/callback.h"
#include "engine/singleton.h"

namespace engine::testing {

SingletonsReset::SingletonsReset() { ResetAllSingletons(); }

SingletonsReset::~SingletonsReset() { ResetAllSingletons(); }

LoopFixture::LoopFixture() {
  loop.unhandledException.Add(
      Callback<void(std::exception_ptr)>::Bind(this, [this](std::exception_ptr failure) {
        // An exception_ptr gives no access to what it holds, so it is rethrown here to reach
        // what().
        try {
          std::rethrow_exception(failure);
        } catch (const std::exception& e) {
          failures.push_back(e.what());
        } catch (...) {
          failures.push_back("unknown failure");
        }
      }));
}

bool LoopFixture::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds most) {
  const auto deadline = std::chrono::steady_clock::now() + most;
  while (!condition()) {
    // Checked after the condition, so a condition that already holds gives true without a frame,
    // even when most is 0.
    if (std::chrono::steady_clock::now() > deadline) return false;
    loop.RunFrames(1, 0);
    // Leaves the other threads the processor on a busy machine.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void LoopFixture::PumpFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  // The extra second puts PumpUntil's deadline behind end, so that the span normally ends the
  // wait.
  PumpUntil([&] { return std::chrono::steady_clock::now() >= end; }, span + std::chrono::seconds(1));
}

}  // namespace engine::testing
