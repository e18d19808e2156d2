// Ordinal text comparisons, exact or ignoring ASCII letter case, and ASCII case mapping.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace Quillon {

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

inline char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return ToLowerAscii(c); });
  return out;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ToLowerAscii(x) == ToLowerAscii(y);
         });
}

// Orders texts as their ASCII-lower-case forms, so that names equal ignoring case are one key; transparent,
// so a map keyed by it is looked up with any string form and no copy.
struct LessIgnoreCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(ToLowerAscii(x)) < static_cast<unsigned char>(ToLowerAscii(y));
    });
  }
};

inline bool StringEquals(std::string_view a, std::string_view b, StringComparison comparison) {
  return comparison == StringComparison::Ordinal ? a == b : EqualsIgnoreCase(a, b);
}

// Blanks as the number and text readers see them: space, tab, line feed, vertical tab, form feed, return.
inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace Quillon
