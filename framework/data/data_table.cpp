/*
 * Holds tables of typed cells: columns with a name index, and records whose fields are found by
 * column name. Records can share one map from column name to position, and can keep empty cells as
 * marks that refer to a shared list of empty fields. At turns a position into a field in either
 * form, and HoldEveryField gives the record a real field for every cell before a change the
 * compact form cannot carry. A field that breaks the shared order makes the record build its own
 * map. Lookups by id go through GetId, which converts several field types.
 */
#include "framework/data/data_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "framework/core/file_utils.h"
#include "framework/core/string_compare.h"
#include "framework/core/text_format.h"
#include "framework/data/data_table_txt.h"

namespace Quillon {

namespace {

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

const std::string* LocText(const LocValue& value) { return std::any_cast<std::string>(&value.GetValue()); }

// Joins the element texts with '|': {1, 2} gives "1|2" and an empty list gives an empty text. The
// cast is there for std::vector<bool>, whose elements are proxies and not bool.
template <class T>
std::string JoinArray(const std::vector<T>& elements) {
  std::string text;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) text += '|';
    text += FieldValueText(FieldValue(static_cast<T>(elements[i])));
  }
  return text;
}

}  // namespace

// Takes one optional sign and up to ten digits; leading zeros count, so eleven digits fail even
// for a small value. Ten digits cannot overflow the 64-bit sum, and "-2147483648" passes because
// the sign is applied before the range test. On failure value is left untouched.
bool ReadDecimalInteger(std::string_view text, std::int32_t& value) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 10) return false;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < std::numeric_limits<std::int32_t>::min() ||
      signedValue > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

std::optional<DataType> DataTypeFromName(std::string_view name, bool ignoreCase) {
  for (const auto& entry : EnumTable<DataType>::Entries) {
    if (ignoreCase ? EqualsIgnoreCase(entry.name, name) : entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// Values of different types are unequal, so the integer 1 does not equal the float 1; the index
// test also keeps std::get from throwing. Localized values match by order, locale and text, and
// one that holds no string equals nothing, not even itself.
bool FieldValuesEqual(const FieldValue& a, const FieldValue& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b);
        if constexpr (std::is_same_v<T, std::vector<LocValue>>) {
          return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const LocValue& p, const LocValue& q) {
            const std::string* textP = LocText(p);
            const std::string* textQ = LocText(q);
            return p.GetLocale() == q.GetLocale() && textP && textQ && *textP == *textQ;
          });
        } else {
          return x == y;
        }
      },
      a);
}

std::string FieldValueText(const FieldValue& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
          return std::to_string(held);
        } else if constexpr (std::is_same_v<T, float>) {
          return ShortestNumberText(held, true);
        } else if constexpr (std::is_same_v<T, bool>) {
          return held ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return held;
        } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>> ||
                             std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<bool>> ||
                             std::is_same_v<T, std::vector<std::string>>) {
          return JoinArray(held);
        } else {
          return {};
        }
      },
      value);
}

std::string Column::ToString() const {
  return "name=" + m_name + " dataType=" + EnumUtils::GetString(m_dataType) +
         " comment=" + m_comment.value_or("");
}

const std::string& Field::columnName() const {
  static const std::string none;
  return m_columnName ? *m_columnName : none;
}

std::string Field::ToString() const {
  return "columnName=" + columnName() + " value=" + FieldValueText(m_value);
}

// ---- Record ----

Record::Record(const Record& other)
    : m_fields(other.m_fields),
      m_slots(other.m_slots),
      m_fieldMap(other.m_ownsFieldMap ? std::make_shared<FieldPositions>(*other.m_fieldMap)
                                      : other.m_fieldMap),
      m_emptyFields(other.m_emptyFields),
      m_ownsFieldMap(other.m_ownsFieldMap),
      m_cachedId(other.m_cachedId) {}

// The copy is finished in a temporary before this record changes, so a throw while copying leaves
// it whole. The inner assignment has to pick the move operator; the copy operator would call
// itself without end.
Record& Record::operator=(const Record& other) {
  if (this != &other) *this = Record(other);
  return *this;
}

