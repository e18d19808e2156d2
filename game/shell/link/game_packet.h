// One frame of the game-server protocol: a 12-byte big-endian header (total length, sequence number, message
// id) and the protocol-buffer body of one message.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "framework/net/packet_format.h"
#include "protocol/core/msg_base.h"

namespace game {

class GamePacket final : public Quillon::PacketFormat {
 public:
  static constexpr int SIZE_BYTES = 4;
  static constexpr int SIZE_SEQ = 4;
  static constexpr int TYPE_BYTES = 4;
  static constexpr int HEADER_BYTES = SIZE_BYTES + SIZE_SEQ + TYPE_BYTES;

  // The message of a packet for sending, the raw body of a received one, nothing while decoding.
  using BodyType = std::variant<std::monostate, std::shared_ptr<pb::msg_base>, std::vector<std::uint8_t>>;

  // An empty packet that the connection fills by decoding.
  GamePacket() = default;
  // A packet for sending, numbered by the caller's send counter.
  GamePacket(std::shared_ptr<pb::msg_base> body, std::int32_t seq);
  GamePacket(std::int32_t type, std::shared_ptr<pb::msg_base> body, std::int32_t seq);

  // Resumable: reads the header field by field, whole fields only, then the body whole or not at all, and
  // never past its own frame. A length below the header or above maxFrameLength is an error.
  Quillon::DecodeResult Decode(std::span<const std::uint8_t> bytes, std::uint32_t maxFrameLength) override;
  // The whole frame, with the message's own id in the header; empty when the body is no message.
  std::vector<std::uint8_t> Encode() override;
  void EncodeInto(std::vector<std::uint8_t>& frame) override;
  bool IsLoaded() const override { return !std::holds_alternative<std::monostate>(m_body); }

  // While decoding, the frame bytes still expected after the header fields read; once complete, the body
  // length; after encoding, the frame length; -1 on a packet built for sending.
  std::int32_t Size() const { return m_size; }
  std::int32_t Type() const { return m_type; }
  std::int32_t Seq() const { return m_seq; }
  const BodyType& Body() const { return m_body; }
  // The received body; empty before it is complete and on a packet for sending.
  std::span<const std::uint8_t> ReceivedBody() const;

 private:
  std::int32_t m_size = 0;
  std::int32_t m_type = 0;
  std::int32_t m_seq = 0;
  BodyType m_body;
  bool m_sizeRead = false;
  bool m_seqRead = false;
  bool m_typeRead = false;
};

}  // namespace game
