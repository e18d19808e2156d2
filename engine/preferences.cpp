/*
 * Keeps typed values in a map and stores them as text: a header line, then one line per entry with
 * a type letter, a key and a value separated by tabs. The constructor loads the file; getters and
 * setters then work on the map alone, and nothing reaches the disk until Save writes the whole
 * map. A load that fails leaves a flag behind, which makes the next Save move the old file aside
 * first. Tabs, line ends and backslashes inside keys and texts are escaped, so lines and fields
 * can be split before anything is decoded.
 */
#include "engine/preferences.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/folders.h"
#include "engine/singleton.h"

namespace engine {
namespace {

// The first line must match this text exactly, so changing it makes every file saved before count
// as unreadable.
constexpr std::string_view kHeader = "# card_client preferences 1";

struct ProcessStoreState {
  std::unique_ptr<Preferences> store;
};

std::unique_ptr<Preferences>& ProcessStore() { return Singleton<ProcessStoreState>::Instance().store; }

// Replaces the characters that would break the line format by two-character forms: a key of x,
// tab, y becomes x, backslash, t, y. The backslash is escaped too, or a text that already holds a
// backslash and a t would come back as a tab.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

// Reverses AppendEscaped. Returns false for an unknown escape or a backslash at the very end, and
// out then holds only the part decoded so far.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  auto [last, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "12abc" stops at the a and is refused, and 2147483648 is
  // out of range for an int.
  return error == std::errc() && last == end && !text.empty();
}

// Numbers in their shortest exact, culture-invariant form.
template <typename Number>
void AppendValue(std::string& out, Number value) {
  // Room for any int (at most 11 characters) or shortest float, so the result's error code needs
  // no check.
  char text[64];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// For strings this plain overload is preferred to the template above, which lets Serialize call
// one name for all three types.
void AppendValue(std::string& out, const std::string& value) { AppendEscaped(out, value); }

std::string LineError(std::size_t lineNumber, std::string_view what) {
  return "line " + std::to_string(lineNumber) + ": " + std::string(what);
}

}  // namespace

Preferences::Preferences(std::string filePath) : m_filePath(std::move(filePath)) { Load(); }

Preferences& Preferences::Instance() {
  auto& store = ProcessStore();
  // The path is fixed when the store is created; a later change of the persistent data folder
  // counts only after ResetInstance.
  if (!store) {
    store = std::make_unique<Preferences>(
        (std::filesystem::path(Folders::PersistentData()) / kFileName).generic_string());
  }
  return *store;
}

void Preferences::ResetInstance() { Singleton<ProcessStoreState>::Reset(); }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto found = m_entries.find(key);
  if (found == m_entries.end()) return defaultValue;
  // No conversion takes place: get_if gives null when the key holds another type, so an int read
  // as a float yields the default.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  auto found = m_entries.find(key);
  if (found == m_entries.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto found = m_entries.find(key);
  if (found == m_entries.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
  m_entries.insert_or_assign(std::string(key), value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  m_entries.insert_or_assign(std::string(key), value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  m_entries.insert_or_assign(std::string(key), std::string(value));
}

bool Preferences::HasKey(std::string_view key) const { return m_entries.find(key) != m_entries.end(); }

void Preferences::DeleteKey(std::string_view key) {
  // The map's transparent comparator accepts the string_view without building a string. A missing
  // key changes nothing.
  auto found = m_entries.find(key);
  if (found != m_entries.end()) m_entries.erase(found);
}

void Preferences::DeleteAll() { m_entries.clear(); }

Result<> Preferences::Save() {
  auto fail = [](std::string message) { return Error{"Preferences.Save() - " + message}; };
  std::filesystem::path path(m_filePath);
  std::error_code code;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), code);
  if (code) return fail("cannot create the folder of \"" + m_filePath + "\": " + code.message());

  // Must come before the new file is put in place, or the unreadable content would be overwritten.
  // The flag is cleared only once the move has worked, so after a failure the next Save tries
  // again.
  if (m_fileIsBroken) {
    std::filesystem::rename(path, std::filesystem::path(m_filePath + ".broken"), code);
    if (code) return fail("cannot move the unreadable \"" + m_filePath + "\" aside: " + code.message());
    m_fileIsBroken = false;
  }

  // Placed beside the target, so the final rename stays within one folder and needs no copying.
  std::filesystem::path temporary(m_filePath + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    std::string text = Serialize(m_entries);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, and a write error such as a full disk may show only then, so the
    // stream is tested afterwards.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, code);
      return fail("cannot write \"" + temporary.generic_string() + "\"");
    }
  }
  // The saved content changes only here, in one step; a failure while writing the temporary file
  // never touches it.
  std::filesystem::rename(temporary, path, code);
  if (code) return fail("cannot replace \"" + m_filePath + "\": " + code.message());
  return {};
}

void Preferences::Load() {
  m_entries.clear();
  m_loadError.clear();
  m_fileIsBroken = false;
  std::error_code code;
  if (!std::filesystem::exists(m_filePath, code)) return;

  // Shared end of every failed load: no entries, an error text, and the flag that Save looks at.
  auto broken = [&](std::string message) {
    m_entries.clear();
    m_loadError = "Preferences.Load() - \"" + m_filePath + "\" is unreadable: " + message;
    m_fileIsBroken = true;
  };
  auto size = std::filesystem::file_size(m_filePath, code);
  if (code) return broken(code.message());
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) return broken("larger than " + std::to_string(kMaxFileBytes) + " bytes");

