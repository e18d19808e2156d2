// Feeds one text to the string-table reader, then every text it reads (and the whole input) to the plural
// rules of three locales, and every text as a composite format of a number, a float, a text and a date in a
// culture. A row's tag never holds a tab, a text without rules comes back unchanged, and a format that does
// not fit fails with FormatError only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/culture.h"
#include "framework/core/log_capture.h"
#include "framework/core/text_format.h"
#include "framework/l10n/string_table.h"
#include "framework/l10n/string_table_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Quillon::LogCapture quiet;  // the reader's reports go nowhere
  quiet.Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto parsed = Quillon::GameStringTable::Parse(text, "fuzz.txt");
  const std::vector<Quillon::GameStringTable::Entry> none;
  const auto& rows = parsed ? parsed.value() : none;
  for (const auto& row : rows) {
    if (row.key.find('\t') != std::string::npos) std::abort();
  }

  const Quillon::PluralNumber plurals[] = {{0, 3, false}, {2, 1, true}};
  for (Quillon::Locale locale : {Quillon::Locale::enUS, Quillon::Locale::ruRU, Quillon::Locale::plPL}) {
    const std::string whole = Quillon::ApplyLanguageRules(text, locale, plurals);
    if (text.find("|4") == std::string_view::npos && whole != text) std::abort();
    for (const auto& row : rows) Quillon::ApplyLanguageRules(row.value, locale, {});
  }

  using namespace std::chrono;
  const Quillon::FormatArg args[] = {-1234567, 0.125f, "text", sys_days{2026y / March / 5} + 14h};
  const Quillon::CultureInfo& culture = Quillon::CultureInfo::Get("de-DE");
  for (const auto& row : rows) {
    try {
      Quillon::CompositeFormat(row.value, args, culture);
    } catch (const Quillon::FormatError&) {
    }
  }
  return 0;
}
