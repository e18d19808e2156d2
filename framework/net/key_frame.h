// The server's first frame on a connection with RC4: a big-endian 32-bit length (these 4 bytes included),
// then the key.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "framework/crypto/rc4_crypto.h"
#include "framework/net/packet_format.h"

namespace Quillon {

struct KeyFrame {
  DecodeResult result;
  std::shared_ptr<RC4Crypto> cipher;  // set once the whole key frame has been consumed
};

// Consumes nothing until the whole key frame is there. A length below 5 (no key) or above
// maxFrameLength is an error.
KeyFrame DecodeRC4Key(std::span<const std::uint8_t> bytes, std::uint32_t maxFrameLength);

}  // namespace Quillon
