#include "engine/component_storage.h"

#include <array>
#include <mutex>
#include <new>
#include <utility>

namespace engine {
namespace {

// A sanitizer sees a block used after it was freed only when the block goes back to the heap.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ENGINE_COMPONENTS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ENGINE_COMPONENTS_ON_HEAP 1
#endif
#endif
#ifdef ENGINE_COMPONENTS_ON_HEAP
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Sizes step by 8 bytes. A size that is a multiple of 16 keeps its blocks 16-aligned, as each size has
// chunks of its own; a size that is not cannot belong to a type aligned to more than 8.
constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargestPooled = 1024;  // larger components are rare: they come from the heap
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

class Pool {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t rounded = Round(size);
    std::lock_guard lock(m_mutex);
    SizeClass& sizeClass = m_classes[rounded / kGrain];
    if (sizeClass.freed) return std::exchange(sizeClass.freed, sizeClass.freed->next);
    if (sizeClass.left < rounded) {
      // What is left of the chunk stays unused: it is less than the largest pooled block.
      sizeClass.next = static_cast<std::byte*>(::operator new(kChunkBytes, std::align_val_t(64)));
      sizeClass.left = kChunkBytes;
    }
    void* block = sizeClass.next;
    sizeClass.next += rounded;
    sizeClass.left -= rounded;
    return block;
  }

  void Free(void* block, std::size_t size) {
    std::lock_guard lock(m_mutex);
    FreeBlock*& freed = m_classes[Round(size) / kGrain].freed;
    freed = ::new (block) FreeBlock{freed};
  }

 private:
  static std::size_t Round(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

  struct SizeClass {
    std::byte* next = nullptr;
    std::size_t left = 0;
    FreeBlock* freed = nullptr;
  };

  std::mutex m_mutex;
  std::array<SizeClass, kLargestPooled / kGrain + 1> m_classes{};
};

// Never destroyed: components of static objects may be freed after every other static has gone. The
// chunks stay reachable through it.
Pool& ThePool() {
  static Pool* pool = new Pool();
  return *pool;
}

}  // namespace

void* ComponentStorage::Allocate(std::size_t size) {
  if (!kPooled || size > kLargestPooled) return ::operator new(size);
  return ThePool().Allocate(size);
}

void ComponentStorage::Free(void* block, std::size_t size) {
  if (!block) return;
  if (!kPooled || size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  ThePool().Free(block, size);
}

}  // namespace engine
