// The local options file "options.txt" in the persistent data folder: key and value lines, typed by the
// option table where a key names an option.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/settings/options.h"

namespace Quillon {

// Reads the current line form "key=value" and the older "key:t=value" (t one of b, i, l, d, s), and rewrites
// the file in the current form, keys sorted ignoring case, when it read anything older. Once loaded
// successfully every change is written back at once; a file that failed to load is never overwritten.
class LocalOptions {
 public:
  static constexpr std::string_view OPTIONS_FILE_NAME = "options.txt";
  // The number of bad lines a load survives; the next one fails it.
  static constexpr int LOAD_LINE_FAIL_THRESHOLD = 4;
  // Bound of the reader: a larger file fails to load (and so is left as it is).
  static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

  enum class LoadResult { INVALID = 0, SUCCESS = 1, FAIL = 2 };

  // The process's options, not yet loaded.
  static LocalOptions& Get();

  // Takes the file in the persistent data folder, then loads it.
  void Initialize();
  // As Initialize, with the file at a path.
  void Initialize(std::string path);
  // Reads the file again, starting from no options. A missing file is a successful load with no options.
  bool Load();
  void Clear();
  bool Has(std::string_view key) const;
  void Delete(std::string_view key);
  // Nothing happens when the key already holds an equal value.
  void Set(std::string_view key, OptionValue val);
  // Writes the file when there are unwritten changes; false when the write failed or the last load did not
  // succeed (the changes stay pending: a file that failed to load is never overwritten).
  bool Save();
  // The same; the key is not used.
  bool Save(std::string_view triggerKey);

  // The stored value, or the type's default when the key is absent. A value of another type throws
  // std::bad_variant_access: no conversion takes place.
  bool GetBool(std::string_view key) const { return GetTyped<bool>(key); }
  std::int32_t GetInt(std::string_view key) const { return GetTyped<std::int32_t>(key); }
  std::int64_t GetLong(std::string_view key) const { return GetTyped<std::int64_t>(key); }
  std::uint64_t GetULong(std::string_view key) const { return GetTyped<std::uint64_t>(key); }
  float GetFloat(std::string_view key) const { return GetTyped<float>(key); }
  std::string GetString(std::string_view key) const { return GetTyped<std::string>(key); }

  LoadResult GetLoadResult() const { return m_loadResult; }
  const std::string& GetPath() const { return m_path; }
  const std::vector<std::string>& GetSortedKeys() const { return m_sortedKeys; }

  using Entries = std::map<std::string, OptionValue, std::less<>>;
  // The file's text read into entries: false when more than LOAD_LINE_FAIL_THRESHOLD lines are bad (each
  // is logged with its line number); formatChanged tells whether the text holds anything but current lines.
  static bool Parse(std::string_view text, Entries& options, bool& formatChanged);
  // One line of the file: the line form's version (1 or 2), its key and typed value; false when no form
  // accepts it or the option's type cannot take it.
  static bool LoadLine(std::string_view line, int& version, std::string& key, OptionValue& val,
                       bool& formatChanged);
  // The text form of a value as written to the file ("True", "0.85", ...).
  static std::string ValueText(const OptionValue& val);

 private:
  template <typename T>
  T GetTyped(std::string_view key) const {
    auto found = m_options.find(key);
    return found == m_options.end() ? T{} : std::get<T>(found->second);
  }
  bool LoadFromText(std::string_view text);
  void SortKeys();

  Entries m_options;
  std::vector<std::string> m_sortedKeys;
  LoadResult m_loadResult = LoadResult::INVALID;
  std::string m_path;
  bool m_dirty = false;
};

}  // namespace Quillon
