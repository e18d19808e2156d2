// Feeds one text to the string-table reader, then every text it reads (and the whole input) to the plural
// rules of three locales. A row's tag never holds a tab, and a text without rules comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/log_capture.h"
#include "framework/l10n/string_table.h"
#include "framework/l10n/string_table_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Quillon::LogCapture quiet;  // the reader's reports go nowhere
  quiet.Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<Quillon::GameStringTable::Entry> rows;
  std::string error;
  Quillon::GameStringTable::Parse(text, "fuzz.txt", rows, &error);
  for (const auto& row : rows) {
    if (row.key.find('\t') != std::string::npos) std::abort();
  }

  const Quillon::PluralNumber plurals[] = {{0, 3, false}, {2, 1, true}};
  for (Quillon::Locale locale : {Quillon::Locale::enUS, Quillon::Locale::ruRU, Quillon::Locale::plPL}) {
    const std::string whole = Quillon::ApplyLanguageRules(text, locale, plurals);
    if (text.find("|4") == std::string_view::npos && whole != text) std::abort();
    for (const auto& row : rows) Quillon::ApplyLanguageRules(row.value, locale, {});
  }
  return 0;
}
