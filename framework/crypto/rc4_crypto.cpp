#include "framework/crypto/rc4_crypto.h"

#include <stdexcept>
#include <utility>

namespace Quillon {

RC4Crypto::RC4Crypto(std::span<const std::uint8_t> key) {
  if (key.empty()) throw std::invalid_argument("RC4Crypto - the key is empty");
  _s = KeySchedule(key);
}

std::array<std::uint8_t, 256> RC4Crypto::KeySchedule(std::span<const std::uint8_t> key) {
  std::array<std::uint8_t, 256> s{};
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>(i);
  std::size_t j = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    j = (j + s[i] + key[i % key.size()]) & 0xFF;
    Swap(s, i, j);
  }
  return s;
}

void RC4Crypto::Output(std::span<std::uint8_t> data, std::size_t offset) {
  if (offset >= data.size()) return;
  // Byte-wide local indices wrap by themselves and keep the loop in registers. The state byte at i + 1 is
  // read before this step's swap writes, so the next step does not wait for those stores; the swap can only
  // have changed it when j is i + 1, and then it holds the old byte at i.
  std::uint8_t* s = _s.data();
  auto i = static_cast<std::uint8_t>(_i + 1);
  auto j = static_cast<std::uint8_t>(_j);
  std::uint8_t si = s[i];
  for (std::uint8_t *out = data.data() + offset, *end = data.data() + data.size(); out != end; ++out) {
    j = static_cast<std::uint8_t>(j + si);
    const std::uint8_t sj = s[j];
    const auto next = static_cast<std::uint8_t>(i + 1);
    const std::uint8_t sNext = s[next];
    s[i] = sj;
    s[j] = si;
    *out ^= s[static_cast<std::uint8_t>(si + sj)];
    si = next == j ? si : sNext;
    i = next;
  }
  _i = static_cast<std::uint8_t>(i - 1);
  _j = j;
}

void RC4Crypto::Swap(std::array<std::uint8_t, 256>& s, std::size_t i, std::size_t j) {
  std::swap(s[i], s[j]);
}

}  // namespace Quillon
