/*
 * Turns a message into one wire frame and rebuilds a packet from bytes that may arrive in pieces.
 * Decoding keeps its progress in the read flags and m_size, so after each call the caller drops
 * the consumed bytes and offers the rest again with new ones behind them. Encoding takes the
 * header's id from the message, not from m_type.
 */
#include "game/shell/link/game_packet.h"

#include <cstring>
#include <string>

#include "framework/net/byte_order.h"

namespace game {

using Quillon::ReadInt32BigEndian;
using Quillon::WriteInt32BigEndian;

namespace {
constexpr std::size_t kKeptBodyCapacity = 64 * 1024;
}  // namespace

GamePacket::GamePacket(std::shared_ptr<pb::msg_base> body, std::int32_t seq)
    : GamePacket(0, std::move(body), seq) {}

GamePacket::GamePacket(std::int32_t type, std::shared_ptr<pb::msg_base> body, std::int32_t seq)
    : m_size(-1), m_type(type), m_seq(seq) {
  // A null message leaves the body at monostate, so EncodeInto returns an empty frame instead of
  // dereferencing null.
  if (body) m_body = std::move(body);
}

Quillon::DecodeResult GamePacket::Decode(std::span<const std::uint8_t> bytes, std::uint32_t maxFrameLength) {
  Quillon::DecodeResult result;
  std::size_t& at = result.consumed;
  const auto fieldAvailable = [&] { return bytes.size() - at >= 4; };
  if (!m_sizeRead) {
    if (!fieldAvailable()) return result;
    const std::int32_t length = ReadInt32BigEndian(&bytes[at]);
    // Refused before anything is kept or allocated: the stream cannot be trusted past this point.
    if (length < HEADER_BYTES) {
      result.error = "GamePacket - frame length " + std::to_string(length) + " is below the 12-byte header";
      return result;
    }
    if (static_cast<std::uint32_t>(length) > maxFrameLength) {
      result.error = "GamePacket - frame length " + std::to_string(length) + " exceeds " +
                     std::to_string(maxFrameLength);
      return result;
    }
    // m_size now counts down: a length of 15 gives 11, then 7 after the sequence number and 3
    // after the type, which is the body length.
    m_size = length - SIZE_BYTES;
    m_sizeRead = true;
    at += SIZE_BYTES;
  }
  const auto readField = [&](bool& read, std::int32_t& field) {
    if (read) return true;
    if (!fieldAvailable()) return false;
    field = ReadInt32BigEndian(&bytes[at]);
    m_size -= 4;
    read = true;
    at += 4;
    return true;
  };
  if (!readField(m_seqRead, m_seq) || !readField(m_typeRead, m_type)) return result;
  // A complete packet takes no more bytes; otherwise a further call would read the next frame as
  // its body.
  if (IsLoaded()) return result;
  const auto body = static_cast<std::size_t>(m_size);
  // A body length of 0 passes at once, and the empty vector stored below still makes IsLoaded()
  // true.
  if (bytes.size() - at < body) return result;
  m_body = std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(at + body));
  at += body;
  return result;
}

std::vector<std::uint8_t> GamePacket::Encode() {
  std::vector<std::uint8_t> frame;
  EncodeInto(frame);
  return frame;
}

void GamePacket::EncodeInto(std::vector<std::uint8_t>& frame) {
  frame.clear();
  const auto* message = std::get_if<std::shared_ptr<pb::msg_base>>(&m_body);
  if (!message) return;
  // The body is written into a text first; one per thread, so encoding allocates only while it grows.
  thread_local std::string body;
  body.clear();
  (*message)->AppendTo(body);
  frame.resize(HEADER_BYTES + body.size());
  std::memcpy(frame.data() + HEADER_BYTES, body.data(), body.size());
  m_size = static_cast<std::int32_t>(frame.size());
  WriteInt32BigEndian(frame.data(), m_size);
  WriteInt32BigEndian(frame.data() + SIZE_BYTES, m_seq);
  WriteInt32BigEndian(frame.data() + SIZE_BYTES + SIZE_SEQ, (*message)->_msgid());
  // clear() keeps the capacity, so only the swap gives the memory back.
  if (body.capacity() > kKeptBodyCapacity) std::string().swap(body);  // a rare large message
}

std::span<const std::uint8_t> GamePacket::ReceivedBody() const {
  // The span points into this packet's own vector and must not outlive it.
  if (const auto* body = std::get_if<std::vector<std::uint8_t>>(&m_body)) return *body;
  return {};
}

}  // namespace game
