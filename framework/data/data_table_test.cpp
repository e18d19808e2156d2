/*
 * Feeds small literal tables through TxtParser and XmlParser and checks the resulting DataTable by
 * look-ups, by saved files and by the rows it flattens to. Many tests walk a list of cases, each
 * loaded into a fresh table under its own trace name, so that a failure names its case and no
 * state carries over. Log captures tie a refused cell, field or save to its exact message. The
 * later tests bound memory and running time and check that the shortcuts for empty cells and
 * fields in column order cannot be seen from outside.
 */
#include "framework/data/data_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "engine/testing/cost_growth.h"
#include "framework/core/log_capture.h"
#include "framework/core/scratch_folder.h"
#include "framework/data/data_table_txt.h"
#include "framework/data/data_table_xml.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The std::string is built explicitly so that the variant holds its text alternative; under older
// variant rules a bare character pointer would convert to bool.
FieldValue Text(const char* text) { return FieldValue(std::string(text)); }

// The records as "cell,cell" lines, for comparing whole tables.
std::vector<std::string> Rows(const DataTable& table) {
  std::vector<std::string> rows;
  for (const auto& record : table.records()) {
    std::string row;
    // The comma depends on whether the row has gathered any text, so leading empty cells leave no
    // trace: cells "" and "x" give "x", while "1", "" and "x" give "1,,x". A record without fields
    // still yields one empty row, and per-locale values flatten to nothing, so tests of localised
    // cells check them separately.
    for (const Field& field : record->fields())
      row += (row.empty() ? "" : ",") + FieldValueText(field.GetValue());
    rows.push_back(row);
  }
  return rows;
}

TEST(DataTableTxtTest, ReadsTextTablesAndStopsAtTheFirstBadCell) {
  struct Case {
    std::string name;
    std::string text;
    bool ok;
    // What the table holds after the load, for a failed load as well: records finished before the
    // bad line stay. The error is looked for only when ok is false.
    std::vector<std::string> rows;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"ids", "INT\nID\n5\n7\n", true, {"5", "7"}, ""},
      {"type words in any case, CRLF lines",
       "int\tbool\r\nID\tOn\r\n1\tON\r\n2\toff",
       true,
       {"1,True", "2,False"},
       ""},
      {"an empty line is no record, a short line a short record",
       "INT\tSTRING\nID\tName\n3\tx\n\n4\n\r\n",
       true,
       {"3,x", "4"},
       ""},
      {"arrays",
       "INT\tINT_ARRAY\tSTRING_ARRAY\tBOOL_ARRAY\nID\tStars\tTags\tFlags\n1\t1|2|3\ta||b\t1|off\n",
       true,
       {"1,1|2|3,a||b,True|False"},
       ""},
      {"an empty element of an int array",
       "INT\tINT_ARRAY\nID\tStars\n1\t1|2\n2\t1||3\n3\t4\n",
       false,
       {"1,1|2"},
       "TxtParser.LoadField() - failed to parse an int for field Stars"},
      {"a word in a float array",
       "INT\tFLOAT_ARRAY\nID\tScale\n1\t0.5|big\n",
       false,
       {},
       "TxtParser.LoadField() - failed to parse a float for field Scale"},
      {"a bool that is none",
       "BOOL\nOn\nyes\n",
       false,
       {},
       "TxtParser.LoadField() - failed to parse a bool for field On"},
      {"more cells than columns",
       "INT\nID\n1\n2\t3\n",
       false,
       {"1"},
       "TxtParser.LoadRecord() - line 4 of Heroes has 2 cells for 1 columns"},
      {"an unknown type",
       "INT\tNUMBER\nID\tN\n",
       false,
       {},
       "TxtParser.LoadColumn() - unknown data type \"NUMBER\""},
      {"fewer names than types",
       "INT\tINT\nID\n",
       false,
       {},
       "TxtParser.LoadColumn() - Heroes names 1 columns of 2"},
      {"no header", "INT\n", false, {}, "TxtParser.LoadColumn() - Heroes has no type line and name line"},
      {"two columns of one name",
       "INT\tINT\nID\tid\n1\t2\n",
       false,
       {},
       "TxtParser.LoadRecord() - line 3 of Heroes: Record.AddField() - a field ID is already present"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log("DataTable");
    DataTable table("Heroes");
    EXPECT_EQ(TxtParser::LoadTable(table, c.text), c.ok);
    EXPECT_EQ(Rows(table), c.rows);
    if (c.ok) {
      // A good table must log nothing at all, at any level, which is stricter than the search for
      // one error in the other branch.
      EXPECT_THAT(log.Entries(), IsEmpty()) << log.Text();
    } else {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << log.Text();
    }
  }
}

