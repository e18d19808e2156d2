#include "protocol/core/wire.h"

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format.h>

#include <algorithm>

namespace pb::wire {

using google::protobuf::internal::WireFormat;

std::size_t Access::ExtensionSize(const msg_base& message) {
  return WireFormat::ComputeUnknownFieldsSize(*message.m_extensionObject);
}

std::uint8_t* Access::WriteExtension(const msg_base& message, std::uint8_t* out) {
  return WireFormat::SerializeUnknownFieldsToArray(*message.m_extensionObject, out);
}

Decoder::Decoder(std::string_view body, const DecodeLimits& limits)
    : m_in(reinterpret_cast<const std::uint8_t*>(body.data()), static_cast<int>(body.size())),
      m_limits(limits),
      m_budget(limits.maxDecodedBytes) {
  m_in.SetRecursionLimit(limits.maxDepth);
}

bool Decoder::SkipUndeclared(std::uint32_t tag, msg_base& owner, std::initializer_list<int> declaredNumbers) {
  const int number = static_cast<int>(tag >> 3);
  const auto wireType = tag & 7;
  if (std::find(declaredNumbers.begin(), declaredNumbers.end(), number) != declaredNumbers.end()) {
    return Fail("wire type " + std::to_string(wireType) + " does not fit the field's declared type");
  }
  if (wireType == kEndGroup || wireType > kFixed32) return FailTag(tag);
  const int start = m_in.CurrentPosition();
  if (!WireFormat::SkipField(&m_in, tag, owner.GetExtensionObject(true))) {
    if (Remaining() == 0) return FailRead();
    return Fail(wireType == kStartGroup ? "the group is malformed or nests too deep"
                                        : "the field is malformed");
  }
  // An undeclared field costs its bytes and its entry in the holder.
  return Spend(static_cast<std::size_t>(m_in.CurrentPosition() - start) + 32);
}

bool Decoder::FailLength(int length) {
  return Fail("its length of " + std::to_string(length) + " bytes runs past the end (" +
              std::to_string(Remaining()) + " left)");
}

std::string Decoder::Error() const {
  std::string text;
  if (!m_path.empty()) {
    text = "field ";
    for (auto it = m_path.rbegin(); it != m_path.rend(); ++it) {
      if (it != m_path.rbegin()) text += '.';
      text += std::to_string(*it);
    }
    text += ": ";
  }
  text += m_fault.empty() ? "malformed body" : m_fault;
  text += " (at byte " + std::to_string(m_faultOffset) + ")";
  return text;
}

bool Decoder::Fail(std::string fault) {
  if (m_fault.empty()) {
    m_fault = std::move(fault);
    m_faultOffset = m_in.CurrentPosition();
  }
  return false;
}

bool Decoder::FailRead() {
  return Fail(Remaining() == 0 ? "the body ends inside the field" : "malformed varint");
}

bool Decoder::FailTag(std::uint32_t tag) {
  if (tag == 0) return Fail("invalid tag 0");
  if ((tag & 7) == kEndGroup) return Fail("end-group tag outside a group");
  if ((tag & 7) > kFixed32) return Fail("invalid wire type " + std::to_string(tag & 7));
  return Fail("field number 0");
}

bool Decoder::FailDepth() { return Fail("records nest deeper than " + std::to_string(m_limits.maxDepth)); }

bool Decoder::FailBudget() {
  return Fail("the decoded objects would take more than " + std::to_string(m_limits.maxDecodedBytes) +
              " bytes");
}

}  // namespace pb::wire
