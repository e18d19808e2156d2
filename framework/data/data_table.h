// Data tables: named, typed columns and records of fields, looked up by record id or by a field's value. The
// text form is in data_table_txt.h, the XML form in data_table_xml.h.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/core/enum_utils.h"
#include "framework/core/string_compare.h"
#include "framework/l10n/localization.h"

namespace Quillon {

enum class DataType {
  INVALID = 0,
  INT = 1,
  FLOAT = 2,
  BOOL = 3,
  STRING = 4,
  LOC_STRING = 5,
  ASSET_PATH = 6,
  INT_ARRAY = 7,
  FLOAT_ARRAY = 8,
  BOOL_ARRAY = 9,
  STRING_ARRAY = 10,
};

template <>
struct EnumTable<DataType> {
  static constexpr std::string_view FullName = "Quillon.DataType";
  static constexpr EnumEntry<DataType> Entries[] = {{DataType::INVALID, "INVALID"},
                                                    {DataType::INT, "INT"},
                                                    {DataType::FLOAT, "FLOAT"},
                                                    {DataType::BOOL, "BOOL"},
                                                    {DataType::STRING, "STRING"},
                                                    {DataType::LOC_STRING, "LOC_STRING"},
                                                    {DataType::ASSET_PATH, "ASSET_PATH"},
                                                    {DataType::INT_ARRAY, "INT_ARRAY"},
                                                    {DataType::FLOAT_ARRAY, "FLOAT_ARRAY"},
                                                    {DataType::BOOL_ARRAY, "BOOL_ARRAY"},
                                                    {DataType::STRING_ARRAY, "STRING_ARRAY"}};
};

// A decimal 32-bit integer with blanks around and an optional sign, as ids are written; false for any other
// text.
bool ReadDecimalInteger(std::string_view text, std::int32_t& value);

// The type of that name, compared exactly or ignoring ASCII case; none for any other text.
std::optional<DataType> DataTypeFromName(std::string_view name, bool ignoreCase);

// A cell's value: none, a number, a boolean, a text, an array, or the per-locale values of a localised cell.
using FieldValue =
    std::variant<std::monostate, std::int32_t, float, bool, std::string, std::vector<std::int32_t>,
                 std::vector<float>, std::vector<bool>, std::vector<std::string>, std::vector<LocValue>>;

// Value equality; per-locale values are equal when their locales and texts are.
bool FieldValuesEqual(const FieldValue& a, const FieldValue& b);
// The value as a cell text: numbers culture-invariant, booleans "True" or "False", arrays joined by "|", none
// and per-locale values as the empty text.
std::string FieldValueText(const FieldValue& value);

// The name of a value type in messages ("int", "string array").
template <class T>
constexpr const char* FieldTypeName() {
  if constexpr (std::is_same_v<T, std::int32_t>) return "int";
  if constexpr (std::is_same_v<T, float>) return "float";
  if constexpr (std::is_same_v<T, bool>) return "bool";
  if constexpr (std::is_same_v<T, std::string>) return "string";
  if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) return "int array";
  if constexpr (std::is_same_v<T, std::vector<float>>) return "float array";
  if constexpr (std::is_same_v<T, std::vector<bool>>) return "bool array";
  if constexpr (std::is_same_v<T, std::vector<std::string>>) return "string array";
  return "value";
}

// A getter asked for a type the field does not hold.
class FieldTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Column {
 public:
  Column() = default;
  Column(std::string name, DataType dataType, std::optional<std::string> comment = std::nullopt)
      : m_name(std::move(name)), m_dataType(dataType), m_comment(std::move(comment)) {}

  const std::string& name() const { return m_name; }
  DataType dataType() const { return m_dataType; }
  const std::optional<std::string>& comment() const { return m_comment; }
  // "name={0} dataType={1} comment={2}"
  std::string ToString() const;

 private:
  std::string m_name;
  DataType m_dataType = DataType::INVALID;
  std::optional<std::string> m_comment;
};

class Field {
 public:
  Field() = default;
  Field(std::string columnName, FieldValue value)
      : m_columnName(std::make_shared<const std::string>(std::move(columnName))), m_value(std::move(value)) {}
  // The fields of one column can share its name.
  Field(std::shared_ptr<const std::string> columnName, FieldValue value)
      : m_columnName(std::move(columnName)), m_value(std::move(value)) {}

  const std::string& columnName() const;
  const FieldValue& GetValue() const { return m_value; }
  void SetValue(FieldValue value) { m_value = std::move(value); }
  // The localisation id of an XML cell that carried "loc_ID".
  const std::optional<std::uint32_t>& locID() const { return m_locID; }
  void setLocID(std::optional<std::uint32_t> locID) { m_locID = locID; }
  // "columnName={0} value={1}"
  std::string ToString() const;

