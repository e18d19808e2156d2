// The receive side of a client connection: with RC4 on, the key frame first; then one packet per frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "framework/net/frame_assembler.h"
#include "framework/net/packet_format.h"
#include "framework/net/stream_decoder.h"

namespace Quillon {

class FrameDecoder final : public StreamDecoder {
 public:
  using PacketFactory = std::function<std::shared_ptr<PacketFormat>()>;

  // The tail of an incomplete frame may grow to maxFrameLength plus one read, and never further.
  FrameDecoder(bool useRC4, PacketFactory newPacket, std::uint32_t maxFrameLength, std::size_t readSize,
               std::size_t initialTailCapacity);

  // Appends an OnKeyReceived event for the key frame and an OnPacketCompleted event for each packet.
  engine::Result<> Decode(std::span<const std::uint8_t> read, std::vector<ConnectionEvent>& events) override;

  // A new stream: the key frame is expected again, the tail and a partly decoded packet are dropped, and
  // the latest SetMaxFrameLength takes effect.
  void Reset() override;

  // From the next Reset on. Any thread.
  void SetMaxFrameLength(std::uint32_t maxFrameLength) { m_nextMaxFrameLength = maxFrameLength; }
  std::uint32_t MaxFrameLength() const { return m_nextMaxFrameLength; }
  std::size_t PendingBytes() const { return m_assembler.PendingBytes(); }
  bool HasKey() const { return m_hasKey; }

 private:
  engine::Result<DecodeStep> DecodeNext(std::span<const std::uint8_t> bytes,
                                        std::vector<ConnectionEvent>& events);

  const bool m_useRC4;
  const PacketFactory m_newPacket;
  const std::size_t m_readSize;
  std::atomic<std::uint32_t> m_nextMaxFrameLength;
  // The decoding thread's.
  std::uint32_t m_maxFrameLength;
  FrameAssembler m_assembler;
  std::shared_ptr<PacketFormat> m_currentPacket;
  bool m_hasKey = false;
};

}  // namespace Quillon
