// Proto2 wire coding of the catalogue's member types. Writing uses libprotobuf's coded-stream array
// writers; reading is our own over the body as one flat buffer, since the stream's reads and limits are
// calls into the library, and hands undeclared fields to libprotobuf's reader for its UnknownFieldSet.
// Included by the generated sources and the runtime, not by the message headers.
#pragma once

#include <google/protobuf/io/coded_stream.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "protocol/core/decode_result.h"
#include "protocol/core/msg_base.h"
#include "protocol/core/record_pool.h"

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

// The coding helpers below are forced inline into the generated passes: there the field numbers are
// constants, so a tag becomes one or two stored bytes and its size a constant, and a call per field
// would cost more than the field.
#define PB_WIRE_INLINE [[gnu::always_inline]] inline

PB_WIRE_INLINE constexpr std::size_t VarintSize(std::uint64_t value) {
  // Seven bits per byte: (bits * 9 + 64) / 64 is bits / 7 rounded up, for 1 to 64 bits.
  return (static_cast<std::size_t>(std::bit_width(value | 1)) * 9 + 64) / 64;
}

PB_WIRE_INLINE constexpr std::size_t TagSize(int number) { return VarintSize(Tag(number, kVarint)); }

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

// A negative int32 is sign-extended to ten bytes, as proto2 writes it.
PB_WIRE_INLINE std::size_t ValueSize(std::int32_t value) {
  return value < 0 ? 10 : VarintSize(static_cast<std::uint32_t>(value));
}
PB_WIRE_INLINE std::size_t ValueSize(std::int64_t value) {
  return VarintSize(static_cast<std::uint64_t>(value));
}
PB_WIRE_INLINE std::size_t ValueSize(bool) { return 1; }
PB_WIRE_INLINE std::size_t ValueSize(float) { return 4; }
PB_WIRE_INLINE std::size_t ValueSize(const std::string& value) {
  return VarintSize(value.size()) + value.size();
}
template <class E>
requires std::is_enum_v<E> PB_WIRE_INLINE std::size_t ValueSize(E value) {
  return ValueSize(static_cast<std::int32_t>(value));
}

template <class T>
PB_WIRE_INLINE std::size_t FieldSize(int number, const T& value) {
  return TagSize(number) + ValueSize(value);
}

template <class T>
PB_WIRE_INLINE std::size_t ListSize(int number, const std::vector<T>& list) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float>) {
    return list.size() * (TagSize(number) + ValueSize(T{}));
  } else {
    std::size_t size = list.size() * TagSize(number);
    for (const auto& value : list) size += ValueSize(value);
    return size;
  }
}

// ---- Writes into a buffer with room for the message's bound.

PB_WIRE_INLINE std::uint8_t* WriteVarint(std::uint8_t* out, std::uint64_t value) {
  while (value >= 0x80) {
    *out++ = static_cast<std::uint8_t>(value | 0x80);
    value >>= 7;
  }
  *out++ = static_cast<std::uint8_t>(value);
  return out;
}
PB_WIRE_INLINE std::uint8_t* WriteVarint32(std::uint8_t* out, std::uint32_t value) {
  return WriteVarint(out, value);
}