// The position that the map gives the column decides. Below the next free position it is a
// duplicate and throws; equal to it, the map stays as it is; otherwise the record needs its own
// entry. With ID 0, NAME 1, COUNT 2 shared and only ID present, adding COUNT finds 2 but needs 1,
// so the record's own map becomes ID 0, COUNT 1.
void Record::AddField(Field field) {
  HoldEveryField();
  const std::string& column = field.columnName();
  const std::size_t position = m_fields.size();
  const auto found = m_fieldMap ? m_fieldMap->find(column) : FieldPositions::const_iterator();
  const bool listed = m_fieldMap && found != m_fieldMap->end();
  if (listed && found->second < position) {
    throw std::invalid_argument("Record.AddField() - a field " + ToUpperAscii(column) +
                                " is already present");
  }
  if (!listed || found->second != position) {
    std::string key = ToUpperAscii(column);
    // Out of the shared order: from here on the record keeps its own map of the fields it has.
    if (!m_ownsFieldMap || !m_fieldMap) {
      auto own = std::make_shared<FieldPositions>();
      if (m_fieldMap) {
        for (const auto& [name, at] : *m_fieldMap) {
          if (at < position) own->emplace(name, at);
        }
      }
      m_fieldMap = std::move(own);
      m_ownsFieldMap = true;
    }
    // An owned map is cloned when the record is copied, so this write does not reach the copy.
    auto& own = const_cast<FieldPositions&>(*m_fieldMap);
    own.erase(key);
    own.emplace(std::move(key), position);
  }
  m_fields.push_back(std::move(field));
}

// The field's column has to be the one the shared map puts at the next position; nothing is looked
// up here. While m_slots is empty, a position indexes m_fields directly.
void Record::AppendInSharedOrder(Field field) {
  if (m_ownsFieldMap || !m_fieldMap) return AddField(std::move(field));
  if (m_fields.size() >= kEmptySlot) HoldEveryField();  // the slots would run out of numbers
  if (!m_slots.empty()) m_slots.push_back(static_cast<std::uint16_t>(m_fields.size()));
  m_fields.push_back(std::move(field));
}

// An empty cell costs one slot and no field. Appending A, an empty cell and C gives m_fields {A,
// C} and m_slots {0, kEmptySlot, 1}; the first empty cell also fills in the slots of the fields
// before it.
void Record::AppendEmptyInSharedOrder() {
  const std::size_t position = CellCount();
  if (!m_emptyFields || position >= m_emptyFields->size())
    throw std::logic_error("Record.AppendEmptyInSharedOrder() - no empty field for position " +
                           std::to_string(position));
  if (m_ownsFieldMap || m_fields.size() >= kEmptySlot) return AppendInSharedOrder((*m_emptyFields)[position]);
  if (m_slots.empty()) {
    m_slots.reserve(m_emptyFields->size());  // a row has a cell for every column, or nearly
    for (std::size_t i = 0; i < position; ++i) m_slots.push_back(static_cast<std::uint16_t>(i));
  }
  m_slots.push_back(kEmptySlot);
}

const Field& Record::At(std::size_t position) const {
  if (m_slots.empty()) return m_fields[position];
  const std::uint16_t slot = m_slots[position];
  return slot == kEmptySlot ? (*m_emptyFields)[position] : m_fields[slot];
}

// Replaces the field storage, so pointers and references into it from At or GetField are invalid
// afterwards. The new list is filled before m_fields and m_slots change, because At reads both.
void Record::HoldEveryField() {
  if (m_slots.empty()) return;
  std::vector<Field> every;
  every.reserve(m_slots.size());
  for (std::size_t i = 0; i < m_slots.size(); ++i) every.push_back(At(i));
  m_fields = std::move(every);
  m_slots.clear();
  m_slots.shrink_to_fit();
}

std::vector<Field> Record::fields() const {
  if (m_slots.empty()) return m_fields;
  std::vector<Field> every;
  every.reserve(m_slots.size());
  for (std::size_t i = 0; i < m_slots.size(); ++i) every.push_back(At(i));
  return every;
}

// The shared map may name columns this record has no cell for yet; the test against CellCount
// turns those into null.
const Field* Record::GetField(std::string_view column) const {
  if (column.empty() || !m_fieldMap) return nullptr;
  const auto found = m_fieldMap->find(column);
  return found == m_fieldMap->end() || found->second >= CellCount() ? nullptr : &At(found->second);
}

Field* Record::GetField(std::string_view column) {
  // A field that may be changed is the record's own, never the shared empty one.
  if (!m_slots.empty() && static_cast<const Record*>(this)->GetField(column)) HoldEveryField();
  return const_cast<Field*>(static_cast<const Record*>(this)->GetField(column));
}

bool Record::HasField(std::string_view column) const { return GetField(column) != nullptr; }

bool Record::TryGetField(std::string_view column, const Field*& field) const {
  field = GetField(column);
  return field != nullptr;
}

void Record::ThrowTypeError(std::string_view column, const char* wanted) {
  throw FieldTypeError("Record - field " + std::string(column) + " holds no " + wanted);
}

