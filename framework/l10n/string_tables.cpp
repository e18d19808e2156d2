/*
 * Keeps the loaded string tables in one list and answers lookups by searching it from the oldest
 * table to the newest. A found text passes through formatting, if arguments are given, and then
 * through the language rules of the current locale. Tables keep the language they were loaded in,
 * while formatting and rules read the locale at each call, so after a change of locale the two can
 * differ until the tables are loaded again.
 */
#include "framework/l10n/string_tables.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/singleton.h"
#include "framework/core/log.h"
#include "framework/l10n/localization.h"
#include "framework/settings/application_mode.h"

namespace Quillon {

namespace {

struct LoadedTable {
  std::string category;
  std::unique_ptr<GameStringTable> table;
};

// In load order, which is the order of lookup.
struct TablesState {
  std::vector<LoadedTable> tables;
};

std::vector<LoadedTable>& Tables() { return engine::Singleton<TablesState>::Instance().tables; }

std::vector<LoadedTable>::iterator FindTable(std::string_view cat) {
  auto& tables = Tables();
  return std::find_if(tables.begin(), tables.end(),
                      [&](const LoadedTable& loaded) { return loaded.category == cat; });
}

// The pointer comes from a loaded table, so use it before anything unloads that table. Null means
// no table has the tag; an empty text still gives a pointer.
const std::string* Find(std::string_view key) {
  for (const auto& loaded : Tables()) {
    if (const std::string* text = loaded.table->Get(key)) return text;
  }
  return nullptr;
}

// Warns for every tag of the new table that a loaded table has too.
void StringTablesCheckConflicts(std::string_view cat, const GameStringTable& table) {
  for (const auto& [key, text] : table.GetAll()) {
    for (const auto& loaded : Tables()) {
      if (loaded.table->Get(key)) {
        Log::GameString().Warning(
            "CheckConflicts() - Tag {0} is used in {1} and {2}. All tags must be unique.", key, cat,
            loaded.category);
      }
    }
  }
}

}  // namespace

bool GameStrings::LoadCategory(std::string_view cat) {
  if (FindTable(cat) != Tables().end()) {
    Log::GameString().Warning("LoadCategory() - {0} is already loaded", cat);
    return false;
  }
  auto table = std::make_unique<GameStringTable>();
  if (!table->Load(cat)) {
    Log::GameString().Error("LoadCategory() - {0} failed to load", cat);
    return false;
  }
  // Runs before the new table joins the list, or each of its tags would be reported as conflicting
  // with itself.
  if (IsInternalMode()) StringTablesCheckConflicts(cat, *table);
  Tables().push_back(LoadedTable{std::string(cat), std::move(table)});
  return true;
}

bool GameStrings::UnloadCategory(std::string_view cat) {
  auto found = FindTable(cat);
  if (found == Tables().end()) {
    Log::GameString().Warning("UnloadCategory() - {0} was never loaded", cat);
    return false;
  }
  Tables().erase(found);
  return true;
}

void GameStrings::OnReset() {
  UnloadAll();
  LoadCategory(GlobalName);
}

bool GameStrings::IsLoaded(std::string_view cat) { return FindTable(cat) != Tables().end(); }

void GameStrings::UnloadAll() { Tables().clear(); }

std::string GameStrings::GetAssetPath(Locale locale, std::string_view fileName) {
  return "Strings/" + LocaleName(locale) + "/" + std::string(fileName);
}

bool GameStrings::HasKey(std::string_view key) { return Find(key) != nullptr; }

std::string GameStrings::Get(std::string_view key) {
  const std::string* text = Find(key);
  return text ? ParseLanguageRules(*text) : std::string(key);
}

std::string GameStrings::FormatArgs(std::string_view key, std::span<const PluralNumber> pluralNumbers,
                                    std::span<const FormatArg> args) {
  const std::string* text = Find(key);
  if (!text) return std::string(key);
  // Formatting comes first so that the rules can see the inserted numbers: "{0} |4(coin,coins)"
  // with 12 becomes "12 |4(coin,coins)" and then "12 coins".
  return ParseLanguageRules(CompositeFormat(*text, args, Localization::GetCultureInfo()), pluralNumbers);
}

std::string GameStrings::ParseLanguageRules(std::string_view text,
                                            std::span<const PluralNumber> pluralNumbers) {
  return ApplyLanguageRules(text, Localization::GetLocale(), pluralNumbers);
}

int GameStrings::GetPluralIndex(std::int32_t number) {
  // The qualifier is needed: inside the class the plain name would find this one-argument member.
  return Quillon::GetPluralIndex(Localization::GetLocale(), number);
}

}  // namespace Quillon
