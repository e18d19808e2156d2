/*
 * Cuts the key out of a length-prefixed frame without copying it, leaving an empty key both on
 * error and while bytes are missing.
 */
#include "framework/net/key_frame.h"

#include "framework/net/byte_order.h"

namespace Quillon {

KeyFrame DecodeRC4Key(std::span<const std::uint8_t> bytes, std::uint32_t maxFrameLength) {
  KeyFrame frame;
  if (bytes.size() < 4) return frame;
  const std::int32_t length = ReadInt32BigEndian(bytes.data());
  if (length <= 4) {
    frame.result.error = "RC4 key frame length " + std::to_string(length) + " leaves no key";
    return frame;
  }
  // Negative lengths were refused above, so the cast keeps the value.
  if (static_cast<std::uint32_t>(length) > maxFrameLength) {
    frame.result.error =
        "RC4 key frame length " + std::to_string(length) + " exceeds " + std::to_string(maxFrameLength);
    return frame;
  }
  // The bounds come first: a bad length fails on four bytes alone.
  if (static_cast<std::size_t>(length) > bytes.size()) return frame;
  frame.key = bytes.subspan(4, static_cast<std::size_t>(length) - 4);
  frame.result.consumed = static_cast<std::size_t>(length);
  return frame;
}

}  // namespace Quillon
