/*
 * Converts between UTF-8 and UTF-16 by way of single code points. ToUtf16 decodes with
 * NextCodePoint and splits large points into surrogate pairs; ToUtf8 joins the pairs and encodes
 * through AppendUtf8. Malformed input never stops a conversion: it turns into U+FFFD and reading
 * goes on.
 */
#include "framework/core/utf16.h"

namespace Quillon {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at `at`, moving past it; a broken sequence yields U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  int length = 0;
  char32_t point = 0;
  // The least value that needs this length; a smaller result is an overlong form, such as C0 80
  // for zero, and is rejected below.
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07, smallest = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  // Checked before the continuation bytes are read. A cut-off E2 82 at the end gives two
  // replacements, one per byte.
  if (at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    point = (point << 6) | (next & 0x3F);
  }
  if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += static_cast<std::size_t>(length);
  return point;
}

}  // namespace

// Encodes whatever it is given without checking it, so ToUtf8 replaces lone surrogates beforehand.
// U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result, as no code point takes more units than it had bytes.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t point = NextCodePoint(utf8, at);
    if (point < 0x10000) {
      out += static_cast<char16_t>(point);
    } else {
      // The 20 bits left are shared between two units: U+1F600 has offset F600 and gives D83D
      // DE00.
      const char32_t offset = point - 0x10000;
      out += static_cast<char16_t>(0xD800 + (offset >> 10));
      out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      // Skips the low surrogate, which was used up with the high one.
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      // Only this unit is replaced; the next one is read on its own.
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace Quillon
