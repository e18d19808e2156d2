/*
 * Converts data tables from and to tab-separated text. Loading runs one LineReader through
 * LoadColumns and then LoadRecords; the reader's position is their shared state, so the two header
 * lines must be consumed first, and the records are laid out by the columns just added. Each
 * non-empty cell goes through LoadField, which parses it by its column's type. Saving builds the
 * whole text in memory, refuses values that would not survive the format, and only then writes a
 * file. Load problems are logged where they are found, while the saving helpers return the reason
 * and Save logs it.
 */
#include "framework/data/data_table_txt.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/core/general_utils.h"
#include "framework/core/log.h"
#include "framework/core/text_utils.h"

namespace Quillon {

namespace {

enum class ScalarKind { Int, Float, Bool };

// The article is part of the phrase because it fills the gap in "failed to parse {0}". Array
// columns pass the kind of their elements, so a bad INT_ARRAY cell is also reported as "an int".
const char* KindWord(ScalarKind kind) {
  switch (kind) {
    case ScalarKind::Int:
      return "an int";
    case ScalarKind::Float:
      return "a float";
    case ScalarKind::Bool:
      return "a bool";
  }
  return "";
}

// The parser is picked at compile time from T. Everything that is neither int32_t nor float lands
// in the bool branch, so a further element type needs its own branch ahead of it.
template <class T>
bool ParseScalar(std::string_view text, T& value) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    return GeneralUtils::TryParseInt(text, value);
  } else if constexpr (std::is_same_v<T, float>) {
    return GeneralUtils::TryParseFloat(text, value);
  } else {
    return GeneralUtils::TryParseBool(text, value);
  }
}

// Stops at the first bad element and leaves the earlier ones in values: "1|2|x" read as ints
// returns false with 1 and 2 stored. Callers must drop the vector on failure, as LoadField does.
template <class T>
bool ParseArray(std::string_view text, std::vector<T>& values) {
  for (const std::string_view element : TextUtils::Split(text, TxtParser::m_split)) {
    // Parsed into a local because an element of std::vector<bool> cannot be bound to a bool
    // reference.
    T value{};
    if (!ParseScalar(element, value)) return false;
    values.push_back(value);
  }
  return true;
}

// The field of one cell, or none when it does not read (logged). The cells of a column share its name.
std::optional<Field> LoadField(const Column& column, const std::shared_ptr<const std::string>& name,
                               std::string_view cell) {
  const auto fail = [&](ScalarKind kind) {
    Log::DataTable().Error("TxtParser.LoadField() - failed to parse {0} for field {1}", KindWord(kind),
                           column.name());
    return std::nullopt;
  };
  // An empty cell becomes an empty string whatever the column's type, so it is no parse error even
  // for INT or an array. LoadRecords prepares its shared empty fields with the same value.
  if (cell.empty()) return Field(name, std::string());
  switch (column.dataType()) {
    case DataType::INT: {
      std::int32_t value;
      if (!ParseScalar(cell, value)) return fail(ScalarKind::Int);
      return Field(name, value);
    }
    case DataType::FLOAT: {
      float value;
      if (!ParseScalar(cell, value)) return fail(ScalarKind::Float);
      return Field(name, value);
    }
    case DataType::BOOL: {
      bool value;
      if (!ParseScalar(cell, value)) return fail(ScalarKind::Bool);
      return Field(name, value);
    }
    case DataType::INT_ARRAY: {
      std::vector<std::int32_t> values;
      if (!ParseArray(cell, values)) return fail(ScalarKind::Int);
      return Field(name, std::move(values));
    }
    case DataType::FLOAT_ARRAY: {
      std::vector<float> values;
      if (!ParseArray(cell, values)) return fail(ScalarKind::Float);
      return Field(name, std::move(values));
    }
    case DataType::BOOL_ARRAY: {
      std::vector<bool> values;
      if (!ParseArray(cell, values)) return fail(ScalarKind::Bool);
      return Field(name, std::move(values));
    }
    case DataType::STRING_ARRAY: {
      std::vector<std::string> values;
      // The pieces are views into the cell, so each is copied into a string the field owns.
      for (const std::string_view element : TextUtils::Split(cell, TxtParser::m_split))
        values.emplace_back(element);
      return Field(name, std::move(values));
    }
    case DataType::LOC_STRING:
      return Field(name, std::monostate{});  // the text form carries no per-locale texts
    // Types without a case of their own keep the cell's text unchanged.
    default:
      return Field(name, std::string(cell));
  }
}

