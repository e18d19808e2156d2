// Feeds one patch to the bsdiff-format reader over a fixed old file. A patch it applies gives exactly the new
// length its header announced, within the bound the reader was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "game/shell/updater/binary_patch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::uint8_t> old = [] {
    std::vector<std::uint8_t> bytes(4096);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31);
    return bytes;
  }();
  constexpr std::int64_t kMaxNew = 1 << 20;
  auto applied = game::BinaryPatch::Apply(old, std::span<const std::uint8_t>(data, size), kMaxNew);
  if (!applied) return 0;
  // The header's new length in the format's sign-and-magnitude form (a "negative zero" is 0).
  std::uint64_t word = 0;
  std::memcpy(&word, data + 24, sizeof word);
  const std::uint64_t magnitude = word & ~(std::uint64_t{1} << 63);
  const std::int64_t announced =
      (word >> 63) != 0 ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (applied.value().size() > static_cast<std::size_t>(kMaxNew) ||
      static_cast<std::int64_t>(applied.value().size()) != announced) {
    std::abort();
  }
  return 0;
}
