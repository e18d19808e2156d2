#include "framework/net/rc4_crypto.h"

#include <stdexcept>
#include <utility>

namespace Quillon {

RC4Crypto::RC4Crypto(std::span<const std::uint8_t> key) {
  if (key.empty()) throw std::invalid_argument("RC4Crypto - the key is empty");
  for (std::size_t i = 0; i < _s.size(); ++i) _s[i] = static_cast<std::uint8_t>(i);
  std::size_t j = 0;
  for (std::size_t i = 0; i < _s.size(); ++i) {
    j = (j + _s[i] + key[i % key.size()]) & 0xFF;
    Swap(_s, i, j);
  }
}

void RC4Crypto::Output(std::span<std::uint8_t> data, std::size_t offset) {
  // Local copies of the indices keep the loop in registers.
  std::uint32_t i = static_cast<std::uint32_t>(_i);
  std::uint32_t j = static_cast<std::uint32_t>(_j);
  for (std::size_t n = offset; n < data.size(); ++n) {
    i = (i + 1) & 0xFF;
    j = (j + _s[i]) & 0xFF;
    Swap(_s, i, j);
    data[n] ^= _s[(_s[i] + _s[j]) & 0xFF];
  }
  _i = static_cast<std::int32_t>(i);
  _j = static_cast<std::int32_t>(j);
}

void RC4Crypto::Swap(std::array<std::uint8_t, 256>& s, std::size_t i, std::size_t j) {
  std::swap(s[i], s[j]);
}

}  // namespace Quillon