TEST(DataTableTxtTest, LooksUpRecordsColumnsAndFields) {
  DataTable table("Heroes");
  // The two rows are uneven on purpose. Record 5 has all five cells with an empty Power, and
  // record 7 stops after Power, so it has no Icon or Title field at all. An empty cell and an
  // absent one behave differently in the getters below.
  ASSERT_TRUE(TxtParser::LoadTable(table,
                                   "INT\tSTRING\tINT\tASSET_PATH\tLOC_STRING\n"
                                   "ID\tName\tPower\tIcon\tTitle\n"
                                   "5\tAyla\t\tui/icons/ayla.png\tThe Bold\n"
                                   "7\tBrann\t3\n"));
  const auto brann = table.GetRecord(7);
  ASSERT_NE(brann, nullptr);
  EXPECT_EQ(brann->GetString("NAME"), "Brann");
  // This compares pointers: a look-up hands out the table's own shared record, not a copy, so
  // changes made through it reach the table.
  EXPECT_EQ(table.records()[1], brann);
  EXPECT_FALSE(table.HasRecord(6));
  EXPECT_EQ(table.GetRecord("NAME", Text("Ayla"))->GetId(), 5);
  // The value is compared with its type. The integer 3 finds Brann, while the text "3" on the next
  // line finds nothing. Ayla's empty Power holds a text and is passed over without an error.
  EXPECT_EQ(table.GetRecord("POWER", FieldValue(std::int32_t{3})), brann);
  EXPECT_EQ(table.GetRecord("POWER", Text("3")), nullptr);
  // The list is out of order, names 9, which no record has, and repeats 7. The result follows the
  // table instead: record 5, then record 7 once. A null list gives no result at all, as distinct
  // from an empty one.
  const std::vector<std::int32_t> ids = {7, 9, 5, 7};
  EXPECT_THAT(*table.GetRecords(&ids), ElementsAre(table.GetRecord(5), brann));
  EXPECT_FALSE(table.GetRecords(nullptr).has_value());

  EXPECT_EQ(table.GetColumn("NAME")->name(), "Name");
  EXPECT_EQ(table.GetColumn(""), nullptr);
  EXPECT_EQ(table.GetDataType("icon"), DataType::ASSET_PATH);
  EXPECT_EQ(table.GetDataType("Missing"), DataType::INVALID);
  EXPECT_EQ(table.GetColumn("Title")->ToString(), "name=Title dataType=LOC_STRING comment=");

  const auto ayla = table.GetRecord(5);
  EXPECT_THROW(ayla->GetInt("POWER"), FieldTypeError);  // the empty cell holds the empty text
  // Starts at 9 so that the reset is visible: when the field is absent, TryGetInt returns false
  // and also overwrites the output with 0.
  std::int32_t power = 9;
  EXPECT_FALSE(brann->TryGetInt("SPEED", power));
  EXPECT_EQ(power, 0);
  EXPECT_TRUE(brann->TryGetInt("POWER", power));
  EXPECT_EQ(power, 3);
  EXPECT_EQ(ayla->GetAssetPath("ICON"), "ui/icons/ayla.png");
  EXPECT_EQ(ayla->GetAssetName("ICON"), "ayla.png");
  // The text form does not keep the text of a LOC_STRING cell: "The Bold" becomes a field with no
  // value. GetLocString then finds no locale and answers with the placeholder, which repeats the
  // column name in the caller's spelling.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(ayla->GetField("TITLE")->GetValue()));
  EXPECT_EQ(ayla->GetLocString("TITLE", Locale::enUS), "ID=5 COLUMN=TITLE");
  EXPECT_EQ(ayla->ToString(), "id=5 fields=5");

  // Replacing swaps the whole record and merges nothing, so record 5 loses its name and icon and
  // flattens to "5" in the same place. Id 8 matches no record and is appended; the null record
  // changes nothing.
  auto replacement = std::make_shared<Record>();
  replacement->AddField(Field("ID", std::int32_t{5}));
  table.RelaceRecord(replacement);
  EXPECT_EQ(table.records().front(), replacement);
  auto added = std::make_shared<Record>();
  added->AddField(Field("ID", std::int32_t{8}));
  table.RelaceRecord(added);
  table.RelaceRecord(nullptr);
  EXPECT_THAT(Rows(table), ElementsAre("5", "7,Brann,3", "8"));
}

