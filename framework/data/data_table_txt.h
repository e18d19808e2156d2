// The text form of data tables: line 1 the columns' type names, line 2 their names, every further line a
// record (an empty line none), cells separated by TAB, array elements by "|". There is no escaping, so a
// text holding a TAB, a line break or (inside an array) a "|" cannot be written in this form, nor a record
// whose line would be empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "framework/data/data_table.h"

namespace Quillon {

class TxtParser {
 public:
  static constexpr char m_split = '|';
  // Bounds of the reader.
  static constexpr std::size_t MAX_TEXT_BYTES = 16u << 20;
  static constexpr std::size_t MAX_COLUMNS = 1024;

  // Reads the columns, then the records, into the table. A cell that does not read fails the rest of the
  // read: the error is logged on the "DataTable" channel and the records read so far stay.
  static bool LoadTable(DataTable& dbf, std::string_view text);
  // The text form of the table, or why a text of it cannot be carried.
  static engine::Result<std::string> SaveTable(const DataTable& dbf);
  // SaveTable written to the file through a temporary beside it; false, logged, on failure.
  static bool Save(const DataTable& dbf, const std::string& path);
};

// Writes the text to path through a temporary file and a rename, so a reader never sees half a file. The
// reason on failure.
std::optional<std::string> WriteDataTableFile(const std::string& path, std::string_view text);

}  // namespace Quillon
