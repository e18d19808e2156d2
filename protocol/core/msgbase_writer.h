// The generic message to send: a body built field by field under any message id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/core/msg_base.h"

namespace pb {

// Each write appends one field under number `key` (1 to 536870911) to the extension holder, the array
// forms one field per element; the body is those fields in the order written. A key out of that range
// throws std::invalid_argument and appends nothing. MsgId is no member of the
// body: the message goes out under it.
class MsgbaseWriter final : public msg_base {
 public:
  explicit MsgbaseWriter(std::int32_t msgid) : m_msgId(msgid) {}

  std::int32_t MsgId() const { return m_msgId; }
  std::int32_t _msgid() const override { return m_msgId; }

  void WriteString(int key, const std::string& value);
  void WriteInt(int key, std::int32_t value);
  void WriteLong(int key, std::int64_t value);
  void WriteFloat(int key, float value);
  void WriteDouble(int key, double value);
  void WriteBool(int key, bool value);
  // The nested writer's body as it stands now, as an embedded message.
  void WriteObject(int key, const MsgbaseWriter& value);

  void WriteStringArray(int key, const std::vector<std::string>& values);
  void WriteIntArray(int key, const std::vector<std::int32_t>& values);
  void WriteLongArray(int key, const std::vector<std::int64_t>& values);
  void WriteFloatArray(int key, const std::vector<float>& values);
  void WriteDoubleArray(int key, const std::vector<double>& values);
  void WriteBoolArray(int key, const std::vector<bool>& values);
  void WriteObjectArray(int key, const std::vector<std::shared_ptr<MsgbaseWriter>>& values);

 private:
  template <class T>
  void write(int key, const T& value);

  std::size_t MeasureFields(wire::SizeCache& sizes) const override;
  std::size_t BoundFields() const override;
  std::uint8_t* WriteFields(std::uint8_t* out) const override;
  bool DecodeFields(wire::Decoder& in) override;

  std::int32_t m_msgId;
};

}  // namespace pb
