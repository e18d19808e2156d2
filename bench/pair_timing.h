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

// Seconds one run takes, over runs repeated for at least a slice of the given seconds.
template <class Run>
double SecondsPerRun(Run&& run, double sliceSeconds) {
  int runs = 0;
  double seconds = 0;
  while (seconds < sliceSeconds) {
    seconds += Seconds(run);
    ++runs;
  }
  return seconds / runs;
}

// A run timed in turns with its reference: the medians over rounds of its seconds against the reference's and
// of each side's seconds a run, each side timed over a slice, the one that goes first turning from round to
// round, so that a burst of load falls on both sides of most rounds.
struct InTurns {
  double ratio = 0;
  double seconds = 0;
  double referenceSeconds = 0;
};

template <class Run, class Reference>
InTurns TimeInTurns(Run&& run, Reference&& reference, int rounds = 15, double sliceSeconds = 2e-3) {
  std::vector<double> ratios, measured, base;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      measured.push_back(SecondsPerRun(run, sliceSeconds));
      base.push_back(SecondsPerRun(reference, sliceSeconds));
    } else {
      base.push_back(SecondsPerRun(reference, sliceSeconds));
      measured.push_back(SecondsPerRun(run, sliceSeconds));
    }
    ratios.push_back(measured.back() / base.back());
  }
  return {Median(std::move(ratios)), Median(std::move(measured)), Median(std::move(base))};
}

}  // namespace bench
