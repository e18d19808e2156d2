/*
 * Keeps typed options in memory and mirrors them to a text file. A load runs from Load through
 * Parse and LoadLine to the two line parsers, and fills m_options, from which m_sortedKeys is
 * built. Set and Delete change both containers, mark m_dirty and call Save, which writes the keys
 * in m_sortedKeys order. m_loadResult gates the writing: Save touches the file only after a load
 * that ended in SUCCESS, so Initialize has to come before changes that should reach the disk.
 */
#include "framework/settings/options_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/singleton.h"
#include "framework/core/file_utils.h"
#include "framework/core/general_utils.h"
#include "framework/core/locale.h"
#include "framework/core/log.h"
#include "framework/core/string_compare.h"

namespace Quillon {

namespace {

// Has to equal the version LoadLine reports for the form Save writes. With another number, Parse
// would flag a change, and so cause a rewrite, on each load of a file with entries.
constexpr int CURRENT_LINE_VERSION = 2;

// The first match of "(?<key>[^S]+)S(?<rest>.*)" for the separator S: the key runs from just after one
// separator (or the line's start) to the next, and must not be empty. `accept` may refuse a separator
// whose following text does not fit the form; the search then goes on to the next one, as a regular
// expression would.
template <typename Accept>
bool FirstKeyMatch(std::string_view line, char separator, Accept accept, std::string_view& key,
                   std::string_view& rest) {
  std::size_t keyStart = 0;
  for (std::size_t at = line.find(separator); at != std::string_view::npos;
       at = line.find(separator, at + 1)) {
    // Both outputs are set only on a match. In "=x=y" the separator at 0 has an empty key before
    // it, so keyStart moves to 1 and the separator at 2 gives key "x" and rest "y".
    if (at > keyStart && accept(line.substr(at + 1))) {
      key = line.substr(keyStart, at - keyStart);
      rest = line.substr(at + 1);
      return true;
    }
    keyStart = at + 1;
  }
  return false;
}

// Version 1, "(?<key>[^:]+):(?<type>[bilds])=(?<value>.*)" matched ignoring case; the type letter must then
// be one of the lower-case letters.
bool ParseLine_V1(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view rest;
  auto typed = [](std::string_view after) {
    return after.size() >= 2 &&
           std::string_view("bilds").find(ToLowerAscii(after[0])) != std::string_view::npos &&
           after[1] == '=';
  };
  if (!FirstKeyMatch(line, ':', typed, key, rest)) return false;
  // The search accepted the letter ignoring case, so an upper-case one ends the attempt here
  // instead of moving on to a later colon. "name:S=Jo" is refused, and ParseLine_V2 then reads it
  // with the key "name:S".
  if (std::string_view("bilds").find(rest[0]) == std::string_view::npos) return false;
  value = rest.substr(2);
  return true;
}

// Version 2, "(?<key>[^=]+)=(?<value>.*)".
bool ParseLine_V2(std::string_view line, std::string_view& key, std::string_view& value) {
  return FirstKeyMatch(
      line, '=', [](std::string_view) { return true; }, key, value);
}

// Splits a text into lines at line feeds, carriage returns or both together.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, end - from));
    // A carriage return directly followed by a line feed is one break, so "a\r\nb" gives two
    // lines, not three. Empty lines are kept because Parse counts them for its log messages; a
    // break at the very end adds no further line.
    from = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

// Falls back to exact comparison for keys that differ only in case. m_options holds such keys as
// separate entries, and the fallback gives them a fixed order in the file: "HUD" before "hud".
bool KeyLess(const std::string& a, const std::string& b) {
  constexpr LessIgnoreCase kLess;
  if (kLess(a, b)) return true;
  return !kLess(b, a) && a < b;
}

}  // namespace

LocalOptions& LocalOptions::Get() { return engine::Singleton<LocalOptions>::Instance(); }

void LocalOptions::Initialize() {
  Initialize(FileUtils::PersistentDataPath() + "/" + std::string(OPTIONS_FILE_NAME));
}

void LocalOptions::Initialize(std::string path) {
  m_path = std::move(path);
  Load();
}

bool LocalOptions::Load() {
  Clear();
  std::error_code error;
  if (!std::filesystem::exists(m_path, error)) {
    m_loadResult = LoadResult::SUCCESS;
    return true;
  }
  std::string text;
  std::string failure;
  const auto size = std::filesystem::file_size(m_path, error);
  if (error) {
    failure = error.message();
  } else if (size > MAX_FILE_BYTES) {
    failure = "the file is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
  } else {
    std::ifstream in(m_path, std::ios::binary);
    text.resize(size);
    // Getting fewer bytes than file_size reported sets the stream's fail state, as does a file
    // that did not open, so a partial text never reaches the parser.
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (!in) failure = "the file could not be read";
  }
  if (!failure.empty()) {
    Log::Config().Error("LocalOptions.LoadFile() - Failed to read {0}. Exception={1}", m_path, failure);
    m_loadResult = LoadResult::FAIL;
    return false;
  }
  return LoadFromText(text);
}

bool LocalOptions::LoadFromText(std::string_view text) {
  bool formatChanged = false;
  if (!Parse(text, m_options, formatChanged)) {
    m_loadResult = LoadResult::FAIL;
    return false;
  }
  for (const auto& entry : m_options) m_sortedKeys.push_back(entry.first);
  SortKeys();
  // Save refuses to write unless the result is SUCCESS and returns early unless m_dirty is set, so
  // both are assigned before the call below.
  m_loadResult = LoadResult::SUCCESS;
  if (formatChanged) {
    m_dirty = true;
    Save();
  }
  return true;
}

bool LocalOptions::Parse(std::string_view text, Entries& options, bool& formatChanged) {
  // A UTF-8 byte order mark would otherwise become part of the first line's key.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int badLines = 0;
  int lineNumber = 0;
  for (std::string_view raw : SplitLines(text)) {
    ++lineNumber;
    const std::string_view line = TrimBlanks(raw);
    if (line.empty() || line.front() == '#') continue;
    int version = 0;
    std::string key;
    OptionValue val;
    bool lineChanged = false;
    if (LoadLine(line, version, key, val, lineChanged)) {
      options.insert_or_assign(std::move(key), std::move(val));
      if (version != CURRENT_LINE_VERSION || lineChanged) formatChanged = true;
      continue;
    }
    Log::Config().Error("LocalOptions.LoadAllLines() - Failed to load line {0}.", lineNumber);
    if (++badLines > LOAD_LINE_FAIL_THRESHOLD) return false;
  }
  return true;
}

bool LocalOptions::LoadLine(std::string_view line, int& version, std::string& key, OptionValue& val,
                            bool& formatChanged) {
  std::string_view keyText;
  std::string_view valueText;
  // The older form is tried first because the newer one accepts its lines as well: "name:s=Jo"
  // would come out with the key "name:s".
  if (ParseLine_V1(line, keyText, valueText)) {
    version = 1;
  } else if (ParseLine_V2(line, keyText, valueText)) {
    version = 2;
  } else {
    return false;
  }
  key = std::string(keyText);

  Option option{};
  if (!EnumUtils::TryGetEnum(keyText, StringComparison::OrdinalIgnoreCase, option)) {
    val = std::string(valueText);
    return true;
  }
  std::string text(valueText);
  if (option == Option::LOCALE) {
    std::int32_t number = 0;
    // A number that names a defined locale becomes its name, so "LOCALE=2" gives "enUS" and asks
    // for a rewrite although the line is already version 2. "14" names none and stays as it is.
    if (GeneralUtils::TryParseInt(text, number) && IsDefinedLocale(number)) {
      text = LocaleName(static_cast<Locale>(number));
      formatChanged = true;
    }
  }
  const auto type = Options::Get().GetOptionType(option);
  if (!type) return false;
  switch (*type) {
    case OptionType::Bool:
      val = GeneralUtils::ForceBool(text);
      return true;
    case OptionType::Int32:
      val = GeneralUtils::ForceInt(text);
      return true;
    case OptionType::Int64:
      val = GeneralUtils::ForceLong(text);
      return true;
    case OptionType::UInt64:
      val = GeneralUtils::ForceULong(text);
      return true;
    case OptionType::Float:
      val = GeneralUtils::ForceFloat(text);
      return true;
    case OptionType::String:
      val = std::move(text);
      return true;
  }
  return false;
}

// Leaves m_loadResult, m_path and the file as they are. After a successful load, the next Set
// writes a file holding only what was set since.
void LocalOptions::Clear() {
  m_options.clear();
  m_sortedKeys.clear();
  m_dirty = false;
}

bool LocalOptions::Has(std::string_view key) const { return m_options.contains(key); }

void LocalOptions::Delete(std::string_view key) {
  auto found = m_options.find(key);
  if (found == m_options.end()) return;
  m_options.erase(found);
  std::erase(m_sortedKeys, key);
  m_dirty = true;
  if (m_loadResult == LoadResult::SUCCESS) Save();
}

void LocalOptions::Set(std::string_view key, OptionValue val) {
  auto found = m_options.find(key);
  if (found != m_options.end()) {
    // Values of different types are unequal, so the 32-bit number 2 over the text "2" counts as a
    // change.
    if (found->second == val) return;
    found->second = std::move(val);
  } else {
    m_options.emplace(std::string(key), std::move(val));
    m_sortedKeys.emplace_back(key);
    SortKeys();
  }
  m_dirty = true;
  if (m_loadResult == LoadResult::SUCCESS) Save();
}

bool LocalOptions::Save() {
  if (!m_dirty) return true;
  // A file that failed to load holds what the player had; writing would lose it for good.
  if (m_loadResult != LoadResult::SUCCESS) {
    Log::Config().Error("LocalOptions.Save() - {0} is not written: it was not loaded", m_path);
    return false;
  }
  std::string text;
  for (const auto& key : m_sortedKeys) {
    text += key;
    text += '=';
    text += ValueText(m_options.find(key)->second);
    text += '\n';
  }
  // Written beside the file and moved over it, so a failed write never leaves half a file.
  const std::string temporary = m_path + ".tmp";
  std::string failure;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a write error that shows only then is still caught by the
    // check that follows. The stream is also shut before the rename.
    out.close();
    if (!out) failure = "the file could not be written";
  }
  std::error_code error;
  if (failure.empty()) {
    std::filesystem::rename(temporary, m_path, error);
    if (error) failure = error.message();
  }
  if (!failure.empty()) {
    // The reason is already copied into failure, so error can be reused. m_dirty stays set, and a
    // later Save tries again.
    std::filesystem::remove(temporary, error);
    Log::Config().Error("LocalOptions.Save() - Failed to save {0}. Exception={1}", m_path, failure);
    return false;
  }
  m_dirty = false;
  return true;
}

bool LocalOptions::Save(std::string_view /*triggerKey*/) { return Save(); }

std::string LocalOptions::ValueText(const OptionValue& val) {
  return std::visit([](const auto& value) { return FormatArg(value).Format({}); }, val);
}

void LocalOptions::SortKeys() { std::stable_sort(m_sortedKeys.begin(), m_sortedKeys.end(), KeyLess); }

}  // namespace Quillon
