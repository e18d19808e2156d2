// Memory bounds in tests, counted rather than timed: linking this library replaces the global operator
// new and delete of the test binary, so every block the process takes through them is counted, on every
// thread. A test takes a PeakAllocation around the work it bounds and reads the most that was held at once
// above the level at its start, and the bytes taken in all (which shows work that allocates per step).
#pragma once

#include <cstddef>

namespace engine::testing {

// Bytes held now through operator new, by the whole process.
std::size_t HeldBytes();

class PeakAllocation {
 public:
  PeakAllocation();
  PeakAllocation(const PeakAllocation&) = delete;
  PeakAllocation& operator=(const PeakAllocation&) = delete;

  // The most held at once since construction, above what was held at construction.
  std::size_t Bytes() const;
  // Every byte taken since construction, whether or not it was given back.
  std::size_t TotalBytes() const;

 private:
  std::size_t m_start;
  std::size_t m_startTotal;
};

}  // namespace engine::testing
