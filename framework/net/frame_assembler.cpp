/*
 * Keeps the bytes of an unfinished frame between reads: Join puts them before the new read, and
 * Keep stores what the decoder left over.
 */
#include "framework/net/frame_assembler.h"

#include <algorithm>

namespace Quillon {

FrameAssembler::FrameAssembler(std::size_t pendingLimit, std::size_t initialCapacity)
    : m_pendingLimit(pendingLimit) {
  m_backingBuffer.resize(std::min(initialCapacity, pendingLimit));
}

engine::Result<std::span<const std::uint8_t>> FrameAssembler::Join(std::span<const std::uint8_t> received) {
  if (m_pendingBytes == 0) return received;  // decoded in place, no copy
  const std::size_t joined = m_pendingBytes + received.size();
  if (joined > m_pendingLimit) {
    m_pendingBytes = 0;
    return engine::Error{"backing buffer out of room"};
  }
  Reserve(joined);
  std::memcpy(m_backingBuffer.data() + m_pendingBytes, received.data(), received.size());
  // The joined bytes stay in the buffer for the caller; only the count is cleared, and Keep sets
  // it again if a tail remains.
  m_pendingBytes = 0;
  return std::span<const std::uint8_t>(m_backingBuffer.data(), joined);
}

engine::Result<> FrameAssembler::Keep(std::span<const std::uint8_t> rest) {
  if (rest.size() > m_pendingLimit) return engine::Error{"backing buffer out of room"};
  // rest may lie inside the backing buffer itself, which then needs no growth.
  Reserve(rest.size());
  if (!rest.empty()) std::memmove(m_backingBuffer.data(), rest.data(), rest.size());
  m_pendingBytes = rest.size();
  return {};
}

void FrameAssembler::Reserve(std::size_t bytes) {
  if (m_backingBuffer.size() >= bytes) return;
  // Doubles, but only up to the limit: 40 bytes asked for 41 under a limit of 64 become 64, not
  // 80.
  m_backingBuffer.resize(std::max(bytes, std::min(m_backingBuffer.size() * 2, m_pendingLimit)));
}

}  // namespace Quillon
