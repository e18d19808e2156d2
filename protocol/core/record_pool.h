// Memory of the shared records that decoding makes. A received body makes hundreds of small records and
// drops them all together soon after, which kept the general allocator's slow paths busy; here each thread
// keeps the freed blocks of each size on a free list of its own, up to a bound, and reuses them.
//
//   auto record = MakeRecord<DCardInfo>();   // a std::shared_ptr like any other
//
// A block is plain operator-new memory of its size class, so it may be freed on any thread: it joins the
// list of the thread that frees it. A thread's lists are given back when the thread ends; blocks freed
// after that (by objects destroyed later at exit) go straight back to operator delete. Under the address
// sanitizer every block goes to operator new and delete, so that a use after free is still caught.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

// GCC names the address sanitizer with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define PB_RECORD_POOL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PB_RECORD_POOL_UNDER_ASAN 1
#endif
#endif
#ifndef PB_RECORD_POOL_UNDER_ASAN
#define PB_RECORD_POOL_UNDER_ASAN 0
#endif

namespace pb {

class RecordPool {
 public:
  // Blocks of up to this many bytes are pooled; larger ones come from operator new.
  static constexpr std::size_t kLargestBlock = 1024;
  static constexpr std::size_t kGranule = 16;
  // What one thread keeps of each size at most, in bytes.
  static constexpr std::size_t kKeptBytesPerSize = 128 * 1024;
  static constexpr bool kEnabled = !PB_RECORD_POOL_UNDER_ASAN;

  static void* Allocate(std::size_t bytes) {
    if (!Pooled(bytes)) return ::operator new(bytes);
    Lists& lists = t_lists;
    const std::size_t size = SizeIndex(bytes);
    if (Block* block = lists.head[size]) [[likely]] {
      lists.head[size] = block->next;
      --lists.count[size];
      return block;
    }
    return AllocateFresh(bytes);
  }

  static void Deallocate(void* memory, std::size_t bytes) noexcept {
    if (!Pooled(bytes)) {
      ::operator delete(memory);
      return;
    }
    Lists& lists = t_lists;
    const std::size_t size = SizeIndex(bytes);
    if (lists.count[size] < lists.limit[size]) [[likely]] {
      auto* block = static_cast<Block*>(memory);
      block->next = lists.head[size];
      lists.head[size] = block;
      ++lists.count[size];
      return;
    }
    DeallocateSlow(memory, bytes);
  }

  // Blocks that the calling thread keeps free, over all sizes (for tests).
  static std::size_t KeptBlocks();

 private:
  struct Block {
    Block* next;
  };
  static constexpr std::size_t kSizes = kLargestBlock / kGranule;

  // Trivially built and destroyed, so that reaching it costs no guard; limit stays 0 (nothing kept, every
  // free goes to the slow path) until the thread's first fresh block arms the lists and their release at
  // the thread's end, and again after that release.
  struct Lists {
    Block* head[kSizes];
    std::uint32_t count[kSizes];
    std::uint32_t limit[kSizes];
    bool armed;
    bool released;
  };

  static constexpr bool Pooled(std::size_t bytes) { return kEnabled && bytes <= kLargestBlock; }
  static constexpr std::size_t SizeIndex(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / kGranule;
  }
  static constexpr std::size_t BlockBytes(std::size_t size) { return (size + 1) * kGranule; }

  static void* AllocateFresh(std::size_t bytes);
  static void DeallocateSlow(void* memory, std::size_t bytes) noexcept;
  static void Release() noexcept;

  struct Releaser;
  static inline constinit thread_local Lists t_lists{};
};

// The allocator of std::allocate_shared for records: the record and its shared count in one pooled block.
template <class T>
struct RecordAllocator {
  using value_type = T;

  RecordAllocator() = default;
  template <class U>
  RecordAllocator(const RecordAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(RecordPool::Allocate(n * sizeof(T))); }
  void deallocate(T* memory, std::size_t n) noexcept { RecordPool::Deallocate(memory, n * sizeof(T)); }

