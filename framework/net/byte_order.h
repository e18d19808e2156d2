// Big-endian 32-bit fields of the wire formats.
#pragma once

#include <cstdint>

namespace Quillon {

inline std::int32_t ReadInt32BigEndian(const std::uint8_t* bytes) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
      static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]));
}

inline void WriteInt32BigEndian(std::uint8_t* bytes, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  bytes[0] = static_cast<std::uint8_t>(bits >> 24);
  bytes[1] = static_cast<std::uint8_t>(bits >> 16);
  bytes[2] = static_cast<std::uint8_t>(bits >> 8);
  bytes[3] = static_cast<std::uint8_t>(bits);
}

}  // namespace Quillon
