// Base of the packet types of a client connection: each cuts its own frame out of the stream and encodes
// itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Quillon {

// What one decoder call did with the bytes offered to it.
struct DecodeResult {
  std::size_t consumed = 0;
  std::string error;  // set when the bytes cannot be a valid frame; the stream is then lost

  bool Failed() const { return !error.empty(); }
};

class PacketFormat {
 public:
  PacketFormat() = default;
  PacketFormat(const PacketFormat&) = default;
  PacketFormat& operator=(const PacketFormat&) = default;
  virtual ~PacketFormat() = default;

  // Takes any part of the bytes, keeps partial progress, and never consumes past its own frame. A frame
  // announcing more than maxFrameLength bytes is an error, so a peer cannot make us allocate at will.
  virtual DecodeResult Decode(std::span<const std::uint8_t> bytes, std::uint32_t maxFrameLength) = 0;
  // The whole frame to send; empty when there is nothing to send.
  virtual std::vector<std::uint8_t> Encode() = 0;
  // The same into frame, replacing what it held. The connection passes the same array from send to send,
  // so a packet type that writes into it in place sends without allocating.
  virtual void EncodeInto(std::vector<std::uint8_t>& frame) { frame = Encode(); }
  // True once a whole packet has been decoded.
  virtual bool IsLoaded() const = 0;
};

}  // namespace Quillon
