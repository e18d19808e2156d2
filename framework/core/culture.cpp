/*
 * Fills CultureInfo records from ICU's locale data and keeps them for the life of the process.
 * CultureInfo::Get looks a name up under a lock and, on a miss, has CultureReader build the
 * record: number symbols and affixes first, then date patterns and names. Wherever ICU fails or
 * has too little, the field keeps the value it was constructed with, so a caller gets a usable
 * record even for an unknown name. ICU date patterns are rewritten into the formatter's own
 * letters on the way in. Group() later applies the stored group sizes and separator to a string of
 * digits.
 */
#include "framework/core/culture.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace Quillon {

namespace {

std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The decimal form of a number style of the locale; none when ICU has no decimal form for it.
std::unique_ptr<icu::DecimalFormat> DecimalFormatOf(const icu::Locale& locale, UNumberFormatStyle style) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, style, status));
  if (U_FAILURE(status) || !format) return nullptr;
  auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
  if (!decimal) return nullptr;
  // Ownership moves only once the cast has worked; on the returns above, the first pointer still
  // frees the format.
  format.release();
  return std::unique_ptr<icu::DecimalFormat>(decimal);
}

// The affixes hold sign and symbol together: for English percent the negative pair is "-" and "%",
// the positive one "" and "%".
NumberAffixes Affixes(const icu::DecimalFormat& format, bool negative) {
  icu::UnicodeString prefix, suffix;
  if (negative) {
    format.getNegativePrefix(prefix);
    format.getNegativeSuffix(suffix);
  } else {
    format.getPositivePrefix(prefix);
    format.getPositiveSuffix(suffix);
  }
  return {Utf8(prefix), Utf8(suffix)};
}

// Spelled out so that the C locale has no say and the bytes of multi-byte UTF-8 characters, which
// may be negative as char, are never taken for letters.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An ICU date pattern ("EEEE, d. MMMM y", "h:mm a") in the formatter's custom date format ("dddd, d. MMMM
// yyyy", "h:mm tt"). Fields that have no counterpart (time zones, week numbers) are left out.
std::string FromIcuPattern(std::string_view icu) {
  std::string out;
  // Escapes what the target format would read as a field or a quote. "d 'de' MMMM" becomes "d \d\e
  // MMMM"; without the backslash the d of "de" would print the day.
  auto literal = [&out](char c) {
    if (c == '\\' || c == '%' || c == '"' || c == '\'' || IsAsciiLetter(c)) out += '\\';
    out += c;
  };
  for (std::size_t i = 0; i < icu.size();) {
    const char c = icu[i];
    if (c == '\'') {
      if (i + 1 < icu.size() && icu[i + 1] == '\'') {  // '' is a quote
        literal('\'');
        i += 2;
        continue;
      }
      // Copies quoted text up to the closing quote, with '' inside it standing for one quote:
      // 'o''clock' yields o'clock, escaped. If the closing quote is missing, the rest of the
      // pattern is literal.
      for (++i; i < icu.size(); ++i) {
        if (icu[i] == '\'') {
          if (i + 1 < icu.size() && icu[i + 1] == '\'') {
            literal('\'');
            ++i;
            continue;
          }
          break;
        }
        literal(icu[i]);
      }
      ++i;
      continue;
    }
    if (!IsAsciiLetter(c)) {
      if (c == '/' || c == ':') {
        out += c;  // the separators, taken from these same patterns
      } else {
        literal(c);
      }
      ++i;
      continue;
    }
    // A run of one letter is a single field, and its length picks the form.
    std::size_t count = 1;
    while (i + count < icu.size() && icu[i + count] == c) ++count;
    i += count;
    switch (c) {
      case 'y':
      case 'u':
      case 'Y':
        // A single y is the full year in ICU, so only a count of two gives the short form: "d.M.y"
        // becomes "d.M.yyyy".
        out += count == 2 ? "yy" : "yyyy";
        break;
      case 'M':
      case 'L':
        // Five letters are ICU's narrow name; the cap turns them into the full name.
        out += std::string(std::min<std::size_t>(count, 4), 'M');
        break;
      case 'd':
        out += std::string(std::min<std::size_t>(count, 2), 'd');
        break;
      case 'E':
      case 'c':
      case 'e':
        out += count >= 4 ? "dddd" : "ddd";
        break;
      case 'a':
      case 'b':
      case 'B':
        out += "tt";
        break;
      case 'h':
      case 'K':
        // The hour range is not kept: K counts from 0 to 11 in ICU but is written as h, and k, 1
        // to 24, as H below.
        out += std::string(std::min<std::size_t>(count, 2), 'h');
        break;
      case 'H':
      case 'k':
        out += std::string(std::min<std::size_t>(count, 2), 'H');
        break;
      case 'm':
      case 's':
        out += std::string(std::min<std::size_t>(count, 2), c);
        break;
      case 'S':
        out += std::string(std::min<std::size_t>(count, 7), 'f');
        break;
      case 'G':
        out += 'g';
        break;
      // Only the field goes, its surroundings stay: "h:mm a z" is "h:mm tt " here, and the
      // trimming below removes the last blank.
      default:
        break;
    }
  }
  // A field left out may leave a blank at an end.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  return out;
}