TEST(DataTableTxtTest, EveryLookUpByColumnNameIgnoresCase) {
  DataTable table("Heroes");
  ASSERT_TRUE(TxtParser::LoadTable(table, "INT\tSTRING\nID\tName\n5\tAyla\n"));
  const auto ayla = table.GetRecord(5);
  ASSERT_NE(ayla, nullptr);
  struct Case {
    const char* column;
    FieldValue value;
  };
  const Case cases[] = {
      {"ID", std::int32_t{5}}, {"id", std::int32_t{5}}, {"Name", Text("Ayla")}, {"NAME", Text("Ayla")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_NE(table.GetColumn(c.column), nullptr);
    EXPECT_TRUE(ayla->HasField(c.column));
    ASSERT_NE(ayla->GetField(c.column), nullptr);
    EXPECT_EQ(FieldValueText(ayla->GetField(c.column)->GetValue()), FieldValueText(c.value));
    EXPECT_EQ(table.GetRecord(c.column, c.value), ayla);
    if (std::holds_alternative<std::string>(c.value)) {
      std::string text;
      EXPECT_TRUE(ayla->TryGetString(c.column, text));
      EXPECT_EQ(ayla->GetString(c.column), "Ayla");
    } else {
      EXPECT_EQ(ayla->GetInt(c.column), 5);
    }
  }
  // A name one letter too short and one too long make sure that the look-up compares whole names,
  // not prefixes.
  EXPECT_FALSE(ayla->HasField("Nam"));
  EXPECT_FALSE(ayla->HasField("Names"));
  Record record;
  record.AddField(Field("Power", std::int32_t{1}));
  EXPECT_THROW(record.AddField(Field("POWER", std::int32_t{2})), std::invalid_argument);
}

TEST(DataTableTest, ReadsTheIdOfAnyValue) {
  struct Case {
    std::string name;
    FieldValue value;
    std::int32_t id;
  };
  // The two floats tell half-to-even rounding from plain rounding up: 2.5 goes to 2 where rounding
  // up would give 3, and 3.5 goes to 4. The field is added as "Id" although GetId looks for "ID",
  // so the case rule is exercised as well.
  const std::vector<Case> cases = {
      {"int", FieldValue(std::int32_t{42}), 42},
      {"float rounded half to even", FieldValue(2.5f), 2},
      {"float rounded half to even, up", FieldValue(3.5f), 4},
      {"bool", FieldValue(true), 1},
      {"no value", FieldValue(), 0},
      {"text", Text(" -12 "), -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record record;
    record.AddField(Field("Id", c.value));
    EXPECT_EQ(record.GetId(), c.id);
  }
  // The empty text throws although a field with no value reads as 0. The float 3e9 is a whole
  // number but lies above 2147483647, the largest 32-bit integer.
  for (const FieldValue& bad :
       {Text("12a"), Text(""), FieldValue(std::vector<std::int32_t>{1}), FieldValue(3e9f)}) {
    Record record;
    record.AddField(Field("ID", bad));
    EXPECT_THROW(record.GetId(), FieldTypeError) << FieldValueText(bad);
  }
  EXPECT_EQ(Record().GetId(), 0);
}

TEST(DataTableTxtTest, SavesWhatItReadsAndRefusesTextsItCannotCarry) {
  ScratchFolder folder;
  const std::string text =
      "INT\tINT_ARRAY\tFLOAT\tBOOL\tSTRING\tLOC_STRING\n"
      "ID\tStars\tScale\tOn\tName\tTitle\n"
      "1\t1|2|3\t0.1\ton\tAyla\tBold\n"
      "2\n";
  DataTable table("Heroes");
  ASSERT_TRUE(TxtParser::LoadTable(table, text));
  const std::string path = folder.Root() + "/heroes.txt";
  ASSERT_TRUE(table.Save(path));
  // The saved text is normalised, not a byte copy: "on" comes back as "True", and the localised
  // "Bold" as an empty cell that still keeps its TAB. Record 2 has one field and is written
  // without padding for the missing five.
  EXPECT_EQ(folder.Read("heroes.txt"),
            "INT\tINT_ARRAY\tFLOAT\tBOOL\tSTRING\tLOC_STRING\n"
            "ID\tStars\tScale\tOn\tName\tTitle\n"
            "1\t1|2|3\t0.1\tTrue\tAyla\t\n"
            "2\n");

  LogCapture log("DataTable");
  // The vector returned by records() is a copy, but its pointers are shared, so this changes the
  // record inside the table. Since "|" joins array elements, the single element "a|b" would read
  // back as two, and the save is refused.
  table.records()[1]->AddField(Field("Stars", FieldValue(std::vector<std::string>{"a|b"})));
  EXPECT_FALSE(table.Save(path));
  auto broken = std::make_shared<Record>();
  broken->AddField(Field("ID", std::int32_t{3}));
  broken->AddField(Field("Name", Text("two\tcells")));
  DataTable other("Other");
  other.AddRecord(broken);
  EXPECT_FALSE(other.Save(path));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "field Stars of record 2 has an element holding a TAB"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "field Name of record 3 holds a TAB or a line break"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "TxtParser.Save() - cannot write Other in the text form"));
  EXPECT_FALSE(DataTable("Empty").Save(folder.Root() + "/no/such/folder/x.txt"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "TxtParser.Save() - failed to save"));
  // The file written first is untouched by the refused saves.
  EXPECT_THAT(folder.Read("heroes.txt"), ::testing::StartsWith("INT\tINT_ARRAY"));
}

