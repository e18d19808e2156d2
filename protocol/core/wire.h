// Proto2 wire coding of the catalogue's member types on libprotobuf's coded streams. Included by the
// generated sources and the runtime, not by the message headers.
#pragma once

#include <google/protobuf/io/coded_stream.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "protocol/core/decode_result.h"
#include "protocol/core/msg_base.h"

namespace pb::wire {

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

enum WireType : std::uint32_t {
  kVarint = 0,
  kFixed64 = 1,
  kLength = 2,
  kStartGroup = 3,
  kEndGroup = 4,
  kFixed32 = 5,
};

constexpr std::uint32_t Tag(int number, WireType type) {
  return (static_cast<std::uint32_t>(number) << 3) | type;
}

constexpr std::size_t VarintSize(std::uint64_t value) {
  std::size_t size = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++size;
  }
  return size;
}

constexpr std::size_t TagSize(int number) { return VarintSize(Tag(number, kVarint)); }

template <class T>
constexpr WireType WireTypeOf() {
  if constexpr (std::is_same_v<T, float>) {
    return kFixed32;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return kLength;
  } else {
    return kVarint;
  }
}

// ---- Sizes of one value, without its tag.

inline std::size_t ValueSize(std::int32_t value) {
  return CodedOutputStream::VarintSize32SignExtended(value);
}
inline std::size_t ValueSize(std::int64_t value) {
  return CodedOutputStream::VarintSize64(static_cast<std::uint64_t>(value));
}
inline std::size_t ValueSize(bool) { return 1; }
inline std::size_t ValueSize(float) { return 4; }
inline std::size_t ValueSize(const std::string& value) { return VarintSize(value.size()) + value.size(); }
template <class E>
requires std::is_enum_v<E>
inline std::size_t ValueSize(E value) { return ValueSize(static_cast<std::int32_t>(value)); }

template <class T>
inline std::size_t FieldSize(int number, const T& value) {
  return TagSize(number) + ValueSize(value);
}

template <class T>
inline std::size_t ListSize(int number, const std::vector<T>& list) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float>) {
    return list.size() * (TagSize(number) + ValueSize(T{}));
  } else {
    std::size_t size = list.size() * TagSize(number);
    for (const auto& value : list) size += ValueSize(value);
    return size;
  }
}

// ---- Writes into a buffer that Measure sized exactly.

inline std::uint8_t* WriteTag(std::uint8_t* out, int number, WireType type) {
  return CodedOutputStream::WriteVarint32ToArray(Tag(number, type), out);
}
inline std::uint8_t* WriteValue(std::uint8_t* out, std::int32_t value) {
  return CodedOutputStream::WriteVarint32SignExtendedToArray(value, out);
}
inline std::uint8_t* WriteValue(std::uint8_t* out, std::int64_t value) {
  return CodedOutputStream::WriteVarint64ToArray(static_cast<std::uint64_t>(value), out);
}
inline std::uint8_t* WriteValue(std::uint8_t* out, bool value) {
  *out = value ? 1 : 0;
  return out + 1;
}
inline std::uint8_t* WriteValue(std::uint8_t* out, float value) {
  return CodedOutputStream::WriteLittleEndian32ToArray(std::bit_cast<std::uint32_t>(value), out);
}
inline std::uint8_t* WriteValue(std::uint8_t* out, const std::string& value) {
  return CodedOutputStream::WriteStringWithSizeToArray(value, out);
}
template <class E>
requires std::is_enum_v<E>
inline std::uint8_t* WriteValue(std::uint8_t* out, E value) {
  return WriteValue(out, static_cast<std::int32_t>(value));
}

template <class T>
inline std::uint8_t* WriteField(std::uint8_t* out, int number, const T& value) {
  out = WriteTag(out, number, WireTypeOf<T>());
  return WriteValue(out, value);
}

// Unpacked: one field per element.
template <class T>
inline std::uint8_t* WriteList(std::uint8_t* out, int number, const std::vector<T>& list) {
  for (const auto& value : list) out = WriteField(out, number, static_cast<const T&>(value));
  return out;
}

// ---- Embedded records. The size pass records each record's size in pre-order; the write pass reads them
// back in the same order, so nothing is measured twice and the message keeps no cache of its own.

class SizeCache {
 public:
  std::size_t Reserve() {
    if (m_count >= kInline) m_more.push_back(0);
    return m_count++;
  }
  void Set(std::size_t slot, std::size_t size) { At(slot) = static_cast<std::uint32_t>(size); }
  std::uint32_t Get(std::size_t slot) const {
    return slot < kInline ? m_inline[slot] : m_more[slot - kInline];
  }

 private:
  // Most messages hold fewer records than this, and then measuring allocates nothing.
  static constexpr std::size_t kInline = 64;

