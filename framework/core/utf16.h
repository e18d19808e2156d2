// UTF-8 text to UTF-16 code units and back, for rules that count and compare code units. A broken UTF-8
// sequence becomes U+FFFD; an unpaired surrogate written back becomes U+FFFD too.
#pragma once

#include <string>
#include <string_view>

namespace Quillon {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace Quillon