// The first run of other characters between two fields of an ICU pattern ("." in "dd.MM.yy").
std::string SeparatorOf(std::string_view icu, std::string_view fallback) {
  // Skips any leading text and the first field, then takes everything up to the next letter,
  // blanks included: "d. M. yyyy" gives ". ".
  std::size_t i = 0;
  while (i < icu.size() && !IsAsciiLetter(icu[i])) ++i;
  while (i < icu.size() && IsAsciiLetter(icu[i])) ++i;
  const std::size_t start = i;
  while (i < icu.size() && !IsAsciiLetter(icu[i]) && icu[i] != '\'') ++i;
  // The fallback serves patterns with a single field, with nothing but text after the first one,
  // or with quoted text next to it.
  if (i == start || i == icu.size() || icu[i] == '\'') return std::string(fallback);
  return std::string(icu.substr(start, i - start));
}

std::string PatternOf(const icu::DateFormat* format) {
  // A null format passes through the cast as null, so a format that could not be created ends as
  // an empty pattern.
  const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format);
  if (!simple) return {};
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  return Utf8(pattern);
}

std::vector<std::string> Names(const icu::UnicodeString* names, int32_t count, int32_t first,
                               std::size_t wanted) {
  std::vector<std::string> out;
  // May return fewer names than wanted; the callers check the size before they use the list.
  for (int32_t i = first; i < count && out.size() < wanted; ++i) out.push_back(Utf8(names[i]));
  return out;
}

}  // namespace

