#include "framework/data/data_table_xml.h"

#include <fstream>
#include <stdexcept>

#include "framework/core/general_utils.h"
#include "framework/core/log.h"
#include "framework/core/string_compare.h"
#include "framework/core/text_utils.h"
#include "framework/data/data_table_txt.h"
#include "framework/data/xml_reader.h"
#include "framework/data/xml_writer.h"

namespace Quillon {

namespace {

// A failure that ends the read, described in the failure line.
class DbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DbfReader {
 public:
  DbfReader(DataTable& dbf, bool editor) : m_dbf(dbf), m_editor(editor) {}

  // Visits every element in document order; throws DbfError or std::invalid_argument to end the read.
  void Read(const XmlElement& root) {
    Visit(root);
    Flush();
  }

  // The record being read, appended when the read ends early.
  void Flush() {
    if (m_current) m_dbf.AddRecord(std::move(m_current));
    m_current = nullptr;
  }

 private:
  void Visit(const XmlElement& element) {
    if (element.name == "Column") {
      LoadColumn(element);
    } else if (element.name == "Record") {
      Flush();
      if (!m_positions) ShareColumns();
      m_current = std::make_shared<Record>(m_positions);
      m_currentInColumnOrder = true;
    } else if (element.name == "Field") {
      LoadField(element);
    }
    for (const XmlElement& child : element.children) Visit(child);
  }

  void LoadColumn(const XmlElement& element) {
    const std::string* name = element.FindAttribute("name");
    const std::string* type = element.FindAttribute("type");
    if (!name || !type) {
      Log::DataTable().Error("XmlParser.LoadDbf() - a column of {0} has no {1}", m_dbf.ToString(),
                             !name ? "name" : "type");
    }
    if (!type) throw DbfError("a column has no type");
    const auto dataType = DataTypeFromName(*type, false);
    if (!dataType) throw DbfError("\"" + *type + "\" is no data type");
    std::optional<std::string> comment;
    if (const std::string* text = element.FindAttribute("comment"); text && m_editor) comment = *text;
    m_dbf.AddColumn(Column(name ? *name : std::string(), *dataType, std::move(comment)));
    // The records that follow see the new column; the one being read leaves the column order.
    m_positions = nullptr;
    m_currentInColumnOrder = false;
  }

  // The table's columns as the records that follow share them.
  void ShareColumns() {
    m_positions = m_dbf.ColumnPositions();
    m_columns = m_dbf.columns();
    m_firstOfName.assign(m_columns.size(), false);
    for (const auto& [name, position] : *m_positions) m_firstOfName[position] = true;
  }

  // The type of the field's column when the field is the next of a record whose fields have so far
  // followed the columns one by one and its column is the first of its name: then no earlier field can
  // have that name, and neither the record nor the table needs to look the name up, so a field costs the
  // same however many columns the table has. None otherwise.
  std::optional<DataType> NextInColumnOrder(const std::string& column) const {
    if (!m_currentInColumnOrder) return std::nullopt;
    const auto position = static_cast<std::size_t>(m_current->fieldCount());
    if (position >= m_columns.size() || !m_firstOfName[position] || m_columns[position].name() != column)
      return std::nullopt;
    return m_columns[position].dataType();
  }

