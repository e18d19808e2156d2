/*
 * Feeds config tables with bytes built in memory and checks the records that come out. Sample rows
 * are written column by column through SampleRow, the other tables from JSON through Source or
 * TestSource. Rows then enter by ReadBytes, or by OnLoadObject as the loader would hand them over,
 * and are looked up with Get or array. Tables are reached through static methods, so a test loads
 * its own rows before it looks at them. Languages has to be read before any table with localised
 * columns, which the fixture does.
 */
#include "game/config/conf_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_function.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_pair.h"
#include "game/config/conf_param.h"
#include "game/config/conf_sample.h"
#include "game/config/conf_triple.h"
#include "game/config/key_comparer.h"
#include "game/config/testing/config_test.h"

namespace game {
namespace {

using testing::Bytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One repetition of Sample's group before encoding. The defaults make a blank repetition, which
// the table drops, so a test sets just the member whose effect it checks.
struct Slot {
  bool open = false;
  std::string caption;  // a Languages key
  std::int32_t count = 0;
  std::vector<std::int32_t> items;
  std::vector<std::string> tags;
};

Slot Open(std::int32_t count = 0) {
  Slot slot;
  slot.open = true;
  slot.count = count;
  return slot;
}
Slot Caption(std::string key) {
  Slot slot;
  slot.caption = std::move(key);
  return slot;
}
Slot Lists(std::vector<std::int32_t> items, std::vector<std::string> tags) {
  Slot slot;
  slot.items = std::move(items);
  slot.tags = std::move(tags);
  return slot;
}

// One Sample row as the file holds it.
void SampleRow(Bytes& bytes, std::int32_t sn, std::string_view title, std::string_view captions,
               const std::vector<Slot>& slots = {{}, {}, {}}) {
  // The calls follow the column order of the row, and the format carries no column names, so a
  // call moved or left out shifts every later column. 0.25 has an exact binary form, which lets
  // the test compare the ratio with plain equality.
  bytes.Int32(sn).Bool(true).Float32(0.25f).String("label").String(title).String(captions);
  bytes.Int16(2).Int32(4).Int32(-4);
  bytes.Int16(1).String("n");
  // No count is written before the slots: the row has a fixed three of them. With two slots
  // passed, the reader would take the start of the next row as the third.
  for (const Slot& slot : slots) {
    bytes.Bool(slot.open).String(slot.caption).Int32(slot.count);
    // A list is a two-byte count followed by its elements, so {9} becomes the count 1 and one
    // int32. Sizes above 32767 do not fit the count.
    bytes.Int16(static_cast<std::int16_t>(slot.items.size()));
    for (std::int32_t item : slot.items) bytes.Int32(item);
    bytes.Int16(static_cast<std::int16_t>(slot.tags.size()));
    for (const std::string& tag : slot.tags) bytes.String(tag);
  }
}

class ConfTableTest : public testing::ConfigTest {
 protected:
  // The locale is chosen before any Sample row is read, because a localised column takes its text
  // at that moment and keeps it.
  void SetUp() override {
    Quillon::Localization::SetLocale(Quillon::Locale::enUS);
    // C ends in a bar to show that splitting keeps the empty last piece: "a|b|" gives three texts.
    // Empty is a key that exists with an empty text, unlike a key the table lacks.
    ASSERT_TRUE(ConfLanguages::ReadBytes(Source("Languages", R"([
        {"sn": "T", "zhCN": "标题", "enUS": "Title"},
        {"sn": "C", "zhCN": "甲|乙|", "enUS": "a|b|"},
        {"sn": "Empty", "zhCN": "空", "enUS": ""}])")));
  }
};

TEST_F(ConfTableTest, ReadsEveryColumnWithLocTwinsAndKeepsGroupEntriesAtTheirPositions) {
  Bytes bytes;
  bytes.Int32(2);
  SampleRow(bytes, 1, "T", "C",
            {Open(),        // only a true bool: dropped
             Caption("T"),  // only its loc key: kept
             {}});          // blank: dropped
  // Neither "missing" nor "x|y" is a Languages key, so the title is the key itself and the
  // captions are split from the key. Each slot has one column besides the bool that differs from
  // blank, so all three are kept.
  SampleRow(bytes, 2, "missing", "x|y", {Lists({9}, {}), Lists({}, {""}), Open(-3)});
  bytes.Raw({0xde, 0xad});  // after the last row: never read
  ASSERT_TRUE(ConfSample::ReadBytes(bytes));

  ASSERT_EQ(ConfSample::array().size(), 2u);
  const auto first = ConfSample::Get(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->flag());
  EXPECT_EQ(first->ratio(), 0.25f);
  EXPECT_EQ(first->label(), "label");
  EXPECT_EQ(first->title(), "Title");
  EXPECT_EQ(first->loc_title(), "T");
  EXPECT_THAT(first->captions(), ElementsAre("a", "b", ""));
  EXPECT_EQ(first->loc_captions(), "C");
  EXPECT_THAT(first->numbers(), ElementsAre(4, -4));
  EXPECT_THAT(first->names(), ElementsAre("n"));

  const auto& slots = first->sampleSlot();
  // Get counts kept entries, while AtPosition counts the three repetitions of the row. Only the
  // middle repetition survives here, so entry 0 sits at position 1 and PositionOf leads from the
  // first numbering to the second.
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots.Get(0)->caption(), "Title");
  EXPECT_EQ(slots.Get(0)->loc_caption(), "T");
  EXPECT_EQ(slots.Get(1), nullptr);
  EXPECT_EQ(slots.PositionOf(0), 1);
  EXPECT_EQ(slots.AtPosition(0), nullptr);
  EXPECT_EQ(slots.AtPosition(1), slots.Get(0));
  // A dropped repetition (2) and positions outside the row (3 and -1) give the same null, so a
  // caller cannot tell them apart by the result.
  EXPECT_EQ(slots.AtPosition(2), nullptr);
  EXPECT_EQ(slots.AtPosition(3), nullptr);
  EXPECT_EQ(slots.AtPosition(-1), nullptr);

