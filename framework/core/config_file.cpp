/*
 * Reads, edits and writes a text of sections and "key = value" entries, kept as a list of lines in
 * file order. Parse turns text into lines, each holding a shared pointer to its section's name,
 * and GenerateText turns them back. Lookups scan the list for a "section.key" name without regard
 * to letter case, and the first match wins. Set and Delete change the list in memory only; Save
 * writes it out.
 */
#include "framework/core/config_file.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "framework/core/file_utils.h"
#include "framework/core/general_utils.h"
#include "framework/core/log.h"
#include "framework/core/string_compare.h"

namespace Quillon {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The byte length of a quotation mark (straight, or typographic open or close) at the start or end of the
// text; 0 when there is none.
std::size_t QuoteAtStart(std::string_view text) {
  if (!text.empty() && text.front() == '"') return 1;
  // Each typographic mark takes three bytes in UTF-8.
  if (text.starts_with("\u201C") || text.starts_with("\u201D")) return 3;
  return 0;
}

std::size_t QuoteAtEnd(std::string_view text) {
  if (!text.empty() && text.back() == '"') return 1;
  if (text.ends_with("\u201C") || text.ends_with("\u201D")) return 3;
  return 0;
}

// Reads at most `limit` + 1 bytes, so that a larger text is known to be too large without reading it all.
bool ReadBounded(std::istream& reader, std::size_t limit, std::string& text) {
  text.clear();
  char buffer[4096];
  while (reader) {
    reader.read(buffer, sizeof buffer);
    // The last read usually comes up short and puts the stream in a failed state, so gcount tells
    // how much of the buffer is text. The caller tests bad() to tell a read error from the plain
    // end.
    text.append(buffer, static_cast<std::size_t>(reader.gcount()));
    if (text.size() > limit) return false;
  }
  return true;
}

// One shared empty name serves the lines that stand before the first section.
const std::shared_ptr<const std::string>& NoSection() {
  static const auto empty = std::make_shared<const std::string>();
  return empty;
}

}  // namespace

const std::string& ConfigFile::Line::SectionName() const {
  return m_sectionName ? *m_sectionName : *NoSection();
}

bool ConfigFile::Line::HasFullKey(std::string_view fullKey) const {
  const std::string& section = SectionName();
  // The length test comes first and keeps the index in range. Section "Log" and key "Level" need 3
  // + 1 + 5 = 9 characters with the dot at index 3, so "log.level" matches. An entry before any
  // section is found as ".key".
  return fullKey.size() == section.size() + 1 + m_lineKey.size() && fullKey[section.size()] == '.' &&
         EqualsIgnoreCase(fullKey.substr(0, section.size()), section) &&
         EqualsIgnoreCase(fullKey.substr(section.size() + 1), m_lineKey);
}

