// The pool behind decoded records: blocks are reused, bounded per thread, freed on any thread, and given
// back when a thread ends. The records of a long decoded list, laid in shared blocks, are shared, watched
// and freed as any other record.
#include "protocol/core/record_pool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "protocol/core/equip.msg.h"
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

// A gear list long enough to be laid in shared blocks; each item holds a record that holds a short list.
std::string GearList(int items) {
  SCEquipInfo gear;
  for (int i = 0; i < items; ++i) {
    auto item = MakeRecord<DItem>();
    item->setItemSn(i);
    auto equip = MakeRecord<DEquip>();
    for (int j = 0; j < 2; ++j) {
      equip->basicProp().push_back(MakeRecord<DPropValue>());
      equip->basicProp().back()->setValue(10 * i + j);
    }
    item->setDEquip(equip);
    gear.dItemList().push_back(item);
  }
  return gear.Serialize();
}

// A record kept from a long list outlives its message alone, one dropped with the message expires, and
// the last record's release, on any thread, gives the memory back.
TEST(RecordSlabs, RecordsOfALongListAreSharedAsAnyOther) {
  const std::string body = GearList(40);
  ASSERT_TRUE(SCEquipInfo().Decode(body).ok());
  const std::size_t heldBefore = engine::testing::HeldBytes();

  std::shared_ptr<DItem> kept;
  {
    auto gear = std::make_shared<SCEquipInfo>();
    ASSERT_TRUE(gear->Decode(body).ok());
    EXPECT_EQ(gear->Serialize(), body);
    kept = gear->dItemList()[7];
    const std::weak_ptr<DItem> dropped = gear->dItemList()[8];
    const std::weak_ptr<DEquip> droppedInner = gear->dItemList()[9]->dEquip();
    EXPECT_EQ(kept.use_count(), 2);
    gear.reset();
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(droppedInner.expired());
  }
  EXPECT_EQ(kept.use_count(), 1);
  EXPECT_EQ(kept->itemSn(), 7);
  ASSERT_EQ(kept->dEquip()->basicProp().size(), 2u);
  EXPECT_EQ(kept->dEquip()->basicProp()[1]->value(), 71);
  EXPECT_GT(engine::testing::HeldBytes(), heldBefore);

  std::thread([record = std::move(kept)]() mutable { record.reset(); }).join();
  EXPECT_EQ(engine::testing::HeldBytes(), heldBefore);
}

// A decode that fails inside a long list reports the field path as ever and keeps none of its blocks.
TEST(RecordSlabs, AFailedDecodeOfALongListGivesItsBlocksBack) {
  // A last item whose equipment record is cut off.
  const std::string body = GearList(40) + std::string("\x0A\x03\x22\x05\x08", 5);
  ASSERT_TRUE(SCEquipInfo().Decode(GearList(40)).ok());
  const std::size_t heldBefore = engine::testing::HeldBytes();
  {
    SCEquipInfo gear;
    const DecodeStatus status = gear.Decode(body);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("field 1.4: its length of 5 bytes"), std::string::npos)
        << status.message();
  }
  EXPECT_EQ(engine::testing::HeldBytes(), heldBefore);
}

}  // namespace
}  // namespace pb
