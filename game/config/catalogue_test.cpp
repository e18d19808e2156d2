// The catalogue of every config table: the keys the tables are looked up by, and every table read back
// column for column from an asset that the tables' writer wrote.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/testing/build_paths.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_equip_decompose.h"
#include "game/config/conf_equip_rand_prop.h"
#include "game/config/conf_home_suite.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage_buff_extract.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/conf_stage_monster.h"
#include "game/config/conf_story.h"
#include "game/config/conf_suit_level.h"
#include "game/config/conf_union_boss.h"
#include "game/config/conf_visitor.h"
#include "game/config/config_tables.h"
#include "game/config/testing/config_test.h"
#include "tools/configgen/table_schema.h"
#include "tools/configgen/table_writer.h"

namespace game {
namespace {

using configgen::Encoding;
using configgen::KeyKind;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the config tables against their schema and against small hand-written rows. The
// schema-wide tests compare key kinds, key columns and load order with fixed expectations, then
// send two generated rows per table through the writer and the registered reader. Filler makes
// those rows and SourceForm rebuilds them from the visitor calls, so both must show a dropped
// repetition in the same way. The case tests pin the rules for keys, groups, lists and localised
// texts. Loaded tables are static state, and Languages must be loaded before a table whose texts
// it translates.
const configgen::Schema& GameSchema() {
  // Parsed once, on the first call, and shared by the tests in the process. A parse error is
  // reported only in the test that made that call; later callers get the empty schema and fail on
  // their counts instead.
  static const configgen::Schema schema = [] {
    auto parsed =
        configgen::ReadSchemaFile(std::string(build_paths::kProjectSourceDir) + "/game/config/tables.schema");
    EXPECT_TRUE(parsed) << parsed.error();
    return parsed ? parsed.value() : configgen::Schema{};
  }();
  return schema;
}

// Sorts each schema table into one of three expected kinds by name. A table in neither list must
// have an int key on "sn", so a new composite or text key fails here until it is listed.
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
    // The key columns are compared in order, because Get takes the parts of a composite key by
    // position: ("sn", "seq") and ("seq", "sn") are different keys.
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
  // The totals catch what the loop cannot: a name listed above that the schema no longer has is
  // never looked up, but it leaves its kind one short.
  EXPECT_EQ(counts[KeyKind::Int], 71);
  EXPECT_EQ(counts[KeyKind::String], 4);
  EXPECT_EQ(counts[KeyKind::Composite], 25);

  // Every table of the schema is registered, in its load order.
  std::vector<std::string> registered;
  for (const ConfigTable& table : ConfigTables()) registered.emplace_back(table.name);
  std::vector<std::string> ordered;
  for (const configgen::Table* table : GameSchema().LoadOrder()) ordered.push_back(table->name);
  // Comparing the vectors whole checks names, order and length together. The 100 below is the sum
  // of the three kinds, 71 + 4 + 25.
  EXPECT_EQ(registered, ordered);
  EXPECT_EQ(registered.size(), 100u);
}

// Cuts at each '|' and keeps empty pieces, so there is always one piece more than there are bars:
// "a||b|" gives "a", "", "b", "" and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == '|') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

// A record as its source wrote it: each column by name, a localised one by its key, a group as its
// repetitions in order with null where the keep rule dropped one.
class SourceForm : public ConfVisitor {
 public:
  json row = json::object();

