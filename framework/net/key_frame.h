// The server's first frame on a connection with RC4: a big-endian 32-bit length (these 4 bytes included),
// then the key.
#pragma once

#include <cstdint>
#include <span>

#include "framework/net/packet_format.h"

namespace Quillon {

struct KeyFrame {
  DecodeResult result;
  std::span<const std::uint8_t> key;  // inside the decoded bytes, once the whole key frame has been consumed
};

// Consumes nothing until the whole key frame is there. A length below 5 (no key) or above
// maxFrameLength is an error.
KeyFrame DecodeRC4Key(std::span<const std::uint8_t> bytes, std::uint32_t maxFrameLength);

}  // namespace Quillon
