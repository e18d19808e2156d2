#include "framework/assets/data_table_asset.h"

#include <gtest/gtest.h>

#include "framework/assets/testing/asset_test.h"

namespace Quillon {
namespace {

using DataTableAssetTest = AssetTest;

TEST_F(DataTableAssetTest, FillsTheTableWhenTheTextAssetArrives) {
  StartLoader();
  const auto heroes = DataTableAsset::Load("tables.bundle", "Heroes");
  const auto broken = DataTableAsset::Load("tables.bundle", "Broken");
  const auto missing = DataTableAsset::Load("tables.bundle", "Missing");
  EXPECT_EQ(heroes->name(), "Heroes");
  EXPECT_TRUE(heroes->records().empty());
  Frames(2);
  ASSERT_EQ(heroes->records().size(), 2u);
  EXPECT_EQ(heroes->GetRecord(7)->GetString("NAME"), "Brann");
  EXPECT_EQ(heroes->GetRecord(5)->GetValue<std::vector<std::int32_t>>("STARS"),
            (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(broken->records().size(), 1u);  // read up to the bad line
  EXPECT_TRUE(
      m_log.Contains(LogLevel::Error, "TxtParser.LoadRecord() - line 4 of Broken has 2 cells for 1 columns"));
  EXPECT_TRUE(missing->columns().empty());
  EXPECT_TRUE(
      m_log.Contains(LogLevel::Error, "DataTable.Load() - Missing of tables.bundle could not be loaded"));

  // The pending load does not keep a table alive, and finds it gone.
  AssetCache::ClearAllCaches(false);
  AssetCache::ClearAllCachesFailedRequests();
  const std::weak_ptr<DataTable> dropped = DataTableAsset::Load("tables.bundle", "Heroes");
  EXPECT_TRUE(dropped.expired());
  Frames(2);
  AssetCache::ClearAllCaches(false);
  ExpectNothingHeld();
}

}  // namespace
}  // namespace Quillon