// Laid out exactly as XmlParser::Save writes, tabs and self-closed tags included, because the
// saved file is compared with it byte for byte. The doubled backslash puts a backslash and an n
// into the XML, the encoded form of a line break.
constexpr const char* kHeroesXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Dbf>\n"
    "\t<Column name=\"ID\" type=\"INT\" />\n"
    "\t<Column name=\"Name\" type=\"STRING\" comment=\"shown in lists\" />\n"
    "\t<Column name=\"On\" type=\"BOOL\" />\n"
    "\t<Column name=\"Title\" type=\"LOC_STRING\" />\n"
    "\t<Record>\n"
    "\t\t<Field column=\"ID\">5</Field>\n"
    "\t\t<Field column=\"Name\">Ayla &amp; co</Field>\n"
    "\t\t<Field column=\"On\">True</Field>\n"
    "\t\t<Field column=\"Title\" loc_ID=\"12\">\n"
    "\t\t\t<enUS>The\\nBold</enUS>\n"
    "\t\t\t<zhTW>Bold</zhTW>\n"
    "\t\t</Field>\n"
    "\t</Record>\n"
    "\t<Record>\n"
    "\t\t<Field column=\"ID\">7</Field>\n"
    "\t\t<Field column=\"Name\" />\n"
    "\t</Record>\n"
    "</Dbf>\n";

