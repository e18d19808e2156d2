// Names that outside input (manifests, addresses, requested names) gives to local files.
#pragma once

#include <string_view>

namespace Quillon {

// True for a relative name with '/' separators that stays inside its folder: not empty, no leading '/', no
// "." or ".." segment, no empty segment, no '\\', ':' or NUL (no drive letters, alternate streams or
// Windows separators).
bool IsSafeRelativeName(std::string_view name);

}  // namespace Quillon
