// Binary patches of the resource archives, in the bsdiff format (what the `bsdiff` program writes):
//
//   "BSDIFF40", then three signed 64-bit numbers: the compressed lengths of the control and difference
//   blocks and the new file's length; then three bzip2 streams: control, difference, extra.
//   Each control triple (x, y, z): x bytes of difference added to the old bytes, y bytes copied from the
//   extra block, then the old position moves by z.
//
// Bounded: the new file may have at most `maxNewBytes`; the blocks are decompressed only as far as the
// triples need them, and a patch whose triples run past the new length or its blocks is refused with the
// reason. Old bytes outside the old file count as 0, as the format wants.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/result.h"

namespace game {

class BinaryPatch {
 public:
  static constexpr std::int64_t MAX_NEW_BYTES = 1ll << 30;
  static constexpr std::int64_t MAX_OLD_BYTES = 1ll << 30;

  static engine::Result<std::vector<std::uint8_t>> Apply(std::span<const std::uint8_t> oldBytes,
                                                         std::span<const std::uint8_t> patch,
                                                         std::int64_t maxNewBytes = MAX_NEW_BYTES);

  // Reads `oldFile` and `patchFile` and writes the new bytes to `newFile` (replaced); nothing is written
  // when the patch is refused.
  static engine::Result<void> ApplyFiles(const std::string& oldFile, const std::string& newFile,
                                         const std::string& patchFile);
};

}  // namespace game
