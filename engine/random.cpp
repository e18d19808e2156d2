#include "engine/random.h"

#include "engine/singleton.h"

namespace engine {

namespace {

struct SharedRandom {
  Random source;
  void Reset() { source.InitState(0); }
};

}  // namespace

Random& Random::Shared() { return Singleton<SharedRandom>::Instance().source; }

float Random::Value() {
  // 24 bits fill a float's mantissa exactly, so both ends are reachable.
  constexpr std::uint64_t kTop = (std::uint64_t{1} << 24) - 1;
  return static_cast<float>(m_engine() >> 40) / static_cast<float>(kTop);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = m_engine();
  while (draw >= limit) draw = m_engine();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