  const auto second = ConfSample::Get(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->title(), "missing");  // a key Languages lacks is its own text
  EXPECT_THAT(second->captions(), ElementsAre("x", "y"));
  ASSERT_EQ(second->sampleSlot().size(), 3u);  // a list with one element counts, even an empty text
  EXPECT_THAT(second->sampleSlot().AtPosition(0)->items(), ElementsAre(9));
  EXPECT_THAT(second->sampleSlot().AtPosition(1)->tags(), ElementsAre(""));
  EXPECT_EQ(second->sampleSlot().AtPosition(2)->count(), -3);
  // The bool does not keep an entry by itself, but it is still stored when another column does,
  // here the count of -3.
  EXPECT_TRUE(second->sampleSlot().AtPosition(2)->open());
}

TEST_F(ConfTableTest, ALocalisedTextStaysAsItWasReadWhenTheLanguagesOrTheLocaleChange) {
  Bytes bytes;
  bytes.Int32(1);
  SampleRow(bytes, 1, "T", "C", {Caption("T"), {}, {}});
  ASSERT_TRUE(ConfSample::ReadBytes(bytes));
  // The held record outlives the table's next load. Reading again makes new records instead of
  // changing this one, which the last check of the test relies on.
  const auto record = ConfSample::Get(1);
  Quillon::Localization::SetLocale(Quillon::Locale::zhCN);
  ASSERT_TRUE(ConfLanguages::ReadBytes(Source("Languages", R"([{"sn": "T", "zhCN": "新", "enUS": "New"}])")));
  EXPECT_EQ(record->title(), "Title");
  EXPECT_EQ(record->sampleSlot().Get(0)->caption(), "Title");

  ASSERT_TRUE(ConfSample::ReadBytes(bytes));  // read again: from the new row, in the new locale
  EXPECT_EQ(ConfSample::Get(1)->title(), "新");
  EXPECT_EQ(ConfSample::Get(1)->sampleSlot().Get(0)->caption(), "新");
  EXPECT_EQ(record->title(), "Title");
}

TEST_F(ConfTableTest, AGroupOfBlankRepetitionsIsEmptyAndAnEmptyKeyGivesAnEmptyText) {
  Bytes bytes;
  bytes.Int32(1);
  // The slots are left at their default of three blanks. The empty title is an empty key, while
  // the captions go through the Languages row whose text is empty.
  SampleRow(bytes, 1, "", "Empty");
  ASSERT_TRUE(ConfSample::ReadBytes(bytes));
  EXPECT_THAT(ConfSample::Get(1)->sampleSlot(), IsEmpty());
  EXPECT_EQ(ConfSample::Get(1)->title(), "");
  EXPECT_THAT(ConfSample::Get(1)->captions(), ElementsAre(""));  // an empty text is one empty piece
}

TEST_F(ConfTableTest, ARowCountOfZeroOrBelowLeavesTheTableEmpty) {
  // The lowest int32 is written as a subtraction because 2147483648 does not fit an int; its
  // negation would have a wider type, and the braced list needs one type for all its elements.
  for (std::int32_t count : {0, -1, -2147483647 - 1}) {
    SCOPED_TRACE(count);
    Bytes full;
    full.Int32(1);
    SampleRow(full, 1, "T", "C");
    // One row is loaded first, so the empty array below proves that the second read cleared the
    // table and not that it was empty all along.
    ASSERT_TRUE(ConfSample::ReadBytes(full));
    ASSERT_TRUE(ConfSample::ReadBytes(Bytes().Int32(count).Raw({1, 2, 3})));
    EXPECT_THAT(ConfSample::array(), IsEmpty());
    EXPECT_EQ(ConfSample::Get(1), nullptr);
  }
}

TEST_F(ConfTableTest, ARepeatedKeyStaysInTheArrayGetKeepsTheFirstAndTheEngineLogNamesTheKey) {
  // Two of the three rows share the key (3, 2); the row between them differs in seq and must not
  // be reported.
  ASSERT_TRUE(ConfPair::ReadBytes(TestSource("Pair", R"([
      {"sn": 3, "seq": 2, "note": "first"}, {"sn": 3, "seq": 1}, {"sn": 3, "seq": 2, "note": "second"}])")));
  ASSERT_TRUE(
      ConfParam::ReadBytes(Source("Param", R"([{"sn": "a", "value": "1"}, {"sn": "a", "value": "2"}])")));
  Bytes samples;
  samples.Int32(2);
  SampleRow(samples, 7, "T", "C");
  SampleRow(samples, 7, "", "");
  ASSERT_TRUE(ConfSample::ReadBytes(samples));

  ASSERT_EQ(ConfPair::array().size(), 3u);
  EXPECT_EQ(ConfPair::array()[2]->note(), "second");
  EXPECT_EQ(ConfPair::Get(3, 2)->note(), "first");
  EXPECT_EQ(ConfParam::Get("a")->value(), "1");
  EXPECT_EQ(ConfSample::Get(7)->title(), "Title");
  // There is one error for each repeated row, in the order the tables were read. A composite key
  // is logged with its column names, a single key as the bare value.
  EXPECT_THAT(m_console.errors, ElementsAre("重复的Key:\tsn:3\tseq:2", "重复的Key:a", "重复的Key:7"));
}

TEST_F(ConfTableTest, CompositeKeysWithEqualHashesAreToldApart) {
  // The hash is the exclusive or of the parts: 1^2 and 2^1 are both 3, while 5^5 and 7^7 are both
  // 0. Each pair of rows therefore collides, and only the comparison of the parts separates them.
  ASSERT_TRUE(ConfPair::ReadBytes(TestSource("Pair", R"([
      {"sn": 1, "seq": 2, "note": "1,2"}, {"sn": 2, "seq": 1, "note": "2,1"},
      {"sn": 5, "seq": 5, "note": "5,5"}, {"sn": 7, "seq": 7, "note": "7,7"}])")));
  // Both keys hash to 1^2^3 = 0 and hold the same numbers, so order alone tells them apart.
  ASSERT_TRUE(ConfTriple::ReadBytes(
      TestSource("Triple", R"([{"sn": 1, "type": 2, "num": 3}, {"sn": 3, "type": 2, "num": 1}])")));

  EXPECT_EQ(KeyComparer::GetHashCode(ConfPair::Get(1, 2)->key()),
            KeyComparer::GetHashCode(ConfPair::Get(2, 1)->key()));
  EXPECT_EQ(ConfPair::Get(1, 2)->note(), "1,2");
  EXPECT_EQ(ConfPair::Get(2, 1)->note(), "2,1");
  EXPECT_EQ(ConfPair::Get(5, 5)->note(), "5,5");
  EXPECT_EQ(ConfPair::Get(7, 7)->note(), "7,7");
  // (2, 2) also hashes to 0, like (5, 5) and (7, 7), so the lookup meets colliding keys and still
  // has to answer null. The same holds for (2, 1, 3) among the triples.
  EXPECT_EQ(ConfPair::Get(2, 2), nullptr);
  EXPECT_EQ(ConfTriple::Get(1, 2, 3)->num(), 3);
  EXPECT_EQ(ConfTriple::Get(3, 2, 1)->num(), 1);
  EXPECT_EQ(ConfTriple::Get(2, 1, 3), nullptr);
}

TEST(KeyComparerTest, HashesByExclusiveOrAndComparesLengthAndOrder) {
  const std::vector<std::int32_t> empty;
  EXPECT_EQ(KeyComparer::GetHashCode(empty), 0);
  EXPECT_EQ(KeyComparer::GetHashCode(std::vector<std::int32_t>{5, 5}), 0);
  EXPECT_EQ(KeyComparer::GetHashCode(std::vector<std::int32_t>{1, 2, 4}), 7);
  EXPECT_EQ(KeyComparer::GetHashCode(std::vector<std::int32_t>{-1, 0}), -1);
  EXPECT_TRUE(KeyComparer::Equals(empty, empty));
  EXPECT_TRUE(KeyComparer::Equals(std::vector<std::int32_t>{1, 2}, std::vector<std::int32_t>{1, 2}));
  EXPECT_FALSE(KeyComparer::Equals(std::vector<std::int32_t>{1, 2}, std::vector<std::int32_t>{2, 1}));
  // A trailing zero leaves the exclusive or unchanged, 1^2^0 = 3, so these two collide and the
  // length has to be compared as well.
  EXPECT_FALSE(KeyComparer::Equals(std::vector<std::int32_t>{1, 2}, std::vector<std::int32_t>{1, 2, 0}));
}

TEST_F(ConfTableTest, AMalformedRowEndsTheReadingAndKeepsTheRowsBeforeIt) {
  Bytes bytes;
  bytes.Int32(3);
  SampleRow(bytes, 1, "T", "C");
  SampleRow(bytes, 2, "T", "C");
  // The third row is valid up to its label. The high bit of 0x85 announces another length byte,
  // and none follows, so the fault falls in title.
  bytes.Int32(3).Bool(false).Float32(0).String("label").Raw(
      {0x85});  // the title's length prefix goes on past the end
  const engine::Result<> read = ConfSample::ReadBytes(bytes);
  ASSERT_FALSE(read);
  // Rows are counted from one in the message. The offset is left out of the match, so a change to
  // the columns before title does not break the test.
  EXPECT_THAT(read.error(), HasSubstr("row 3, column title at byte"));
  EXPECT_EQ(ConfSample::array().size(), 2u);

  // Through the loader's callback the fault is logged with the table's name.
  ConfSample::OnLoadObject("",
                           std::make_shared<Quillon::AssetObject>(
                               std::make_shared<engine::Asset>("Sample", "config.bundle", bytes.bytes())),
                           nullptr);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "config table Sample: row 3, column title at byte"));
  EXPECT_EQ(ConfSample::array().size(), 2u);
  EXPECT_NE(ConfSample::Get(2), nullptr);
  EXPECT_EQ(ConfSample::Get(3), nullptr);
}

// A count far above what the bytes hold makes records only for what they could hold: every table reads
// every asset at start-up, and a hostile one must not cost a block of records per table.
TEST_F(ConfTableTest, ACountTheBytesCannotHoldMakesRecordsOnlyForWhatTheyCould) {
  const Bytes bytes = Bytes().Int32(2147483647).Raw({1, 2, 3});
  // Constructed after the input is built, so that the input's own buffer stays outside the
  // measure.
  const engine::testing::PeakAllocation peak;
  ASSERT_FALSE(ConfSample::ReadBytes(bytes));
  // Three bytes cannot hold even one row, so room for a few records and some small allocations is
  // enough. Reserving by the stated count would exceed this by far.
  EXPECT_LT(peak.TotalBytes(), 4 * sizeof(ConfSample) + 4096);
  EXPECT_THAT(ConfSample::array(), IsEmpty());

  // Nor when the bytes are many but stop making rows early: what is made follows the rows that arrive.
  Bytes many;
  many.Int32(2147483647);
  SampleRow(many, 1, "T", "C");
  // In the second row these bytes fill sn, the bool and the float, and then the label's length
  // prefix never ends. The smallest row takes 46 bytes, so a reserve based on the byte count alone
  // would still make about 1300 records and break the limit of 32 below.
  many.Raw(std::vector<std::uint8_t>(60000, 0xff));
  const engine::testing::PeakAllocation manyPeak;
  ASSERT_FALSE(ConfSample::ReadBytes(many));
  EXPECT_LT(manyPeak.TotalBytes(), 32 * sizeof(ConfSample) + 48 * 1024);
  EXPECT_EQ(ConfSample::array().size(), 1u);
}

TEST_F(ConfTableTest, EachLoadReplacesTheTableAndAMissingAssetKeepsIt) {
  ASSERT_TRUE(
      ConfParam::ReadBytes(Source("Param", R"([{"sn": "a", "value": "1"}, {"sn": "b", "value": "2"}])")));
  const auto kept = ConfParam::Get("a");
  // The new rows lack "b", which shows that a load replaces the table and does not merge into it.
  ASSERT_TRUE(ConfParam::ReadBytes(Source("Param", R"([{"sn": "a", "value": "3"}])")));
  EXPECT_EQ(ConfParam::array().size(), 1u);
  EXPECT_EQ(ConfParam::Get("a")->value(), "3");
  EXPECT_EQ(ConfParam::Get("b"), nullptr);
  EXPECT_EQ(kept->value(), "1");  // a record a caller kept is never updated

  ConfParam::OnLoadObject("", nullptr, nullptr);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "text asset is null"));
  EXPECT_EQ(ConfParam::Get("a")->value(), "3");

