#include "tools/configgen/table_schema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/configgen/table_writer.h"
#include "tools/configgen/testing/catalogue_load_order.h"

namespace configgen {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(TableSchemaTest, ReadsTablesColumnsGroupsAndKeyKinds) {
  auto schema = ParseSchema(
      "table Zeta key sn, seq  # a comment\n"
      "  sn int32\n  seq int32\n  name loc string list\n"
      "  group confZetasub 2\n    on bool\n    key2 loc string\n  end\n"
      "table Languages key sn\n  sn string\n"
      "table alpha key id\n  id int32\n  group string list\n",
      "t.schema");
  ASSERT_TRUE(schema) << schema.error();
  const Table& zeta = schema.value().tables[0];
  EXPECT_EQ(zeta.keyKind, KeyKind::Composite);
  EXPECT_THAT(zeta.keyColumns, ElementsAre("sn", "seq"));
  ASSERT_EQ(zeta.fields.size(), 4u);
  EXPECT_EQ(zeta.fields[2].column.encoding, Encoding::LocStringList);
  ASSERT_TRUE(zeta.fields[3].group);
  EXPECT_EQ(zeta.fields[3].group->repetitions, 2);
  EXPECT_EQ(zeta.fields[3].group->columns[1].encoding, Encoding::LocString);
  EXPECT_EQ(schema.value().tables[1].keyKind, KeyKind::String);
  EXPECT_EQ(schema.value().tables[2].keyKind, KeyKind::Int);
  // A column may be named like the keyword that opens a group.
  const Table& alpha = schema.value().tables[2];
  ASSERT_EQ(alpha.fields.size(), 2u);
  EXPECT_FALSE(alpha.fields[1].group);
  EXPECT_EQ(alpha.fields[1].column.name, "group");
  EXPECT_EQ(alpha.fields[1].column.encoding, Encoding::StringList);

  std::vector<std::string> order;
  for (const Table* table : schema.value().LoadOrder()) order.push_back(table->name);
  EXPECT_THAT(order, ElementsAre("Languages", "alpha", "Zeta"));
}

TEST(TableSchemaTest, LoadsLanguagesFirstThenEveryOtherTableByNameWithoutRegardToCase) {
  const std::vector<std::string> expected(configgen::testing::kCatalogueLoadOrder.begin(),
                                          configgen::testing::kCatalogueLoadOrder.end());
  // The schema lists them in another order.
  std::vector<std::string> shuffled = expected;
  std::reverse(shuffled.begin(), shuffled.end());
  std::rotate(shuffled.begin(), shuffled.begin() + 37, shuffled.end());
  std::string text;
  for (const std::string& name : shuffled) text += "table " + name + " key sn\n  sn int32\n";
  auto schema = ParseSchema(text, "t");
  ASSERT_TRUE(schema) << schema.error();
  std::vector<std::string> order;
  for (const Table* table : schema.value().LoadOrder()) order.push_back(table->name);
  EXPECT_EQ(order, expected);
}

TEST(TableSchemaTest, RefusesAMalformedSchemaNamingTheLine) {
  struct Case {
    std::string text;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"  sn int32\n", "t:1: a column before the first table"},
      {"table A key sn\n  sn int33\n", "t:2: column sn: unknown encoding \"int33\""},
      {"table A key id\n  sn int32\n", "t:1: table A: key column \"id\" is not a column"},
      {"table A key sn\n  sn float32\n", "t:1: table A: a key is one int32 or string column"},
      {"table A key a, b\n  a int32\n  b string\n", "t:1: table A: a key is one int32 or string column"},
      {"table A key sn\n  sn int32\n  sn string\n", "t:3: \"sn\" is declared twice in table A"},
      {"table A key sn\n  sn int32\n  group g 2\n    x float32\n  end\n",
       "t:4: column x: a group holds no float32"},
      {"table A key sn\n  sn int32\n  group g 0\n", "t:3: expected: group <name> <repetitions, at least 1>"},
      {"table A key sn\n  sn int32\n  group g 1\n    x int32\n", "t:4: group g has no end"},
      {"table A key sn\n  sn int32\n  key int32\n",
       "t:3: \"key\" is the name of a member every record class has"},
      {"table A key sn\n  sn int32\ntable A key sn\n  sn int32\n", "t:3: table A is declared twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto schema = ParseSchema(c.text, "t");
    ASSERT_FALSE(schema);
    EXPECT_THAT(schema.error(), HasSubstr(c.fault));
  }
}

TEST(TableSchemaTest, FileStemsAreLowerSnakeCase) {
  EXPECT_EQ(FileStem("StageBuffExtract"), "conf_stage_buff_extract");
  EXPECT_EQ(FileStem("NPCProp"), "conf_npc_prop");
  EXPECT_EQ(FileStem("PlayerICON"), "conf_player_icon");
  EXPECT_EQ(FileStem("SensitiveWordCN"), "conf_sensitive_word_cn");
  EXPECT_EQ(FileStem("ActNpc"), "conf_act_npc");
  EXPECT_EQ(UpperCamel("confFunctionsub"), "ConfFunctionsub");
}

TEST(TableWriterTest, WritesEachEncodingAndBlankRepetitions) {
  auto schema = ParseSchema(
      "table T key sn\n  sn int32\n  on bool\n  f float32\n  s string\n  l int32 list\n  n string list\n"
      "  group g 2\n    a int32\n  end\n",
      "t");
  ASSERT_TRUE(schema);
  const std::string long200(200, 'x');
  auto bytes =
      WriteTable(schema.value().tables[0], R"([{"sn": -2, "on": true, "f": 1.5, "s": ")" + long200 +
                                               R"(", "l": [7], "n": ["a"], "g": [null, {"a": 3}]}])");
  ASSERT_TRUE(bytes) << bytes.error();
  std::vector<std::uint8_t> expected;
  const auto add = [&expected](std::initializer_list<int> values) {
    for (int value : values) expected.push_back(static_cast<std::uint8_t>(value));
  };
  add({1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 1, 0x00, 0x00, 0xc0, 0x3f, 0xc8, 0x01});  // 200 bytes: C8 01
  for (char c : long200) expected.push_back(static_cast<std::uint8_t>(c));
  add({1, 0, 7, 0, 0, 0, 1, 0, 1, 'a', 0, 0, 0, 0, 3, 0, 0, 0});
  EXPECT_EQ(bytes.value(), expected);
}

