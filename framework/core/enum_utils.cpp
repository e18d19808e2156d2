/*
 * Holds the non-template parts of the enumeration helpers: logging a failed parse, and converting
 * between numbers and text.
 */
#include "framework/core/enum_utils.h"

#include <charconv>

#include "framework/core/log.h"

namespace Quillon {

namespace detail {
void LogEnumParseFailure(const std::exception& failure) { Log::System().Exception(failure); }

std::string EnumNumberText(std::int64_t value) { return std::to_string(value); }
}  // namespace detail

std::int64_t EnumUtils::ParseNumber(std::string_view text, bool isSigned) {
  // from_chars does not accept a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  std::from_chars_result result{};
  if (isSigned || text.starts_with('-')) {
    result = std::from_chars(text.data(), end, value);
  } else {
    std::uint64_t unsignedValue = 0;
    result = std::from_chars(text.data(), end, unsignedValue);
    // Values above the signed range keep their bits, so 18446744073709551615 becomes -1 here and
    // the caller's cast to the unsigned type restores it.
    value = static_cast<std::int64_t>(unsignedValue);
  }
  if (result.ec != std::errc() || result.ptr != end) {
    throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
  }
  return value;
}

}  // namespace Quillon