bool ConfigFile::Load(const std::string& path, bool ignoreUselessLines) {
  std::unique_ptr<std::istream> reader;
  std::error_code error;
  // The form with an error code does not throw; a path that cannot be examined counts as no file
  // and goes to LoadText.
  if (std::filesystem::is_regular_file(path, error)) {
    Log::Config().Debug("path:{0} OpenText", path);
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (*file) reader = std::move(file);
  } else {
    Log::Config().Debug("path:{0} LoadText", path);
    reader = FileUtils::LoadText(path);
  }
  if (!reader) {
    Log::Config().Warning("ConfigFile.Load() - Failed to read \"{0}\".\n\nException: {1}", path,
                          "Could not find file \"" + path + "\"");
    return false;
  }
  // Parsed into a separate object, so that a failed load leaves the lines, format and path held so
  // far as they were.
  ConfigFile parsed;
  if (!parsed.Parse(*reader, ignoreUselessLines, path)) {
    Log::Config().Warning(
        "ConfigFile.Load() - Failed to read \"{0}\".\n\nException: {1}", path,
        "the text is unreadable or larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    return false;
  }
  m_lines = std::move(parsed.m_lines);
  m_lineEnd = parsed.m_lineEnd;
  m_byteOrderMark = parsed.m_byteOrderMark;
  m_path = path;
  return true;
}

// Unlike a load by path, this adds to the lines already held and leaves the path alone; the mark
// and line end become those of the new text.
bool ConfigFile::Load(std::istream& reader, bool ignoreUselessLines) {
  // Parse fails only before it adds a line, so it can append in place.
  return Parse(reader, ignoreUselessLines, m_path.value_or(""));
}

bool ConfigFile::Parse(std::istream& reader, bool ignoreUselessLines, const std::string& sourceName) {
  std::string text;
  if (!ReadBounded(reader, MAX_FILE_BYTES, text) || reader.bad()) return false;
  std::string_view rest = text;
  m_byteOrderMark = rest.starts_with(kByteOrderMark);
  if (m_byteOrderMark) rest.remove_prefix(kByteOrderMark.size());
  // The first line end found stands for the whole text, and saving uses it for every line; a text
  // without one gets "\n".
  m_lineEnd = "\n";
  if (const auto end = rest.find_first_of("\r\n"); end != std::string_view::npos) {
    m_lineEnd = rest.substr(end, 2) == "\r\n" ? "\r\n" : rest.substr(end, 1);
  }

  if (!ignoreUselessLines) {
    // A full load keeps a slot for every line, so the list does not grow by doubling past what it needs.
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      // A "\r\n" pair counts once, at its "\n". For "a\r\nb\rc" the count is 2, and the extra slot
      // below is for the last line, which has no end.
      if (rest[i] == '\n' || (rest[i] == '\r' && (i + 1 == rest.size() || rest[i + 1] != '\n'))) ++lineEnds;
    }
    m_lines.reserve(m_lines.size() + lineEnds + 1);
  }
  std::shared_ptr<const std::string> section = NoSection();
  int lineNumber = 0;
  while (!rest.empty()) {
    // A line ends at "\n", "\r\n" or "\r"; a final line end opens no further line.
    const auto end = rest.find_first_of("\r\n");
    const std::string_view raw = rest.substr(0, end);
    if (end == std::string_view::npos) {
      rest = {};
    } else {
      rest.remove_prefix(end + (rest.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    ++lineNumber;

    const std::string_view trimmed = TrimBlanks(raw);
    Line line;
    // Kept untrimmed, because blank, comment and invalid lines are written back from it.
    line.m_raw = std::string(raw);
    if (trimmed.empty()) {
      line.m_type = LineType::UNKNOWN;
    } else if (trimmed.front() == ';') {
      line.m_type = LineType::COMMENT;
    } else if (trimmed.front() == '[') {
      if (trimmed.size() < 2 || trimmed.back() != ']') {
        Log::Config().Warning("ConfigFile.Load() - invalid section \"{0}\" on line {1} in file {2}", raw,
                              lineNumber, sourceName);
        line.m_type = LineType::UNKNOWN;
        // The current section does not change, so entries after an invalid header still belong to
        // the section before it.
        line.m_sectionName = section;
        if (!ignoreUselessLines) m_lines.push_back(std::move(line));
        continue;
      }
      // From here on new lines share this name; earlier lines keep the pointer to theirs. "[]" is
      // accepted and gives an empty name.
      section = std::make_shared<const std::string>(trimmed.substr(1, trimmed.size() - 2));
      // Only the first equals sign divides the line: "a = b=c" has the key "a" and the value
      // "b=c".
      line.m_type = LineType::SECTION;
    } else if (const auto equals = trimmed.find('='); equals != std::string_view::npos) {
      line.m_type = LineType::ENTRY;
      line.m_lineKey = std::string(TrimBlanks(trimmed.substr(0, equals)));
      std::string_view value = TrimBlanks(trimmed.substr(equals + 1));
      const std::size_t open = QuoteAtStart(value);
      const std::size_t close = QuoteAtEnd(value);
      // Something must remain between the marks, so a value of just two quotation marks is kept as
      // it stands. The opening and closing marks need not be of the same kind.
      if (open && close && value.size() > open + close) {
        value = value.substr(open, value.size() - open - close);
        line.m_quoteValue = true;
      }
      line.m_value = std::string(value);
    } else {
      Log::Config().Warning("ConfigFile.Load() - invalid entry \"{0}\" on line {1} in file {2}", raw,
                            lineNumber, sourceName);
      line.m_type = LineType::UNKNOWN;
    }
    line.m_sectionName = section;
    // Blank lines are of type UNKNOWN too, so they are dropped together with comments and invalid
    // entries.
    const bool useless = line.m_type == LineType::UNKNOWN || line.m_type == LineType::COMMENT;
    if (!(ignoreUselessLines && useless)) m_lines.push_back(std::move(line));
  }
  return true;
}

bool ConfigFile::Save(const std::optional<std::string>& path) {
  const std::optional<std::string>& target = path ? path : m_path;
  if (!target) {
    Log::Config().Error("ConfigFile.Save() - no path given");
    return false;
  }
  // Built before the file is opened, since opening empties it.
  const std::string text = GenerateText();
  FileUtils::SetFileWritableFlag(*target, true);
  std::ofstream out(*target, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Buffered text may reach the file only at the close, so the stream is tested again afterwards.
  if (out) out.close();
  if (!out) {
    Log::Config().Error("ConfigFile.Save() - Failed to write file at {0}. Exception={1}", *target,
                        "the file cannot be written");
    return false;
  }
  // A later Save without a path goes to the same place.
  m_path = *target;
  return true;
}

std::string ConfigFile::GenerateText() const {
  std::string text;
  for (const Line& line : m_lines) {
    switch (line.m_type) {
      case LineType::ENTRY:
        // Rebuilt from the parts, so "a=1" is written as "a = 1" and typographic quotation marks
        // become straight ones.
        text += line.m_lineKey + (line.m_quoteValue ? " = \"" + line.m_value + "\"" : " = " + line.m_value);
        break;
      case LineType::SECTION:
        text += "[" + line.SectionName() + "]";
        break;
      default:
        text += line.m_raw;
        break;
    }
    // The last line gets a line end as well, even when the text read had none.
    text += m_lineEnd;
  }
  // A first line that itself begins with the mark's bytes gets a mark before it, or reading would take
  // those bytes for the mark.
  if (m_byteOrderMark || text.starts_with(kByteOrderMark)) text.insert(0, kByteOrderMark);
  return text;
}

bool ConfigFile::Has(std::string_view key) const { return FindEntry(key) != nullptr; }

std::string ConfigFile::Get(std::string_view key, std::string_view defaultVal) const {
  const Line* entry = FindEntry(key);
  // The default replaces a missing entry only; an entry with an empty value gives an empty text.
  return std::string(entry ? std::string_view(entry->m_value) : defaultVal);
}

bool ConfigFile::Get(std::string_view key, bool defaultVal) const {
  const Line* entry = FindEntry(key);
  // Once the entry exists its text decides, through the conversion, and the default plays no part.
  // The number forms below work the same way.
  return entry ? GeneralUtils::ForceBool(entry->m_value) : defaultVal;
}

int ConfigFile::Get(std::string_view key, int defaultVal) const {
  const Line* entry = FindEntry(key);
  return entry ? GeneralUtils::ForceInt(entry->m_value) : defaultVal;
}

float ConfigFile::Get(std::string_view key, float defaultVal) const {
  const Line* entry = FindEntry(key);
  return entry ? GeneralUtils::ForceFloat(entry->m_value) : defaultVal;
}

bool ConfigFile::Set(std::string_view key, std::string_view val) {
  Line* entry = RegisterEntry(key);
  if (!entry) return false;
  // The quotation flag is left alone, so an entry read with quotation marks is also written with
  // them.
  entry->m_value = std::string(val);
  return true;
}

bool ConfigFile::Delete(std::string_view key, bool removeEmptySections) {
  const int index = FindEntryIndex(key);
  if (index < 0) return false;
  // Only the first match goes; a duplicate further down then becomes the one that lookups find.
  m_lines.erase(m_lines.begin() + index);
  if (!removeEmptySections) return true;

  int sectionLine = -1;
  // After the erase, index is the line that followed the entry, so the search for its header
  // starts one above.
  for (int i = index - 1; i >= 0; --i) {
    if (m_lines[i].m_type == LineType::SECTION) {
      sectionLine = i;
      break;
    }
  }
  // The entry stood before any section, so there is no header to remove.
  if (sectionLine < 0) return true;
  int next = sectionLine + 1;
  for (; next < static_cast<int>(m_lines.size()) && m_lines[next].m_type != LineType::SECTION; ++next) {
    const Line& line = m_lines[next];
    // A comment or an invalid line keeps the section too. Entries are tested by type because one
    // made by RegisterEntry has no raw text and would look blank.
    if (line.m_type == LineType::ENTRY || !TrimBlanks(line.m_raw).empty()) return true;
  }
  // Takes the header and the blank lines after it, up to the next header or the end.
  m_lines.erase(m_lines.begin() + sectionLine, m_lines.begin() + next);
  return true;
}

const ConfigFile::Line* ConfigFile::FindEntry(std::string_view fullKey) const {
  const int index = FindEntryIndex(fullKey);
  // Points into the list, so it holds only until lines are added or removed.
  return index < 0 ? nullptr : &m_lines[index];
}

int ConfigFile::FindEntryIndex(std::string_view fullKey) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].m_type == LineType::ENTRY && m_lines[i].HasFullKey(fullKey)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int ConfigFile::FindSectionIndex(std::string_view sectionName) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].m_type == LineType::SECTION && EqualsIgnoreCase(m_lines[i].SectionName(), sectionName)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

ConfigFile::Line* ConfigFile::RegisterEntry(std::string_view fullKey) {
  // The first dot divides the name: "a.b.c" means key "b.c" in section "a". A name without a dot
  // is refused, which is what makes Set return false.
  const auto dot = fullKey.find('.');
  if (fullKey.empty() || dot == std::string_view::npos) return nullptr;
  const std::string_view sectionName = fullKey.substr(0, dot);
  const std::string key(fullKey.substr(dot + 1));

  // A new entry keeps the caller's letter case for its section, as its full key does.
  Line entry;
  entry.m_type = LineType::ENTRY;
  entry.m_sectionName = std::make_shared<const std::string>(sectionName);
  entry.m_lineKey = key;

  const int sectionIndex = FindSectionIndex(sectionName);
  // A new section goes at the end of the list, with the entry right behind its header.
  if (sectionIndex < 0) {
    Line section;
    section.m_type = LineType::SECTION;
    section.m_sectionName = entry.m_sectionName;
    m_lines.push_back(std::move(section));
    m_lines.push_back(std::move(entry));
    return &m_lines.back();
  }
  std::size_t i = static_cast<std::size_t>(sectionIndex) + 1;
  for (; i < m_lines.size() && m_lines[i].m_type != LineType::SECTION; ++i) {
    // An existing entry is returned with its own spelling of the key, and only its value will
    // change.
    if (m_lines[i].m_type == LineType::ENTRY && EqualsIgnoreCase(m_lines[i].m_lineKey, key))
      return &m_lines[i];
  }
  // Here i is the next header or the end, so the new entry becomes the last line of its section,
  // after any blank lines there. Inserting may move the other lines, so the pointer is taken from
  // the result.
  return &*m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(i), std::move(entry));
}

}  // namespace Quillon
