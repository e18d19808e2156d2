// The pool behind decoded records: blocks are reused, bounded per thread, freed on any thread, and given
// back when a thread ends.
#include "protocol/core/record_pool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "protocol/core/item_records.msg.h"

namespace pb {
namespace {

class RecordPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RecordPool::kEnabled) GTEST_SKIP() << "the sanitizer build takes every block from operator new";
  }
};

TEST_F(RecordPoolTest, AFreedBlockServesTheNextRecordOfItsSize) {
  void* first = RecordPool::Allocate(100);
  RecordPool::Deallocate(first, 100);
  // 97 to 112 bytes share one size.
  void* again = RecordPool::Allocate(112);
  EXPECT_EQ(again, first);
  RecordPool::Deallocate(again, 112);

  auto record = MakeRecord<DEquip>();
  record->basicProp().push_back(MakeRecord<DPropValue>());
  EXPECT_EQ(record.use_count(), 1);
  const std::weak_ptr<DEquip> watch = record;
  record.reset();
  EXPECT_TRUE(watch.expired());
}

TEST_F(RecordPoolTest, AThreadKeepsABoundedNumberOfBlocks) {
  constexpr std::size_t kBytes = 256;
  const std::size_t keptBefore = RecordPool::KeptBlocks();
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < 2 * RecordPool::kKeptBytesPerSize / kBytes; ++i) {
    blocks.push_back(RecordPool::Allocate(kBytes));
  }
  for (void* block : blocks) RecordPool::Deallocate(block, kBytes);
  EXPECT_LE(RecordPool::KeptBlocks() - keptBefore, RecordPool::kKeptBytesPerSize / kBytes);

  // Above the largest pooled size, blocks are neither pooled nor kept.
  const std::size_t kept = RecordPool::KeptBlocks();
  RecordPool::Deallocate(RecordPool::Allocate(RecordPool::kLargestBlock + 1), RecordPool::kLargestBlock + 1);
  EXPECT_EQ(RecordPool::KeptBlocks(), kept);
}

// Records decoded on one thread are often dropped on another: the blocks join the freeing thread's lists,
// and that thread's end gives them back to the process.
TEST_F(RecordPoolTest, RecordsFreedOnAnotherThreadAreGivenBackAtItsEnd) {
  std::vector<std::shared_ptr<DEquip>> records;
  for (int i = 0; i < 200; ++i) {
    records.push_back(MakeRecord<DEquip>());
    records.back()->plusPropList().push_back(MakeRecord<DPropValue>());
  }
  const std::size_t heldBefore = engine::testing::HeldBytes();
  std::size_t keptThere = 0;
  std::thread freer([&records, &keptThere] {
    records.clear();
    keptThere = RecordPool::KeptBlocks();
  });
  freer.join();
  EXPECT_EQ(keptThere, 400u);
  // None of their blocks is held after the thread's end.
  EXPECT_LE(engine::testing::HeldBytes(), heldBefore - 200 * (sizeof(DEquip) + sizeof(DPropValue)));
}

}  // namespace
}  // namespace pb
