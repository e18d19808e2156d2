// Feeds one text to the local peer's script reader: it either refuses it with a reason or gives a script
// whose members are the objects it answers with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/devpeer/devpeer_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto script = devpeer::ParseDevPeerScript(text);
  if (script) {
    if (!script.value().account.is_object() || !script.value().role.is_object() ||
        !script.value().server.is_object())
      std::abort();
  } else if (script.error().empty()) {
    std::abort();
  }
  return 0;
}