PB_WIRE_INLINE std::uint8_t* WriteTag(std::uint8_t* out, int number, WireType type) {
  return WriteVarint32(out, Tag(number, type));
}
// Sign-extended: a negative number runs the loop to ten bytes, and no test picks the way.
PB_WIRE_INLINE std::uint8_t* WriteValue(std::uint8_t* out, std::int32_t value) {
  return WriteVarint(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}
PB_WIRE_INLINE std::uint8_t* WriteValue(std::uint8_t* out, std::int64_t value) {
  return WriteVarint(out, static_cast<std::uint64_t>(value));
}
PB_WIRE_INLINE std::uint8_t* WriteValue(std::uint8_t* out, bool value) {
  *out = value ? 1 : 0;
  return out + 1;
}
PB_WIRE_INLINE std::uint8_t* WriteValue(std::uint8_t* out, float value) {
  const auto raw = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(raw >> (8 * i));
  return out + 4;
}
PB_WIRE_INLINE std::uint8_t* WriteValue(std::uint8_t* out, const std::string& value) {
  out = WriteVarint32(out, static_cast<std::uint32_t>(value.size()));
  std::memcpy(out, value.data(), value.size());
  return out + value.size();
}
template <class E>
requires std::is_enum_v<E> PB_WIRE_INLINE std::uint8_t* WriteValue(std::uint8_t* out, E value) {
  return WriteValue(out, static_cast<std::int32_t>(value));
}

template <class T>
PB_WIRE_INLINE std::uint8_t* WriteField(std::uint8_t* out, int number, const T& value) {
  out = WriteTag(out, number, WireTypeOf<T>());
  return WriteValue(out, value);
}

// Unpacked: one field per element.
template <class T>
PB_WIRE_INLINE std::uint8_t* WriteList(std::uint8_t* out, int number, const std::vector<T>& list) {
  for (const auto& value : list) out = WriteField(out, number, static_cast<const T&>(value));
  return out;
}

// ---- Embedded records. The size pass (ByteSize) records each record's size in pre-order, so that nothing
// is measured twice and the message keeps no cache of its own.

class SizeCache {
 public:
  PB_WIRE_INLINE std::size_t Reserve() {
    if (m_count >= kInline) [[unlikely]] {
      Grow();
    }
    return m_count++;
  }
  PB_WIRE_INLINE void Set(std::size_t slot, std::size_t size) { At(slot) = static_cast<std::uint32_t>(size); }
  PB_WIRE_INLINE std::uint32_t Get(std::size_t slot) const {
    return slot < kInline ? m_inline[slot] : m_more[slot - kInline];
  }

 private:
  // Most messages hold fewer records than this, and then measuring allocates nothing; a player snapshot
  // holds a few hundred.
  static constexpr std::size_t kInline = 512;

  PB_WIRE_INLINE std::uint32_t& At(std::size_t slot) {
    return slot < kInline ? m_inline[slot] : m_more[slot - kInline];
  }
  [[gnu::noinline]] void Grow() { m_more.push_back(0); }

  std::array<std::uint32_t, kInline> m_inline;
  std::vector<std::uint32_t> m_more;
  std::size_t m_count = 0;
};

// The runtime's door to the private coding members of the message classes. With the static type of a
// final class the calls bind directly, without a virtual call.
struct Access {
  template <class T>
  PB_WIRE_INLINE static std::size_t Measure(const T& message, SizeCache& sizes) {
    const msg_base& base = message;
    return message.MeasureFields(sizes) + (base.m_extensionObject ? ExtensionSize(base) : 0);
  }

  template <class T>
  PB_WIRE_INLINE static std::size_t Bound(const T& message) {
    const msg_base& base = message;
    return message.BoundFields() + (base.m_extensionObject ? ExtensionSize(base) : 0);
  }

  template <class T>
  PB_WIRE_INLINE static std::uint8_t* Write(const T& message, std::uint8_t* out) {
    const msg_base& base = message;
    out = message.WriteFields(out);
    return base.m_extensionObject ? WriteExtension(base, out) : out;
  }

  template <class T>
  static bool DecodeFields(T& message, Decoder& in) {
    return message.DecodeFields(in);
  }

 private:
  static std::size_t ExtensionSize(const msg_base& message);
  static std::uint8_t* WriteExtension(const msg_base& message, std::uint8_t* out);
};

template <class T>
PB_WIRE_INLINE std::size_t RecordFieldSize(int number, const T* record, SizeCache& sizes) {
  const std::size_t slot = sizes.Reserve();
  const std::size_t inner = record ? Access::Measure(*record, sizes) : 0;
  sizes.Set(slot, inner);
  return TagSize(number) + VarintSize(inner) + inner;
}

// A null element is written as an empty record, so that the list keeps its length.
template <class T>
PB_WIRE_INLINE std::size_t RecordListSize(int number, const std::vector<std::shared_ptr<T>>& list,
                                          SizeCache& sizes) {
  std::size_t size = 0;
  for (const auto& record : list) size += RecordFieldSize(number, record.get(), sizes);
  return size;
}

// ---- Bounds: at least what a field takes, from its form alone for numbers (a varint takes at most ten
// bytes, a length at most five).

inline constexpr std::size_t kLengthBound = 5;

template <class T>
PB_WIRE_INLINE constexpr std::size_t ValueBound() {
  if constexpr (std::is_same_v<T, bool>) {
    return 1;
  } else if constexpr (std::is_same_v<T, float>) {
    return 4;
  } else {
    return 10;
  }
}
template <class T>
PB_WIRE_INLINE std::size_t FieldBound(int number, const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return TagSize(number) + kLengthBound + value.size();
  } else {
    return TagSize(number) + ValueBound<T>();
  }
}
// An optional number's bound whether it is set or not: a constant, so that the bound pass tests no flag.
template <class T>
requires(!std::is_same_v<T, std::string>) PB_WIRE_INLINE std::size_t
    FieldBound(int number, const std::optional<T>&) {
  return TagSize(number) + ValueBound<T>();
}
template <class T>
PB_WIRE_INLINE std::size_t ListBound(int number, const std::vector<T>& list) {
  if constexpr (std::is_same_v<T, std::string>) {
    std::size_t bound = list.size() * (TagSize(number) + kLengthBound);
    for (const auto& text : list) bound += text.size();
    return bound;
  } else {
    return list.size() * (TagSize(number) + ValueBound<T>());
  }
}
template <class T>
PB_WIRE_INLINE std::size_t RecordFieldBound(int number, const T* record) {
  return TagSize(number) + kLengthBound + (record ? Access::Bound(*record) : 0);
}
template <class T>
PB_WIRE_INLINE std::size_t RecordListBound(int number, const std::vector<std::shared_ptr<T>>& list) {
  std::size_t bound = 0;
  for (const auto& record : list) bound += RecordFieldBound(number, record.get());
  return bound;
}

