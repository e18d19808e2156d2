// Feeds one text to the "MD5.json" reader. Every listed file of a list it accepts stays inside the platform
// folder, and every digest is 32 lower-case hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/net/safe_file_name.h"
#include "game/shell/updater/md5_item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto list = game::MD5Item::ReadList(text);
  if (!list) return 0;
  if (list.value().size() > game::MD5Item::MAX_ITEMS) std::abort();
  for (const game::MD5Item& item : list.value()) {
    if (!Quillon::IsSafeRelativeName(item.file)) std::abort();
    if (item.MD5.size() != 32 || item.MD5.find_first_not_of("0123456789abcdef") != std::string_view::npos)
      std::abort();
  }
  return 0;
}