  std::uint32_t& At(std::size_t slot) { return slot < kInline ? m_inline[slot] : m_more[slot - kInline]; }

  std::array<std::uint32_t, kInline> m_inline;
  std::vector<std::uint32_t> m_more;
  std::size_t m_count = 0;
};

class SizeCursor {
 public:
  explicit SizeCursor(const SizeCache& sizes) : m_sizes(sizes) {}
  std::uint32_t Next() { return m_sizes.Get(m_next++); }

 private:
  const SizeCache& m_sizes;
  std::size_t m_next = 0;
};

// The runtime's door to the private coding members of the message classes. With the static type of a
// final class the calls bind directly, without a virtual call.
struct Access {
  template <class T>
  static std::size_t Measure(const T& message, SizeCache& sizes) {
    const msg_base& base = message;
    return message.MeasureFields(sizes) + (base.m_extensionObject ? ExtensionSize(base) : 0);
  }

  template <class T>
  static std::uint8_t* Write(const T& message, std::uint8_t* out, SizeCursor& sizes) {
    const msg_base& base = message;
    out = message.WriteFields(out, sizes);
    return base.m_extensionObject ? WriteExtension(base, out) : out;
  }

  template <class T>
  static bool DecodeField(T& message, Decoder& in, std::uint32_t tag) {
    return message.DecodeField(in, tag);
  }

 private:
  static std::size_t ExtensionSize(const msg_base& message);
  static std::uint8_t* WriteExtension(const msg_base& message, std::uint8_t* out);
};

template <class T>
inline std::size_t RecordFieldSize(int number, const T* record, SizeCache& sizes) {
  const std::size_t slot = sizes.Reserve();
  const std::size_t inner = record ? Access::Measure(*record, sizes) : 0;
  sizes.Set(slot, inner);
  return TagSize(number) + VarintSize(inner) + inner;
}

// A null element is written as an empty record, so that the list keeps its length.
template <class T>
inline std::size_t RecordListSize(int number, const std::vector<std::shared_ptr<T>>& list, SizeCache& sizes) {
  std::size_t size = 0;
  for (const auto& record : list) size += RecordFieldSize(number, record.get(), sizes);
  return size;
}

template <class T>
inline std::uint8_t* WriteRecordField(std::uint8_t* out, int number, const T* record, SizeCursor& sizes) {
  out = WriteTag(out, number, kLength);
  out = CodedOutputStream::WriteVarint32ToArray(sizes.Next(), out);
  return record ? Access::Write(*record, out, sizes) : out;
}

template <class T>
inline std::uint8_t* WriteRecordList(std::uint8_t* out, int number,
                                     const std::vector<std::shared_ptr<T>>& list, SizeCursor& sizes) {
  for (const auto& record : list) out = WriteRecordField(out, number, record.get(), sizes);
  return out;
}

// ---- Decoding. Every read either succeeds or records why it failed and returns false; the caller
// returns false at once, so a failure unwinds to the top, where Error() tells what and where.

class Decoder {
 public:
  Decoder(std::string_view body, const DecodeLimits& limits);

  // Decodes fields up to the current limit (the end of the body, or of the record being read).
  template <class T>
  bool DecodeFields(T& message) {
    // The body is one flat buffer, whose end the stream moves to the current limit: nothing left in
    // it is the end of the record or body.
    while (Remaining() > 0) {
      const std::uint32_t tag = ReadTag();
      if (tag == 0) return FailTag(0);
      if ((tag >> 3) == 0) return FailTag(tag);
      if (!Access::DecodeField(message, *this, tag)) {
        m_path.push_back(static_cast<int>(tag >> 3));
        return false;
      }
    }
    return true;
  }

  // An int32 is read as the low 32 bits of its varint, as proto2 reads it (negative ones take ten bytes).
  bool Read(std::int32_t& value) {
    std::uint64_t raw = 0;
    if (!ReadVarint(raw)) return FailRead();
    value = static_cast<std::int32_t>(raw);
    return true;
  }
  bool Read(std::int64_t& value) {
    std::uint64_t raw = 0;
    if (!ReadVarint(raw)) return FailRead();
    value = static_cast<std::int64_t>(raw);
    return true;
  }
  bool Read(bool& value) {
    std::uint64_t raw = 0;
    if (!ReadVarint(raw)) return FailRead();
    value = raw != 0;
    return true;
  }
  bool Read(float& value) {
    std::uint32_t raw = 0;
    if (!m_in.ReadLittleEndian32(&raw)) return FailRead();
    value = std::bit_cast<float>(raw);
    return true;
  }
  bool Read(std::string& value) {
    int length;
    if (!ReadLength(length) || !Spend(static_cast<std::size_t>(length))) return false;
    const void* data;
    int size;
    m_in.GetDirectBufferPointerInline(&data, &size);
    value.assign(static_cast<const char*>(data), static_cast<std::size_t>(length));
    return m_in.Skip(length);
  }
  template <class E>
  requires std::is_enum_v<E>
  bool Read(E& value) {
    std::int32_t raw = 0;
    if (!Read(raw)) return false;
    value = static_cast<E>(raw);
    return true;
  }
  // A record field merges into the record present, as proto2 merges repeated occurrences.
  template <class T>
  bool Read(std::shared_ptr<T>& record) {
    if (!record) {
      if (!Spend(sizeof(T) + kRecordOverhead)) return false;
      record = std::make_shared<T>();
    }
    return DecodeRecord(*record);
  }

