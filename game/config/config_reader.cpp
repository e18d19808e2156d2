/*
 * Decodes little-endian numbers, length-prefixed strings and counted lists from a byte buffer,
 * moving one offset forward. Each read asks Take for its bytes before touching them. The first
 * fault sticks: later reads return zero or empty and leave the offset alone, so a caller can read
 * several columns and check for failure once.
 */
#include "game/config/config_reader.h"

#include <bit>
#include <cstring>

namespace game {

namespace {

// Each byte carries seven bits of the length, so five bytes give 35 bits, enough for any 32-bit
// length.
constexpr int kMaxLengthPrefixBytes = 5;

}  // namespace

// Only checks; the caller moves the offset. The count is compared with what remains, because
// adding it to the offset could overflow.
bool ConfigReader::Take(std::size_t count, const char* column, std::string_view what) {
  if (failed()) return false;
  if (count > remaining()) {
    Fault(column, m_offset,
          "the data end inside " + std::string(what) + " (" + std::to_string(count) + " bytes wanted, " +
              std::to_string(remaining()) + " left)");
    return false;
  }
  return true;
}

void ConfigReader::Fault(const char* column, std::size_t at, std::string_view problem) {
  if (failed()) return;
  m_fault = "column " + std::string(column) + " at byte " + std::to_string(at) + ": " + std::string(problem);
}

std::int32_t ConfigReader::ReadInt32(const char* column) {
  if (!Take(4, column, "an int32")) return 0;
  const std::uint8_t* p = m_bytes.data() + m_offset;
  m_offset += 4;
  // The bytes are widened to unsigned first: as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}

bool ConfigReader::ReadBool(const char* column) {
  if (!Take(1, column, "a bool")) return false;
  return m_bytes[m_offset++] != 0;
}

float ConfigReader::ReadFloat32(const char* column) {
  // Checked here so that a fault names a float32; ReadInt32 checks again and advances.
  if (!Take(4, column, "a float32")) return 0.0f;
  return std::bit_cast<float>(static_cast<std::uint32_t>(ReadInt32(column)));
}

std::string ConfigReader::ReadString(const char* column) {
  const std::size_t start = m_offset;
  std::uint64_t length = 0;
  for (int i = 0;; ++i) {
    if (i == kMaxLengthPrefixBytes) {
      Fault(column, start, "a string's length prefix runs past five bytes");
      return {};
    }
    if (!Take(1, column, "a string's length prefix")) return {};
    const std::uint8_t byte = m_bytes[m_offset++];
    // Low bits come first: 0x85 0x01 gives 5 + (1 << 7) = 133. The fifth byte is shifted by 28 and
    // can pass 32 bits, hence the 64-bit length.
    length |= static_cast<std::uint64_t>(byte & 0x7f) << (7 * i);
    if ((byte & 0x80) == 0) break;
  }
  if (!Take(length, column, "a string")) return {};
  std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_offset),
                   static_cast<std::size_t>(length));
  m_offset += static_cast<std::size_t>(length);
  return text;
}

std::int16_t ConfigReader::ReadCount(const char* column) {
  const std::size_t start = m_offset;
  if (!Take(2, column, "a list's count")) return 0;
  const auto count = static_cast<std::int16_t>(m_bytes[m_offset] | m_bytes[m_offset + 1] << 8);
  m_offset += 2;
  // Callers cast the count to an unsigned size, where -1 would become huge, so a negative one
  // turns into a fault and 0.
  if (count < 0) {
    Fault(column, start, "a list's count is negative (" + std::to_string(count) + ")");
    return 0;
  }
  return count;
}

std::vector<std::int32_t> ConfigReader::ReadInt32List(const char* column) {
  const std::int16_t count = ReadCount(column);
  // Each element takes four bytes, so a count the data cannot hold fails before anything is reserved.
  if (!Take(static_cast<std::size_t>(count) * 4, column, "an int32 list")) return {};
  std::vector<std::int32_t> list;
  list.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) list.push_back(ReadInt32(column));
  return list;
}

std::vector<std::string> ConfigReader::ReadStringList(const char* column) {
  const std::int16_t count = ReadCount(column);
  // Each element takes at least its one-byte length prefix.
  if (!Take(static_cast<std::size_t>(count), column, "a string list")) return {};
  std::vector<std::string> list;
  list.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count && !failed(); ++i) list.push_back(ReadString(column));
  // A fault inside an element discards the whole list, so no partial list is returned.
  if (failed()) return {};
  return list;
}

}  // namespace game
