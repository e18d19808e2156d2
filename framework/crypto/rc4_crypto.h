// The RC4 stream cipher: standard key scheduling, one key stream that runs on across calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Quillon {

class RC4Crypto {
 public:
  // Throws std::invalid_argument for an empty key; only the first 256 bytes of a longer key count.
  explicit RC4Crypto(std::span<const std::uint8_t> key);

  // The state the key schedules, before any output (the key must not be empty).
  static std::array<std::uint8_t, 256> KeySchedule(std::span<const std::uint8_t> key);

  // XORs data[offset ..] in place with the next bytes of the key stream. An offset at or past the end
  // changes nothing and leaves the stream where it was.
  void Output(std::span<std::uint8_t> data, std::size_t offset = 0);

  static void Swap(std::array<std::uint8_t, 256>& s, std::size_t i, std::size_t j);

 private:
  std::array<std::uint8_t, 256> _s{};
  std::int32_t _i = 0;
  std::int32_t _j = 0;
};

}  // namespace Quillon
