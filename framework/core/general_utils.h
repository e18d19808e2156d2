// Lenient parsing of settings texts, pass-through formatting and small value helpers used across the
// framework.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/callback.h"
#include "framework/core/string_compare.h"
#include "framework/core/text_format.h"

namespace Quillon {

class GeneralUtils {
 public:
  // "true", "on", "1" read true and "false", "off", "0" read false, in any letter case with blanks around;
  // the answer is false for any other text.
  static bool TryParseBool(std::string_view text, bool& value);
  // True only for a text that TryParseBool reads as true.
  static bool ForceBool(std::string_view text);

  // Culture-invariant numbers in every style: blanks around, a leading or trailing sign, parentheses for a
  // negative, "," thousands separators, a decimal point, an exponent, the currency sign "¤". An integer
  // must be whole and in range. False with 0 when the text is no number.
  static bool TryParseInt(std::string_view text, std::int32_t& value);
  static bool TryParseLong(std::string_view text, std::int64_t& value);
  static bool TryParseULong(std::string_view text, std::uint64_t& value);
  static bool TryParseFloat(std::string_view text, float& value);
  static std::int32_t ForceInt(std::string_view text);
  static std::int64_t ForceLong(std::string_view text);
  static std::uint64_t ForceULong(std::string_view text);
  static float ForceFloat(std::string_view text);

  // The format unchanged when there are no arguments (its braces are not read); otherwise composite
  // formatting, whose FormatError reaches the caller.
  static std::string SafeFormat(std::string_view format, std::span<const FormatArg> args);
  template <typename... Args>
  static std::string SafeFormat(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return std::string(format);
    } else {
      const FormatArg list[] = {FormatArg(args)...};
      return CompositeFormat(format, list);
    }
  }

  // False for no callback. True for a free function, a callable without a target, and a callback whose
  // target is present. A method without a target, or a callback whose target engine object has been
  // destroyed, logs "Target for callback {0} is null." at Error on the System channel and gives false.
  template <typename Signature>
  static bool IsCallbackValid(const engine::Callback<Signature>& callback) {
    if (!callback) return false;
    if (!callback.targetGone()) return true;
    LogNullCallbackTarget(callback.name());
    return false;
  }

  // Deep copies of records shared by reference: a new object for every pointer, lists and maps copied
  // item by item. Records hold their other members by value, so their copy constructors copy deeply.
  template <typename T>
  static std::shared_ptr<T> DeepClone(const std::shared_ptr<T>& record) {
    return record ? std::make_shared<T>(*record) : nullptr;
  }
  template <typename T>
  static std::vector<std::shared_ptr<T>> DeepClone(const std::vector<std::shared_ptr<T>>& records) {
    std::vector<std::shared_ptr<T>> copy;
    copy.reserve(records.size());
    for (const auto& record : records) copy.push_back(DeepClone(record));
    return copy;
  }
  template <typename K, typename T>
  static std::map<K, std::shared_ptr<T>> DeepClone(const std::map<K, std::shared_ptr<T>>& records) {
    std::map<K, std::shared_ptr<T>> copy;
    for (const auto& [key, record] : records) copy.emplace(key, DeepClone(record));
    return copy;
  }

  static bool AreBytesEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
  static bool Contains(std::string_view text, std::string_view value, StringComparison comparison);

  // Drops the entries whose objects are gone, keeping the order of the rest.
  template <typename T>
  static void CleanDeadObjectsFromList(std::vector<std::weak_ptr<T>>& list) {
    std::erase_if(list, [](const std::weak_ptr<T>& entry) { return entry.expired(); });
  }

  // x modulo y, never negative for a positive y.
  static constexpr int UnsignedMod(int x, int y) {
    const int r = x % y;
    return r < 0 ? r + y : r;
  }
  static constexpr bool IsEven(int n) { return (n & 1) == 0; }
  static constexpr bool IsOdd(int n) { return (n & 1) != 0; }

 private:
  static void LogNullCallbackTarget(const std::string& name);
};

}  // namespace Quillon