struct CultureReader {
  // Never returns null. The early returns hand back a record that has its name and otherwise the
  // constructed values.
  static std::unique_ptr<CultureInfo> Read(std::string_view name) {
    std::unique_ptr<CultureInfo> culture(new CultureInfo());
    culture->m_name = std::string(name);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(culture->m_name, status);
    // ICU warnings, such as falling back to default data, do not count as failures, so such a
    // locale is still read.
    if (U_FAILURE(status)) return culture;

    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return culture;
    using S = icu::DecimalFormatSymbols;
    culture->m_decimalSeparator = Utf8(symbols.getSymbol(S::kDecimalSeparatorSymbol));
    culture->m_groupSeparator = Utf8(symbols.getSymbol(S::kGroupingSeparatorSymbol));
    culture->m_negativeSign = Utf8(symbols.getSymbol(S::kMinusSignSymbol));
    culture->m_percentSymbol = Utf8(symbols.getSymbol(S::kPercentSymbol));
    culture->m_nanSymbol = Utf8(symbols.getSymbol(S::kNaNSymbol));
    culture->m_positiveInfinity = Utf8(symbols.getSymbol(S::kInfinitySymbol));
    // ICU has no symbol of its own for this, so it is joined from the two fields set above, which
    // must come first.
    culture->m_negativeInfinity = culture->m_negativeSign + culture->m_positiveInfinity;

    if (auto number = DecimalFormatOf(locale, UNUM_DECIMAL)) {
      // Western grouping gives {3}, Indian grouping {3, 2}: three digits at the right, then twos.
      // {0} stands for no grouping, as Group() stops at a size of zero.
      const int primary = number->getGroupingSize();
      const int secondary = number->getSecondaryGroupingSize();
      if (!number->isGroupingUsed() || primary <= 0) {
        culture->m_groupSizes = {0};
      } else if (secondary > 0 && secondary != primary) {
        culture->m_groupSizes = {primary, secondary};
      } else {
        culture->m_groupSizes = {primary};
      }
    }
    if (auto percent = DecimalFormatOf(locale, UNUM_PERCENT)) {
      culture->m_percentPositive = Affixes(*percent, false);
      culture->m_percentNegative = Affixes(*percent, true);
    }
    if (auto currency = DecimalFormatOf(locale, UNUM_CURRENCY)) {
      culture->m_currencyPositive = Affixes(*currency, false);
      culture->m_currencyNegative = Affixes(*currency, true);
      // Follows the locale's currency: 2 for the US dollar, 0 for the yen.
      culture->m_currencyDecimalDigits = currency->getMinimumFractionDigits();
    }
    ReadDates(locale, *culture);
    return culture;
  }

  static void ReadDates(const icu::Locale& locale, CultureInfo& culture) {
    using F = icu::DateFormat;
    // One of the two styles is kNone and thereby selects a date or a time format.
    auto patternOf = [&locale](F::EStyle date, F::EStyle time) {
      std::unique_ptr<F> format(date == F::kNone ? F::createTimeInstance(time, locale)
                                                 : F::createDateInstance(date, locale));
      return PatternOf(format.get());
    };
    // The short patterns are kept in ICU form because SeparatorOf() relies on ICU's quotes, which
    // the conversion removes.
    const std::string shortDate = patternOf(F::kShort, F::kNone);
    const std::string shortTime = patternOf(F::kNone, F::kShort);
    auto take = [](std::string& field, const std::string& icu) {
      if (!icu.empty()) field = FromIcuPattern(icu);
    };
    take(culture.m_shortDatePattern, shortDate);
    // The full style is the one with the weekday. For times, medium has the seconds but not the
    // time zone that the longer styles add.
    take(culture.m_longDatePattern, patternOf(F::kFull, F::kNone));
    take(culture.m_shortTimePattern, shortTime);
    take(culture.m_longTimePattern, patternOf(F::kNone, F::kMedium));
    culture.m_dateSeparator = SeparatorOf(shortDate, culture.m_dateSeparator);
    culture.m_timeSeparator = SeparatorOf(shortTime, culture.m_timeSeparator);

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status) && generator) {
      // The argument names the fields wanted, and the generator supplies the locale's order and
      // punctuation: "MMMM d" in English, "d. MMMM" in German. If either call fails, both fields
      // keep their values.
      const std::string monthDay = Utf8(generator->getBestPattern("MMMMd", status));
      const std::string yearMonth = Utf8(generator->getBestPattern("yMMMM", status));
      if (U_SUCCESS(status)) {
        take(culture.m_monthDayPattern, monthDay);
        take(culture.m_yearMonthPattern, yearMonth);
      }
    }

    // ICU calls do nothing when handed a failed status, so without this reset a failed generator
    // would cost the names below as well.
    status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return;
    using S = icu::DateFormatSymbols;
    int32_t count = 0;
    // Standalone names are for a month by itself, format names for one within a date: Polish has
    // "maj" but "3 maja". A list shorter than twelve is dropped whole, so that a month index stays
    // valid.
    auto months = [&](S::DtContextType context, S::DtWidthType width, std::vector<std::string>& field) {
      const icu::UnicodeString* found = symbols.getMonths(count, context, width);  // sets count
      auto names = Names(found, count, 0, 12);
      if (names.size() == 12) field = std::move(names);
    };
    months(S::STANDALONE, S::WIDE, culture.m_monthNames);
    months(S::STANDALONE, S::ABBREVIATED, culture.m_abbreviatedMonthNames);
    months(S::FORMAT, S::WIDE, culture.m_monthGenitiveNames);
    months(S::FORMAT, S::ABBREVIATED, culture.m_abbreviatedMonthGenitiveNames);
    auto days = [&](S::DtWidthType width, std::vector<std::string>& field) {
      const icu::UnicodeString* found = symbols.getWeekdays(count, S::FORMAT, width);  // sets count
      // ICU numbers weekdays from 1 for Sunday, so Sunday ends up at index 0 of the field.
      auto names = Names(found, count, 1, 7);                                          // [0] is unused
      if (names.size() == 7) field = std::move(names);
    };
    days(S::WIDE, culture.m_dayNames);
    days(S::ABBREVIATED, culture.m_abbreviatedDayNames);
    const icu::UnicodeString* periods = symbols.getAmPmStrings(count);
    if (count >= 2) {
      culture.m_amDesignator = Utf8(periods[0]);
      culture.m_pmDesignator = Utf8(periods[1]);
    }
    const icu::UnicodeString* eras = symbols.getEras(count);
    // In the Gregorian calendar entry 0 is the era before year 1 and entry 1 the current one.
    if (count >= 2) culture.m_eraName = Utf8(eras[1]);
  }
};

