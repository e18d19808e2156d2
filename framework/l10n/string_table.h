// One string table: the localised texts of one category in one locale, read from a tab-separated file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/result.h"
#include "framework/core/locale.h"

namespace Quillon {

// The file: lines that are empty or begin with "#" are skipped anywhere; the first other line is the header,
// naming the columns "TAG" and "TEXT" among others (tab-separated, any order); every later line is a row.
// A row too short for both columns is reported with its line number and left out; "\n" and "\t" in a text
// are decoded. Later rows of the same tag replace earlier ones.
class GameStringTable {
 public:
  static constexpr std::string_view KEY_FIELD_NAME = "TAG";
  static constexpr std::string_view VALUE_FIELD_NAME = "TEXT";
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Header {
    int lineNum = 0;  // lines read up to and including the header
    int keyIndex = -1;
    int valueIndex = -1;
  };
  using Map = std::unordered_map<std::string, std::string>;

  // Loads the category's file for a locale (the current one by default) or the file at a path. On failure the
  // table is empty and has no category.
  bool Load(std::string_view cat);
  bool Load(std::string_view cat, Locale locale);
  bool Load(std::string_view cat, const std::string& path);

  // "Strings/{locale}/{cat}.txt".
  static std::string GetFilePathFromCategory(std::string_view cat, Locale locale);

  // The text of a tag, or none.
  const std::string* Get(std::string_view key) const;
  const Map& GetAll() const { return m_table; }
  const std::optional<std::string>& GetCategory() const { return m_category; }
  // Tables ship as files; kept for callers that ask for a bundle load.
  bool LoadFromAssetBundle() { return true; }

  // The file form (the fuzzer reads files through here): the rows in file order, or why the text cannot be
  // read, a header that names neither column ("malformed header") or a row under a header that names only
  // one; the reason has been logged as a warning.
  static engine::Result<std::vector<Entry>> Parse(std::string_view text, std::string_view path);

 private:
  bool Fill(std::string_view cat, const std::string& path, const std::vector<Entry>& rows);

  std::optional<std::string> m_category;
  Map m_table;
};

}  // namespace Quillon
