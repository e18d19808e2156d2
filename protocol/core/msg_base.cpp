#include "protocol/core/msg_base.h"

#include <google/protobuf/unknown_field_set.h>

#include <cassert>
#include <climits>

#include "protocol/core/wire.h"

namespace pb {

void msg_base::ExtensionDeleter::operator()(google::protobuf::UnknownFieldSet* holder) const {
  delete holder;
}

google::protobuf::UnknownFieldSet* msg_base::GetExtensionObject(bool createIfMissing) {
  if (!m_extensionObject && createIfMissing) {
    m_extensionObject.reset(new google::protobuf::UnknownFieldSet());
  }
  return m_extensionObject.get();
}

namespace {

// Most bodies' bounds fit in this: such a body is written on the stack and copied out at its exact size,
// so that the text is neither zero-filled to the bound first nor left holding the bound's room, and a
// short body stays within the text's own small buffer.
constexpr std::size_t kStackBytes = 4096;

// The body written into buffer, which has room for its bound.
std::string_view WriteInto(const msg_base& message, std::uint8_t* buffer,
                           [[maybe_unused]] std::size_t bound) {
  const std::uint8_t* end = wire::Access::Write(message, buffer);
  assert(static_cast<std::size_t>(end - buffer) <= bound);
  return {reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(end - buffer)};
}

}  // namespace

std::string msg_base::Serialize() const {
  const std::size_t bound = wire::Access::Bound(*this);
  if (bound <= kStackBytes) {
    std::uint8_t buffer[kStackBytes];
    return std::string(WriteInto(*this, buffer, bound));
  }
  std::string out;
  AppendWithin(out, bound);
  return out;
}

void msg_base::AppendTo(std::string& out) const {
  const std::size_t bound = wire::Access::Bound(*this);
  if (bound <= kStackBytes) {
    std::uint8_t buffer[kStackBytes];
    out.append(WriteInto(*this, buffer, bound));
    return;
  }
  AppendWithin(out, bound);
}

void msg_base::AppendWithin(std::string& out, std::size_t bound) const {
  // Written into room for the most it can take, then cut to what it took: one pass over the records,
  // where measuring first would be a second.
  const std::size_t start = out.size();
  out.resize(start + bound);
  auto* begin = reinterpret_cast<std::uint8_t*>(out.data() + start);
  const std::uint8_t* end = wire::Access::Write(*this, begin);
  assert(static_cast<std::size_t>(end - begin) <= bound);
  out.resize(start + static_cast<std::size_t>(end - begin));
}

std::size_t msg_base::ByteSize() const {
  wire::SizeCache sizes;
  return wire::Access::Measure(*this, sizes);
}

DecodeStatus msg_base::Decode(std::string_view body, const DecodeLimits& limits) {
  if (body.size() > limits.maxBodyBytes || body.size() > static_cast<std::size_t>(INT_MAX)) {
    return DecodeStatus::Error("the body of " + std::to_string(body.size()) + " bytes exceeds the limit of " +
                               std::to_string(limits.maxBodyBytes));
  }
  wire::Decoder in(body, limits);
  if (!in.DecodeBody(*this)) return DecodeStatus::Error(in.Error());
  return DecodeStatus::Ok();
}

const std::string& msg_base::EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace pb