  void Int32(std::string_view column, std::int32_t value) override { Put(column, value); }
  void Bool(std::string_view column, bool value) override { Put(column, value); }
  void Float32(std::string_view column, float value) override { Put(column, value); }
  void String(std::string_view column, const std::string& value) override { Put(column, value); }
  void LocString(std::string_view column, const std::string& text, const std::string& key) override {
    EXPECT_EQ(text, key) << column;  // no Languages row: the key is its own text
    Put(column, key);
  }
  void LocStringList(std::string_view column, const std::vector<std::string>& texts,
                     const std::string& key) override {
    // The reader's own splitting is checked here against Split; the row then keeps the unsplit
    // key, which is the form Filler wrote.
    EXPECT_EQ(texts, Split(key)) << column;
    Put(column, key);
  }
  void Int32List(std::string_view column, const std::vector<std::int32_t>& values) override {
    Put(column, values);
  }
  void StringList(std::string_view column, const std::vector<std::string>& values) override {
    Put(column, values);
  }
  // The array is created before any entry arrives, so a group that kept nothing ends as [] and not
  // as a missing column, matching what Rows produces for it.
  void BeginGroup(std::string_view group) override {
    m_group = std::string(group);
    row[m_group] = json::array();
  }
  void BeginEntry(int position) override {
    // Fills the gap before a kept entry with nulls. If the first entry visited has position 1, the
    // array is empty, one null is pushed and EndEntry appends the entry at index 1. Positions must
    // therefore arrive in rising order.
    json& entries = row[m_group];
    while (static_cast<int>(entries.size()) < position) entries.push_back(nullptr);
    m_entry = json::object();
  }
  // The moved-from entry is not read again: BeginEntry assigns a fresh object before the next
  // column arrives.
  void EndEntry() override { row[m_group].push_back(std::move(m_entry)); }
  // An empty group name is the mark for "not in a group", so this sends the columns that follow
  // back to the row itself.
  void EndGroup() override { m_group.clear(); }

 private:
  template <class Value>
  void Put(std::string_view column, const Value& value) {
    // Columns inside a group go to the open entry, so a group's column may share its name with one
    // of the row or of another entry without counting as visited twice.
    json& target = m_group.empty() ? row : m_entry;
    EXPECT_FALSE(target.contains(column)) << column << " visited twice";
    target[std::string(column)] = value;
  }

  std::string m_group;
  json m_entry;
};

// A value of each column that no other column of the fixture shares, so a column read from another's bytes
// shows: numbers count up (every other one negative), texts carry the count and a multi-byte character,
// loc string lists keep an empty piece.
class Filler {
 public:
  // Each call takes the next number whatever the encoding, so values stay distinct across both
  // rows of a table. The first two calls, if both are Int32, give -1001 and 2002.
  json Value(Encoding encoding) {
    const int n = ++m_count;
    const std::string text = std::to_string(n);
    switch (encoding) {
      case Encoding::Int32:
        return n % 2 ? -n * 1001 : n * 1001;
      case Encoding::Bool:
        // A bool can only alternate with the count, so two bool columns may well hold the same
        // value; the other encodings carry the count itself.
        return n % 2 == 1;
      case Encoding::Float32:
        // A quarter is exact in binary, so the value survives the trip through a 32-bit float and
        // still equals the double in the source row.
        return n + 0.25;
      case Encoding::String:
        return "s" + text + "·";
      case Encoding::LocString:
        return "Key_" + text;
      case Encoding::LocStringList:
        // Splits into three pieces, for example "Key_5", "" and "end", so a reader that skipped
        // empty pieces would return two.
        return "Key_" + text + "||end";
      case Encoding::Int32List:
        return json::array({n, -n, 0});
      case Encoding::StringList:
        // The empty last string shows that a list's length is kept even when an element has no
        // characters.
        return json::array({"a" + text, ""});
    }
    // Reached only for an encoding without a case above; the null would then stand in the row as
    // the column's value.
    return nullptr;
  }

  // Two rows: the first fills every repetition of each group, the second leaves a group's first repetition
  // blank (the keep rule drops it, and the later entries keep their positions).
  json Rows(const configgen::Table& table) {
    // Builds the rows in the shape SourceForm gives back, so that the same JSON serves as the
    // writer's input and as the expected result.
    json rows = json::array();
    for (int row = 0; row < 2; ++row) {
      json object = json::object();
      for (const configgen::Field& field : table.fields) {
        if (!field.group) {
          object[field.column.name] = Value(field.column.encoding);
          continue;
        }
        json repetitions = json::array();
        for (int position = 0; position < field.group->repetitions; ++position) {
          // For a group of three repetitions the second row becomes [null, entry, entry]. For a
          // group of one it is [null], which the trimming below turns into [].
          if (row == 1 && position == 0) {
            repetitions.push_back(nullptr);
            continue;
          }
          json entry = json::object();
          for (const configgen::Column& column : field.group->columns)
            entry[column.name] = Value(column.encoding);
          repetitions.push_back(std::move(entry));
        }
        // A trailing blank repetition leaves no trace in the record.
        while (!repetitions.empty() && repetitions.back().is_null())
          repetitions.erase(repetitions.size() - 1);
        // Trimming is needed because SourceForm learns of a gap only from a later entry's
        // position; a null at the end would have nothing to match it.
        object[field.column.name] = std::move(repetitions);
      }
      rows.push_back(std::move(object));
    }
    return rows;
  }

