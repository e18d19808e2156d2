// The generic received message: a body of an id without a class of its own, every field held by number.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/core/msg_base.h"

namespace pb {

// Reads by field number `key`. Scalar reads give the last occurrence of the field, or the type's default
// when the body has none; array reads give every occurrence in order. An occurrence whose wire type does
// not fit the asked type (a text read as a number) is no value of that type and is passed over.
// Its _msgid is 0 whatever id it arrived under.
class MsgbaseReader final : public msg_base {
 public:
  std::optional<std::string> ReadString(int key) const;
  std::int32_t ReadInt(int key) const;
  std::int64_t ReadLong(int key) const;
  float ReadFloat(int key) const;
  double ReadDouble(int key) const;
  bool ReadBool(int key) const;
  // The field decoded as an embedded message; null when absent or not a well-formed message.
  std::shared_ptr<MsgbaseReader> ReadObject(int key) const;

  std::vector<std::string> ReadStringArray(int key) const;
  std::vector<std::int32_t> ReadIntArray(int key) const;
  std::vector<std::int64_t> ReadLongArray(int key) const;
  std::vector<float> ReadFloatArray(int key) const;
  std::vector<double> ReadDoubleArray(int key) const;
  std::vector<bool> ReadBoolArray(int key) const;
  std::vector<std::shared_ptr<MsgbaseReader>> ReadObjectArray(int key) const;

  // The one generic read behind all of the above: every value of field `key` held as a T.
  template <class T>
  std::vector<T> read(int key) const;

 private:
  std::size_t MeasureFields(wire::SizeCache& sizes) const override;
  std::size_t BoundFields() const override;
  std::uint8_t* WriteFields(std::uint8_t* out) const override;
  bool DecodeFields(wire::Decoder& in) override;
};

}  // namespace pb
