// Joins the undecoded tail of one read with the next and runs a frame decoder over the joined bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/result.h"

namespace Quillon {

// One decoder call on the bytes left: how many it consumed, whether that completed a frame.
struct DecodeStep {
  std::size_t consumed = 0;
  bool complete = false;
};

class FrameAssembler {
 public:
  // The tail never grows past pendingLimit bytes; a read that would make it do so is an error.
  explicit FrameAssembler(std::size_t pendingLimit, std::size_t initialCapacity = 0);

  // Feeds one read. decode(rest), returning a Result<DecodeStep>, is called while bytes are left and each
  // call completes a frame; the bytes of an incomplete frame are kept for the next read. A failure loses
  // the stream, and the tail is dropped.
  template <class Decoder>
  engine::Result<> Feed(std::span<const std::uint8_t> received, Decoder&& decode);

  std::size_t PendingBytes() const { return m_pendingBytes; }
  std::size_t PendingLimit() const { return m_pendingLimit; }
  void SetPendingLimit(std::size_t limit) { m_pendingLimit = limit; }
  void Clear() { m_pendingBytes = 0; }

 private:
  engine::Result<std::span<const std::uint8_t>> Join(std::span<const std::uint8_t> received);
  engine::Result<> Keep(std::span<const std::uint8_t> rest);
  void Reserve(std::size_t bytes);

  std::vector<std::uint8_t> m_backingBuffer;
  std::size_t m_pendingBytes = 0;
  std::size_t m_pendingLimit;
};

template <class Decoder>
engine::Result<> FrameAssembler::Feed(std::span<const std::uint8_t> received, Decoder&& decode) {
  engine::Result<std::span<const std::uint8_t>> joined = Join(received);
  if (!joined) return engine::Error{joined.error()};
  const std::span<const std::uint8_t> bytes = joined.value();
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    engine::Result<DecodeStep> step = decode(bytes.subspan(offset));
    if (step && (step.value().consumed > bytes.size() - offset ||
                 (step.value().complete && step.value().consumed == 0))) {
      step = engine::Error{"frame decoder made no progress"};
    }
    if (!step) {
      m_pendingBytes = 0;
      return engine::Error{step.error()};
    }
    offset += step.value().consumed;
    if (!step.value().complete) return Keep(bytes.subspan(offset));
  }
  return {};
}

}  // namespace Quillon
