// Reads one text as the animator-state emitter's state JSON, and as the content asset that carries it: each
// either fails with a reason or gives events of the eleven kinds only, whose written form reads back and
// writes the same. (The variable list is the act file target's.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/act/motion/motion_states.h"

namespace {

void CheckStates(std::string_view text) {
  auto read = Quillon::MotionStates::FromJson(text);
  if (!read) {
    if (read.error().empty()) std::abort();
    return;
  }
  const std::string written = read.value().ToJson();
  auto again = Quillon::MotionStates::FromJson(written);
  if (!again || again.value().ToJson() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckStates(text);
  auto asset = Quillon::MotionEventAsset::Read("fuzz", text);
  if (!asset) {
    if (asset.error().empty()) std::abort();
  } else {
    CheckStates(asset.value()->stateJson);
  }
  return 0;
}
