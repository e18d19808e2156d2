/*
 * Checks a name segment by segment, without touching the file system.
 */
#include "framework/net/safe_file_name.h"

namespace Quillon {

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // With <=, a trailing slash still yields an empty last segment: "a/" is refused at start 2.
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = slash + 1;
  }
  return true;
}

}  // namespace Quillon
