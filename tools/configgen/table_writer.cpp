#include "tools/configgen/table_writer.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/configgen/table_bytes.h"

namespace configgen {

namespace {

using nlohmann::json;

using Bytes = TableBytes;

struct Fault {
  std::string text;
};

void Expect(bool condition, const std::string& problem) {
  if (!condition) throw Fault{problem};
}

std::int32_t Int32Of(const json& value) {
  Expect(value.is_number_integer(), "expected a whole number, found " + value.dump());
  const auto n = value.get<std::int64_t>();
  Expect(n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max(),
         value.dump() + " is out of the range of int32");
  return static_cast<std::int32_t>(n);
}

void WriteList(Bytes& out, const json& value, bool ofInts) {
  Expect(value.is_null() || value.is_array(), "expected an array, found " + value.dump());
  const std::size_t count = value.is_array() ? value.size() : 0;
  Expect(count <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()),
         "a list holds at most 32767 elements");
  out.Int16(static_cast<std::int16_t>(count));
  if (!value.is_array()) return;
  for (const json& element : value) {
    if (ofInts) {
      out.Int32(Int32Of(element));
    } else {
      Expect(element.is_string(), "expected a text, found " + element.dump());
      out.String(element.get<std::string>());
    }
  }
}

void WriteValue(Bytes& out, const Column& column, const json& value) {
  switch (column.encoding) {
    case Encoding::Int32:
      out.Int32(value.is_null() ? 0 : Int32Of(value));
      return;
    case Encoding::Bool:
      Expect(value.is_null() || value.is_boolean(), "expected true or false, found " + value.dump());
      out.Bool(value.is_boolean() && value.get<bool>());
      return;
    case Encoding::Float32:
      Expect(value.is_null() || value.is_number(), "expected a number, found " + value.dump());
      out.Float32(value.is_number() ? value.get<float>() : 0.0f);
      return;
    case Encoding::String:
    case Encoding::LocString:
    case Encoding::LocStringList:
      Expect(value.is_null() || value.is_string(), "expected a text, found " + value.dump());
      out.String(value.is_string() ? value.get<std::string>() : std::string());
      return;
    case Encoding::Int32List:
      WriteList(out, value, true);
      return;
    case Encoding::StringList:
      WriteList(out, value, false);
      return;
  }
}

const json& Member(const json& object, const std::string& name) {
  static const json none;
  const auto found = object.find(name);
  return found == object.end() ? none : *found;
}

// Every member of the object must name one of the columns.
template <class Names>
void ExpectKnown(const json& object, const Names& names, const std::string& where) {
  for (const auto& [name, value] : object.items()) {
    bool known = false;
    for (const std::string& n : names) known = known || n == name;
    Expect(known, where + " has no column \"" + name + "\"");
  }
}

void WriteGroup(Bytes& out, const Group& group, const json& value) {
  Expect(value.is_null() || value.is_array(), "expected an array of repetitions, found " + value.dump());
  const std::size_t given = value.is_array() ? value.size() : 0;
  Expect(given <= static_cast<std::size_t>(group.repetitions),
         "group " + group.name + " has " + std::to_string(group.repetitions) + " repetitions, not " +
             std::to_string(given));
  std::vector<std::string> names;
  for (const Column& c : group.columns) names.push_back(c.name);
  for (int position = 0; position < group.repetitions; ++position) {
    const json blank = json::object();
    const json& repetition =
        position < static_cast<int>(given) && !value[position].is_null() ? value[position] : blank;
    Expect(repetition.is_object(), "repetition " + std::to_string(position + 1) + " is no object");
    ExpectKnown(repetition, names, "group " + group.name);
    for (const Column& c : group.columns) {
      try {
        WriteValue(out, c, Member(repetition, c.name));
      } catch (const Fault& fault) {
        throw Fault{"repetition " + std::to_string(position + 1) + ", column " + c.name + ": " + fault.text};
      }
    }
  }
}

}  // namespace

std::string SourceTableName(std::string_view fileStem, std::string_view jsonSource) {
  const json source = json::parse(jsonSource, nullptr, false);
  if (source.is_object() && source.contains("table") && source["table"].is_string())
    return source["table"].get<std::string>();
  return std::string(fileStem);
}

engine::Result<std::vector<std::uint8_t>> WriteTable(const Table& table, std::string_view jsonSource) {
  const json source = json::parse(jsonSource, nullptr, false);
  if (source.is_discarded()) return engine::Error{"the source is no JSON text"};
  const json& rows = source.is_object() && source.contains("rows") ? source["rows"] : source;
  if (!rows.is_array()) return engine::Error{"the source is no array of rows"};
  if (rows.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return engine::Error{"too many rows"};
  std::vector<std::string> names;
  for (const Field& f : table.fields) names.push_back(f.column.name);
  Bytes out;
  out.Int32(static_cast<std::int32_t>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string row = "row " + std::to_string(i + 1);
    const json& object = rows[i];
    if (!object.is_object()) return engine::Error{row + " is no object"};
    try {
      ExpectKnown(object, names, "table " + table.name);
      for (const Field& f : table.fields) {
        try {
          if (f.group) {
            WriteGroup(out, *f.group, Member(object, f.column.name));
          } else {
            WriteValue(out, f.column, Member(object, f.column.name));
          }
        } catch (const Fault& fault) {
          throw Fault{"column " + f.column.name + ": " + fault.text};
        }
      }
    } catch (const Fault& fault) {
      return engine::Error{row + ", " + fault.text};
    } catch (const json::exception& failure) {
      return engine::Error{row + ": " + failure.what()};
    }
  }
  return std::move(out.bytes());
}

}  // namespace configgen