  void LoadField(const XmlElement& element) {
    const std::string* column = element.FindAttribute("column");
    if (!column) {
      Log::DataTable().Error("DbfXml.LoadField() - failed to load field, has no column specified");
      return;
    }
    if (!m_current) throw DbfError("a field before any record");
    const std::optional<DataType> inOrder = NextInColumnOrder(*column);
    // The record holds one field per name ignoring case, so the field of exactly this name is that one.
    if (const Field* present = inOrder ? nullptr : m_current->GetField(*column);
        present && present->columnName() == *column) {
      Log::DataTable().Error("DbfXml.LoadField() - failed to load field, duplicate column definition for {0}",
                             *column);
      return;
    }
    const DataType type = inOrder ? *inOrder : m_dbf.GetDataType(*column);
    if (type == DataType::LOC_STRING) {
      LoadLocalizedField(element, *column, inOrder.has_value());
      return;
    }
    const std::string& text = element.text;
    Field field(*column, text);
    if (!text.empty()) {
      const auto fail = [&](const char* kind) {
        Log::DataTable().Error("DbfXml.LoadField() - failed to parse {0} for field {1}", kind, *column);
      };
      if (type == DataType::INT) {
        std::int32_t value;
        if (!GeneralUtils::TryParseInt(text, value)) return fail("an int");
        field.SetValue(value);
      } else if (type == DataType::FLOAT) {
        float value;
        if (!GeneralUtils::TryParseFloat(text, value)) return fail("a float");
        field.SetValue(value);
      } else if (type == DataType::BOOL) {
        bool value;
        if (!GeneralUtils::TryParseBool(text, value)) return fail("a bool");
        field.SetValue(value);
      }
    }
    Append(std::move(field), inOrder.has_value());
  }

  void Append(Field field, bool inColumnOrder) {
    if (inColumnOrder) {
      m_current->AppendInSharedOrder(std::move(field));
    } else {
      m_currentInColumnOrder = false;
      m_current->AddField(std::move(field));
    }
  }

  void LoadLocalizedField(const XmlElement& element, const std::string& column, bool inColumnOrder) {
    Field field(column, std::monostate{});
    if (const std::string* locId = element.FindAttribute("loc_ID"); locId && !TrimBlanks(*locId).empty()) {
      std::int32_t value;
      if (!ReadDecimalInteger(*locId, value)) {
        Log::DataTable().Error("XML.loadField() - failed to parse loc_ID as int for field {0}", column);
        return;
      }
      if (value < 0) {
        Log::DataTable().Error("XML.loadField() - negative number found when parsing loc_ID for field {0}",
                               column);
        return;
      }
      field.setLocID(static_cast<std::uint32_t>(value));
    }
    Log::DataTable().Info("Xml Load Field.LocalizedString {0}", column);
    std::vector<LocValue> values;
    for (const XmlElement& child : element.children) {
      Locale locale;
      if (!TryGetLocale(child.name, locale)) continue;
      values.emplace_back(locale, m_editor ? child.text : TextUtils::DecodeWhitespaces(child.text));
    }
    const std::size_t count = values.size();
    field.SetValue(std::move(values));
    Append(std::move(field), inColumnOrder);
    Log::DataTable().Info("Xml Finished Localized String {0}", count);
  }

