// UTF-8 text to UTF-16 code units and back, and one code point written in UTF-8, for rules that count and
// compare code units. A broken UTF-8 sequence becomes U+FFFD; an unpaired surrogate written back becomes
// U+FFFD too.
#pragma once

#include <string>
#include <string_view>

namespace Quillon {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// Appends one code point (at most U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, char32_t point);

}  // namespace Quillon
