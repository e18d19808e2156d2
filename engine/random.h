// A seedable source of uniform random numbers. One process-wide source serves the game (seed 0 until it
// is seeded; tests seed it); its sequence for a seed is the same on every platform.
//
//   Value()            a float in [0, 1], both ends included
//   Range(min, max)    an int in [min, max), min when max <= min
//   InitState(seed)    restarts the sequence
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : m_engine(seed) {}

  // The game's shared source; the singleton reset seeds it afresh with 0.
  static Random& Shared();

  void InitState(std::uint64_t seed) { m_engine.seed(seed); }
  float Value();
  int Range(int minInclusive, int maxExclusive);

 private:
  std::mt19937_64 m_engine;
};

}  // namespace engine