// A record is written a byte after its tag, in the room of a one-byte length; a record of 128 bytes or
// more is then moved up by the length's other bytes, which its bound left room for.
template <class T>
PB_WIRE_INLINE std::uint8_t* WriteRecordField(std::uint8_t* out, int number, const T* record) {
  out = WriteTag(out, number, kLength);
  std::uint8_t* const inner = out + 1;
  std::uint8_t* const end = record ? Access::Write(*record, inner) : inner;
  const auto size = static_cast<std::uint32_t>(end - inner);
  if (size < 0x80) [[likely]] {
    *out = static_cast<std::uint8_t>(size);
    return end;
  }
  const std::size_t lengthSize = VarintSize(size);
  std::memmove(out + lengthSize, inner, size);
  WriteVarint32(out, size);
  return out + lengthSize + size;
}

template <class T>
PB_WIRE_INLINE std::uint8_t* WriteRecordList(std::uint8_t* out, int number,
                                             const std::vector<std::shared_ptr<T>>& list) {
  for (const auto& record : list) out = WriteRecordField(out, number, record.get());
  return out;
}

// ---- Decoding, from the body as one flat buffer: a record or packed list moves the end to its own, so
// nothing left before the end is the end of the record or body. The read position travels as a value,
// passed in and returned, so that a class's loop keeps it in a register rather than storing and loading it
// once per field. Every read returns the position after what it read, or null with the fault recorded;
// the caller returns false at once, so a failure unwinds to the top, where Error() tells what and where.
//
// A generated class decodes its fields in one loop:
//   const std::uint8_t* p = in.Start();
//   const std::uint8_t* const end = in.End();
//   while (p < end) {
//     const std::uint32_t tag = in.ReadTag(p);
//     switch (tag) {
//       case wire::Tag(1, wire::kVarint): if ((p = in.Read(p, m_a)) != nullptr) continue; break;
//       default: if ((p = in.SkipUndeclared(p, tag, *this, {1})) != nullptr) continue; break;
//     }
//     return in.FailedIn(tag);
//   }

class Decoder {
 public:
  using Pos = const std::uint8_t*;

  Decoder(std::string_view body, const DecodeLimits& limits);

  // Decodes a whole body into message.
  bool DecodeBody(msg_base& message);

  // Where the record (or body) that DecodeFields is called for starts and ends.
  Pos Start() const { return m_start; }
  Pos End() const { return m_end; }