TEST(TableWriterTest, ASourceNamesItsTableByItsFileOrInside) {
  auto schema = ParseSchema("table T key sn\n  sn int32\n", "t");
  ASSERT_TRUE(schema);
  const std::string named = R"({"table": "T", "rows": [{"sn": 5}]})";
  EXPECT_EQ(SourceTableName("Other", named), "T");
  EXPECT_EQ(SourceTableName("T", R"([{"sn": 5}])"), "T");
  EXPECT_EQ(SourceTableName("T", "{"), "T");
  auto fromObject = WriteTable(schema.value().tables[0], named);
  auto fromArray = WriteTable(schema.value().tables[0], R"([{"sn": 5}])");
  ASSERT_TRUE(fromObject) << fromObject.error();
  ASSERT_TRUE(fromArray) << fromArray.error();
  EXPECT_EQ(fromObject.value(), fromArray.value());
}

TEST(TableWriterTest, RefusesASourceThatDoesNotFitTheTable) {
  auto schema = ParseSchema("table T key sn\n  sn int32\n  group g 1\n    a int32\n  end\n", "t");
  ASSERT_TRUE(schema);
  const Table& table = schema.value().tables[0];
  struct Case {
    std::string source;
    std::string fault;
  };
  for (const Case& c :
       {Case{"{", "the source is no JSON text"}, Case{"{}", "no array of rows"},
        Case{R"([{"sn": "1"}])", "row 1, column sn: expected a whole number"},
        Case{R"([{}, {"sn": 4294967296}])", "row 2, column sn: 4294967296 is out of the range"},
        Case{R"([{"sm": 1}])", "row 1, table T has no column \"sm\""},
        Case{R"([{"g": [{}, {}]}])", "group g has 1 repetitions, not 2"},
        Case{R"([{"g": [{"b": 1}]}])", "group g has no column \"b\""}}) {
    SCOPED_TRACE(c.source);
    auto bytes = WriteTable(table, c.source);
    ASSERT_FALSE(bytes);
    EXPECT_THAT(bytes.error(), HasSubstr(c.fault));
  }
}

}  // namespace
}  // namespace configgen