  template <class U>
  bool operator==(const RecordAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
std::shared_ptr<T> MakeRecord() {
  static_assert(alignof(T) <= RecordPool::kGranule, "pooled blocks are aligned to their granule");
  return std::allocate_shared<T>(RecordAllocator<T>{});
}

// The records that one decode makes for a long list and for what its elements hold, laid one after another
// in blocks of kBlockBytes instead of one allocation each. Thousands of records one by one past the pool's
// bound kept the general allocator merging and splitting its free chunks, and its cost per record grew with
// the list. Each record keeps a control block of its own, so that sharing, weak references and the time of
// its destruction are those of any record; a block goes back when the last of its records is freed, on
// whichever thread that is. A record kept after its message keeps its block's memory. The decode's blocks
// are closed when the decoder goes; under the address sanitizer every record is made by MakeRecord.
class RecordSlabs {
 public:
  static constexpr std::size_t kBlockBytes = 32 * 1024;

  RecordSlabs() = default;
  ~RecordSlabs() {
    if (m_block) Close();
  }
  RecordSlabs(const RecordSlabs&) = delete;
  RecordSlabs& operator=(const RecordSlabs&) = delete;

  // The most a record made here takes of a block, its share of the block's header and unused end
  // included, so that a decode's budget counts what its records take; 0 for a record too large for a
  // block, which MakeRecord makes.
  template <class T>
  static constexpr std::size_t Cost() {
    if constexpr (!FitsBlock<T>()) {
      return 0;
    } else {
      constexpr std::size_t perBlock = (kBlockBytes - kHeaderBytes) / Room<T>();
      return (kBlockBytes + perBlock - 1) / perBlock;
    }
  }

  template <class T>
  std::shared_ptr<T> Make() {
    static_assert(alignof(T) <= kAlign, "slab records are aligned to 16 bytes");
    if constexpr (!RecordPool::kEnabled || !FitsBlock<T>()) {
      return MakeRecord<T>();
    } else {
      constexpr std::size_t room = Room<T>();
      if (!m_block || static_cast<std::size_t>(m_block->end - m_block->cursor) < room) Open();
      ++m_made;
      return std::allocate_shared<T>(Allocator<T, room>{m_block});
    }
  }

 private:
  static constexpr std::size_t kAlign = 16;
  // What a control block of std::allocate_shared adds to its record at most: its table pointer, its two
  // counts and the allocator, before the record's alignment.
  static constexpr std::size_t kControlBytes = 32;
  static constexpr std::size_t RoundUp(std::size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }

  struct Block {
    // Records not yet freed, plus kOpen while the decode may still add to the block.
    std::atomic<std::size_t> live;
    std::byte* cursor;
    std::byte* end;
  };
  static constexpr std::size_t kHeaderBytes = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;
  // What a record and its control block take of a block.
  template <class T>
  static constexpr std::size_t Room() {
    return RoundUp(sizeof(T) + kControlBytes);
  }
  template <class T>
  static constexpr bool FitsBlock() {
    return Room<T>() <= kBlockBytes - kHeaderBytes;
  }
  static constexpr std::size_t kOpen = std::numeric_limits<std::size_t>::max() / 2;

  template <class U, std::size_t kRoom>
  struct Allocator {
    using value_type = U;
    template <class V>
    struct rebind {
      using other = Allocator<V, kRoom>;
    };

    explicit Allocator(Block* from) noexcept : block(from) {}
    template <class V>
    Allocator(const Allocator<V, kRoom>& other) noexcept : block(other.block) {}

    U* allocate(std::size_t n) {
      // std::allocate_shared takes one control block; Make made room for it.
      static_assert(sizeof(U) <= kRoom, "the control block is larger than the room made for it");
      (void)n;
      std::byte* at = block->cursor;
      block->cursor += RoundUp(sizeof(U));
      return reinterpret_cast<U*>(at);
    }
    void deallocate(U*, std::size_t) noexcept { Release(block, 1); }

    template <class V>
    bool operator==(const Allocator<V, kRoom>& other) const noexcept {
      return block == other.block;
    }

    Block* block;
  };

  static void Release(Block* block, std::size_t count) noexcept {
    if (block->live.fetch_sub(count, std::memory_order_acq_rel) == count) ::operator delete(block);
  }

  void Open();
  void Close() noexcept;

  Block* m_block = nullptr;
  std::size_t m_made = 0;  // records taken from m_block
};

}  // namespace pb
