// A hash of the bytes of a benchmark's results (64-bit FNV-1a), for its --fingerprint: two builds that
// print the same hash computed the same values, to the bit.
#pragma once

#include <cstddef>

namespace bench {

class Fingerprint {
 public:
  template <class T>
  void Mix(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
  }
  unsigned long long value() const { return m_hash; }

 private:
  unsigned long long m_hash = 1469598103934665603ull;
};

}  // namespace bench