TEST(DataTableXmlTest, ReadsLocalisedFieldsAndWritesThemBack) {
  LogCapture log("DataTable");
  DataTable table("Heroes");
  std::string xml = kHeroesXml;
  // Adds an entry whose tag names no known locale. It must be skipped without failing the load,
  // which leaves two titles, and it must not turn up in the file saved later.
  xml.replace(xml.find("\t\t\t<zhTW>"), 0, "\t\t\t<xxXX>skipped</xxXX>\n");
  ASSERT_TRUE(XmlParser::Load(table, xml)) << log.Text();
  const auto ayla = table.GetRecord(5);
  ASSERT_NE(ayla, nullptr);
  const auto& titles = std::get<std::vector<LocValue>>(ayla->GetField("TITLE")->GetValue());
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(ayla->GetLocString("TITLE", Locale::enUS), "The\nBold");
  EXPECT_EQ(ayla->GetLocString("TITLE", Locale::zhTW), "Bold");
  EXPECT_EQ(ayla->GetLocString("TITLE", Locale::frFR), "ID=5 COLUMN=TITLE");
  EXPECT_EQ(ayla->GetField("TITLE")->locID(), 12u);
  EXPECT_EQ(ayla->GetString("NAME"), "Ayla & co");
  EXPECT_TRUE(ayla->GetBool("ON"));
  EXPECT_EQ(table.GetRecord(7)->GetString("NAME"), "");
  EXPECT_FALSE(table.GetColumn("Name")->comment().has_value());  // comments are read in editor mode only
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Xml Load Field.LocalizedString Title"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Xml Finished Localized String 2"));

  ScratchFolder folder;
  const std::string path = folder.Root() + "/heroes.xml";
  DataTable editorTable("Heroes");
  // The load with a path and an editor flag reads a file, which does not exist yet. The same table
  // is loaded again after the file is written, so a failed open must leave it usable.
  EXPECT_FALSE(XmlParser::Load(editorTable, path, true));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "XmlParser.LoadDbf() - failed to load. Exception=\"cannot open"));
  folder.Write("heroes.xml", kHeroesXml);
  ASSERT_TRUE(XmlParser::Load(editorTable, path, true));
  EXPECT_EQ(editorTable.GetColumn("Name")->comment(), "shown in lists");
  EXPECT_EQ(editorTable.GetRecord(5)->GetLocString("TITLE", Locale::enUS), "The\\nBold");  // kept encoded

  ASSERT_TRUE(XmlParser::Save(table, path));
  // The table was read outside editor mode, where "\n" is decoded, so this comparison also shows
  // that saving encodes the line break again. The column comment was never read and has to be cut
  // from the expected text.
  std::string expected = kHeroesXml;
  const std::string comment = " comment=\"shown in lists\"";
  expected.erase(expected.find(comment), comment.size());  // not read outside editor mode
  EXPECT_EQ(folder.Read("heroes.xml"), expected);
  DataTable reread("Heroes");
  ASSERT_TRUE(XmlParser::Load(reread, path, false));
  EXPECT_EQ(Rows(reread), Rows(table));
  // Checked on its own because the row comparison above sees localised cells as empty and would
  // miss a lost title.
  EXPECT_EQ(reread.GetRecord(5)->GetLocString("TITLE", Locale::enUS), "The\nBold");
}