  // The next tag, at p < End(); moves p past it. 0, with the fault recorded, when it is malformed, cut off
  // by the end or longer than 32 bits: no class declares 0, so it lands in SkipUndeclared and fails there.
  // The catalogue's tags take one or two bytes.
  PB_WIRE_INLINE std::uint32_t ReadTag(Pos& p) {
    const std::uint32_t first = p[0];
    if (first < 0x80) [[likely]] {
      ++p;
      return first;
    }
    if (m_end - p >= 2 && p[1] < 0x80) {
      const std::uint32_t tag = (first & 0x7F) | (static_cast<std::uint32_t>(p[1]) << 7);
      p += 2;
      return tag;
    }
    const TagRead read = ReadLongTag(p);
    p = read.next;
    return read.tag;
  }

  // The field whose tag this was failed: adds its number to the error's path.
  bool FailedIn(std::uint32_t tag);

  // An int32 is the low 32 bits of its varint, as proto2 reads it (negative ones take ten bytes).
  PB_WIRE_INLINE Pos Read(Pos p, std::int32_t& value) {
    std::uint32_t raw = 0;
    const Pos next = ReadVarint(p, raw);
    if (!next) [[unlikely]]
      return FailVarint(p);
    value = static_cast<std::int32_t>(raw);
    return next;
  }
  PB_WIRE_INLINE Pos Read(Pos p, std::int64_t& value) {
    std::uint64_t raw = 0;
    const Pos next = ReadVarint(p, raw);
    if (!next) [[unlikely]]
      return FailVarint(p);
    value = static_cast<std::int64_t>(raw);
    return next;
  }
  PB_WIRE_INLINE Pos Read(Pos p, bool& value) {
    std::uint64_t raw = 0;
    const Pos next = ReadShortVarint(p, raw);
    if (!next) [[unlikely]]
      return FailVarint(p);
    value = raw != 0;
    return next;
  }
  PB_WIRE_INLINE Pos Read(Pos p, float& value) {
    if (m_end - p < 4) [[unlikely]]
      return FailEnd(p);
    const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                              static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    value = std::bit_cast<float>(raw);
    return p + 4;
  }
  Pos Read(Pos p, std::string& value) {
    std::size_t length = 0;
    p = ReadLength(p, length);
    if (!p || !Spend(p, length)) return nullptr;
    value.assign(reinterpret_cast<const char*>(p), length);
    return p + length;
  }
  template <class E>
  requires std::is_enum_v<E> PB_WIRE_INLINE Pos Read(Pos p, E& value) {
    std::uint32_t raw = 0;
    const Pos next = ReadShortVarint(p, raw);
    if (!next) [[unlikely]]
      return FailVarint(p);
    value = static_cast<E>(static_cast<std::int32_t>(raw));
    return next;
  }
  // A record field merges into the record present, as proto2 merges repeated occurrences.
  template <class T>
  Pos Read(Pos p, std::shared_ptr<T>& record) {
    if (!record) {
      if (!Spend(p, RecordCost<T>(m_slabbed))) return nullptr;
      record = NewRecord<T>();
    }
    return DecodeRecord(p, *record);
  }