// The result is stored, but only an id of 0 or more is taken from the cache; a negative one is
// worked out again on each call. A missing ID field gives 0 without caching, so a field added
// later is still seen. An empty value also counts as 0.
std::int32_t Record::GetId() {
  if (m_cachedId >= 0) return m_cachedId;
  const Field* field = GetField("ID");
  if (!field) return 0;
  const FieldValue& value = field->GetValue();
  std::int32_t id = 0;
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    id = *number;
  } else if (const auto* real = std::get_if<float>(&value)) {
    const float rounded = std::nearbyint(*real);  // the default rounding mode: halves to even
    // The upper bound is strict because float cannot hold 2147483647 and would round it to
    // 2147483648. The negated form also sends NaN to the throw.
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) {
      throw FieldTypeError("Record.GetId() - " + FieldValueText(value) + " is out of the id range");
    }
    id = static_cast<std::int32_t>(rounded);
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    id = *flag ? 1 : 0;
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    if (!ReadDecimalInteger(*text, id))
      throw FieldTypeError("Record.GetId() - \"" + *text + "\" is no integer");
  } else if (!std::holds_alternative<std::monostate>(value)) {
    throw FieldTypeError("Record.GetId() - the field ID holds no number");
  }
  m_cachedId = id;
  return id;
}

std::string Record::GetAssetName(std::string_view column) const {
  return FileUtils::GameAssetPathToName(GetString(column));
}

bool Record::TryGetAssetName(std::string_view column, std::string& value) const {
  if (!TryGetString(column, value)) return false;
  value = FileUtils::GameAssetPathToName(value);
  return true;
}

const LocValue* Record::FindLocValue(std::string_view column, Locale locale) const {
  const Field* field = GetField(column);
  if (!field) return nullptr;
  const auto* values = std::get_if<std::vector<LocValue>>(&field->GetValue());
  if (!values) return nullptr;
  for (const LocValue& value : *values) {
    if (value.GetLocale() == locale) return &value;
  }
  return nullptr;
}

std::string Record::GetLocString(std::string_view column, Locale locale) {
  std::string text;
  if (TryGetLocString(column, locale, text)) return text;
  return "ID=" + std::to_string(GetId()) + " COLUMN=" + std::string(column);
}

std::string Record::ToString() {
  return "id=" + std::to_string(GetId()) + " fields=" + std::to_string(fieldCount());
}

// ---- DataTable ----

bool DataTable::Save(const std::string& path) const { return TxtParser::Save(*this, path); }

void DataTable::Clear() {
  m_columns.clear();
  m_columnIndex.clear();
  m_records.clear();
}

void DataTable::AddColumn(Column column) {
  m_columnIndex.emplace(column.name(), m_columns.size());  // the first of a name stays
  m_columns.push_back(std::move(column));
}

const Column* DataTable::GetColumn(std::string_view columnName) const {
  if (columnName.empty()) return nullptr;
  const auto found = m_columnIndex.find(columnName);
  return found == m_columnIndex.end() ? nullptr : &m_columns[found->second];
}

DataType DataTable::GetDataType(std::string_view columnName) const {
  const Column* column = GetColumn(columnName);
  return column ? column->dataType() : DataType::INVALID;
}

// Scans in table order, so the first of equal ids wins. Records without an ID field count as id 0,
// and an ID that cannot be converted lets GetId throw out of the scan.
std::shared_ptr<Record> DataTable::GetRecord(std::int32_t id) const {
  for (const auto& record : m_records) {
    if (record->GetId() == id) return record;
  }
  return nullptr;
}

std::shared_ptr<Record> DataTable::GetRecord(std::string_view column, const FieldValue& comparedata) const {
  for (const auto& record : m_records) {
    const Field* field = record->GetField(column);
    if (field && FieldValuesEqual(field->GetValue(), comparedata)) return record;
  }
  return nullptr;
}

// A null list gives no value at all, an empty one an empty result. The order is the table's and
// not that of ids: asking for {3, 1, 3} over records 1, 2, 3 gives 1 and 3, once each.
std::optional<std::vector<std::shared_ptr<Record>>> DataTable::GetRecords(
    const std::vector<std::int32_t>* ids) const {
  if (!ids) return std::nullopt;
  const std::set<std::int32_t> wanted(ids->begin(), ids->end());
  std::vector<std::shared_ptr<Record>> found;
  for (const auto& record : m_records) {
    if (wanted.contains(record->GetId())) found.push_back(record);
  }
  return found;
}

// The new record takes the place of the first with its id, or goes to the end when there is none.
// A null record is ignored.
void DataTable::RelaceRecord(std::shared_ptr<Record> record) {
  if (!record) return;
  const std::int32_t id = record->GetId();
  for (auto& existing : m_records) {
    if (existing->GetId() == id) {
      existing = std::move(record);
      return;
    }
  }
  m_records.push_back(std::move(record));
}

}  // namespace Quillon
