/*
 * Reads a category's tab-separated text into a tag-to-text map. The Load overloads narrow down
 * from category to locale to path; the last one empties the table, has Parse turn the file's text
 * into rows, lets CheckConflicts report repeated tags in internal mode and only then moves the
 * rows into the map. Parse touches no table and returns either rows or an error. The category is
 * set last, so it marks a table whose load succeeded.
 */
#include "framework/l10n/string_table.h"

#include <algorithm>
#include <unordered_map>

#include "framework/core/file_utils.h"
#include "framework/core/log.h"
#include "framework/core/string_compare.h"
#include "framework/core/text_utils.h"
#include "framework/l10n/localization.h"
#include "framework/l10n/string_tables.h"
#include "framework/settings/application_mode.h"

namespace Quillon {

namespace {

// A line that holds no row: an empty one or a comment.
bool IsSkipped(std::string_view line) { return line.empty() || line.front() == '#'; }

// Reports each tag that more than one row holds (ignoring letter case) once, with its count, in the order
// of first appearance: one report a tag, not one a pair of rows, so many copies of a tag cost one line.
void CheckConflicts(const std::vector<GameStringTable::Entry>& rows, std::string_view path) {
  struct Group {
    std::size_t first;
    std::size_t count;
  };
  std::unordered_map<std::string, Group> byFoldedKey;
  // Views into the map's keys, which stay valid because unordered_map keeps its elements in place
  // when it rehashes.
  std::vector<std::string_view> order;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Group{i, 0} is stored only for a new tag, and the count then rises either way: Ok, OK and ok
    // in rows 0 to 2 become one group with first 0 and count 3.
    auto [group, added] = byFoldedKey.try_emplace(ToLowerAscii(rows[i].key), Group{i, 0});
    if (added) order.push_back(group->first);
    ++group->second.count;
  }
  for (std::string_view folded : order) {
    const Group& group = byFoldedKey.find(std::string(folded))->second;
    if (group.count < 2) continue;
    Log::GameString().Error(
        "GameStringTable.CheckConflicts() - Tag {0} appears more than once in {1} ({2} rows). All tags "
        "must be unique.",
        rows[group.first].key, path, group.count);
  }
}

void WarnUnreadable(std::string_view path, std::string_view description) {
  Log::GameString().Warning("GameStringTable.LoadFile() - Failed to read \"{0}\".\n\nException: {1}", path,
                            description);
}

}  // namespace

engine::Result<std::vector<GameStringTable::Entry>> GameStringTable::Parse(std::string_view text,
                                                                           std::string_view path) {
  std::vector<Entry> rows;
  // A UTF-8 byte order mark would otherwise stick to the first field, and TAG there would not
  // match.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  LineReader reader(text);
  std::string_view line;
  Header header;
  int lineNumber = 0;
  bool haveHeader = false;
  while (!haveHeader && reader.Next(line)) {
    ++lineNumber;
    if (IsSkipped(line)) continue;
    haveHeader = true;
    header.lineNum = lineNumber;
    bool seenKey = false;
    bool seenValue = false;
    // Field by field, without a view of each: a header line may be long.
    std::size_t from = 0;
    // The <= still reads an empty last field. The columns ID, TAG, TEXT give indexes 1 and 2. The
    // scan stops once both names are seen; until then a repeated name takes the later index.
    for (int i = 0; from <= line.size() && !(seenKey && seenValue); ++i) {
      const std::size_t tab = std::min(line.find('\t', from), line.size());
      const std::string_view field = line.substr(from, tab - from);
      if (field == KEY_FIELD_NAME) {
        header.keyIndex = i;
        seenKey = true;
      } else if (field == VALUE_FIELD_NAME) {
        header.valueIndex = i;
        seenValue = true;
      }
      from = tab + 1;
    }
  }
  if (!haveHeader || (header.keyIndex < 0 && header.valueIndex < 0)) {
    Log::GameString().Warning("GameStringTable.LoadFile() - \"{0}\" had a malformed header.", path);
    return engine::Error{"malformed header"};
  }

  // At least one index is 0 or more here, so the cast never sees -1.
  const auto widest = static_cast<std::size_t>(std::max(header.keyIndex, header.valueIndex));
  while (reader.Next(line)) {
    ++lineNumber;
    if (IsSkipped(line)) continue;
    const auto fields = TextUtils::Split(line, '\t', widest + 2);
    if (fields.size() <= widest) {
      Log::GameString().Error("GameStringTable.LoadFileEntries() - line {0} in \"{1}\" is malformed",
                              lineNumber, path);
      continue;
    }
    // Reached only by a row long enough for the one known column, so a header lacking the other
    // still parses when no such row follows.
    if (header.keyIndex < 0 || header.valueIndex < 0) {
      std::string description = "line " + std::to_string(lineNumber) + ": the header names no " +
                                std::string(header.keyIndex < 0 ? KEY_FIELD_NAME : VALUE_FIELD_NAME) +
                                " column";
      WarnUnreadable(path, description);
      return engine::Error{std::move(description)};
    }
    rows.push_back(Entry{std::string(fields[static_cast<std::size_t>(header.keyIndex)]),
                         TextUtils::DecodeWhitespaces(fields[static_cast<std::size_t>(header.valueIndex)])});
  }
  return rows;
}

bool GameStringTable::Load(std::string_view cat) { return Load(cat, Localization::GetLocale()); }

bool GameStringTable::Load(std::string_view cat, Locale locale) {
  return Load(cat, GetFilePathFromCategory(cat, locale));
}

std::string GameStringTable::GetFilePathFromCategory(std::string_view cat, Locale locale) {
  return GameStrings::GetAssetPath(locale, std::string(cat) + ".txt");
}

bool GameStringTable::Load(std::string_view cat, const std::string& path) {
  m_table.clear();
  m_category.reset();

  // Starts as an error, so a file that cannot be read takes the same exit as one that cannot be
  // parsed.
  engine::Result<std::vector<Entry>> parsed = engine::Error{};
  try {
    parsed = Parse(FileUtils::LoadString(path), path);
  } catch (const FileError& readFailure) {
    WarnUnreadable(path, readFailure.what());
  }
  if (!parsed) {
    Log::GameString().Error("GameStringTable.Load() - There are no entries for cat {0}.", cat);
    return false;
  }
  std::vector<Entry>& rows = parsed.value();

  if (!rows.empty()) {
    // Must come before the loop below, which moves the keys out of rows.
    if (IsInternalMode()) CheckConflicts(rows, path);
    m_table.reserve(rows.size());
    // Keys are compared with their case, so Ok and OK both stay in the table although
    // CheckConflicts reports them together.
    for (auto& row : rows) m_table.insert_or_assign(std::move(row.key), std::move(row.value));
  }
  m_category = std::string(cat);
  return true;
}

// The pointer leads into the table and is valid only until the next Load clears it.
const std::string* GameStringTable::Get(std::string_view key) const {
  auto found = m_table.find(std::string(key));
  return found == m_table.end() ? nullptr : &found->second;
}

}  // namespace Quillon
