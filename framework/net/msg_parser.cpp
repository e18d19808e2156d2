/*
 * Frames payloads behind a length prefix and cuts them out again. Read and Write share CheckLength
 * and the same shift rule, so under equal settings what one writes the other accepts. Read keeps
 * no state between calls: after a result without data, the caller has to offer the same bytes
 * again with more behind them.
 */
#include "framework/net/msg_parser.h"

#include <algorithm>

namespace Quillon {

// From the defaults, (1, 300, 0) gives width 1 and both bounds 255.
void MsgParser::SetMsgLen(int lenSize, std::uint32_t minLen, std::uint32_t maxLen) {
  if (lenSize == 1 || lenSize == 2 || lenSize == 4) m_lengthSize = lenSize;
  if (minLen != 0) m_minLength = minLen;
  if (maxLen != 0) m_maxLength = maxLen;
  // By the width in force: an ignored width must not lift the bounds past what the prefix can hold.
  m_minLength = std::min(m_minLength, PrefixCap());
  m_maxLength = std::min(m_maxLength, PrefixCap());
}

std::uint32_t MsgParser::PrefixCap() const {
  return m_lengthSize == 1 ? 0xFF : m_lengthSize == 2 ? 0xFFFF : 0xFFFFFFFF;
}

// Takes 64 bits so that a payload size above 32 bits is compared whole, not cut to a small length
// that would pass.
engine::Result<> MsgParser::CheckLength(std::uint64_t length) const {
  if (length > m_maxLength) return engine::Error{"Message too long"};
  if (length < m_minLength) return engine::Error{"Message too short"};
  return {};
}

engine::Result<MsgParser::Message> MsgParser::Read(std::span<const std::uint8_t> bytes) const {
  Message message;
  const auto width = static_cast<std::size_t>(m_lengthSize);
  if (bytes.size() < width) return message;
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < width; ++i) {
    // Big-endian 00 03 is shifted by 8 and 0 and gives 3; little-endian shifts the first byte by
    // 0.
    const std::size_t shift = 8 * (m_littleEndian ? i : width - 1 - i);
    length |= static_cast<std::uint32_t>(bytes[i]) << shift;
  }
  // Checked before the payload is there, so an oversized announcement fails at once and is not
  // waited for.
  if (engine::Result<> bounded = CheckLength(length); !bounded) return engine::Error{bounded.error()};
  // The width was checked above, so the subtraction cannot wrap below zero.
  if (bytes.size() - width < length) return message;
  message.data.emplace(bytes.begin() + width, bytes.begin() + width + length);
  message.consumed = width + length;
  return message;
}

engine::Result<std::vector<std::uint8_t>> MsgParser::Write(std::span<const std::uint8_t> bytes) const {
  if (engine::Result<> bounded = CheckLength(bytes.size()); !bounded) return engine::Error{bounded.error()};
  // A length the prefix cannot hold would announce a shorter message and corrupt the stream.
  if (bytes.size() > PrefixCap()) return engine::Error{"Message too long"};
  const auto width = static_cast<std::size_t>(m_lengthSize);
  const auto length = static_cast<std::uint32_t>(bytes.size());
  std::vector<std::uint8_t> framed(width + bytes.size());
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t shift = 8 * (m_littleEndian ? i : width - 1 - i);
    framed[i] = static_cast<std::uint8_t>(length >> shift);
  }
  std::copy(bytes.begin(), bytes.end(), framed.begin() + width);
  return framed;
}

}  // namespace Quillon
