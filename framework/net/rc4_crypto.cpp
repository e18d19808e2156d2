/*
 * Runs the RC4 stream cipher: the constructor shuffles the state by the key, and Output XORs the
 * keystream into data in place. Each call continues where the last one stopped, so both ends must
 * process the same bytes in the same order.
 */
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
  // Byte-wide local indices wrap by themselves and keep the loop in registers.
  auto i = static_cast<std::uint8_t>(_i);
  auto j = static_cast<std::uint8_t>(_j);
  std::uint8_t* s = _s.data();
  // Bytes before offset stay as they are and use up no keystream.
  for (std::size_t n = offset; n < data.size(); ++n) {
    i = static_cast<std::uint8_t>(i + 1);
    const std::uint8_t si = s[i];
    j = static_cast<std::uint8_t>(j + si);
    const std::uint8_t sj = s[j];
    s[i] = sj;
    s[j] = si;
    // The index wraps at 256: 200 + 100 reads s[44].
    data[n] ^= s[static_cast<std::uint8_t>(si + sj)];
  }
  _i = i;
  _j = j;
}

void RC4Crypto::Swap(std::array<std::uint8_t, 256>& s, std::size_t i, std::size_t j) {
  std::swap(s[i], s[j]);
}

}  // namespace Quillon