const CultureInfo& CultureInfo::InvariantCulture() {
  // Built on first use, which the language makes thread-safe, and without asking ICU for anything.
  static const CultureInfo invariant;
  return invariant;
}

const CultureInfo& CultureInfo::Get(std::string_view name) {
  static std::mutex mutex;
  // Nothing is erased and the records sit behind pointers, so returned references stay valid as
  // the map grows. Names are matched exactly: "en-us" and "en-US" get separate records.
  static std::map<std::string, std::unique_ptr<CultureInfo>, std::less<>> cultures;
  // Held during the read too, so that two threads asking for a new name do not both build it;
  // others wait meanwhile.
  std::lock_guard lock(mutex);
  auto found = cultures.find(name);
  if (found == cultures.end()) found = cultures.emplace(std::string(name), CultureReader::Read(name)).first;
  return *found->second;
}

// Expects digits alone, since a sign would be counted as one. With {3, 2} and "1234567" the cuts
// are 4 and 2, which gives "12,34,567" with a comma as separator.
std::string CultureInfo::Group(std::string_view integerDigits) const {
  // Group boundaries counted from the right: each size in turn, the last one repeating.
  std::vector<std::size_t> cuts;
  std::size_t position = 0;
  for (std::size_t i = 0;; ++i) {
    // Needs at least one size: on an empty list, size() - 1 would wrap around.
    const int size = m_groupSizes[std::min(i, m_groupSizes.size() - 1)];
    if (size <= 0) break;
    position += static_cast<std::size_t>(size);
    // Stopping at equality keeps a separator from the front: "123" with size 3 has no cut.
    if (position >= integerDigits.size()) break;
    cuts.push_back(integerDigits.size() - position);
  }
  std::string out;
  out.reserve(integerDigits.size() + cuts.size() * m_groupSeparator.size());
  std::size_t from = 0;
  // The cuts were found from the right and so descend; walking them backwards lets the text be
  // built from left to right.
  for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
    out.append(integerDigits.substr(from, *cut - from));
    out += m_groupSeparator;
    from = *cut;
  }
  out.append(integerDigits.substr(from));
  return out;
}

}  // namespace Quillon