 private:
  std::shared_ptr<const std::string> m_columnName;
  FieldValue m_value;
  std::optional<std::uint32_t> m_locID;
};

// One row. Fields are keyed by their column name ignoring ASCII case, the rule of the table's column
// look-up, so every look-up by column name finds the field in any letter case.
class Record {
 public:
  // Column name (ignoring ASCII case) to the position of its field.
  using FieldPositions = std::map<std::string, std::size_t, LessIgnoreCase>;

  Record() = default;
  // A record whose fields will follow these positions, as the cells of a table's rows follow its columns:
  // the records of one table share them instead of keeping a copy each. A record holds the first of them
  // that it has fields for; a field added out of that order gives it a map of its own.
  explicit Record(std::shared_ptr<const FieldPositions> positions) : m_fieldMap(std::move(positions)) {}
  // The same, with the empty field of each position (its column's name and the empty text), which an
  // empty cell then refers to instead of holding a field of its own.
  Record(std::shared_ptr<const FieldPositions> positions,
         std::shared_ptr<const std::vector<Field>> emptyFields)
      : m_fieldMap(std::move(positions)), m_emptyFields(std::move(emptyFields)) {}
  // A copy shares the map only while neither would change it.
  Record(const Record& other);
  Record& operator=(const Record& other);
  Record(Record&&) = default;
  Record& operator=(Record&&) = default;

  // Throws std::invalid_argument when a field of the same name ignoring case is present.
  void AddField(Field field);
  // Appends the field of the next position of the shared positions, for a caller that knows the field's
  // column holds that position (a reader adding a row's cells in column order): no look-up of its name, so
  // a cell costs the same however long its column's name. A record with a map of its own adds it as
  // AddField does.
  void AppendInSharedOrder(Field field);
  // Appends the empty field of the next shared position: two bytes, where a field of its own would take
  // some sixty. Without the empty fields, or out of the shared order, a field holding the empty text.
  void AppendEmptyInSharedOrder();
  std::vector<Field> fields() const;
  int fieldCount() const { return static_cast<int>(CellCount()); }

  // The field "ID" as a 32-bit integer (a float rounded half to even, a boolean as 1 or 0, no value as 0, a
  // text read as a decimal integer), read once and kept when it is 0 or more; 0 without an "ID" field. Throws
  // FieldTypeError for a value that is no integer.
  std::int32_t GetId();

  bool HasField(std::string_view column) const;
  const Field* GetField(std::string_view column) const;
  Field* GetField(std::string_view column);
  bool TryGetField(std::string_view column, const Field*& field) const;

  // The Get form answers the type's zero value (the empty text) without the field; the TryGet form also tells
  // whether the field exists. A field holding another type throws FieldTypeError (an empty cell holds the
  // empty text, so the numeric getters throw on it).
  template <class T>
  T GetValue(std::string_view column) const;
  template <class T>
  bool TryGetValue(std::string_view column, T& value) const;
  std::int32_t GetInt(std::string_view column) const { return GetValue<std::int32_t>(column); }
  bool TryGetInt(std::string_view column, std::int32_t& value) const { return TryGetValue(column, value); }
  float GetFloat(std::string_view column) const { return GetValue<float>(column); }
  bool TryGetFloat(std::string_view column, float& value) const { return TryGetValue(column, value); }
  bool GetBool(std::string_view column) const { return GetValue<bool>(column); }
  bool TryGetBool(std::string_view column, bool& value) const { return TryGetValue(column, value); }
  std::string GetString(std::string_view column) const { return GetValue<std::string>(column); }
  bool TryGetString(std::string_view column, std::string& value) const { return TryGetValue(column, value); }
  std::string GetAssetPath(std::string_view column) const { return GetString(column); }
  bool TryGetAssetPath(std::string_view column, std::string& value) const {
    return TryGetString(column, value);
  }
  // The text as an asset name: what follows its last "/".
  std::string GetAssetName(std::string_view column) const;
  bool TryGetAssetName(std::string_view column, std::string& value) const;

  // The value of a localised field for the current or a given locale. An absent field, a field without
  // per-locale values, or an absent locale gives false (or the zero value); a value of another type throws.
  template <class T>
  bool TryGetLocValue(std::string_view column, Locale locale, T& value) const;
  template <class T>
  T GetLocValue(std::string_view column, Locale locale) const;
  template <class T>
  T GetLocValue(std::string_view column) const {
    return GetLocValue<T>(column, Localization::GetLocale());
  }
  bool TryGetLocString(std::string_view column, Locale locale, std::string& value) const {
    return TryGetLocValue(column, locale, value);
  }
  bool TryGetLocString(std::string_view column, std::string& value) const {
    return TryGetLocString(column, Localization::GetLocale(), value);
  }
  // "ID={0} COLUMN={1}" when nothing is found.
  std::string GetLocString(std::string_view column, Locale locale);
  std::string GetLocString(std::string_view column) {
    return GetLocString(column, Localization::GetLocale());
  }

