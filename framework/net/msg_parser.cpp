#include "framework/net/msg_parser.h"

#include <algorithm>

namespace Quillon {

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

std::string MsgParser::CheckLength(std::uint64_t length) const {
  if (length > m_maxLength) return "Message too long";
  if (length < m_minLength) return "Message too short";
  return {};
}

MsgParser::ReadResult MsgParser::Read(std::span<const std::uint8_t> bytes) const {
  ReadResult result;
  const auto width = static_cast<std::size_t>(m_lengthSize);
  if (bytes.size() < width) return result;
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t shift = 8 * (m_littleEndian ? i : width - 1 - i);
    length |= static_cast<std::uint32_t>(bytes[i]) << shift;
  }
  result.error = CheckLength(length);
  if (!result.error.empty() || bytes.size() - width < length) return result;
  result.data.emplace(bytes.begin() + width, bytes.begin() + width + length);
  result.consumed = width + length;
  return result;
}

MsgParser::WriteResult MsgParser::Write(std::span<const std::uint8_t> bytes) const {
  WriteResult result;
  result.error = CheckLength(bytes.size());
  // A length the prefix cannot hold would announce a shorter message and corrupt the stream.
  if (result.error.empty() && bytes.size() > PrefixCap()) result.error = "Message too long";
  if (!result.error.empty()) return result;
  const auto width = static_cast<std::size_t>(m_lengthSize);
  const auto length = static_cast<std::uint32_t>(bytes.size());
  result.data.resize(width + bytes.size());
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t shift = 8 * (m_littleEndian ? i : width - 1 - i);
    result.data[i] = static_cast<std::uint8_t>(length >> shift);
  }
  std::copy(bytes.begin(), bytes.end(), result.data.begin() + width);
  return result;
}

}  // namespace Quillon
