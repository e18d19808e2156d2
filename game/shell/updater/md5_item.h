// The digest list "MD5.json" that a resource archive may carry: a JSON array of objects
//
//   [{"file": "ui.bundle", "MD5": "0123...ABCD"}, ...]
//
// `file` is a path below the platform folder of the cache, `MD5` its digest as 32 hexadecimal digits in
// either case (kept in lower case). The list is refused whole, with the reason, when the text is longer than
// MAX_TEXT_BYTES, it lists more than MAX_ITEMS files, or an item is not such an object, has a name that would
// leave the platform folder (see IsSafeRelativeName) or a digest that is not 32 hexadecimal digits: a list
// the updater cannot check does not pass.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace game {

struct MD5Item {
  static constexpr std::size_t MAX_TEXT_BYTES = 8u << 20;
  static constexpr std::size_t MAX_ITEMS = 100000;

  std::string file;
  std::string MD5;

  static engine::Result<std::vector<MD5Item>> ReadList(std::string_view text);

  friend bool operator==(const MD5Item&, const MD5Item&) = default;
};

}  // namespace game