TEST(DataTableXmlTest, SkipsBadFieldsAndStopsAtBadTables) {
  const std::string columns =
      "<Dbf><Column name=\"ID\" type=\"INT\"/><Column name=\"Scale\" type=\"FLOAT\"/>"
      "<Column name=\"On\" type=\"BOOL\"/><Column name=\"Title\" type=\"LOC_STRING\"/>";
  struct Case {
    std::string name;
    std::string body;  // after the columns
    bool ok;
    std::vector<std::string> rows;
    std::string error;
  };
  // The first seven cases log an error yet load: only the bad field is skipped, and a record left
  // without fields still counts, as one empty row. The last four end the load. The same column
  // name twice is skipped as a duplicate, but "ID" followed by "id" gets as far as
  // Record::AddField, which throws. Type names must match exactly here, so "int" is refused,
  // although the text form accepts it.
  const std::vector<Case> cases = {
      {"no column",
       "<Record><Field column=\"ID\">1</Field><Field>2</Field></Record>",
       true,
       {"1"},
       "DbfXml.LoadField() - failed to load field, has no column specified"},
      {"a column twice",
       "<Record><Field column=\"ID\">1</Field><Field column=\"ID\">2</Field></Record>",
       true,
       {"1"},
       "DbfXml.LoadField() - failed to load field, duplicate column definition for ID"},
      {"an int",
       "<Record><Field column=\"ID\">one</Field></Record>",
       true,
       {""},
       "DbfXml.LoadField() - failed to parse an int for field ID"},
      {"a float",
       "<Record><Field column=\"Scale\">big</Field></Record>",
       true,
       {""},
       "DbfXml.LoadField() - failed to parse a float for field Scale"},
      {"a bool",
       "<Record><Field column=\"On\">yes</Field></Record>",
       true,
       {""},
       "DbfXml.LoadField() - failed to parse a bool for field On"},
      {"loc_ID no number",
       "<Record><Field column=\"Title\" loc_ID=\"x\"/></Record>",
       true,
       {""},
       "XML.loadField() - failed to parse loc_ID as int for field Title"},
      {"loc_ID negative",
       "<Record><Field column=\"Title\" loc_ID=\"-3\"/></Record>",
       true,
       {""},
       "XML.loadField() - negative number found when parsing loc_ID for field Title"},
      {"an unknown type",
       "<Record><Field column=\"ID\">1</Field></Record><Column name=\"X\" type=\"int\"/>",
       false,
       {"1"},
       "XmlParser.LoadDbf() - failed to load. Exception=\"\"int\" is no data type\""},
      {"a field before any record",
       "<Field column=\"ID\">1</Field>",
       false,
       {},
       "XmlParser.LoadDbf() - failed to load. Exception=\"a field before any record\""},
      {"one name in two cases",
       "<Record><Field column=\"ID\">1</Field><Field column=\"id\">2</Field></Record>",
       false,
       {"1"},
       "Exception=\"Record.AddField() - a field ID is already present\""},
      {"malformed XML", "<Record>", false, {}, "unexpected end of input inside <Record>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log("DataTable");
    DataTable table("T");
    // The closing tag is left out by comparing the case's name, so renaming that case changes the
    // document it tests.
    const std::string xml = columns + c.body + (c.name == "malformed XML" ? "" : "</Dbf>");
    EXPECT_EQ(XmlParser::Load(table, xml), c.ok);
    EXPECT_EQ(Rows(table), c.rows);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << log.Text();
  }

  LogCapture log("DataTable");
  DataTable table("T");
  // The two faults weigh differently. A column without a name is logged and kept under the empty
  // name; one without a type is logged and ends the load, so only the first column remains.
  EXPECT_FALSE(XmlParser::Load(table, "<Dbf><Column type=\"INT\"/><Column name=\"B\"/></Dbf>"));
  EXPECT_THAT(log.Messages(LogLevel::Error),
              ElementsAre("XmlParser.LoadDbf() - a column of T has no name",
                          "XmlParser.LoadDbf() - a column of T has no type",
                          "XmlParser.LoadDbf() - failed to load. Exception=\"a column has no type\""));
  ASSERT_EQ(table.columns().size(), 1u);  // what was read before the failure stays
  EXPECT_EQ(table.columns()[0].name(), "");
}

TEST(DataTableXmlTest, RefusesToSaveTextsXmlCannotCarry) {
  ScratchFolder folder;
  LogCapture log("DataTable");
  DataTable table("T");
  table.AddColumn(Column("Name", DataType::STRING));
  auto record = std::make_shared<Record>();
  // XML 1.0 has no way to carry the control character 7, not even as a character reference. It
  // must end the literal, since a hexadecimal escape would take in any hexadecimal digits after
  // it.
  record->AddField(Field("Name", Text("bell\x07")));
  table.AddRecord(record);
  EXPECT_FALSE(XmlParser::Save(table, folder.Root() + "/t.xml"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DbfXml.SaveDbf() - failed to save"));
  EXPECT_FALSE(folder.Exists("t.xml"));
}

// Memory stays within the records' and cells' own slots and a small multiple of the text: empty lines make
// no record, and cells share their column's name instead of copying it twice.
TEST(DataTableTxtTest, MemoryStaysLinearInTheText) {
  struct Case {
    const char* name;
    std::string text;
    // The counts that the memory limits allow for. The case of empty cells states 0 cells, so
    // those cells get no allowance for a Field each and must fit into the share of the text.
    std::size_t records, cells;
  };
  std::string types, names, row;
  for (int i = 0; i < 64; ++i) {
    types += std::string(i ? "\t" : "") + "INT";
    // The number at the end keeps the names distinct when the letters repeat after 26 columns.
    // With 64 names of about 1000 bytes and 500 rows, a copy of the name per cell would take some
    // 32 MB, far beyond the limit for a text of about 128 KB.
    names += std::string(i ? "\t" : "") + std::string(1000, 'a' + i % 26) + std::to_string(i);
    row += std::string(i ? "\t" : "") + "1";
  }
  std::string rows;
  for (int i = 0; i < 500; ++i) rows += row + "\n";
  // As wide as a table may be, every cell empty: a cell is one byte of text.
  std::string wideTypes, wideNames, emptyRows;
  for (std::size_t i = 0; i < TxtParser::MAX_COLUMNS; ++i) {
    wideTypes += std::string(i ? "\t" : "") + "STRING";
    wideNames += std::string(i ? "\t" : "") + "c" + std::to_string(i);
  }
  // One TAB fewer than the columns makes every cell of the row present and empty. With the line
  // end, a row takes exactly one byte per cell.
  for (int i = 0; i < 2000; ++i) emptyRows += std::string(TxtParser::MAX_COLUMNS - 1, '\t') + "\n";
  const Case cases[] = {
      {"line ends", "INT\nID\n" + std::string(1 << 18, '\n'), 0, 0},
      {"long column names", types + "\n" + names + "\n" + rows, 500, 500 * 64},
      {"empty cells", wideTypes + "\n" + wideNames + "\n" + emptyRows, 2000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log("DataTable");
    DataTable table("Heroes");
    const engine::testing::PeakAllocation peak;
    ASSERT_TRUE(TxtParser::LoadTable(table, c.text)) << log.Text();
    EXPECT_EQ(table.records().size(), c.records);
    // For the empty cells this leaves about 4 bytes a cell beyond 256 bytes a record: enough for a
    // two-byte slot, far too little for a field. The peak covers what is held at once; the total
    // below also catches temporary copies that are freed again.
    EXPECT_LE(peak.Bytes(), 2 * c.records * 128 + c.cells * sizeof(Field) + 4 * c.text.size());
    // Nor does a cell take a copy of its column's name while it is added.
    EXPECT_LE(peak.TotalBytes(), 4 * c.records * 128 + 4 * c.cells * sizeof(Field) + 8 * c.text.size())
        << peak.TotalBytes();
  }
}

// An empty cell shares its column's empty field, yet reads, copies and changes as a field of its own.
TEST(DataTableTxtTest, EmptyCellsReadAsEmptyTextsOfTheirColumns) {
  LogCapture log("DataTable");
  DataTable table("Heroes");
  // The trailing TAB of the first row makes a fourth, empty Level cell. Each row has two empty
  // cells, and both have an empty Name, so the two records share one empty field there.
  ASSERT_TRUE(
      TxtParser::LoadTable(table, "INT\tSTRING\tSTRING\tINT\nID\tName\tNote\tLevel\n1\t\tx\t\n2\t\t\t7\n"))
      << log.Text();
  const std::shared_ptr<Record> first = table.GetRecord(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->fieldCount(), 4);
  EXPECT_TRUE(first->HasField("name"));
  EXPECT_EQ(first->GetString("Name"), "");
  EXPECT_EQ(first->GetString("Note"), "x");
  EXPECT_THROW(first->GetInt("Level"), FieldTypeError);  // an empty cell holds the empty text
  std::vector<std::string> columns;
  for (const Field& field : first->fields()) columns.push_back(field.columnName());
  EXPECT_THAT(columns, ::testing::ElementsAre("ID", "Name", "Note", "Level"));

  // Asking a changeable record for a field must first give its empty cells fields of their own.
  // Otherwise the new name would show up in the table's record 2, or in record 1 through the
  // shared empty field.
  Record copy = *table.GetRecord(2);
  copy.GetField("Name")->SetValue(std::string("Ann"));
  EXPECT_EQ(copy.GetString("Name"), "Ann");
  EXPECT_EQ(copy.GetInt("Level"), 7);
  EXPECT_EQ(table.GetRecord(2)->GetString("Name"), "");
  EXPECT_EQ(table.GetRecord(1)->GetString("Name"), "");
  // "Extra" has no position among the table's columns, so the copy needs a name map of its own.
  // The cells it already had must stay reachable, and the count goes from 4 to 5.
  copy.AddField(Field("Extra", 3));
  EXPECT_EQ(copy.GetString("Note"), "");
  EXPECT_EQ(copy.GetInt("Extra"), 3);
  EXPECT_EQ(copy.fieldCount(), 5);
}

// Fields in the columns' order take the reader's quick path; every other order, a name in another case, a
// name two columns share ignoring case and a column declared among the records must read as they always
// did: the field typed by the first column of its name, a second field of one name refused.
TEST(DataTableXmlTest, FieldsOutOfColumnOrderReadAsInOrder) {
  const std::string columns =
      "<Dbf><Column name=\"ID\" type=\"INT\"/><Column name=\"Scale\" type=\"FLOAT\"/>"
      "<Column name=\"scale\" type=\"BOOL\"/><Column name=\"Note\" type=\"STRING\"/>";
  const auto field = [](const std::string& column, const std::string& text) {
    return "<Field column=\"" + column + "\">" + text + "</Field>";
  };
  struct Case {
    std::string name;
    std::string body;  // after the columns
    bool ok;
    std::vector<std::string> rows;
    std::vector<std::pair<std::string, std::string>> lastRecord;  // column, value text
  };
  // Several cases put a field where its position in the record differs from its column's: after
  // the skipped ID, Scale is field 0 but column 1, and Extra is field 1 but column 4. In the case
  // of the second column, "2.5" is read as a float by the first Scale and then refused as a
  // duplicate. Read as a bool, it would merely be skipped and the load would succeed.
  const std::vector<Case> cases = {
      {"in order",
       "<Record>" + field("ID", "1") + field("Scale", "1.5") + field("Note", "x") + "</Record>",
       true,
       {"1,1.5,x"},
       {{"id", "1"}, {"SCALE", "1.5"}, {"Note", "x"}}},
      {"out of order",
       "<Record>" + field("Note", "x") + field("ID", "1") + field("Scale", "2") + "</Record>",
       true,
       {"x,1,2"},
       {{"ID", "1"}, {"Scale", "2"}, {"note", "x"}}},
      {"another case at its position",
       "<Record>" + field("id", "3") + field("Scale", "0.5") + "</Record>",
       true,
       {"3,0.5"},
       {{"ID", "3"}, {"scale", "0.5"}}},
      {"a skipped field before the next",
       "<Record>" + field("ID", "one") + field("Scale", "4") + "</Record>",
       true,
       {"4"},
       {{"Scale", "4"}}},
      {"the second column of a name",
       "<Record>" + field("ID", "1") + field("Scale", "1.5") + field("scale", "2.5") + "</Record>",
       false,
       {"1,1.5"},
       {{"Scale", "1.5"}}},
      {"a column among the records",
       "<Record>" + field("ID", "1") + "</Record><Column name=\"Extra\" type=\"INT\"/><Record>" +
           field("ID", "2") + field("Extra", "3") + "</Record>",
       true,
       {"1", "2,3"},
       {{"Extra", "3"}, {"ID", "2"}}},
      {"a column inside a record",
       "<Record>" + field("ID", "1") + "<Column name=\"Extra\" type=\"INT\"/>" + field("Scale", "2") +
           field("Extra", "5") + "</Record>",
       true,
       {"1,2,5"},
       {{"Extra", "5"}, {"Scale", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataTable table("T");
    EXPECT_EQ(XmlParser::Load(table, columns + c.body + "</Dbf>"), c.ok);
    EXPECT_EQ(Rows(table), c.rows);
    // Has to stop the test here, because taking the last element of an empty vector is undefined.
    ASSERT_FALSE(table.records().empty());
    const auto record = table.records().back();
    for (const auto& [column, text] : c.lastRecord) {
      const Field* found = record->GetField(column);
      ASSERT_NE(found, nullptr) << column;
      EXPECT_EQ(FieldValueText(found->GetValue()), text) << column;
    }
  }
  DataTable extra("T");
  // Picks the case "a column among the records" by its index, so a case inserted before it shifts
  // the choice.
  ASSERT_TRUE(XmlParser::Load(extra, columns + cases[5].body + "</Dbf>"));
  EXPECT_EQ(extra.records().back()->GetInt("Extra"), 3);  // typed by the column declared after a record
}

// A record of many fields: a field at its column's position is appended without a look-up of its name,
// so the read costs the same per byte at any size.
TEST(DataTableXmlTest, ManyFieldsStayLinear) {
  // Builds a table of that many columns and a single record whose fields follow the column order,
  // the layout the quick path is meant for.
  const auto document = [](std::size_t fields) {
    std::string xml = "<Dbf>";
    for (std::size_t i = 0; i < fields; ++i)
      xml += "<Column name=\"c" + std::to_string(i) + "\" type=\"INT\"/>";
    xml += "<Record>";
    for (std::size_t i = 0; i < fields; ++i) xml += "<Field column=\"c" + std::to_string(i) + "\">1</Field>";
    return xml + "</Record></Dbf>";
  };
  const std::string big = document(4000);
  DataTable table("Wide");
  const engine::testing::PeakAllocation allocation;
  ASSERT_TRUE(XmlParser::Load(table, big));
  EXPECT_LE(allocation.TotalBytes(), 64 * big.size());
  // Finds the last field, in another letter case, so the fields appended without a look-up are
  // still reachable by name.
  EXPECT_EQ(table.records()[0]->GetInt("C3999"), 1);

  // Building the document is part of the measured work, but it grows in step with the number of
  // fields and cannot hide a load that grows faster.
  const double growth = engine::testing::CostGrowth(
      [&](std::size_t fields) {
        DataTable wide("Wide");
        EXPECT_TRUE(XmlParser::Load(wide, document(fields)));
      },
      250);
  EXPECT_LT(growth, 4.0);
}

}  // namespace
}  // namespace Quillon