  template <class T>
  bool Append(std::vector<T>& list) {
    T value{};
    if (!Read(value) || !Spend(sizeof(T))) return false;
    ReserveFirst(list);
    list.push_back(value);
    return true;
  }
  template <class T>
  bool Append(std::vector<std::shared_ptr<T>>& list) {
    if (!Spend(sizeof(T) + kRecordOverhead + sizeof(std::shared_ptr<T>))) return false;
    auto record = std::make_shared<T>();
    if (!DecodeRecord(*record)) return false;
    ReserveFirst(list);
    list.push_back(std::move(record));
    return true;
  }
  // Numbers sent packed into one length-delimited field, which proto2 readers accept for lists.
  template <class T>
  bool AppendPacked(std::vector<T>& list) {
    int length;
    if (!ReadLength(length)) return false;
    const auto limit = m_in.PushLimit(length);
    while (Remaining() > 0) {
      if (!Append(list)) return false;
    }
    m_in.PopLimit(limit);
    return true;
  }

  // A field that matched none of the class's tags: a declared number with the wrong wire type fails;
  // any other number goes to the owner's extension holder.
  bool SkipUndeclared(std::uint32_t tag, msg_base& owner, std::initializer_list<int> declaredNumbers);

  // Why decoding failed: the field path, the fault and its byte offset.
  std::string Error() const;

 private:
  // What a shared record costs beyond its object: the shared control block.
  static constexpr std::size_t kRecordOverhead = 16;

  // A list's first element makes room for a few, as most lists hold more than one.
  template <class T>
  static void ReserveFirst(std::vector<T>& list) {
    if (list.capacity() == 0) list.reserve(4);
  }

  template <class T>
  bool DecodeRecord(T& record) {
    int length;
    if (!ReadLength(length)) return false;
    // The stream's recursion budget also bounds the groups of undeclared fields.
    if (!m_in.IncrementRecursionDepth()) return FailDepth();
    const auto limit = m_in.PushLimit(length);
    if (!DecodeFields(record)) return false;
    m_in.PopLimit(limit);
    m_in.DecrementRecursionDepth();
    return true;
  }

  // Varints are decoded here from the stream's buffer, since the stream's own path for anything longer
  // than one byte is a call into the library. One that runs past what is left is the stream's to fail.
  bool ReadVarint(std::uint64_t& value) {
    const void* data;
    int size;
    m_in.GetDirectBufferPointerInline(&data, &size);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const int most = size < 10 ? size : 10;
    std::uint64_t result = 0;
    for (int i = 0; i < most; ++i) {
      const std::uint64_t byte = bytes[i];
      result |= (byte & 0x7F) << (7 * i);
      if (byte < 0x80) {
        value = result;
        return m_in.Skip(i + 1);
      }
    }
    return most < 10 && m_in.ReadVarint64(&value);
  }

  // A tag is a varint of at most 32 bits; 0 when it is malformed.
  std::uint32_t ReadTag() {
    std::uint64_t tag = 0;
    if (!ReadVarint(tag) || tag > 0xFFFFFFFFu) return 0;
    return static_cast<std::uint32_t>(tag);
  }

  bool ReadLength(int& length) {
    if (!m_in.ReadVarintSizeAsInt(&length)) return FailRead();
    return length <= Remaining() || FailLength(length);
  }
  // What is left of the current record or body.
  int Remaining() {
    const void* data;
    int size;
    m_in.GetDirectBufferPointerInline(&data, &size);
    return size;
  }
  bool Spend(std::size_t bytes) {
    if (bytes > m_budget) return FailBudget();
    m_budget -= bytes;
    return true;
  }

  bool Fail(std::string fault);
  bool FailRead();
  bool FailLength(int length);
  bool FailTag(std::uint32_t tag);
  bool FailDepth();
  bool FailBudget();

  CodedInputStream m_in;
  const DecodeLimits m_limits;
  std::size_t m_budget;
  std::vector<int> m_path;  // field numbers from the failing field outwards
  std::string m_fault;
  int m_faultOffset = 0;
};

}  // namespace pb::wire
