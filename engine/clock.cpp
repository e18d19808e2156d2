/*
 * Measures seconds since construction on the steady clock and sleeps until a given time.
 */
#include "engine/clock.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

long long SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

RealClock::RealClock() : m_startNanoseconds(SteadyNanoseconds()) {}

// Subtracts as integers first, so a large clock reading loses no precision in the double.
double RealClock::Now() { return static_cast<double>(SteadyNanoseconds() - m_startNanoseconds) * 1e-9; }

void RealClock::WaitUntil(double time) {
  double remaining = time - Now();
  // A time already reached returns at once.
  if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

}  // namespace engine
