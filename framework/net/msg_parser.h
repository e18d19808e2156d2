// The length-prefix parser of the plain TCP client: each message is a 1, 2 or 4 byte unsigned payload
// length, then the payload. Not the message catalogue's parser (protocol/core), which turns game-server
// bodies into message classes by id; this one only cuts a byte stream at its length prefixes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/result.h"

namespace Quillon {

class MsgParser {
 public:
  struct Message {
    std::size_t consumed = 0;
    std::optional<std::vector<std::uint8_t>> data;  // the payload, once the whole message is there
  };

  // lenSize is taken only when it is 1, 2 or 4, the bounds only when they are not 0; then both bounds
  // are capped at what the width in force can express (255 for 1, 65,535 for 2).
  void SetMsgLen(int lenSize, std::uint32_t minLen, std::uint32_t maxLen);
  void SetByteOrder(bool littleEndian) { m_littleEndian = littleEndian; }

  // Consumes one whole message or nothing; refuses a length outside the bounds with "Message too long" or
  // "Message too short".
  engine::Result<Message> Read(std::span<const std::uint8_t> bytes) const;
  // The prefix and the payload; the same refusals, also for a length the prefix cannot hold.
  engine::Result<std::vector<std::uint8_t>> Write(std::span<const std::uint8_t> bytes) const;

  int LengthSize() const { return m_lengthSize; }
  std::uint32_t MinLength() const { return m_minLength; }
  std::uint32_t MaxLength() const { return m_maxLength; }
  bool LittleEndian() const { return m_littleEndian; }

 private:
  engine::Result<> CheckLength(std::uint64_t length) const;
  std::uint32_t PrefixCap() const;

  std::int32_t m_lengthSize = 2;
  std::uint32_t m_minLength = 1;
  std::uint32_t m_maxLength = 4096;
  bool m_littleEndian = false;
};

}  // namespace Quillon
