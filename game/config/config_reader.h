// The byte reader of a config table asset: little-endian numbers, strings with a variable-length byte count,
// lists with a signed 16-bit element count. Reading is bounded by the data: a string or list never claims
// more than is left, and the first fault (the data end inside a value, a negative count, a length prefix of
// more than five bytes) is kept with the column it was reading and its byte offset. After a fault every read
// gives the empty value, so a row's reader runs to its end and the caller looks once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ConfigReader {
 public:
  explicit ConfigReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  // `column` names what is read, for the fault.
  std::int32_t ReadInt32(const char* column);
  bool ReadBool(const char* column);
  float ReadFloat32(const char* column);
  std::string ReadString(const char* column);
  std::vector<std::int32_t> ReadInt32List(const char* column);
  std::vector<std::string> ReadStringList(const char* column);

  bool failed() const { return !m_fault.empty(); }
  // "column btnName at byte 57: ..."; empty while nothing failed.
  const std::string& fault() const { return m_fault; }
  std::size_t offset() const { return m_offset; }
  std::size_t remaining() const { return m_bytes.size() - m_offset; }

 private:
  bool Take(std::size_t count, const char* column, std::string_view what);
  std::int16_t ReadCount(const char* column);
  void Fault(const char* column, std::size_t at, std::string_view problem);

  std::span<const std::uint8_t> m_bytes;
  std::size_t m_offset = 0;
  std::string m_fault;
};

}  // namespace game
