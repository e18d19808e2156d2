// A count of the objects of one kind made and destroyed, as a member of that kind. While the count stands
// still, an object of the kind found earlier still lives and no new one has come: a cache can check this one
// shared number instead of the liveness of each object it keeps, which is a read of memory of its own.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

template <class Kind>
class InstanceCount {
 public:
  InstanceCount() { Bump(); }
  InstanceCount(const InstanceCount&) { Bump(); }
  InstanceCount& operator=(const InstanceCount&) { return *this; }
  ~InstanceCount() { Bump(); }

  static std::uint64_t Now() { return s_count.load(std::memory_order_relaxed); }

 private:
  static void Bump() { s_count.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<std::uint64_t> s_count{0};
};

}  // namespace engine
