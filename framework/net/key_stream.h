// One connection's RC4 key stream, made ahead of its use: the main thread tops up a reservoir between
// frames, so that a send on the worker only combines bytes made already. A send that finds too few makes
// the rest from the cipher itself, so the stream stays one continuous run in send order either way.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "framework/crypto/rc4_crypto.h"

namespace Quillon {

class KeyStream {
 public:
  // capacity: bytes of the reservoir, a power of two; it starts empty and wanting bytes.
  KeyStream(std::shared_ptr<RC4Crypto> cipher, std::size_t capacity);

  // XORs data[offset ..] in place with the next bytes of the stream. One thread at a time.
  void Apply(std::span<std::uint8_t> data, std::size_t offset);

  // Whether Refill would make bytes: the reservoir ran below half since the last refill. Any thread.
  bool WantsBytes() const { return m_wantsBytes.load(std::memory_order_relaxed); }
  // Makes up to `most` bytes into the free part of the reservoir. One thread at a time, alongside Apply.
  void Refill(std::size_t most);

  std::size_t Capacity() const { return m_capacity; }

 private:
  void Generate(std::uint8_t* into, std::size_t bytes);

  const std::shared_ptr<RC4Crypto> m_cipher;  // guarded by m_cipherMutex
  const std::size_t m_capacity;
  const std::unique_ptr<std::uint8_t[]> m_reservoir;
  // Held while the cipher runs: by Refill, and by Apply when the reservoir ran dry.
  std::mutex m_cipherMutex;
  // Bytes made into, and taken from, the reservoir since the start; each written by one side only, and on
  // a cache line of its own, so the side that reads the other's rarely takes the line away.
  alignas(64) std::atomic<std::uint64_t> m_made{0};
  alignas(64) std::atomic<std::uint64_t> m_taken{0};
  alignas(64) std::atomic<bool> m_wantsBytes{true};
};

}  // namespace Quillon
