// Table asset bytes written value by value in the file's encodings: little-endian numbers, strings with a
// variable-length byte count, lists with a signed 16-bit element count (written by the caller with Int16).
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace configgen {

class TableBytes {
 public:
  TableBytes& Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  TableBytes& Int16(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    m_bytes.push_back(static_cast<std::uint8_t>(bits));
    m_bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    return *this;
  }
  TableBytes& Bool(bool value) {
    m_bytes.push_back(value ? 1 : 0);
    return *this;
  }
  TableBytes& Float32(float value) {
    return Int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
  }
  TableBytes& String(std::string_view text) {
    std::uint64_t length = text.size();
    do {
      std::uint8_t byte = length & 0x7f;
      length >>= 7;
      if (length) byte |= 0x80;
      m_bytes.push_back(byte);
    } while (length);
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Bytes as they stand (hand-built faults).
  TableBytes& Raw(std::vector<std::uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }

  std::vector<std::uint8_t>& bytes() { return m_bytes; }
  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  operator std::span<const std::uint8_t>() const { return m_bytes; }  // NOLINT(google-explicit-constructor)

 private:
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace configgen
