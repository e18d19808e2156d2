#include "framework/core/culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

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
  format.release();
  return std::unique_ptr<icu::DecimalFormat>(decimal);
}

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

}  // namespace

struct CultureReader {
  static std::unique_ptr<CultureInfo> Read(std::string_view name) {
    std::unique_ptr<CultureInfo> culture(new CultureInfo());
    culture->m_name = std::string(name);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(culture->m_name, status);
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
    culture->m_negativeInfinity = culture->m_negativeSign + culture->m_positiveInfinity;

    if (auto number = DecimalFormatOf(locale, UNUM_DECIMAL)) {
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
      culture->m_currencyDecimalDigits = currency->getMinimumFractionDigits();
    }
    return culture;
  }
};

const CultureInfo& CultureInfo::InvariantCulture() {
  static const CultureInfo invariant;
  return invariant;
}

const CultureInfo& CultureInfo::Get(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<CultureInfo>, std::less<>> cultures;
  std::lock_guard lock(mutex);
  auto found = cultures.find(name);
  if (found == cultures.end()) found = cultures.emplace(std::string(name), CultureReader::Read(name)).first;
  return *found->second;
}

std::string CultureInfo::Group(std::string_view integerDigits) const {
  // Group boundaries counted from the right: each size in turn, the last one repeating.
  std::vector<std::size_t> cuts;
  std::size_t position = 0;
  for (std::size_t i = 0;; ++i) {
    const int size = m_groupSizes[std::min(i, m_groupSizes.size() - 1)];
    if (size <= 0) break;
    position += static_cast<std::size_t>(size);
    if (position >= integerDigits.size()) break;
    cuts.push_back(integerDigits.size() - position);
  }
  std::string out;
  out.reserve(integerDigits.size() + cuts.size() * m_groupSeparator.size());
  std::size_t from = 0;
  for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
    out.append(integerDigits.substr(from, *cut - from));
    out += m_groupSeparator;
    from = *cut;
  }
  out.append(integerDigits.substr(from));
  return out;
}

}  // namespace Quillon
