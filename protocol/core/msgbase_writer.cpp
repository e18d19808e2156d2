/*
 * Turns typed writes into protobuf fields appended to the message's extension holder. Each public
 * method here passes its key to CheckKey and then calls the private write template, which picks
 * the wire type from the C++ type and checks nothing itself. An array form checks once and then
 * writes element by element, so its fields are not packed. The class declares no fields, so the
 * overrides at the end have none of their own to measure or write.
 */
#include "protocol/core/msgbase_writer.h"

#include <google/protobuf/unknown_field_set.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "protocol/core/wire.h"

namespace pb {

namespace {

// A tag holds the field number above three bits of wire type, in 32 bits, which leaves 29 bits for
// the number.
constexpr int kMaxFieldNumber = (1 << 29) - 1;

// libprotobuf ends the process on such a number, and a script may pass any: refused before anything is
// appended, so a refused array write leaves the body as it was.
void CheckKey(int key) {
  if (key < 1 || key > kMaxFieldNumber) {
    throw std::invalid_argument("MsgbaseWriter: field number " + std::to_string(key) +
                                " is out of range (1 to " + std::to_string(kMaxFieldNumber) + ")");
  }
}

}  // namespace

// A type without a branch of its own falls through to the varint case, which suits integers only.
template <class T>
void MsgbaseWriter::write(int key, const T& value) {
  auto* fields = GetExtensionObject(true);
  if constexpr (std::is_same_v<T, std::string>) {
    fields->AddLengthDelimited(key, value);
  } else if constexpr (std::is_same_v<T, MsgbaseWriter>) {
    // AddLengthDelimited returns the new field's empty string, and the nested body is appended
    // straight into it.
    value.AppendTo(*fields->AddLengthDelimited(key));
  } else if constexpr (std::is_same_v<T, float>) {
    // The bits are kept, not the number converted: 1.0f is stored as 0x3F800000.
    fields->AddFixed32(key, std::bit_cast<std::uint32_t>(value));
  } else if constexpr (std::is_same_v<T, double>) {
    fields->AddFixed64(key, std::bit_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    fields->AddVarint(key, value ? 1 : 0);
  } else {
    // Negative numbers are sign-extended to ten bytes, as proto2 writes int32.
    fields->AddVarint(key, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
  }
}

void MsgbaseWriter::WriteString(int key, const std::string& value) {
  CheckKey(key);
  write(key, value);
}
void MsgbaseWriter::WriteInt(int key, std::int32_t value) {
  CheckKey(key);
  write(key, value);
}
void MsgbaseWriter::WriteLong(int key, std::int64_t value) {
  CheckKey(key);
  write(key, value);
}
void MsgbaseWriter::WriteFloat(int key, float value) {
  CheckKey(key);
  write(key, value);
}
void MsgbaseWriter::WriteDouble(int key, double value) {
  CheckKey(key);
  write(key, value);
}
void MsgbaseWriter::WriteBool(int key, bool value) {
  CheckKey(key);
  write(key, value);
}
void MsgbaseWriter::WriteObject(int key, const MsgbaseWriter& value) {
  CheckKey(key);
  write(key, value);
}

void MsgbaseWriter::WriteStringArray(int key, const std::vector<std::string>& values) {
  // Stands outside the loop, so a bad key throws even when the list is empty and nothing would be
  // appended.
  CheckKey(key);
  for (const auto& value : values) write(key, value);
}
void MsgbaseWriter::WriteIntArray(int key, const std::vector<std::int32_t>& values) {
  CheckKey(key);
  for (auto value : values) write(key, value);
}
void MsgbaseWriter::WriteLongArray(int key, const std::vector<std::int64_t>& values) {
  CheckKey(key);
  for (auto value : values) write(key, value);
}
void MsgbaseWriter::WriteFloatArray(int key, const std::vector<float>& values) {
  CheckKey(key);
  for (auto value : values) write(key, value);
}
void MsgbaseWriter::WriteDoubleArray(int key, const std::vector<double>& values) {
  CheckKey(key);
  for (auto value : values) write(key, value);
}
void MsgbaseWriter::WriteBoolArray(int key, const std::vector<bool>& values) {
  CheckKey(key);
  for (bool value : values) write(key, value);
}
void MsgbaseWriter::WriteObjectArray(int key, const std::vector<std::shared_ptr<MsgbaseWriter>>& values) {
  CheckKey(key);
  // A null element is an empty message, so that the field count stays the list's length.
  for (const auto& value : values) {
    if (value) {
      write(key, *value);
    } else {
      // Zero bytes of length-delimited data is how a message without fields is encoded.
      write(key, std::string());
    }
  }
}

std::size_t MsgbaseWriter::MeasureFields(wire::SizeCache&) const { return 0; }
std::size_t MsgbaseWriter::BoundFields() const { return 0; }
// Returning out unmoved matches the size of 0 reported above.
std::uint8_t* MsgbaseWriter::WriteFields(std::uint8_t* out) const { return out; }
bool MsgbaseWriter::DecodeFields(wire::Decoder& in) { return in.SkipAllUndeclared(*this); }

}  // namespace pb
