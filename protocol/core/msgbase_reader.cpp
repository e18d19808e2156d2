/*
 * Gives access by field number to a body whose class declares no fields. Decoding puts every field
 * in the extension holder, and each typed read scans that holder for the number, keeping the
 * occurrences whose wire type fits. Array reads return them in the order held, and single reads
 * take the last. Nothing is cached, so each call scans again and builds nested objects anew.
 */
#include "protocol/core/msgbase_reader.h"

#include <google/protobuf/unknown_field_set.h>

#include <bit>

#include "protocol/core/wire.h"

namespace pb {

namespace {

using google::protobuf::UnknownField;

// The cast keeps the low bits: -2 sent in ten bytes is held as 0xFFFFFFFFFFFFFFFE and reads as -2
// in 32 bits too. A packed list is held as length-delimited, so it adds nothing here.
template <class T>
void AppendVarint(const UnknownField& field, std::vector<T>& values) {
  if (field.type() == UnknownField::TYPE_VARINT) values.push_back(static_cast<T>(field.varint()));
}

// The held bits are reinterpreted, not converted: fixed32 0x3FC00000 reads as 1.5f. Width must
// match, so reading a double field as float finds nothing.
template <class T>
void AppendFixed(const UnknownField& field, std::vector<T>& values) {
  if constexpr (sizeof(T) == 4) {
    if (field.type() == UnknownField::TYPE_FIXED32) values.push_back(std::bit_cast<T>(field.fixed32()));
  } else {
    if (field.type() == UnknownField::TYPE_FIXED64) values.push_back(std::bit_cast<T>(field.fixed64()));
  }
}

// Bytes are decoded as a body of their own, under the default limits. A text and a record share
// this wire type, so only a failed decode tells them apart, and that gives null.
std::shared_ptr<MsgbaseReader> ObjectOf(const UnknownField& field) {
  auto object = std::make_shared<MsgbaseReader>();
  if (field.type() == UnknownField::TYPE_LENGTH_DELIMITED) {
    if (!object->Decode(field.length_delimited()).ok()) return nullptr;
    return object;
  }
  if (field.type() == UnknownField::TYPE_GROUP) {
    // A group is held as already parsed fields, so they are copied into the new reader's holder,
    // created here, without decoding.
    object->GetExtensionObject(true)->MergeFrom(field.group());
    return object;
  }
  return nullptr;
}

template <class T>
T LastOr(std::vector<T> values, T fallback) {
  return values.empty() ? fallback : std::move(values.back());
}

}  // namespace

// Fields of another wire type are passed over without an error.
template <class T>
std::vector<T> MsgbaseReader::read(int key) const {
  std::vector<T> values;
  const auto* fields = extensionObject();
  if (fields == nullptr) return values;
  for (int i = 0; i < fields->field_count(); ++i) {
    const UnknownField& field = fields->field(i);
    if (field.number() != key) continue;
    if constexpr (std::is_same_v<T, std::string>) {
      if (field.type() == UnknownField::TYPE_LENGTH_DELIMITED) values.push_back(field.length_delimited());
    } else if constexpr (std::is_same_v<T, std::shared_ptr<MsgbaseReader>>) {
      // An object that cannot be decoded is left out, so later ones move up an index and
      // ReadObject falls back to the last one that decodes.
      if (auto object = ObjectOf(field)) values.push_back(std::move(object));
    } else if constexpr (std::is_floating_point_v<T>) {
      AppendFixed(field, values);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (field.type() == UnknownField::TYPE_VARINT) values.push_back(field.varint() != 0);
    } else {
      AppendVarint(field, values);
    }
  }
  return values;
}

template std::vector<std::string> MsgbaseReader::read(int) const;
template std::vector<std::int32_t> MsgbaseReader::read(int) const;
template std::vector<std::int64_t> MsgbaseReader::read(int) const;
template std::vector<float> MsgbaseReader::read(int) const;
template std::vector<double> MsgbaseReader::read(int) const;
template std::vector<bool> MsgbaseReader::read(int) const;
template std::vector<std::shared_ptr<MsgbaseReader>> MsgbaseReader::read(int) const;

// Unlike the numeric reads, where 0 may also mean absent, this tells a missing text from an empty
// one.
std::optional<std::string> MsgbaseReader::ReadString(int key) const {
  auto values = read<std::string>(key);
  if (values.empty()) return std::nullopt;
  return std::move(values.back());
}
std::int32_t MsgbaseReader::ReadInt(int key) const {
  return LastOr<std::int32_t>(read<std::int32_t>(key), 0);
}
std::int64_t MsgbaseReader::ReadLong(int key) const {
  return LastOr<std::int64_t>(read<std::int64_t>(key), 0);
}
float MsgbaseReader::ReadFloat(int key) const { return LastOr<float>(read<float>(key), 0.0f); }
double MsgbaseReader::ReadDouble(int key) const { return LastOr<double>(read<double>(key), 0.0); }
bool MsgbaseReader::ReadBool(int key) const {
  auto values = read<bool>(key);
  return !values.empty() && values.back();
}
std::shared_ptr<MsgbaseReader> MsgbaseReader::ReadObject(int key) const {
  return LastOr<std::shared_ptr<MsgbaseReader>>(read<std::shared_ptr<MsgbaseReader>>(key), nullptr);
}

std::vector<std::string> MsgbaseReader::ReadStringArray(int key) const { return read<std::string>(key); }
std::vector<std::int32_t> MsgbaseReader::ReadIntArray(int key) const { return read<std::int32_t>(key); }
std::vector<std::int64_t> MsgbaseReader::ReadLongArray(int key) const { return read<std::int64_t>(key); }
std::vector<float> MsgbaseReader::ReadFloatArray(int key) const { return read<float>(key); }
std::vector<double> MsgbaseReader::ReadDoubleArray(int key) const { return read<double>(key); }
std::vector<bool> MsgbaseReader::ReadBoolArray(int key) const { return read<bool>(key); }
std::vector<std::shared_ptr<MsgbaseReader>> MsgbaseReader::ReadObjectArray(int key) const {
  return read<std::shared_ptr<MsgbaseReader>>(key);
}

// With no declared fields, these add no bytes of their own; the base class writes the held ones.
std::size_t MsgbaseReader::MeasureFields(wire::SizeCache&) const { return 0; }
std::size_t MsgbaseReader::BoundFields() const { return 0; }
std::uint8_t* MsgbaseReader::WriteFields(std::uint8_t* out) const { return out; }
bool MsgbaseReader::DecodeFields(wire::Decoder& in) { return in.SkipAllUndeclared(*this); }

}  // namespace pb