  // "id={0} fields={1}"
  std::string ToString();

 private:
  const LocValue* FindLocValue(std::string_view column, Locale locale) const;
  [[noreturn]] static void ThrowTypeError(std::string_view column, const char* wanted);
  std::size_t CellCount() const { return m_slots.empty() ? m_fields.size() : m_slots.size(); }
  // The field at a position among the record's cells.
  const Field& At(std::size_t position) const;
  // Every empty cell gets a field of its own again, so that a field can be changed or added.
  void HoldEveryField();

  static constexpr std::uint16_t kEmptySlot = 0xFFFF;

  std::vector<Field> m_fields;
  // Once the record has an empty cell: per cell, its field's index in m_fields, or kEmptySlot for the
  // shared empty field of its position. Empty while every cell holds its own field.
  std::vector<std::uint16_t> m_slots;
  // Shared between the records of a table until one needs its own; may list more names than this record
  // has fields, so a name counts only when its position lies among m_fields.
  std::shared_ptr<const FieldPositions> m_fieldMap;
  std::shared_ptr<const std::vector<Field>> m_emptyFields;  // by position, shared by a table's records
  bool m_ownsFieldMap = false;
  std::int32_t m_cachedId = -1;
};

class DataTable {
 public:
  DataTable() = default;
  explicit DataTable(std::string name) : m_name(std::move(name)) {}

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  std::vector<Column> columns() const { return m_columns; }
  std::vector<std::shared_ptr<Record>> records() const { return m_records; }

  // The text form, written through a temporary file; false, logged, when it cannot be written.
  bool Save(const std::string& path) const;
  void Clear();
  void ClearRecords() { m_records.clear(); }
  void AddColumn(Column column);
  void AddRecord(std::shared_ptr<Record> record) { m_records.push_back(std::move(record)); }

  // The first column whose name equals it ignoring ASCII case; none for an empty name or no match.
  const Column* GetColumn(std::string_view columnName) const;
  // The names of the columns with their positions (the first of a name ignoring case), for records whose
  // fields follow the columns.
  std::shared_ptr<const Record::FieldPositions> ColumnPositions() const {
    return std::make_shared<const Record::FieldPositions>(m_columnIndex);
  }
  bool HasColumn(std::string_view columnName) const { return GetColumn(columnName) != nullptr; }
  // INVALID when there is no such column.
  DataType GetDataType(std::string_view columnName) const;

  std::shared_ptr<Record> GetRecord(std::int32_t id) const;
  bool HasRecord(std::int32_t id) const { return GetRecord(id) != nullptr; }
  // The first record whose field of that column holds an equal value.
  std::shared_ptr<Record> GetRecord(std::string_view column, const FieldValue& comparedata) const;
  // The records whose id is listed, in table order, each once; none for no list.
  std::optional<std::vector<std::shared_ptr<Record>>> GetRecords(const std::vector<std::int32_t>* ids) const;
  // Replaces the first record of the same id, or appends the record; none is ignored.
  void RelaceRecord(std::shared_ptr<Record> record);

  // The name, or "UNKNOWN".
  std::string ToString() const { return m_name.empty() ? "UNKNOWN" : m_name; }

 private:
  std::vector<Column> m_columns;
  Record::FieldPositions m_columnIndex;  // name to its first column
  std::vector<std::shared_ptr<Record>> m_records;
  std::string m_name;
};

// ---- templates ----

template <class T>
bool Record::TryGetValue(std::string_view column, T& value) const {
  const Field* field = GetField(column);
  if (!field) {
    value = T{};
    return false;
  }
  const T* held = std::get_if<T>(&field->GetValue());
  if (!held) ThrowTypeError(column, FieldTypeName<T>());
  value = *held;
  return true;
}

template <class T>
T Record::GetValue(std::string_view column) const {
  T value{};
  TryGetValue(column, value);
  return value;
}

template <class T>
bool Record::TryGetLocValue(std::string_view column, Locale locale, T& value) const {
  const LocValue* found = FindLocValue(column, locale);
  if (!found) {
    value = T{};
    return false;
  }
  const T* held = std::any_cast<T>(&found->GetValue());
  if (!held) ThrowTypeError(column, FieldTypeName<T>());
  value = *held;
  return true;
}

template <class T>
T Record::GetLocValue(std::string_view column, Locale locale) const {
  T value{};
  TryGetLocValue(column, locale, value);
  return value;
}

}  // namespace Quillon
