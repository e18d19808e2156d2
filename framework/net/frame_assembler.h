// Joins the undecoded tail of one read with the next and runs a frame decoder over the joined bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace Quillon {

// One decoder call on the bytes left: how many it consumed, whether that completed a frame.
struct DecodeStep {
  std::size_t consumed = 0;
  bool complete = false;
  std::string error;
};

class FrameAssembler {
 public:
  // The tail never grows past pendingLimit bytes; a read that would make it do so is an error.
  explicit FrameAssembler(std::size_t pendingLimit, std::size_t initialCapacity = 0);

  // Feeds one read. decode(rest) is called while bytes are left and each call completes a frame; the bytes
  // of an incomplete frame are kept for the next read. Returns the error that lost the stream, or empty.
  // After an error the tail is dropped.
  template <class Decoder>
  std::string Feed(std::span<const std::uint8_t> received, Decoder&& decode);

  std::size_t PendingBytes() const { return m_pendingBytes; }
  std::size_t PendingLimit() const { return m_pendingLimit; }
  void SetPendingLimit(std::size_t limit) { m_pendingLimit = limit; }
  void Clear() { m_pendingBytes = 0; }

 private:
  std::span<const std::uint8_t> Join(std::span<const std::uint8_t> received, std::string& error);
  std::string Keep(std::span<const std::uint8_t> rest);
  void Reserve(std::size_t bytes);

  std::vector<std::uint8_t> m_backingBuffer;
  std::size_t m_pendingBytes = 0;
  std::size_t m_pendingLimit;
};

template <class Decoder>
std::string FrameAssembler::Feed(std::span<const std::uint8_t> received, Decoder&& decode) {
  std::string error;
  const std::span<const std::uint8_t> bytes = Join(received, error);
  if (!error.empty()) return error;
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    DecodeStep step = decode(bytes.subspan(offset));
    if (step.error.empty() &&
        (step.consumed > bytes.size() - offset || (step.complete && step.consumed == 0))) {
      step.error = "frame decoder made no progress";
    }
    if (!step.error.empty()) {
      m_pendingBytes = 0;
      return step.error;
    }
    offset += step.consumed;
    if (!step.complete) return Keep(bytes.subspan(offset));
  }
  return {};
}

}  // namespace Quillon
