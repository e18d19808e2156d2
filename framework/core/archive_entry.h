// One entry of a zip archive read whole, bounded: the package files that Android URLs point into.
#pragma once

#include <cstddef>
#include <string>

namespace Quillon {

// False, with the reason, for an archive that cannot be read, a missing entry, or one larger than `limit`.
bool ReadArchiveEntry(const std::string& archivePath, const std::string& entryName, std::size_t limit,
                      std::string& content, std::string& why);

}  // namespace Quillon
