#include "framework/net/key_stream.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

namespace Quillon {

namespace {

constexpr std::size_t PREFETCH_BYTES = 512;

void XorInto(std::uint8_t* data, const std::uint8_t* stream, std::size_t bytes) {
  std::size_t at = 0;
  for (; at + 8 <= bytes; at += 8) {
    std::uint64_t word, key;
    std::memcpy(&word, data + at, 8);
    std::memcpy(&key, stream + at, 8);
    word ^= key;
    std::memcpy(data + at, &word, 8);
  }
  for (; at < bytes; ++at) data[at] ^= stream[at];
}

}  // namespace

KeyStream::KeyStream(std::shared_ptr<RC4Crypto> cipher, std::size_t capacity)
    : m_cipher(std::move(cipher)), m_capacity(capacity), m_reservoir(new std::uint8_t[capacity]) {
  assert(capacity > 0 && (capacity & (capacity - 1)) == 0);
}

void KeyStream::Apply(std::span<std::uint8_t> data, std::size_t offset) {
  if (offset >= data.size()) return;
  std::uint8_t* at = data.data() + offset;
  std::size_t left = data.size() - offset;
  std::uint64_t taken = m_taken.load(std::memory_order_relaxed);
  const auto takeMade = [&](std::uint64_t made) {
    while (left > 0 && taken < made) {
      const std::size_t start = static_cast<std::size_t>(taken) & (m_capacity - 1);
      const std::size_t bytes = std::min({left, static_cast<std::size_t>(made - taken), m_capacity - start});
      XorInto(at, m_reservoir.get() + start, bytes);
      at += bytes;
      left -= bytes;
      taken += bytes;
    }
  };
  takeMade(m_made.load(std::memory_order_acquire));
  if (left > 0) {
    std::lock_guard lock(m_cipherMutex);
    takeMade(m_made.load(std::memory_order_relaxed));  // a refill may have ended meanwhile
    // The reservoir is empty, so the stream goes on here; the next refill makes the bytes after these.
    if (left > 0) m_cipher->Output(std::span<std::uint8_t>(at, left));
  }
  m_taken.store(taken, std::memory_order_release);
  // The main thread wrote the bytes that come next: fetch them now, not when the next send waits on them.
  for (std::size_t ahead = 0; ahead < PREFETCH_BYTES; ahead += 64) {
    __builtin_prefetch(m_reservoir.get() + ((static_cast<std::size_t>(taken) + ahead) & (m_capacity - 1)));
  }
  if (m_made.load(std::memory_order_relaxed) - taken < m_capacity / 2 && !WantsBytes()) {
    m_wantsBytes.store(true, std::memory_order_relaxed);
  }
}

void KeyStream::Refill(std::size_t most) {
  // A send making bytes itself holds the cipher; the next refill comes soon enough.
  std::unique_lock lock(m_cipherMutex, std::try_to_lock);
  if (!lock) return;
  m_wantsBytes.store(false, std::memory_order_relaxed);
  std::uint64_t made = m_made.load(std::memory_order_relaxed);
  // Bytes already taken may be written over.
  const std::uint64_t room = m_capacity - (made - m_taken.load(std::memory_order_acquire));
  std::size_t bytes = static_cast<std::size_t>(std::min<std::uint64_t>(room, most));
  while (bytes > 0) {
    const std::size_t start = static_cast<std::size_t>(made) & (m_capacity - 1);
    const std::size_t run = std::min(bytes, m_capacity - start);
    Generate(m_reservoir.get() + start, run);
    made += run;
    bytes -= run;
  }
  m_made.store(made, std::memory_order_release);
}

void KeyStream::Generate(std::uint8_t* into, std::size_t bytes) {
  std::memset(into, 0, bytes);
  m_cipher->Output(std::span<std::uint8_t>(into, bytes));
}

}  // namespace Quillon