  std::ifstream in(m_filePath, std::ios::binary);
  std::string text(size, '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // A file that shrank after its size was taken gives fewer bytes and counts as broken.
  if (!in || in.gcount() != static_cast<std::streamsize>(size)) return broken("read failed");
  if (auto parseError = Parse(text, m_entries)) return broken(*parseError);
}

// ParseInto may stop at a bad line with earlier entries already stored; clearing them here means
// an error never comes with half a store.
std::optional<std::string> Preferences::Parse(std::string_view text, Entries& entries) {
  std::optional<std::string> error = ParseInto(text, entries);
  if (error) entries.clear();
  return error;
}

std::optional<std::string> Preferences::ParseInto(std::string_view text, Entries& entries) {
  entries.clear();
  // An empty file is a valid empty store, even though it lacks the header.
  if (text.empty()) return std::nullopt;
  if (text.size() > kMaxFileBytes) return "larger than " + std::to_string(kMaxFileBytes) + " bytes";

  std::size_t lineNumber = 0;
  std::string key, value;
  while (!text.empty()) {
    ++lineNumber;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes all the remaining text, which ends the loop after it.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on another system

    if (lineNumber == 1) {
      if (line != kHeader)
        return LineError(lineNumber,
                         "not a preferences file (its first line must be \"" + std::string(kHeader) + "\")");
      continue;
    }
    if (line.empty()) continue;

    std::size_t firstTab = line.find('\t');
    // For i, tab, A, tab, 1 the tabs are at 1 and 3, so the key is the one character at 2 and the
    // value starts at 4. Requiring the first tab at 1 keeps the type to a single letter. Later
    // tabs stay in the value.
    std::size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos || firstTab != 1) {
      return LineError(lineNumber, "expected a type letter, a key and a value separated by tabs");
    }
    std::string_view rawKey = line.substr(2, secondTab - 2);
    std::string_view rawValue = line.substr(secondTab + 1);
    if (rawKey.size() > kMaxKeyBytes) return LineError(lineNumber, "key too long");
    if (!Unescape(rawKey, key)) return LineError(lineNumber, "bad escape in key");

    Value parsed;
    switch (line[0]) {
      case 'i': {
        int number = 0;
        if (!ParseNumber(rawValue, number)) return LineError(lineNumber, "bad integer");
        parsed = number;
        break;
      }
      case 'f': {
        float number = 0;
        if (!ParseNumber(rawValue, number)) return LineError(lineNumber, "bad number");
        parsed = number;
        break;
      }
      case 's':
        if (!Unescape(rawValue, value)) return LineError(lineNumber, "bad escape in text");
        parsed = value;
        break;
      default:
        return LineError(lineNumber, "unknown type letter");
    }
    entries.insert_or_assign(key, std::move(parsed));  // a repeated key keeps its last value
    // Counts distinct keys, as a repeated one replaces its entry; the limit itself is still
    // accepted.
    if (entries.size() > kMaxEntries) return "more than " + std::to_string(kMaxEntries) + " entries";
  }
  return std::nullopt;
}

std::string Preferences::Serialize(const Entries& entries) {
  std::string out(kHeader);
  out += '\n';
  // The map is sorted by key, so equal entries always give the same text.
  for (const auto& [key, value] : entries) {
    out += std::holds_alternative<int>(value) ? 'i' : std::holds_alternative<float>(value) ? 'f' : 's';
    out += '\t';
    AppendEscaped(out, key);
    out += '\t';
    std::visit([&out](const auto& v) { AppendValue(out, v); }, value);
    out += '\n';
  }
  return out;
}

}  // namespace engine
