// Enumeration values by name or description, from one registration table per enumeration kind.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/string_compare.h"

namespace Quillon {

template <typename T>
struct EnumEntry {
  T value;
  std::string_view name;
  std::string_view description = {};  // answers lookups as the name does; written in place of the name
};

// The registration table of an enumeration kind, specialised once beside the enumeration:
//
//   template <> struct EnumTable<LogLevel> {
//     static constexpr std::string_view FullName = "Quillon.LogLevel";
//     static constexpr EnumEntry<LogLevel> Entries[] = {{LogLevel::Debug, "Debug"}, ...};
//   };
//
// Entries are listed in ascending order of value, each value once.
template <typename T>
struct EnumTable;

template <typename T>
concept HasEnumTable = std::is_enum_v<T> && requires {
  { EnumTable<T>::FullName } -> std::convertible_to<std::string_view>;
  EnumTable<T>::Entries[0];
};

namespace detail {
// Logs a failed lenient parse on the System channel (kept out of line so this header needs no logger).
void LogEnumParseFailure(const std::exception& failure);
std::string EnumNumberText(std::int64_t value);
}  // namespace detail

class EnumUtils {
 public:
  // The value's description when it has one, else its name; the number for an unregistered value.
  template <HasEnumTable T>
  static std::string GetString(T value) {
    for (const auto& entry : EnumTable<T>::Entries) {
      if (entry.value == value)
        return std::string(entry.description.empty() ? entry.name : entry.description);
    }
    return detail::EnumNumberText(static_cast<std::int64_t>(value));
  }

  template <HasEnumTable T>
  static bool IsEqual(std::string_view text, T value) {
    return EqualsIgnoreCase(GetString(value), text);
  }

  // The first value (in ascending order) whose name or description equals the text under the comparison.
  // A text found once is answered from the cache afterwards, under any comparison.
  template <HasEnumTable T>
  static bool TryGetEnum(std::string_view text, StringComparison comparison, T& result) {
    auto& cache = Cache<T>();
    {
      std::lock_guard lock(cache.mutex);
      if (auto it = cache.values.find(text); it != cache.values.end()) {
        result = it->second;
        return true;
      }
    }
    for (const auto& entry : EnumTable<T>::Entries) {
      if (StringEquals(entry.name, text, comparison) ||
          (!entry.description.empty() && StringEquals(entry.description, text, comparison))) {
        std::lock_guard lock(cache.mutex);
        cache.values.emplace(std::string(text), entry.value);
        result = entry.value;
        return true;
      }
    }
    result = T{};
    return false;
  }

  // Forgets T's cached texts, so that a lookup is again a first lookup (tests).
  template <HasEnumTable T>
  static void ClearCacheForTests() {
    auto& cache = Cache<T>();
    std::lock_guard lock(cache.mutex);
    cache.values.clear();
  }

  template <HasEnumTable T>
  static bool TryGetEnum(std::string_view text, T& result) {
    return TryGetEnum(text, StringComparison::Ordinal, result);
  }

  // As TryGetEnum; throws std::invalid_argument when nothing matches.
  template <HasEnumTable T>
  static T GetEnum(std::string_view text, StringComparison comparison = StringComparison::Ordinal) {
    T result{};
    if (!TryGetEnum(text, comparison, result)) {
      throw std::invalid_argument("GetEnum() - \"" + std::string(text) + "\" has no matching value in enum " +
                                  std::string(EnumTable<T>::FullName));
    }
    return result;
  }

  // A number, a name, or a comma list of names combined as flags; letter case matters. Throws
  // std::invalid_argument when the text is none of these.
  template <HasEnumTable T>
  static T Parse(std::string_view text) {
    using U = std::underlying_type_t<T>;
    const std::string_view trimmed = TrimBlanks(text);
    if (!trimmed.empty() &&
        (trimmed[0] == '-' || trimmed[0] == '+' || (trimmed[0] >= '0' && trimmed[0] <= '9'))) {
      return static_cast<T>(static_cast<U>(ParseNumber(trimmed, std::is_signed_v<U>)));
    }
    std::uint64_t bits = 0;
    std::string_view rest = trimmed;
    while (true) {
      const auto comma = rest.find(',');
      const std::string_view name = TrimBlanks(rest.substr(0, comma));
      bool found = false;
      for (const auto& entry : EnumTable<T>::Entries) {
        if (entry.name == name) {
          bits |= static_cast<std::uint64_t>(entry.value);
          found = true;
          break;
        }
      }
      if (!found) {
        throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
      }
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    return static_cast<T>(static_cast<U>(bits));
  }

  // As Parse; a failure is logged on the System channel and gives the default value.
  template <HasEnumTable T>
  static T SafeParse(std::string_view text) noexcept {
    try {
      return Parse<T>(text);
    } catch (const std::exception& failure) {
      detail::LogEnumParseFailure(failure);
      return T{};
    }
  }

  template <HasEnumTable T>
  static constexpr std::size_t Length() {
    return std::size(EnumTable<T>::Entries);
  }

  // Every bit of `flag` is set in `variable`. Both are of one enumeration type, which the compiler checks.
  template <typename T>
  requires std::is_enum_v<T>
  static constexpr bool HasFlag(T variable, T flag) {
    const auto bits = static_cast<std::uint64_t>(flag);
    return (static_cast<std::uint64_t>(variable) & bits) == bits;
  }

 private:
  template <typename T>
  struct ValueCache {
    std::mutex mutex;
    std::map<std::string, T, std::less<>> values;
  };

  template <typename T>
  static ValueCache<T>& Cache() {
    static ValueCache<T> cache;
    return cache;
  }

  static std::int64_t ParseNumber(std::string_view text, bool isSigned);
};

}  // namespace Quillon
