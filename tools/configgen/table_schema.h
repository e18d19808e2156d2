// The schema of the config tables: every table's columns in file order, each with its encoding, the
// sub-record groups with their repetitions, and the key columns. One text describes every table:
//
//   # a comment
//   table Function key sn, order        the table's name, then its key columns in key order
//     sn int32                          a column: its name, then its encoding in words
//     name loc string
//     group confFunctionsub 2           a group: its property name and its repetitions,
//       openType int32                  then its columns
//       openValue int32
//     end
//
// Encodings: int32, bool, float32, string, loc string, loc string list, int32 list, string list. A key is
// one int32 column, one string column, or two or three int32 columns (a composite key).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace configgen {

enum class Encoding { Int32, Bool, Float32, String, LocString, LocStringList, Int32List, StringList };

enum class KeyKind { Int, String, Composite };

struct Column {
  std::string name;
  Encoding encoding = Encoding::Int32;
};

struct Group {
  std::string name;  // the property, such as "confFunctionsub"; its class is the same in upper camel case
  int repetitions = 1;
  std::vector<Column> columns;
};

// One column or one group, in the row's order.
struct Field {
  Column column;  // the group's name when `group` is set
  std::optional<Group> group;
};

struct Table {
  std::string name;  // the asset's name; the record class is "Conf" + name
  std::vector<std::string> keyColumns;
  KeyKind keyKind = KeyKind::Int;
  std::vector<Field> fields;

  const Column* FindColumn(std::string_view columnName) const;
};

struct Schema {
  std::vector<Table> tables;  // in the schema's order

  const Table* FindTable(std::string_view tableName) const;
  // Languages first, then every other table by name without regard to letter case.
  std::vector<const Table*> LoadOrder() const;
};

// The first fault is reported with its line ("tables.schema:12: ...").
engine::Result<Schema> ParseSchema(std::string_view text, std::string_view sourceName);
engine::Result<Schema> ReadSchemaFile(const std::string& path);

std::string_view EncodingName(Encoding encoding);
// "ConfFunction" for "Function", "ConfFunctionsub" for "confFunctionsub".
std::string UpperCamel(std::string_view name);
// The file stem of a table's generated sources: "StageBuffExtract" gives "conf_stage_buff_extract",
// "NPCProp" gives "conf_npc_prop". The build computes the same names from the schema.
std::string FileStem(std::string_view tableName);

}  // namespace configgen
