#include "engine/component_storage.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <utility>

namespace engine {
namespace {

constexpr bool kPooled = ComponentStorage::kPooled;

// Sizes step by 8 bytes. A size that is a multiple of 16 keeps its blocks 16-aligned, as each size (and each
// type) has chunks of its own; a size that is not cannot belong to a type aligned to more than 8.
constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargestPooled = 1024;  // larger components are rare: they come from the heap
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kFirstTypeChunkBytes = 4 * 1024;  // at least the largest pooled block
static_assert(kFirstTypeChunkBytes >= kLargestPooled);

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
    return Cut(sizeClass.next, sizeClass.left, rounded);
  }

  void* Allocate(std::size_t size, ComponentStorage::TypeRun& run) {
    const std::size_t rounded = Round(size);
    std::lock_guard lock(m_mutex);
    SizeClass& sizeClass = m_classes[rounded / kGrain];
    run.blockSize = size;
    if (sizeClass.freed) return std::exchange(sizeClass.freed, sizeClass.freed->next);
    if (run.left < rounded) {
      // Most types have a few instances: their first chunks are small.
      run.chunkBytes = run.chunkBytes == 0 ? kFirstTypeChunkBytes : std::min(run.chunkBytes * 2, kChunkBytes);
      run.next = static_cast<std::byte*>(::operator new(run.chunkBytes, std::align_val_t(64)));
      run.left = run.chunkBytes;
    }
    return Cut(run.next, run.left, rounded);
  }

  void Free(void* block, std::size_t size) {
    std::lock_guard lock(m_mutex);
    FreeBlock*& freed = m_classes[Round(size) / kGrain].freed;
    freed = ::new (block) FreeBlock{freed};
  }

 private:
  static std::size_t Round(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }
  static void* Cut(std::byte*& next, std::size_t& left, std::size_t rounded) {
    void* block = next;
    next += rounded;
    left -= rounded;
    return block;
  }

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

void* ComponentStorage::Allocate(std::size_t size, TypeRun& run) {
  if (!kPooled || size > kLargestPooled) return ::operator new(size);
  return ThePool().Allocate(size, run);
}

void ComponentStorage::Free(void* block, std::size_t size) {
  if (!block) return;
  if (!kPooled || size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  ThePool().Free(block, size);
}

void ComponentStorage::Free(void* block, TypeRun& run) {
  if (run.blockSize == 0) {
    ::operator delete(block);
    return;
  }
  Free(block, run.blockSize);
}

}  // namespace engine
