// Timing of benchmarks that run a case and its reference back to back: the seconds one run takes and the
// median of the per-pair ratios, which a shared machine's bursts of load disturb least.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

template <class Run>
double Seconds(Run run) {
  const auto begin = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench
