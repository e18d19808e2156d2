// The preferences file reader: any bytes give entries or an error, and what it reads writes back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Preferences::Entries entries;
  if (engine::Preferences::Parse(std::string_view(reinterpret_cast<const char*>(data), size), entries)) {
    if (!entries.empty()) std::abort();
    return 0;
  }
  std::string written = engine::Preferences::Serialize(entries);
  engine::Preferences::Entries reread;
  if (engine::Preferences::Parse(written, reread) || engine::Preferences::Serialize(reread) != written)
    std::abort();
  return 0;
}