  // One element of a list, and every element that follows at once under the same tag (as a list's
  // elements arrive), without going back through the class's switch; the list grows once per run
  // rather than doubling its way up.
  template <std::uint32_t kTag, class T>
  PB_WIRE_INLINE Pos Append(Pos p, std::vector<T>& list) {
    if constexpr ((kTag & 7) == kLength) {
      return AppendLengthDelimited<kTag>(p, list);
    } else {
      return AppendNumbers<kTag>(p, list);
    }
  }
  // Texts and records: the run is counted ahead from the lengths, and its room made at once.
  template <std::uint32_t kTag, class T>
  Pos AppendLengthDelimited(Pos p, std::vector<T>& list) {
    std::size_t count = CountRun<kTag>(p);
    // The records of a long run, and all that its elements hold, come from the decode's blocks.
    const bool outerSlabbed = m_slabbed;
    bool slabbed = outerSlabbed;
    if constexpr (!std::is_same_v<T, std::string>) slabbed = slabbed || count >= kSlabbedRun;
    if (!Spend(p, count * ElementCost<T>(slabbed))) return nullptr;
    // A list may arrive in many runs between other fields: growing it to the exact size for each
    // would copy it once per run.
    const std::size_t needed = list.size() + count;
    if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
    m_slabbed = slabbed;
    for (;;) {
      p = ReadElement(p, list.emplace_back());
      if (!p) return nullptr;
      if (--count == 0) break;
      p = AfterTag<kTag>(p);  // the count saw it
    }
    m_slabbed = outerSlabbed;
    return p;
  }
  // Numbers: gathered on the stack, then added in one piece. Read within the class's loop: a call for
  // each list cost about as much as reading a short one.
  template <std::uint32_t kTag, class T>
  PB_WIRE_INLINE Pos AppendNumbers(Pos p, std::vector<T>& list) {
    constexpr std::size_t kRun = 16;
    T run[kRun];
    std::size_t count = 0;
    for (;;) {
      p = Read(p, run[count]);
      if (!p) return nullptr;
      if (++count == kRun) {
        if (!AddRun(p, list, run, count)) return nullptr;
        count = 0;
      }
      const Pos next = AfterTag<kTag>(p);
      if (!next) break;
      p = next;
    }
    return AddRun(p, list, run, count) ? p : nullptr;
  }
  // Numbers sent packed into one length-delimited field, which proto2 readers accept for lists.
  template <class T>
  Pos AppendPacked(Pos p, std::vector<T>& list) {
    std::size_t length = 0;
    p = ReadLength(p, length);
    if (!p) return nullptr;
    const Pos outerEnd = m_end;
    m_end = p + length;
    // The room for the whole list at once, within what the budget would let it take; each element is
    // still charged as it is read, so a failure is reported where it was before.
    if (list.empty()) list.reserve(std::min(PackedCount<T>(p, length), m_budget / sizeof(T)));
    while (p < m_end) {
      T value{};
      const Pos next = Read(p, value);
      if (!next || !Spend(next, sizeof(T))) return nullptr;
      p = next;
      list.push_back(value);
    }
    m_end = outerEnd;
    return p;
  }

  // A field that matched none of the class's tags: a declared number with the wrong wire type fails;
  // any other number goes to the owner's extension holder.
  Pos SkipUndeclared(Pos p, std::uint32_t tag, msg_base& owner, std::initializer_list<int> declaredNumbers);
  // Every field up to the end, for a class that declares none.
  bool SkipAllUndeclared(msg_base& owner);

  // Why decoding failed: the field path, the fault and its byte offset.
  std::string Error() const;

 private:
  // What a shared record costs beyond its object: the shared control block.
  static constexpr std::size_t kRecordOverhead = 16;
  // The fewest elements of a run whose records are taken from the decode's blocks: a short list's few
  // records are served as well by the pool.
  static constexpr std::size_t kSlabbedRun = 16;

  // The slabs' way stays out of line, so that the records of ordinary bodies decode as they did.
  template <class T>
  std::shared_ptr<T> NewRecord() {
    if (m_slabbed) [[unlikely]]
      return MakeSlabbed<T>();
    return MakeRecord<T>();
  }
  template <class T>
  [[gnu::noinline]] std::shared_ptr<T> MakeSlabbed() {
    return m_slabs.Make<T>();
  }

  struct TagRead {
    Pos next;
    std::uint32_t tag;
  };
  // A varint read off the fast path: next is null when it failed.
  struct VarintRead {
    Pos next;
    std::uint64_t value;
  };

  // What a record costs: its object and shared control block, or its share of the decode's blocks.
  template <class R>
  static constexpr std::size_t RecordCost(bool slabbed) {
    constexpr std::size_t inBlock = RecordSlabs::Cost<R>();
    return slabbed && inBlock ? inBlock : sizeof(R) + kRecordOverhead;
  }
  // What one element of a list of texts or records costs beyond a text's bytes.
  template <class T>
  static constexpr std::size_t ElementCost(bool slabbed) {
    if constexpr (std::is_same_v<T, std::string>) {
      return sizeof(T);
    } else {
      return sizeof(T) + RecordCost<typename T::element_type>(slabbed);
    }
  }

  // How many elements a packed list of length bytes holds: a varint ends in the one byte of it without the
  // continuation bit. A malformed or cut-off last element is not counted; decoding then fails at it.
  template <class T>
  static std::size_t PackedCount(Pos p, std::size_t length) {
    if constexpr (std::is_same_v<T, float>) {
      return length / 4;
    } else {
      std::size_t count = 0;
      for (std::size_t i = 0; i < length; ++i) count += p[i] < 0x80;
      return count;
    }
  }

