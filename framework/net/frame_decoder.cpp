/*
 * Turns the bytes of a server's stream into events. Decode hands each read to the assembler, which
 * calls DecodeNext until the bytes run out or a frame is incomplete. With RC4 on, the first frame
 * yields the key and the later ones packets. Reset must come between two streams, since the key
 * flag and a half-read packet carry over from read to read.
 */
#include "framework/net/frame_decoder.h"

#include <utility>

#include "framework/net/key_frame.h"

namespace Quillon {

namespace {
// Room for an unfinished frame and the read that follows it: frames of 16 and reads of 8 give 24.
std::size_t TailLimit(std::uint32_t maxFrameLength, std::size_t readSize) {
  return static_cast<std::size_t>(maxFrameLength) + readSize;
}
}  // namespace

FrameDecoder::FrameDecoder(bool useRC4, PacketFactory newPacket, std::uint32_t maxFrameLength,
                           std::size_t readSize, std::size_t initialTailCapacity)
    : m_useRC4(useRC4),
      m_newPacket(std::move(newPacket)),
      m_readSize(readSize),
      m_nextMaxFrameLength(maxFrameLength),
      m_maxFrameLength(maxFrameLength),
      m_assembler(TailLimit(maxFrameLength, readSize), initialTailCapacity) {}

engine::Result<> FrameDecoder::Decode(std::span<const std::uint8_t> read,
                                      std::vector<ConnectionEvent>& events) {
  return m_assembler.Feed(read,
                          [&](std::span<const std::uint8_t> bytes) { return DecodeNext(bytes, events); });
}

engine::Result<DecodeStep> FrameDecoder::DecodeNext(std::span<const std::uint8_t> bytes,
                                                    std::vector<ConnectionEvent>& events) {
  if (m_useRC4 && !m_hasKey) {
    const KeyFrame key = DecodeRC4Key(bytes, m_maxFrameLength);
    if (key.result.Failed()) return engine::Error{key.result.error};
    // No key yet means that the frame is incomplete, so the next read tries again.
    if (key.key.empty()) return DecodeStep{key.result.consumed, false};
    m_hasKey = true;
    ConnectionEvent& event = events.emplace_back(ConnectionEventTypes::OnKeyReceived, NetErrors::ERROR_OK);
    event.Data.assign(key.key.begin(), key.key.end());
    return DecodeStep{key.result.consumed, true};
  }
  // A packet still here has consumed part of its frame and continues with it.
  if (!m_currentPacket) m_currentPacket = m_newPacket();
  DecodeResult result = m_currentPacket->Decode(bytes, m_maxFrameLength);
  if (result.Failed()) return engine::Error{std::move(result.error)};
  if (!m_currentPacket->IsLoaded()) return DecodeStep{result.consumed, false};
  events.emplace_back(ConnectionEventTypes::OnPacketCompleted, NetErrors::ERROR_OK,
                      std::exchange(m_currentPacket, nullptr));
  return DecodeStep{result.consumed, true};
}

void FrameDecoder::Reset() {
  m_assembler.Clear();
  m_currentPacket.reset();
  m_hasKey = false;
  m_maxFrameLength = m_nextMaxFrameLength;
  // The tail limit derives from the frame length, so both change together.
  m_assembler.SetPendingLimit(TailLimit(m_maxFrameLength, m_readSize));
}

}  // namespace Quillon
