// An INI-style text file (sections, "key = value" entries, ";" comments) kept line by line, so that a file
// loaded in full is written back with its comments, blank lines and layout.
#pragma once

#include <concepts>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/text_format.h"

namespace Quillon {

class ConfigFile {
 public:
  // Larger files are refused: these files are a few dozen lines long.
  static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

  enum class LineType : std::int32_t { UNKNOWN = 0, COMMENT = 1, SECTION = 2, ENTRY = 3 };

  struct Line {
    std::string m_raw;  // as read, untrimmed; empty for lines made by editing
    // A section's name, or the section an entry lies in ("" before the first). The lines of one section
    // share its name, so that a long name costs once, not once a line.
    std::shared_ptr<const std::string> m_sectionName;
    std::string m_lineKey;  // the entry's key as written
    std::string m_value;    // trimmed, quotes removed
    LineType m_type = LineType::UNKNOWN;
    bool m_quoteValue = false;  // the value stood in quotes and is written back in quotes

    const std::string& SectionName() const;
    // "section.key", made when asked for.
    std::string FullKey() const { return SectionName() + "." + m_lineKey; }
    // Compares FullKey() with the key ignoring case, without making it.
    bool HasFullKey(std::string_view fullKey) const;
  };

  // Sections and entries only.
  bool LightLoad(const std::string& path) { return Load(path, true); }
  // Every line, comments, blanks and invalid lines included.
  bool FullLoad(const std::string& path) { return Load(path, false); }
  // Reads the file at the path or, when there is none, the shipped text of that name. On failure the
  // earlier lines and path stay as they were, and the reason is logged on the Config channel.
  bool Load(const std::string& path, bool ignoreUselessLines);
  // Parses a text; false (nothing changed) when it is larger than MAX_FILE_BYTES.
  bool Load(std::istream& reader, bool ignoreUselessLines);

  // Writes GenerateText() to the path, or to the path of the last load or save.
  bool Save(const std::optional<std::string>& path = std::nullopt);
  // One line per Line, each with the file's line end: entries as "key = value" ("key = \"value\"" when
  // quoted), sections as "[name]", the rest as read.
  std::string GenerateText() const;

  // Keys are full keys ("section.key") and compare ignoring letter case; the first entry wins.
  bool Has(std::string_view key) const;
  std::string Get(std::string_view key, std::string_view defaultVal) const;
  std::string Get(std::string_view key, const char* defaultVal) const {
    return Get(key, std::string_view(defaultVal));
  }
  bool Get(std::string_view key, bool defaultVal) const;
  int Get(std::string_view key, int defaultVal) const;
  float Get(std::string_view key, float defaultVal) const;

  // Sets the entry's value, creating the entry (and its section) when missing; false for a key without ".".
  // An entry read in quotes stays quoted.
  bool Set(std::string_view key, std::string_view val);
  bool Set(std::string_view key, const char* val) { return Set(key, std::string_view(val ? val : "")); }
  bool Set(std::string_view key, bool val) { return Set(key, std::string_view(val ? "true" : "false")); }
  template <typename T>
  requires(std::integral<T> || std::floating_point<T>) &&
      (!std::same_as<T, bool>)bool Set(std::string_view key, T val) {
    return Set(key, std::string_view(FormatArg(val).Format({})));
  }

  // Removes the first entry with that key; with removeEmptySections also its section when nothing but
  // blank lines is left in it.
  bool Delete(std::string_view key, bool removeEmptySections);
  void Clear() { m_lines.clear(); }

  const std::vector<Line>& GetLines() const { return m_lines; }
  const std::optional<std::string>& GetPath() const { return m_path; }

  const Line* FindEntry(std::string_view fullKey) const;
  int FindEntryIndex(std::string_view fullKey) const;
  int FindSectionIndex(std::string_view sectionName) const;
  // The entry for the key, made where it belongs when missing; none for a key that names no entry.
  Line* RegisterEntry(std::string_view fullKey);

 private:
  bool Parse(std::istream& reader, bool ignoreUselessLines, const std::string& sourceName);

  std::vector<Line> m_lines;
  std::optional<std::string> m_path;
  std::string m_lineEnd = "\n";  // the first line end of the loaded file
  bool m_byteOrderMark = false;  // the loaded file began with one; saving keeps it
};

}  // namespace Quillon
