// Writes the record classes of the schema's tables: per table a header and a source with its columns'
// accessors, its row reader, its key and its property table, and one source with the list of every table
// in load order.
#pragma once

#include <string>
#include <vector>

#include "tools/configgen/table_schema.h"

namespace configgen {

struct GeneratedFile {
  std::string path;  // relative to the output folder: "game/config/conf_sys_msg.h"
  std::string text;
};

// With withTableList, also game/config/config_tables.cpp.
std::vector<GeneratedFile> WriteClasses(const Schema& schema, bool withTableList = true);

}  // namespace configgen