// The table is touched only after every type name has resolved, so a bad header adds no columns.
bool LoadColumns(DataTable& dbf, LineReader& lines) {
  std::string_view typeLine, nameLine;
  if (!lines.Next(typeLine) || !lines.Next(nameLine)) {
    Log::DataTable().Error("TxtParser.LoadColumn() - {0} has no type line and name line", dbf.ToString());
    return false;
  }
  // One part more than allowed tells a line with too many, without a view of every part.
  const std::vector<std::string_view> types = TextUtils::Split(typeLine, '\t', TxtParser::MAX_COLUMNS + 1);
  if (types.size() > TxtParser::MAX_COLUMNS) {
    Log::DataTable().Error("TxtParser.LoadColumn() - {0} has more than {1} columns", dbf.ToString(),
                           TxtParser::MAX_COLUMNS);
    return false;
  }
  // With three types, at most four names are split off and the loop below uses the first three.
  // Surplus names are therefore ignored, while too few are an error.
  const std::vector<std::string_view> names = TextUtils::Split(nameLine, '\t', types.size() + 1);
  if (names.size() < types.size()) {
    Log::DataTable().Error("TxtParser.LoadColumn() - {0} names {1} columns of {2} types", dbf.ToString(),
                           names.size(), types.size());
    return false;
  }
  std::vector<Column> columns;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const auto type = DataTypeFromName(types[i], true);
    if (!type) {
      Log::DataTable().Error("TxtParser.LoadColumn() - unknown data type \"{0}\" of column {1} in {2}",
                             types[i], names[i], dbf.ToString());
      return false;
    }
    columns.emplace_back(std::string(names[i]), *type);
  }
  for (Column& column : columns) dbf.AddColumn(std::move(column));
  return true;
}

// Every line after the two of the header is a record; an empty line is none. The records share their
// table's column names and field positions, so a cell costs its value, not two copies of its column's name.
bool LoadRecords(DataTable& dbf, LineReader& lines) {
  const std::vector<Column> columns = dbf.columns();
  std::vector<std::shared_ptr<const std::string>> names;
  for (const Column& column : columns) names.push_back(std::make_shared<const std::string>(column.name()));
  const std::shared_ptr<const Record::FieldPositions> shared = dbf.ColumnPositions();
  // An empty cell refers to its column's empty field, so that a row of empty cells costs about its bytes.
  auto emptyFields = std::make_shared<std::vector<Field>>();
  for (std::size_t i = 0; i < columns.size(); ++i) emptyFields->emplace_back(names[i], std::string());
  // Const from here on, because all records created below point at this one vector.
  const std::shared_ptr<const std::vector<Field>> empties = std::move(emptyFields);
  // A column holds its position in the shared order unless an earlier column has its name; a cell of such a
  // column is refused by AddField as a repeated field.
  std::vector<bool> inSharedOrder;
  // For columns id, name, id the flags are true, true, false. A line with two cells still loads;
  // one that reaches the third cell fails, even if that cell is empty.
  for (std::size_t i = 0; i < columns.size(); ++i)
    inSharedOrder.push_back(shared->find(columns[i].name())->second == i);
  std::string_view text;
  // Counting starts at 3 after the two header lines, and skipped empty lines count too, so logged
  // numbers match the text.
  for (std::size_t line = 3; lines.Next(text); ++line) {
    if (text.empty()) continue;
    // Two TABs make three cells. The check keeps every index below within the columns; a line with
    // fewer cells is accepted and its record simply gets no fields for the rest.
    const std::size_t cellCount = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t'));
    if (cellCount > columns.size()) {
      Log::DataTable().Error("TxtParser.LoadRecord() - line {0} of {1} has {2} cells for {3} columns", line,
                             dbf.ToString(), cellCount, columns.size());
      return false;
    }
    auto record = std::make_shared<Record>(shared, empties);
    // Cell by cell, without a list of them: a row of empty cells allocates nothing per cell.
    std::size_t start = 0;
    for (std::size_t i = 0; i < cellCount; ++i) {
      // For "5\t\tx" the cells span 0-1, 2-2 and 3-4. The last search finds no TAB and returns
      // npos, which min turns into the text's size. After a trailing TAB, start equals the size,
      // which substr still accepts.
      const std::size_t end = std::min(text.find('\t', start), text.size());
      const std::string_view cell = text.substr(start, end - start);
      start = end + 1;
      // The append names no column, so cells must be handled left to right without skipping one.
      if (cell.empty() && inSharedOrder[i]) {
        record->AppendEmptyInSharedOrder();
        continue;
      }
      std::optional<Field> field = LoadField(columns[i], names[i], cell);
      if (!field) return false;
      // A repeated field name arrives as std::invalid_argument and is turned into a logged
      // failure, since loading reports by its return value.
      try {
        if (inSharedOrder[i]) {
          record->AppendInSharedOrder(std::move(*field));
        } else {
          record->AddField(std::move(*field));
        }
      } catch (const std::invalid_argument& duplicate) {
        Log::DataTable().Error("TxtParser.LoadRecord() - line {0} of {1}: {2}", line, dbf.ToString(),
                               duplicate.what());
        return false;
      }
    }
    // Added only once all its cells are read, so a failing line leaves no partial record in the
    // table.
    dbf.AddRecord(std::move(record));
  }
  return true;
}

