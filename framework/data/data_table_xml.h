// The XML form of data tables: the root "Dbf" holding one "Column" element per column ("name", "type" and an
// optional "comment") and one "Record" element per record with one "Field" element per field ("column"; the
// value as content, or for a localised column one child per locale, named by the locale, and "loc_ID").
#pragma once

#include <string>
#include <string_view>

#include "framework/data/data_table.h"

namespace Quillon {

class XmlParser {
 public:
  // Reads the file (bounded as ReadXml is). In editor mode column comments are read and localised texts keep
  // their whitespace escapes; otherwise comments are skipped and the escapes decoded. On failure what was
  // read before it stays in the table and the result is false, logged on the "DataTable" channel.
  static bool Load(DataTable& dbf, const std::string& path, bool editor);
  // Reads the text, not in editor mode.
  static bool Load(DataTable& dbf, std::string_view xml);
  // Writes the document through a temporary file; false, logged, on failure, also when a text holds what XML
  // cannot carry (control characters, bytes that are not UTF-8).
  static bool Save(const DataTable& dbf, const std::string& path);
  // The document as text, unchecked.
  static std::string SaveDbf(const DataTable& dbf);
};

}  // namespace Quillon
