// Base of every protocol message and record: the extension holder for undeclared fields, the message id,
// and the proto2 wire coding whose per-class part the generated classes supply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "protocol/core/decode_result.h"

namespace google::protobuf {
class UnknownFieldSet;
}

namespace pb {

namespace wire {
class SizeCache;
class Decoder;
struct Access;
}  // namespace wire

// Messages are filled and read on one thread at a time; a message handed over for sending is not
// changed afterwards, since it may be encoded on another thread.
class msg_base {
 public:
  // Inline, so that making and destroying a record calls nothing for a holder it rarely has.
  msg_base() = default;
  virtual ~msg_base() = default;
  msg_base(msg_base&&) noexcept = default;
  msg_base& operator=(msg_base&&) noexcept = default;
  // Records are shared by reference, never copied implicitly; Update<Class> is the copy-merge.
  msg_base(const msg_base&) = delete;
  msg_base& operator=(const msg_base&) = delete;

  // The fields of a received body whose numbers the class does not declare, and fields appended by
  // number. Without a holder: creates an empty one when createIfMissing, otherwise returns null.
  virtual google::protobuf::UnknownFieldSet* GetExtensionObject(bool createIfMissing);
  // The holder, or null when there is none.
  const google::protobuf::UnknownFieldSet* extensionObject() const { return m_extensionObject.get(); }

  // The message id; 0 for records.
  virtual std::int32_t _msgid() const { return 0; }

  // The body: every required member, every set optional member, every list element, each under its
  // field number in ascending order, then the held undeclared fields.
  std::string Serialize() const;
  void AppendTo(std::string& out) const;
  std::size_t ByteSize() const;

  // Decodes body into this object: declared fields set their members, list fields append, record
  // fields merge into the record present, undeclared fields go to the extension holder.
  DecodeStatus Decode(std::string_view body, const DecodeLimits& limits = {});

 protected:
  static const std::string& EmptyText();

  // The set flag's setter: to true stores the unset value, to false clears; the same state is no change.
  template <class T>
  static void SetSpecified(std::optional<T>& member, bool specified, std::type_identity_t<T> unsetValue) {
    if (specified == member.has_value()) return;
    if (specified) {
      member = std::move(unsetValue);
    } else {
      member.reset();
    }
  }

 private:
  friend struct wire::Access;

  // Appends the body, written into room of bound bytes made at the end of out.
  void AppendWithin(std::string& out, std::size_t bound) const;

  virtual std::size_t MeasureFields(wire::SizeCache& sizes) const = 0;
  // At least the bytes that WriteFields takes, found without measuring each number.
  virtual std::size_t BoundFields() const = 0;
  virtual std::uint8_t* WriteFields(std::uint8_t* out) const = 0;
  // The fields up to the decoder's current end; false when they cannot be decoded (the decoder holds
  // the reason).
  virtual bool DecodeFields(wire::Decoder& in) = 0;

  // Deletes a holder out of line, where its type is complete.
  struct ExtensionDeleter {
    void operator()(google::protobuf::UnknownFieldSet* holder) const;
  };

  std::unique_ptr<google::protobuf::UnknownFieldSet, ExtensionDeleter> m_extensionObject;
};

}  // namespace pb
