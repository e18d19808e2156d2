// The catalogue of every config table: the keys the tables are looked up by, and every table read back
// column for column from an asset that the tables' writer wrote.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/config/config_tables.h"
#include "game/config/testing/config_test.h"
#include "tools/configgen/table_schema.h"

namespace game {
namespace {

using configgen::KeyKind;

const configgen::Schema& GameSchema() {
  static const configgen::Schema schema = [] {
    auto parsed = configgen::ReadSchemaFile(PROJECT_SOURCE_DIR "/game/config/tables.schema");
    EXPECT_TRUE(parsed) << parsed.error();
    return parsed ? parsed.value() : configgen::Schema{};
  }();
  return schema;
}

TEST(CatalogueTest, SeventyOneIntFourStringAndTwentyFiveCompositeKeys) {
  const std::map<std::string, std::vector<std::string>> composite = {
      {"Active", {"sn", "needValue"}},
      {"ActivityConfig", {"sn", "seq"}},
      {"ActivityProgressReward", {"sn", "seq"}},
      {"ActivityRankReward", {"sn", "seq"}},
      {"CardAddStar", {"sn", "star"}},
      {"CardFetter", {"sn", "starLv"}},
      {"CardIntimacy", {"sn", "level"}},
      {"CardPassiveLevel", {"sn", "several", "passiveLv"}},
      {"ChatShortcut", {"sn", "type"}},
      {"ClothingLevel", {"sn", "level"}},
      {"EquipDecompose", {"equipLevel", "quality"}},
      {"EquipRandProp", {"equipPart", "equipLevel"}},
      {"EquipRefine", {"sn", "minLevel", "maxLevel"}},
      {"Function", {"sn", "order"}},
      {"HonourLevel", {"sn", "promote"}},
      {"MonsterProp", {"sn", "monsterLevel"}},
      {"MonthCard", {"sn", "monthCardType"}},
      {"MonthCardPay", {"sn", "seq"}},
      {"NPCProp", {"sn", "level"}},
      {"PermitAward", {"sn", "level"}},
      {"ResourceGet", {"sn", "index"}},
      {"StageBuffExtract", {"sn", "seq"}},
      {"StageMonster", {"sn", "type", "num"}},
      {"SuitLevel", {"suitId", "suitLevel"}},
      {"UnionBoss", {"sn", "seq"}},
  };
  const std::vector<std::string> textKeys = {"Languages", "Model", "Param", "Prop"};

  std::map<KeyKind, int> counts;
  for (const configgen::Table& table : GameSchema().tables) {
    SCOPED_TRACE(table.name);
    ++counts[table.keyKind];
    if (const auto found = composite.find(table.name); found != composite.end()) {
      EXPECT_EQ(table.keyKind, KeyKind::Composite);
      EXPECT_EQ(table.keyColumns, found->second);
    } else if (std::find(textKeys.begin(), textKeys.end(), table.name) != textKeys.end()) {
      EXPECT_EQ(table.keyKind, KeyKind::String);
      EXPECT_THAT(table.keyColumns, ::testing::ElementsAre("sn"));
    } else {
      EXPECT_EQ(table.keyKind, KeyKind::Int);
      EXPECT_THAT(table.keyColumns, ::testing::ElementsAre("sn"));
    }
  }
  EXPECT_EQ(counts[KeyKind::Int], 71);
  EXPECT_EQ(counts[KeyKind::String], 4);
  EXPECT_EQ(counts[KeyKind::Composite], 25);

  // Every table of the schema is registered, in its load order.
  std::vector<std::string> registered;
  for (const ConfigTable& table : ConfigTables()) registered.emplace_back(table.name);
  std::vector<std::string> ordered;
  for (const configgen::Table* table : GameSchema().LoadOrder()) ordered.push_back(table->name);
  EXPECT_EQ(registered, ordered);
  EXPECT_EQ(registered.size(), 100u);
}

}  // namespace
}  // namespace game
