/*
 * Measures a piece of work at two sizes and returns how many times dearer one unit became at the
 * larger.
 */
#include "engine/testing/cost_growth.h"

#include <time.h>

#include <algorithm>

namespace engine::testing {
namespace {

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsPerUnit(const std::function<void(std::size_t)>& work, std::size_t size) {
  double least = 1e30;
  for (int run = 0; run < 3; ++run) {
    const double start = ThreadSeconds();
    work(size);
    least = std::min(least, ThreadSeconds() - start);
  }
  // The floor of one nanosecond keeps CostGrowth from dividing by zero when the clock shows no
  // time spent; size itself must not be 0.
  return std::max(least, 1e-9) / static_cast<double>(size);
}

}  // namespace

double CostGrowth(const std::function<void(std::size_t size)>& work, std::size_t smallSize) {
  const double small = SecondsPerUnit(work, smallSize);
  return SecondsPerUnit(work, 16 * smallSize) / small;
}

}  // namespace engine::testing
