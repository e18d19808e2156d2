// Turns a readable table source into a table asset. A source is a JSON array of rows, each an object of
// column values by column name; a column left out is 0, false or empty. Values: numbers for int32 and
// float32, true or false for bool, texts for string, loc string and loc string list (the Languages key),
// arrays of numbers or texts for the lists, and for a group an array of at most its repetitions, each an
// object of its columns (or null for a blank repetition; missing repetitions are blank). A source is named
// after its table, or it names the table itself as an object {"table": "Name", "rows": [...]}, for a file
// that reads better under another name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "tools/configgen/table_schema.h"

namespace configgen {

// The table a source file holds: the one the source names, or else the file's stem.
std::string SourceTableName(std::string_view fileStem, std::string_view jsonSource);

// The first fault names the row and column ("row 3, column btnName: ...").
engine::Result<std::vector<std::uint8_t>> WriteTable(const Table& table, std::string_view jsonSource);

}  // namespace configgen
