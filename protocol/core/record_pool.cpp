#include "protocol/core/record_pool.h"

namespace pb {

// Its destruction, when the thread ends, gives the thread's lists back.
struct RecordPool::Releaser {
  ~Releaser() { Release(); }
};

void* RecordPool::AllocateFresh(std::size_t bytes) {
  // A fresh block takes the whole of its size, so that any block of a list serves any request of the size.
  return ::operator new(BlockBytes(SizeIndex(bytes)));
}

void RecordPool::DeallocateSlow(void* memory, std::size_t bytes) noexcept {
  Lists& lists = t_lists;
  const std::size_t size = SizeIndex(bytes);
  if (!lists.armed && !lists.released) {
    lists.armed = true;
    for (std::size_t i = 0; i < kSizes; ++i) {
      lists.limit[i] = static_cast<std::uint32_t>(kKeptBytesPerSize / BlockBytes(i));
    }
    // Constructing it registers its destruction at the thread's end.
    static thread_local Releaser releaser;
    (void)releaser;
  }
  if (lists.count[size] < lists.limit[size]) {
    auto* block = static_cast<Block*>(memory);
    block->next = lists.head[size];
    lists.head[size] = block;
    ++lists.count[size];
    return;
  }
  ::operator delete(memory);
}

void RecordPool::Release() noexcept {
  Lists& lists = t_lists;
  lists.released = true;
  for (std::size_t i = 0; i < kSizes; ++i) {
    lists.limit[i] = 0;
    while (Block* block = lists.head[i]) {
      lists.head[i] = block->next;
      ::operator delete(block);
    }
    lists.count[i] = 0;
  }
}

void RecordSlabs::Open() {
  if (m_block) Close();
  auto* memory = static_cast<std::byte*>(::operator new(kBlockBytes));
  m_block = new (memory) Block{kOpen, memory + kHeaderBytes, memory + kBlockBytes};
  m_made = 0;
}

void RecordSlabs::Close() noexcept {
  // What is left of kOpen, once the records that will be freed are counted, goes with the decode.
  Release(m_block, kOpen - m_made);
  m_block = nullptr;
}

std::size_t RecordPool::KeptBlocks() {
  std::size_t kept = 0;
  for (const std::uint32_t count : t_lists.count) kept += count;
  return kept;
}

}  // namespace pb