  Pos ReadElement(Pos p, std::string& text) { return Read(p, text); }
  template <class T>
  Pos ReadElement(Pos p, std::shared_ptr<T>& record) {
    record = NewRecord<T>();
    return DecodeRecord(p, *record);
  }

  // Inline: out of line, its entry and exit cost as much as adding a short run.
  template <class T>
  PB_WIRE_INLINE bool AddRun(Pos at, std::vector<T>& list, const T* run, std::size_t count) {
    if (!Spend(at, count * sizeof(T))) return false;
    if (list.capacity() == 0) {
      // Built at its size and moved in: an assign would go through an out-of-line step that first sees
      // whether the old room can be reused, where there is none.
      list = std::vector<T>(run, run + count);
    } else {
      list.insert(list.end(), run, run + count);
    }
    return true;
  }

  // How many length-delimited elements follow one another under kTag from p, the one at hand included.
  // Counting stops at a malformed or overlong length, which decoding then reports.
  template <std::uint32_t kTag>
  std::size_t CountRun(Pos p) const {
    std::size_t count = 1;
    for (;;) {
      std::uint64_t length = 0;
      p = ReadShortVarint(p, length);
      if (!p || length > static_cast<std::size_t>(m_end - p)) break;
      p = AfterTag<kTag>(p + length);
      if (!p) break;
      ++count;
    }
    return count;
  }

  // The position after kTag when it comes next at p; null when it does not.
  template <std::uint32_t kTag>
  PB_WIRE_INLINE Pos AfterTag(Pos p) const {
    static_assert(kTag < (1u << 14), "the catalogue's field numbers take at most two tag bytes");
    if constexpr (kTag < 0x80) {
      if (p < m_end && *p == kTag) return p + 1;
    } else {
      if (m_end - p >= 2 && p[0] == ((kTag & 0x7F) | 0x80) && p[1] == (kTag >> 7)) return p + 2;
    }
    return nullptr;
  }

  template <class T>
  Pos DecodeRecord(Pos p, T& record) {
    std::size_t length = 0;
    p = ReadLength(p, length);
    if (!p) return nullptr;
    // The same budget bounds the groups of undeclared fields.
    if (m_depthLeft <= 0) return FailDepth(p);
    --m_depthLeft;
    const Pos outerEnd = m_end;
    m_start = p;
    m_end = p + length;
    if (!Access::DecodeFields(record, *this)) return nullptr;
    const Pos next = m_end;
    m_end = outerEnd;
    ++m_depthLeft;
    return next;
  }

