#include "protocol/core/wire.h"

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format.h>

#include <algorithm>

#include "protocol/core/decode_spending.h"

namespace pb::wire {

using google::protobuf::internal::WireFormat;

namespace {

// The most libprotobuf's holder takes for each byte of an undeclared group: two bytes of input make one
// field inside it (an empty text or an empty group being the dearest), which costs up to 56 bytes.
constexpr std::size_t kGroupHolderBytesPerByte = 32;

}  // namespace

std::size_t Access::ExtensionSize(const msg_base& message) {
  return WireFormat::ComputeUnknownFieldsSize(*message.m_extensionObject);
}

std::uint8_t* Access::WriteExtension(const msg_base& message, std::uint8_t* out) {
  return WireFormat::SerializeUnknownFieldsToArray(*message.m_extensionObject, out);
}

Decoder::Decoder(std::string_view body, const DecodeLimits& limits)
    : m_begin(reinterpret_cast<const std::uint8_t*>(body.data())),
      m_start(m_begin),
      m_end(m_begin + body.size()),
      m_bodyEnd(m_end),
      m_wordEnd(body.size() >= 8 ? m_bodyEnd - 7 : m_begin),
      m_limits(limits),
      m_depthLeft(limits.maxDepth),
      m_budget(limits.maxDecodedBytes) {}

bool Decoder::DecodeBody(msg_base& message) {
  const bool decoded = Access::DecodeFields(message, *this);
  DecodeSpending::Charge(m_limits.maxDecodedBytes - m_budget);
  return decoded;
}

Decoder::VarintRead Decoder::ReadVarintBytewise(Pos p) const {
  const std::size_t most = std::min<std::size_t>(static_cast<std::size_t>(m_end - p), 10);
  std::uint64_t result = 0;
  for (std::size_t i = 0; i < most; ++i) {
    const std::uint64_t byte = p[i];
    result |= (byte & 0x7F) << (7 * i);
    if (byte < 0x80) return {p + i + 1, result};
  }
  return {nullptr, 0};
}

Decoder::TagRead Decoder::ReadLongTag(Pos p) {
  // The fault is recorded here, so that the 0 returned is not taken for a tag of field 0.
  std::uint64_t tag = 0;
  const Pos next = ReadVarint(p, tag);
  if (!next) {
    Fail(p, m_end - p < 10 ? "the body ends inside a tag" : "malformed tag");
    return {p, 0};
  }
  if (tag > 0xFFFFFFFFu) {
    Fail(next, "tag longer than 32 bits");
    return {next, 0};
  }
  return {next, static_cast<std::uint32_t>(tag)};
}

bool Decoder::FailedIn(std::uint32_t tag) {
  // A tag without a number failed before it named a field.
  if ((tag >> 3) != 0) m_path.push_back(static_cast<int>(tag >> 3));
  return false;
}

Decoder::Pos Decoder::SkipUndeclared(Pos p, std::uint32_t tag, msg_base& owner,
                                     std::initializer_list<int> declaredNumbers) {
  const int number = static_cast<int>(tag >> 3);
  const auto wireType = tag & 7;
  if (number == 0) return FailTag(p, tag);
  if (std::find(declaredNumbers.begin(), declaredNumbers.end(), number) != declaredNumbers.end()) {
    return Fail(p, "wire type " + std::to_string(wireType) + " does not fit the field's declared type");
  }
  if (wireType == kEndGroup || wireType > kFixed32) return FailTag(p, tag);
  const int remaining = static_cast<int>(m_end - p);
  if (wireType == kStartGroup) {
    // The holder builds an entry for every field inside a group, up to kGroupHolderBytesPerByte for each
    // byte, so a group is measured by a skip that builds nothing and charged before the holder reads it.
    // A malformed group is left to the read below to report.
    CodedInputStream probe(p, remaining);
    probe.SetRecursionLimit(m_depthLeft);
    if (WireFormat::SkipField(&probe, tag, nullptr) &&
        !Spend(p, static_cast<std::size_t>(probe.CurrentPosition()) * kGroupHolderBytesPerByte)) {
      return nullptr;
    }
  }
  // libprotobuf reads the field into the holder; its stream gets what is left of the depth budget, for
  // the groups inside.
  CodedInputStream in(p, remaining);
  in.SetRecursionLimit(m_depthLeft);
  const bool skipped = WireFormat::SkipField(&in, tag, owner.GetExtensionObject(true));
  const auto used = static_cast<std::size_t>(in.CurrentPosition());
  p += used;
  if (!skipped) {
    if (p == m_end) return FailEnd(p);
    return Fail(
        p, wireType == kStartGroup ? "the group is malformed or nests too deep" : "the field is malformed");
  }
  // An undeclared field costs its bytes and its entry in the holder; a group was charged above.
  if (wireType != kStartGroup && !Spend(p, used + 32)) return nullptr;
  return p;
}

bool Decoder::SkipAllUndeclared(msg_base& owner) {
  Pos p = m_start;
  const Pos end = m_end;
  while (p < end) {
    const std::uint32_t tag = ReadTag(p);
    p = SkipUndeclared(p, tag, owner, {});
    if (!p) return FailedIn(tag);
  }
  return true;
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

std::nullptr_t Decoder::Fail(Pos at, std::string fault) {
  if (m_fault.empty()) {
    m_fault = std::move(fault);
    m_faultOffset = static_cast<std::size_t>(at - m_begin);
  }
  return nullptr;
}

// A varint fails either by running into the end (fewer than ten bytes were left, all continued) or by
// continuing past ten bytes.
std::nullptr_t Decoder::FailVarint(Pos at) {
  return m_end - at < 10 ? FailEnd(at) : Fail(at, "malformed varint");
}

std::nullptr_t Decoder::FailEnd(Pos at) { return Fail(at, "the body ends inside the field"); }

std::nullptr_t Decoder::FailLength(Pos at, std::uint64_t length) {
  return Fail(at, "its length of " + std::to_string(length) + " bytes runs past the end (" +
                      std::to_string(m_end - at) + " left)");
}

std::nullptr_t Decoder::FailTag(Pos at, std::uint32_t tag) {
  if (tag == 0) return Fail(at, "invalid tag 0");
  if ((tag & 7) == kEndGroup) return Fail(at, "end-group tag outside a group");
  if ((tag & 7) > kFixed32) return Fail(at, "invalid wire type " + std::to_string(tag & 7));
  return Fail(at, "field number 0");
}

std::nullptr_t Decoder::FailDepth(Pos at) {
  return Fail(at, "records nest deeper than " + std::to_string(m_limits.maxDepth));
}

bool Decoder::FailBudget(Pos at) {
  Fail(at, "the decoded objects would take more than " + std::to_string(m_limits.maxDecodedBytes) + " bytes");
  return false;
}

}  // namespace pb::wire