 private:
  int m_count = 0;
};

class CatalogueRoundTripTest : public testing::ConfigTest {};

TEST_F(CatalogueRoundTripTest, EveryTableReadsBackEveryColumnThatTheWriterWrote) {
  Quillon::Localization::SetLocale(Quillon::Locale::enUS);
  // The loop below walks the registered tables, so equal sizes guard against a schema table that
  // is never visited.
  ASSERT_EQ(GameSchema().tables.size(), ConfigTables().size());
  for (const ConfigTable& registered : ConfigTables()) {
    SCOPED_TRACE(std::string(registered.name));
    const configgen::Table* table = GameSchema().FindTable(registered.name);
    ASSERT_NE(table, nullptr);
    // A new filler per table restarts the count at 1, so a table's fixture does not depend on
    // which tables came before it.
    Filler filler;
    const json rows = filler.Rows(*table);
    // The writer gets the rows as JSON text. Its bytes then go straight to the registered reader,
    // without passing through the asset loader.
    auto bytes = configgen::WriteTable(*table, rows.dump());
    ASSERT_TRUE(bytes) << bytes.error();
    const engine::Result<> read = registered.ReadBytes(bytes.value());
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(registered.Count(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      SourceForm form;
      registered.VisitRow(i, form);
      // Whole objects are compared, so a column that is missing, extra, misnamed or read from a
      // neighbour's bytes fails, as does a group entry at the wrong position.
      EXPECT_EQ(form.row, rows[i]);
    }
    // The index just past the last row must make no visitor call at all, which leaves the form's
    // object empty.
    SourceForm past;
    registered.VisitRow(rows.size(), past);
    EXPECT_TRUE(past.row.empty());
    // The languages table must not translate the keys of the tables after it.
    if (registered.name == "Languages") {
      // These bytes are a row count of 0 and nothing more. Each load replaces the last one, so
      // this empties the table.
      ASSERT_TRUE(registered.ReadBytes(testing::Bytes().Int32(0)));
    }
  }
  EXPECT_THAT(m_console.errors, ::testing::IsEmpty());  // every key of the fixture is new
}

class CatalogueCaseTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    Quillon::Localization::SetLocale(Quillon::Locale::enUS);
    // The cases use "T" as the key of "Title" and "Names" as the key of a text with empty pieces.
    // Keys without a row here, such as "x", come back as their own text. Records keep the texts
    // they were read with, so this load has to come before theirs.
    ASSERT_TRUE(ConfLanguages::ReadBytes(Source("Languages", R"([
        {"sn": "T", "enUS": "Title"}, {"sn": "Names", "enUS": "a||b|"}])")));
  }
};

TEST_F(CatalogueCaseTest, TheSkillGroupKeepsAnEntryForItsInnerListAlone) {
  ASSERT_TRUE(ConfSkill::ReadBytes(Source("Skill", R"([
      {"sn": 1, "hitHurtProb": [60, 40], "resetForward": true, "confSkillsub": [{"buffs": [7, 8]}]},
      {"sn": 2, "confSkillsub": [{"buffs": []}]},
      {"sn": 3, "confSkillsub": [{"target": 3, "hurtPCT": 15000}]}])")));
  // The only repetition of row 1 sets nothing but its list. It is kept, and its unset numbers read
  // as 0; in row 2 the same list is empty and the repetition is dropped.
  const auto& listOnly = ConfSkill::Get(1)->confSkillsub();
  ASSERT_EQ(listOnly.size(), 1u);
  EXPECT_THAT(listOnly.Get(0)->buffs(), ElementsAre(7, 8));
  EXPECT_EQ(listOnly.Get(0)->hurtPCT(), 0);
  EXPECT_THAT(ConfSkill::Get(1)->hitHurtProb(), ElementsAre(60, 40));
  EXPECT_TRUE(ConfSkill::Get(1)->resetForward());
  EXPECT_THAT(ConfSkill::Get(2)->confSkillsub(), IsEmpty());
  EXPECT_EQ(ConfSkill::Get(3)->confSkillsub().Get(0)->hurtPCT(), 15000);
  EXPECT_THAT(ConfSkill::Get(3)->confSkillsub().Get(0)->buffs(), IsEmpty());
}

TEST_F(CatalogueCaseTest, CardEffectLinesDropARepetitionWhoseOnlyValueIsItsChangeFlag) {
  ASSERT_TRUE(ConfCardAddStar::ReadBytes(Source("CardAddStar", R"([
      {"sn": 1, "star": 0, "quality": 3, "weaponACAsset2": "gun", "confCardAddStarsub": [
          {"isChange": true}, {"color": "ff0000"}, {"subName": "T", "desc": "Names", "isChange": true}]},
      {"sn": 1, "star": 1, "quality": 2}])")));
  const auto star0 = ConfCardAddStar::Get(1, 0);
  ASSERT_NE(star0, nullptr);
  EXPECT_EQ(star0->weaponACAsset2(), "gun");
  // Of three repetitions the first has only its flag and goes, so indices 0 and 1 are the source's
  // positions 1 and 2.
  const auto& lines = star0->confCardAddStarsub();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines.Get(0)->color(), "ff0000");
  // The dropped repetition had its flag set; the next entry must not inherit it.
  EXPECT_FALSE(lines.Get(0)->isChange());
  EXPECT_EQ(lines.Get(1)->subName(), "Title");
  EXPECT_EQ(lines.Get(1)->desc(), "a||b|");  // a loc string is never split
  EXPECT_TRUE(lines.Get(1)->isChange());
  EXPECT_EQ(lines.PositionOf(0), 1);
  EXPECT_EQ(ConfCardAddStar::Get(1, 1)->quality(), 2);
  // The table holds (1, 0) and (1, 1). Asking for (0, 1) swaps the parts of the first key and must
  // find nothing.
  EXPECT_EQ(ConfCardAddStar::Get(0, 1), nullptr);

  // Passive levels: item slots 0, 7, 0, 9 keep [7, 9]; the effect lines follow the star lines' rule.
  ASSERT_TRUE(ConfCardPassiveLevel::ReadBytes(Source("CardPassiveLevel", R"([
      {"sn": 1, "several": 1, "passiveLv": 2, "unlockStageSn": 10105,
       "confCardPassiveLevelsub": [{}, {"cardPassiveItemSn": 7}, {}, {"cardPassiveItemSn": 9}],
       "confCardPassiveLevelsubDesc": [{"isChange": true}, {"subDesc": "T"}]},
      {"sn": 1, "several": 2, "passiveLv": 1, "addHp": 5}])")));
  // The arguments follow the key columns sn, several, passiveLv. The two rows, (1, 1, 2) and (1,
  // 2, 1), differ only in the order of the last two parts, so mixing those up would return the
  // other record.
  const auto level = ConfCardPassiveLevel::Get(1, 1, 2);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->unlockStageSn(), 10105);
  ASSERT_EQ(level->confCardPassiveLevelsub().size(), 2u);
  EXPECT_EQ(level->confCardPassiveLevelsub().Get(0)->cardPassiveItemSn(), 7);
  EXPECT_EQ(level->confCardPassiveLevelsub().Get(1)->cardPassiveItemSn(), 9);
  ASSERT_EQ(level->confCardPassiveLevelsubDesc().size(), 1u);
  EXPECT_EQ(level->confCardPassiveLevelsubDesc().Get(0)->subDesc(), "Title");
  EXPECT_EQ(ConfCardPassiveLevel::Get(1, 2, 1)->addHp(), 5);
  EXPECT_EQ(ConfCardPassiveLevel::Get(2, 1, 1), nullptr);
}

TEST_F(CatalogueCaseTest, KeysOnColumnsOtherThanSnNameTheirColumnsInTheDuplicateLine) {
  // SuitLevel's key is its first and third column, with the suit's name between them.
  ASSERT_TRUE(ConfSuitLevel::ReadBytes(Source("SuitLevel", R"([
      {"suitId": 1, "suitName": "T", "suitLevel": 2, "SuitEquip": [11, 12]},
      {"suitId": 2, "suitName": "x", "suitLevel": 1},
      {"suitId": 1, "suitName": "again", "suitLevel": 2}])")));
  // The keys (3, 2) and (2, 3) mirror each other and must stay apart; the third row repeats the
  // first and must be reported.
  ASSERT_TRUE(ConfEquipDecompose::ReadBytes(Source("EquipDecompose", R"([
      {"equipLevel": 3, "quality": 2}, {"equipLevel": 2, "quality": 3}, {"equipLevel": 3, "quality": 2}])")));
  ASSERT_TRUE(ConfEquipRandProp::ReadBytes(Source("EquipRandProp", R"([
      {"equipPart": 4, "equipLevel": 30, "whiteProp": 5, "goldenProp": 9}])")));

  // The third row has the same key but the name "again", so "Title" shows that the first record of
  // a key wins.
  EXPECT_EQ(ConfSuitLevel::Get(1, 2)->suitName(), "Title");
  EXPECT_THAT(ConfSuitLevel::Get(1, 2)->SuitEquip(), ElementsAre(11, 12));
  EXPECT_EQ(ConfSuitLevel::Get(2, 1)->suitName(), "x");
  EXPECT_EQ(ConfSuitLevel::Get(1, 1), nullptr);
  // The duplicate is refused by the index only; all three rows remain in the array.
  EXPECT_EQ(ConfSuitLevel::array().size(), 3u);
  EXPECT_NE(ConfEquipDecompose::Get(2, 3), ConfEquipDecompose::Get(3, 2));
  // Comparing pointers shows that Get returns row 0 itself and not its equal in row 2. It also
  // proves that one side of the inequality above is not null.
  EXPECT_EQ(ConfEquipDecompose::Get(3, 2), ConfEquipDecompose::array()[0]);
  EXPECT_EQ(ConfEquipRandProp::Get(4, 30)->goldenProp(), 9);
  EXPECT_EQ(ConfEquipRandProp::Get(30, 4), nullptr);
  // Exactly two lines are expected, in load order, each naming the key columns with their values.
  // EquipRandProp has a single row and adds none.
  EXPECT_THAT(m_console.errors,
              ElementsAre("重复的Key:\tsuitId:1\tsuitLevel:2", "重复的Key:\tequipLevel:3\tquality:2"));
}

TEST_F(CatalogueCaseTest, StoryReadsItsFloatAndTheColumnsAfterIt) {
  ASSERT_TRUE(ConfStory::ReadBytes(Source("Story", R"([
      {"sn": 1, "voice": "v", "Volume": 0.75, "arriveType": 2, "leaveType": -3, "isShake": true},
      {"sn": 2, "Volume": -1.5}])")));
  // The columns after Volume show that the float took exactly its own bytes; a wrong width would
  // shift arriveType, leaveType and isShake. 0.75 and -1.5 are exact in binary, so plain equality
  // is enough.
  const auto story = ConfStory::Get(1);
  EXPECT_EQ(story->voice(), "v");
  EXPECT_EQ(story->Volume(), 0.75f);
  EXPECT_EQ(story->arriveType(), 2);
  EXPECT_EQ(story->leaveType(), -3);
  EXPECT_TRUE(story->isShake());
  EXPECT_EQ(ConfStory::Get(2)->Volume(), -1.5f);
  EXPECT_FALSE(ConfStory::Get(2)->isShake());
}

TEST_F(CatalogueCaseTest, GroupSlotsCountKeptEntriesAndPositionsStayWithTheirRepetitions) {
  // A suite's slot k is its k-th kept piece; a 0 between pieces moves the later ones up a slot.
  ASSERT_TRUE(ConfHomeSuite::ReadBytes(Source("HomeSuite", R"([
      {"sn": 1, "orangeAddHp": 60, "confHomeSuitesub": [
          {"furnitureSn": 501}, {"furnitureSn": 502}, {"furnitureSn": 0}, {"furnitureSn": 504}]}])")));
  // The kept pieces 501, 502 and 504 have positions 0, 1 and 3. Get(2) and AtPosition(3) therefore
  // reach the same piece, while AtPosition(2) asks for the dropped one and gets null.
  const auto& slots = ConfHomeSuite::Get(1)->confHomeSuitesub();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots.Get(2)->furnitureSn(), 504);
  EXPECT_EQ(slots.AtPosition(3)->furnitureSn(), 504);
  EXPECT_EQ(slots.AtPosition(2), nullptr);
  EXPECT_EQ(ConfHomeSuite::Get(1)->orangeAddHp(), 60);

  // A union boss's doors: the first kept door is door 0 even when an earlier repetition was blank.
  ASSERT_TRUE(ConfUnionBoss::ReadBytes(Source("UnionBoss", R"([
      {"sn": 1, "seq": 1, "ItemDropRangeMax": 9, "confUnionBosssub2": [
          {}, {"doorMapSn": 30}, {"doorName": "T"}, {"doorIcon": "", "position": 0, "maxRole": 0}]}])")));
  // The first repetition is empty and the last spells out blank values; both are dropped alike,
  // which leaves positions 1 and 2.
  const auto& doors = ConfUnionBoss::Get(1, 1)->confUnionBosssub2();
  ASSERT_EQ(doors.size(), 2u);
  EXPECT_EQ(doors.Get(0)->doorMapSn(), 30);
  EXPECT_EQ(doors.PositionOf(0), 1);
  EXPECT_EQ(doors.Get(1)->doorName(), "Title");
  // The second door sets only its name, so its map number must be 0 and not the 30 of the door
  // before it.
  EXPECT_EQ(doors.Get(1)->doorMapSn(), 0);
  EXPECT_EQ(ConfUnionBoss::Get(1, 1)->ItemDropRangeMax(), 9);
}

TEST_F(CatalogueCaseTest, StageTablesKeepTheirListsCluesAndMonsterRepetitions) {
  ASSERT_TRUE(ConfStageChapter::ReadBytes(Source("StageChapter", R"([
      {"sn": 1, "group": 4, "groupName": "T", "stageNames": "Names", "confStageChaptersub": [
          {"clue": "", "unlockStage": 0}, {"clue": "", "unlockStage": 10103}, {"clue": "T"}]}])")));
  const auto chapter = ConfStageChapter::Get(1);
  EXPECT_EQ(chapter->group(), 4);
  EXPECT_EQ(chapter->groupName(), "Title");
  // "Names" resolves to "a||b|" and is split into four pieces with the empty ones kept, while
  // loc_stageNames still returns the key.
  EXPECT_THAT(chapter->stageNames(), ElementsAre("a", "", "b", ""));
  EXPECT_EQ(chapter->loc_stageNames(), "Names");
  // The first repetition has an empty clue and a 0 and is dropped. The second is kept for its
  // stage number alone and the third for its clue alone.
  ASSERT_EQ(chapter->confStageChaptersub().size(), 2u);
  EXPECT_EQ(chapter->confStageChaptersub().Get(0)->clue(), "");
  EXPECT_EQ(chapter->confStageChaptersub().Get(0)->unlockStage(), 10103);
  EXPECT_EQ(chapter->confStageChaptersub().Get(1)->clue(), "Title");

  ASSERT_TRUE(ConfStageMonster::ReadBytes(Source("StageMonster", R"([
      {"sn": 10101, "type": 2, "num": 1, "numAll": 3, "confStageMonstersub": [
          {"propCorrect": ["hp;120"]}, {}, {"pos": 2, "monsterSn": 7}]}])")));
  // The first repetition is kept for its text list alone and the empty one is dropped, so monster
  // 7 moves to index 1.
  const auto& wave = ConfStageMonster::Get(10101, 2, 1)->confStageMonstersub();
  ASSERT_EQ(wave.size(), 2u);
  EXPECT_THAT(wave.Get(0)->propCorrect(), ElementsAre("hp;120"));
  EXPECT_EQ(wave.Get(1)->monsterSn(), 7);
  // The stored key is (10101, 2, 1); the same numbers in reverse must not match.
  EXPECT_EQ(ConfStageMonster::Get(1, 2, 10101), nullptr);

  ASSERT_TRUE(ConfStageBuffExtract::ReadBytes(Source("StageBuffExtract", R"([
      {"sn": 5, "seq": 1, "name": "T", "confStageBuffExtractsub": [{"buffDesc": ""}, {"buffDesc": "T"}]},
      {"sn": 1, "seq": 5, "icon": "buff"}])")));
  // The keys (5, 1) and (1, 5) are both present, so each lookup has to return its own row and not
  // the mirrored one.
  EXPECT_EQ(ConfStageBuffExtract::Get(5, 1)->name(), "Title");
  // The blank first description is dropped, which puts the translated second one at index 0.
  EXPECT_EQ(ConfStageBuffExtract::Get(5, 1)->confStageBuffExtractsub().Get(0)->buffDesc(), "Title");
  EXPECT_EQ(ConfStageBuffExtract::Get(1, 5)->icon(), "buff");
}

}  // namespace
}  // namespace game