  DataTable& m_dbf;
  bool m_editor;
  std::shared_ptr<Record> m_current;
  bool m_currentInColumnOrder = false;  // every field of m_current so far at its column's position
  std::shared_ptr<const Record::FieldPositions> m_positions;  // none until a record needs them
  std::vector<Column> m_columns;                              // as m_positions were taken
  std::vector<bool> m_firstOfName;                            // by column: the first of its name
};

// Reads the document into the table; the failure's description, or nothing.
std::optional<std::string> LoadDbf(DataTable& dbf, std::string_view xml, bool editor) {
  const XmlReadResult document = ReadXml(xml);
  if (!document.ok()) return document.error;
  DbfReader reader(dbf, editor);
  try {
    reader.Read(*document.root);
  } catch (const std::exception& failure) {
    reader.Flush();
    return std::string(failure.what());
  }
  return std::nullopt;
}

// The content of a field for its column's type, or none when the value does not fit.
std::optional<std::string> FieldContent(const FieldValue& value, DataType type) {
  switch (type) {
    case DataType::INT:
      if (std::holds_alternative<std::int32_t>(value)) return FieldValueText(value);
      break;
    case DataType::FLOAT:
      if (std::holds_alternative<float>(value)) return FieldValueText(value);
      break;
    case DataType::BOOL:
      if (std::holds_alternative<bool>(value)) return FieldValueText(value);
      break;
    case DataType::INT_ARRAY:
    case DataType::FLOAT_ARRAY:
    case DataType::BOOL_ARRAY:
    case DataType::STRING_ARRAY:
      // Arrays read from the text form are written as their cell text, which this form reads back as text.
      if (!std::holds_alternative<std::string>(value) && !std::holds_alternative<std::monostate>(value) &&
          !std::holds_alternative<std::vector<LocValue>>(value)) {
        return FieldValueText(value);
      }
      [[fallthrough]];
    default:
      if (const auto* text = std::get_if<std::string>(&value)) return *text;
      break;
  }
  return std::nullopt;
}

XmlElement FieldElement(const Field& field, DataType type) {
  XmlElement element{"Field", {{"column", field.columnName()}}, {}, {}};
  if (type == DataType::LOC_STRING) {
    const auto* values = std::get_if<std::vector<LocValue>>(&field.GetValue());
    if (!values) return element;
    if (field.locID()) element.attributes.push_back({"loc_ID", std::to_string(*field.locID())});
    for (const LocValue& value : *values) {
      const auto* text = std::any_cast<std::string>(&value.GetValue());
      if (!text) continue;
      element.children.push_back(
          XmlElement{LocaleName(value.GetLocale()), {}, {}, TextUtils::EncodeWhitespaces(*text)});
    }
    return element;
  }
  if (auto content = FieldContent(field.GetValue(), type)) element.text = std::move(*content);
  return element;
}

}  // namespace

bool XmlParser::Load(DataTable& dbf, const std::string& path, bool editor) {
  std::string text;
  std::string failure;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      failure = "cannot open " + path;
    } else {
      const XmlLimits limits;
      text.resize(limits.maxInputBytes + 1);
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      text.resize(static_cast<std::size_t>(in.gcount()));
      if (in.bad()) failure = "cannot read " + path;
    }
  }
  if (failure.empty()) {
    if (auto problem = LoadDbf(dbf, text, editor)) failure = *problem;
  }
  if (failure.empty()) return true;
  Log::DataTable().Error("XmlParser.LoadDbf() - failed to load. Exception=\"{0}\"\n{1}", failure,
                         "in " + path);
  return false;
}

bool XmlParser::Load(DataTable& dbf, std::string_view xml) {
  if (auto problem = LoadDbf(dbf, xml, false)) {
    Log::DataTable().Error("XmlParser.LoadDbf() - failed to load. Exception=\"{0}\"", *problem);
    return false;
  }
  return true;
}

std::string XmlParser::SaveDbf(const DataTable& dbf) {
  XmlElement root{"Dbf", {}, {}, {}};
  for (const Column& column : dbf.columns()) {
    XmlElement element{
        "Column", {{"name", column.name()}, {"type", EnumUtils::GetString(column.dataType())}}, {}, {}};
    if (column.comment() && !column.comment()->empty())
      element.attributes.push_back({"comment", *column.comment()});
    root.children.push_back(std::move(element));
  }
  for (const auto& record : dbf.records()) {
    XmlElement element{"Record", {}, {}, {}};
    for (const Field& field : record->fields()) {
      element.children.push_back(FieldElement(field, dbf.GetDataType(field.columnName())));
    }
    root.children.push_back(std::move(element));
  }
  return WriteXmlDocument(root);
}

bool XmlParser::Save(const DataTable& dbf, const std::string& path) {
  const std::string document = SaveDbf(dbf);
  // A text XML cannot carry (a control character, bytes that are not UTF-8) would make a file nothing reads.
  std::optional<std::string> failure;
  if (const XmlReadResult check = ReadXml(document); !check.ok()) failure = "the table holds " + check.error;
  if (!failure) failure = WriteDataTableFile(path, document);
  if (failure) {
    Log::DataTable().Error("DbfXml.SaveDbf() - failed to save {0}. Exception=\"{1}\"", path, *failure);
    return false;
  }
  return true;
}

}  // namespace Quillon