  // An object template is no text asset either.
  log().Clear();
  // An empty table is valid input, so if these bytes were read, "a" would be gone. That it is
  // still found proves that the asset was refused before reading.
  const std::vector<std::uint8_t> bytes = Source("Param", "[]");
  ConfParam::OnLoadObject(
      "",
      std::make_shared<Quillon::AssetObject>(std::make_shared<engine::Asset>("Param", "config.bundle", bytes),
                                             engine::GameObject::Create("Param")),
      nullptr);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "text asset is null"));
  EXPECT_EQ(ConfParam::Get("a")->value(), "3");
}

TEST_F(ConfTableTest, GetByPropertyNameFindsTheFirstEqualRecordAfterConvertingTheValue) {
  ASSERT_TRUE(ConfFunction::ReadBytes(Source("Function", R"([
      {"sn": 1, "order": 0, "icon": "a", "showUnlock": true, "eStage": [1]},
      {"sn": 2, "order": 0, "icon": "b", "name": "T"},
      {"sn": 2, "order": 1, "icon": "b"}])")));
  // Unwraps the result: null means that no record matched, while a failed conversion is reported
  // as a test failure with its message.
  const auto find = [](std::string_view name, const ConfValue& value) {
    auto found = ConfFunction::Get(name, value);
    EXPECT_TRUE(found) << found.error();
    return found ? found.value() : nullptr;
  };
  EXPECT_EQ(find("icon", std::string("b")), ConfFunction::Get(2, 0));
  EXPECT_EQ(find("icon", "b"), ConfFunction::Get(2, 0));  // a literal is a text, not a bool
  EXPECT_EQ(find("order", 1), ConfFunction::Get(2, 1));
  EXPECT_EQ(find("order", std::string(" 1 ")),
            ConfFunction::Get(2, 1));                    // the text parses as the column's type
  // 1.6 becomes 2, which two records have as sn; the earlier row wins.
  EXPECT_EQ(find("sn", 1.6f), ConfFunction::Get(2, 0));  // a float rounds to the nearest
  EXPECT_EQ(find("showUnlock", 1), ConfFunction::Get(1, 0));
  EXPECT_EQ(find("name", std::string("Title")), ConfFunction::Get(2, 0));
  EXPECT_EQ(find("loc_name", std::string("T")), ConfFunction::Get(2, 0));
  EXPECT_EQ(find("icon", std::string("c")), nullptr);
  // An unknown column and an array column count as no match, not as an error. ConvertConfValue
  // rejects the array kind, so the search has to settle arrays before it converts.
  EXPECT_EQ(find("noSuchColumn", 1), nullptr);
  EXPECT_EQ(find("eStage", 1), nullptr);  // arrays never match
  EXPECT_EQ(find("confFunctionsub", 0), nullptr);

  // A text for an int32 column must be a whole number: "2.0" fails although the float 2.0 would
  // convert. The search puts the column's name before the converter's message.
  for (const char* text : {"one", "2.0", "(2)"}) {
    const auto failed = ConfFunction::Get("sn", std::string(text));
    ASSERT_FALSE(failed) << text;
    EXPECT_EQ(failed.error(), "sn: \"" + std::string(text) + "\" is no int32");
  }
}

}  // namespace
}  // namespace game
