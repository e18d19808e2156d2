// Frames for tests, fuzzing and benchmarks of the connections: a packet type (a big-endian 32-bit total
// length, header included, then the payload, decoded resumably like the game's frames), key frames and byte
// helpers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "framework/net/byte_order.h"
#include "framework/net/packet_format.h"

namespace Quillon::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

// Takes two digits at a time, so a lone last digit is dropped: "0aff1" gives 0a and ff. A pair
// that doesn't start with a hex digit makes std::stoi throw.
inline Bytes Hex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// The server's first frame on a connection with RC4: its length, then the key.
inline Bytes KeyFrame(const std::string& key) {
  // The length counts its own four bytes: a 16-byte key gives a frame of 20.
  Bytes frame(4 + key.size());
  WriteInt32BigEndian(frame.data(), static_cast<std::int32_t>(frame.size()));
  std::copy(key.begin(), key.end(), frame.begin() + 4);
  return frame;
}

class TestPacket : public PacketFormat {
 public:
  TestPacket() = default;
  explicit TestPacket(std::string payload) : m_payload(payload.begin(), payload.end()), m_loaded(true) {}

  static std::vector<std::uint8_t> Frame(const std::string& payload) { return TestPacket(payload).Encode(); }

  // m_length outlives the call, so a frame may arrive in parts. For a three-byte payload (length
  // 7), a call with five bytes consumes only the header's four; the next call must start at the
  // first body byte and needs all three at once. The length isn't reset after a frame, so one
  // object decodes one frame.
  DecodeResult Decode(std::span<const std::uint8_t> bytes, std::uint32_t maxFrameLength) override {
    DecodeResult result;
    if (m_length < 0) {
      if (bytes.size() < 4) return result;
      m_length = ReadInt32BigEndian(bytes.data());
      // The lower bound comes first, so the cast sees only positive values and the body size below
      // can't wrap. A length of exactly 4 is a valid empty payload.
      if (m_length < 4 || static_cast<std::uint32_t>(m_length) > maxFrameLength) {
        result.error = "bad test frame length " + std::to_string(m_length);
        return result;
      }
      result.consumed = 4;
    }
    const auto body = static_cast<std::size_t>(m_length - 4);
    if (bytes.size() - result.consumed < body) return result;
    m_payload.assign(bytes.begin() + result.consumed, bytes.begin() + result.consumed + body);
    m_loaded = true;
    result.consumed += body;
    return result;
  }

  std::vector<std::uint8_t> Encode() override {
    std::vector<std::uint8_t> frame;
    EncodeInto(frame);
    return frame;
  }
  void EncodeInto(std::vector<std::uint8_t>& frame) override {
    frame.clear();
    // An empty result means nothing was loaded; a loaded empty payload still gives a four-byte
    // frame.
    if (!m_loaded) return;
    frame.resize(4 + m_payload.size());
    WriteInt32BigEndian(frame.data(), static_cast<std::int32_t>(frame.size()));
    std::copy(m_payload.begin(), m_payload.end(), frame.begin() + 4);
  }

  bool IsLoaded() const override { return m_loaded; }
  std::string Payload() const { return {m_payload.begin(), m_payload.end()}; }

 private:
  std::int32_t m_length = -1;
  std::vector<std::uint8_t> m_payload;
  bool m_loaded = false;
};

}  // namespace Quillon::testing
