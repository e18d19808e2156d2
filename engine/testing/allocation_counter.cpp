/*
 * Sends the global operator new and delete through malloc and free while keeping process-wide
 * atomic counts of the bytes held, their peak and the running total. Every form of new shown here
 * ends in Allocate and every form of delete in Release, so the held count moves only there. A
 * PeakAllocation notes the held and total counts when it is made and later answers with
 * differences from them.
 */
#include "engine/testing/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace engine::testing {
namespace {

// Both sides count the block's usable size, so a block freed through an unsized delete, or on another
// thread, takes off what it added.
std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_total{0};

void* Allocate(std::size_t requested) noexcept {
  // malloc may answer null for 0 bytes, which the next line would take for a failure, so an empty
  // request asks for one byte.
  void* block = std::malloc(requested == 0 ? 1 : requested);
  if (!block) return nullptr;
  const std::size_t size = malloc_usable_size(block);
  g_total.fetch_add(size, std::memory_order_relaxed);
  const std::size_t held = g_held.fetch_add(size, std::memory_order_relaxed) + size;
  std::size_t peak = g_peak.load(std::memory_order_relaxed);
  // Raises the peak without a lock. A failed exchange reloads peak: with held 300 and peak 200,
  // another thread storing 350 first ends the loop and 350 stays.
  while (held > peak && !g_peak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
  }
  return block;
}

void Release(void* block) noexcept {
  if (!block) return;
  // The size has to be read before free, while the block is still valid.
  g_held.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
  std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
  void* block = Allocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

std::size_t HeldBytes() { return g_held.load(std::memory_order_relaxed); }

PeakAllocation::PeakAllocation()
    : m_start(HeldBytes()), m_startTotal(g_total.load(std::memory_order_relaxed)) {
  // The peak restarts from now; scopes do not nest.
  g_peak.store(m_start, std::memory_order_relaxed);
}

std::size_t PeakAllocation::Bytes() const {
  const std::size_t peak = g_peak.load(std::memory_order_relaxed);
  // The subtraction is unsigned, so a peak below the start would wrap to a huge number; the answer
  // is 0 then.
  return peak > m_start ? peak - m_start : 0;
}

std::size_t PeakAllocation::TotalBytes() const {
  return g_total.load(std::memory_order_relaxed) - m_startTotal;
}

}  // namespace engine::testing

void* operator new(std::size_t size) { return engine::testing::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return engine::testing::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return engine::testing::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return engine::testing::Allocate(size);
}
void operator delete(void* block) noexcept { engine::testing::Release(block); }
void operator delete[](void* block) noexcept { engine::testing::Release(block); }
void operator delete(void* block, std::size_t) noexcept { engine::testing::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { engine::testing::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { engine::testing::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { engine::testing::Release(block); }