  // Proto2 varints take at most ten bytes; bits past the value's width are dropped, as libprotobuf drops
  // them. With eight bytes ahead within the body, a varint of up to eight bytes is read from one word
  // without a branch on its length (a body's numbers vary in length without pattern), and checked against
  // the current end afterwards; longer ones and those near the body's end go the byte-wise way. Returns
  // the position after it, or null (recording nothing) when it is malformed or runs past the end.
  template <class U>
  PB_WIRE_INLINE Pos ReadVarint(Pos p, U& value) const {
    if (p < m_wordEnd) [[likely]] {
      std::uint64_t word = 0;
      std::memcpy(&word, p, sizeof(word));
      const std::uint64_t lastBytes = ~word & 0x8080808080808080u;
      if (lastBytes != 0) [[likely]] {
        // The lowest of them is the top bit of the varint's last byte; the bits up to it are the varint's.
        const auto stopByte = static_cast<unsigned>(std::countr_zero(lastBytes)) / 8;
        const Pos next = p + stopByte + 1;
        if (next > m_end) [[unlikely]]
          return nullptr;
        value = static_cast<U>(SevenBitGroups(word & (lastBytes ^ (lastBytes - 1))));
        return next;
      }
      // A negative int32 takes ten bytes, of which the first five hold its bits.
      if constexpr (sizeof(U) == 4) {
        if (m_bodyEnd - p >= 10 && (p[8] < 0x80 || p[9] < 0x80)) {
          const Pos next = p + (p[8] < 0x80 ? 9 : 10);
          if (next > m_end) return nullptr;
          value = static_cast<U>(SevenBitGroups(word));
          return next;
        }
      }
    }
    const VarintRead read = ReadVarintLong<U>(p);
    value = static_cast<U>(read.value);
    return read.next;
  }
  // A varint that its kind keeps short: a length, a flag or an enumerator takes one byte nearly always, so
  // a test of the first byte picks the way as reliably as it misses for numbers, whose lengths vary.
  template <class U>
  PB_WIRE_INLINE Pos ReadShortVarint(Pos p, U& value) const {
    if (p < m_end && *p < 0x80) [[likely]] {
      value = *p;
      return p + 1;
    }
    return ReadVarint(p, value);
  }
  // The value of up to eight varint bytes: their continuation bits cleared, then their seven-bit groups
  // packed in pairs, fours and eights.
  PB_WIRE_INLINE static std::uint64_t SevenBitGroups(std::uint64_t bytes) {
    std::uint64_t bits = bytes & 0x7F7F7F7F7F7F7F7Fu;
    // A pair lo + hi * 256 less hi * 128 is lo + hi * 128: no pair borrows from the next.
    bits -= (bits & 0x7F007F007F007F00u) >> 1;
    bits = (bits & 0x00003FFF00003FFFu) | ((bits & 0x3FFF00003FFF0000u) >> 2);
    return (bits & 0x000000000FFFFFFFu) | ((bits & 0x0FFFFFFF00000000u) >> 4);
  }
  template <class U>
  [[gnu::noinline]] VarintRead ReadVarintLong(Pos p) const {
    if (p < m_end && *p < 0x80) return {p + 1, *p};
    if (m_bodyEnd - p < 10) return ReadVarintBytewise(p);
    // Each byte's value less one cancels the continuation bit of the byte before it.
    U result = p[0];
    constexpr int kValueBytes = sizeof(U) == 4 ? 5 : 10;
    int i = 1;
#pragma GCC unroll 10
    for (; i < kValueBytes; ++i) {
      const U byte = p[i];
      result += (byte - 1) << (7 * i);
      if (byte < 0x80) return Took(result, p + i + 1);
    }
    // The rest of a 32-bit value's ten bytes carry only bits that it drops.
#pragma GCC unroll 5
    for (; i < 10; ++i) {
      if (p[i] < 0x80) return Took(result, p + i + 1);
    }
    return {nullptr, 0};
  }
  VarintRead Took(std::uint64_t result, Pos next) const {
    if (next > m_end) return {nullptr, 0};
    return {next, result};
  }
  VarintRead ReadVarintBytewise(Pos p) const;

  TagRead ReadLongTag(Pos p);

  PB_WIRE_INLINE Pos ReadLength(Pos p, std::size_t& length) {
    std::uint64_t raw = 0;
    const Pos next = ReadShortVarint(p, raw);
    if (!next) [[unlikely]]
      return FailVarint(p);
    if (raw > static_cast<std::size_t>(m_end - next)) [[unlikely]]
      return FailLength(next, raw);
    length = static_cast<std::size_t>(raw);
    return next;
  }
  // Charges bytes against the budget; at is where a failure is reported.
  PB_WIRE_INLINE bool Spend(Pos at, std::size_t bytes) {
    if (bytes > m_budget) [[unlikely]]
      return FailBudget(at);
    m_budget -= bytes;
    return true;
  }

  // The failures record the fault at their position and return null (or false).
  [[gnu::cold]] std::nullptr_t Fail(Pos at, std::string fault);
  [[gnu::cold]] std::nullptr_t FailVarint(Pos at);
  [[gnu::cold]] std::nullptr_t FailEnd(Pos at);
  [[gnu::cold]] std::nullptr_t FailLength(Pos at, std::uint64_t length);
  [[gnu::cold]] std::nullptr_t FailTag(Pos at, std::uint32_t tag);
  [[gnu::cold]] std::nullptr_t FailDepth(Pos at);
  [[gnu::cold]] bool FailBudget(Pos at);

  Pos m_begin;
  Pos m_start;  // of the record whose DecodeFields runs next
  Pos m_end;    // of the record, packed list or body being read
  Pos m_bodyEnd;
  Pos m_wordEnd;  // before it, eight bytes of the body are ahead
  const DecodeLimits m_limits;
  int m_depthLeft;
  std::size_t m_budget;
  std::vector<int> m_path;  // field numbers from the failing field outwards
  std::string m_fault;
  std::size_t m_faultOffset = 0;
  bool m_slabbed = false;  // within a long run of records
  RecordSlabs m_slabs;
};

}  // namespace pb::wire
