// The receive side of a client connection: with RC4 on, the key frame first; then one packet per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "framework/crypto/rc4_crypto.h"
#include "framework/net/frame_assembler.h"
#include "framework/net/packet_format.h"

namespace Quillon {

class FrameDecoder {
 public:
  using PacketFactory = std::function<std::shared_ptr<PacketFormat>()>;

  // Told, in stream order, what a read held.
  class Sink {
   public:
    virtual void KeyReceived(std::shared_ptr<RC4Crypto> cipher) = 0;
    virtual void PacketCompleted(std::shared_ptr<PacketFormat> packet) = 0;
    virtual ~Sink() = default;
  };

  // The tail of an incomplete frame may grow to maxFrameLength plus one read, and never further.
  FrameDecoder(bool useRC4, PacketFactory newPacket, std::uint32_t maxFrameLength, std::size_t readSize,
               std::size_t initialTailCapacity);

  // Decodes one read. Returns the error that lost the stream, or empty; after an error the decoder
  // must be Reset before it is fed again.
  std::string Feed(std::span<const std::uint8_t> received, Sink& sink);

  // A new stream: the key frame is expected again, the tail and a partly decoded packet are dropped.
  void Reset();

  void SetMaxFrameLength(std::uint32_t maxFrameLength);
  std::uint32_t MaxFrameLength() const { return m_maxFrameLength; }
  std::size_t PendingBytes() const { return m_assembler.PendingBytes(); }
  bool HasKey() const { return m_hasKey; }

 private:
  DecodeStep DecodeNext(std::span<const std::uint8_t> bytes, Sink& sink);

  const bool m_useRC4;
  const PacketFactory m_newPacket;
  const std::size_t m_readSize;
  std::uint32_t m_maxFrameLength;
  FrameAssembler m_assembler;
  std::shared_ptr<PacketFormat> m_currentPacket;
  bool m_hasKey = false;
};

}  // namespace Quillon
