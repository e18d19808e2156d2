// The device preferences store: int, float and string values by key, kept as one file in the persistent data
// folder.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/result.h"

namespace engine {

// Main thread only. A missing file is an empty store; a file that cannot be read as a store leaves
// the store empty with LoadError() set, and is moved aside (".broken") by the next Save instead of
// being overwritten.
class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  static constexpr const char* kFileName = "preferences.txt";
  // Bounds of the reader; a file beyond them is refused as broken.
  static constexpr std::size_t kMaxFileBytes = 32u << 20;
  static constexpr std::size_t kMaxKeyBytes = 4096;
  static constexpr std::size_t kMaxEntries = 100000;

  // Reads the store kept at filePath.
  explicit Preferences(std::string filePath);

  // The process's store, in the persistent data folder as it is at first use.
  static Preferences& Instance();
  // Drops the process's store unsaved, so that the next Instance() reads the file again (tests).
  static void ResetInstance();

  // A missing key, or a key holding another type, gives the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Setting replaces a value of any type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the whole store to its file (replaced atomically).
  Result<> Save();

  const std::string& LoadError() const { return m_loadError; }
  const std::string& FilePath() const { return m_filePath; }

  // The file form, exposed for the fuzzer and tests. Parse returns an error text, or nothing and the entries.
  static std::optional<std::string> Parse(std::string_view text, Entries& entries);
  static std::string Serialize(const Entries& entries);

 private:
  void Load();
  static std::optional<std::string> ParseInto(std::string_view text, Entries& entries);

  std::string m_filePath;
  Entries m_entries;
  std::string m_loadError;
  bool m_fileIsBroken = false;
};

}  // namespace engine