// Why a value cannot be written as a cell, or nothing.
std::optional<std::string> CellProblem(const FieldValue& value) {
  // TAB would start another cell and a line break another record.
  const auto breaks = [](std::string_view text) {
    return text.find_first_of("\t\r\n") != std::string_view::npos;
  };
  if (const auto* text = std::get_if<std::string>(&value); text && breaks(*text)) {
    return "holds a TAB or a line break";
  }
  if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
    for (const std::string& element : *texts) {
      // Written as is, the element "a|b" would read back as two elements. A plain string may hold
      // "|", since its cell is not split.
      if (breaks(element) || element.find(TxtParser::m_split) != std::string::npos) {
        return "has an element holding a TAB, a line break or \"|\"";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

bool TxtParser::LoadTable(DataTable& dbf, std::string_view text) {
  // The limit is 16777216 bytes, and a text of exactly that size is still read.
  if (text.size() > MAX_TEXT_BYTES) {
    Log::DataTable().Error("TxtParser.LoadTable() - {0} is larger than {1} bytes", dbf.ToString(),
                           MAX_TEXT_BYTES);
    return false;
  }
  LineReader lines(text);
  return LoadColumns(dbf, lines) && LoadRecords(dbf, lines);
}

engine::Result<std::string> TxtParser::SaveTable(const DataTable& dbf) {
  std::string text;
  const std::vector<Column> columns = dbf.columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += '\t';
    text += EnumUtils::GetString(columns[i].dataType());
  }
  text += '\n';
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += '\t';
    text += columns[i].name();
  }
  text += '\n';
  for (const auto& record : dbf.records()) {
    const std::vector<Field> fields = record->fields();
    // Only zero fields or a single empty one give an empty line; two empty fields give one TAB,
    // which reads back as a record.
    if (fields.empty() || (fields.size() == 1 && FieldValueText(fields[0].GetValue()).empty())) {
      // An empty line reads back as no record.
      return engine::Error{"record " + std::to_string(record->GetId()) + " would be an empty line"};
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (auto why = CellProblem(fields[i].GetValue())) {
        return engine::Error{"field " + fields[i].columnName() + " of record " +
                             std::to_string(record->GetId()) + " " + *why};
      }
      if (i > 0) text += '\t';
      text += FieldValueText(fields[i].GetValue());
    }
    text += '\n';
  }
  return text;
}

bool TxtParser::Save(const DataTable& dbf, const std::string& path) {
  // The text is complete before any file is opened, so a refused value leaves an existing file
  // untouched.
  const engine::Result<std::string> text = SaveTable(dbf);
  if (!text) {
    Log::DataTable().Error("TxtParser.Save() - cannot write {0} in the text form: {1}", dbf.ToString(),
                           text.error());
    return false;
  }
  // A set optional means failure here and carries the reason.
  if (auto failure = WriteDataTableFile(path, text.value())) {
    Log::DataTable().Error("TxtParser.Save() - failed to save {0}: {1}", path, *failure);
    return false;
  }
  return true;
}

std::optional<std::string> WriteDataTableFile(const std::string& path, std::string_view text) {
  // Staying in the target's directory keeps the rename within one file system.
  const std::string temporary = path + ".tmp";
  {
    // Binary mode keeps "\n" from being translated on Windows; trunc discards a leftover
    // temporary.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + temporary;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the check because buffered bytes may only fail to be written at this point.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return "cannot write " + temporary;
    }
  }
  std::error_code error;
  // The error_code overload reports failure instead of throwing, so the temporary can be removed
  // below.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::remove(temporary.c_str());
    return "cannot replace " + path + ": " + error.message();
  }
  return std::nullopt;
}

}  // namespace Quillon
