// MsgParser::Parse under every message id: the first four bytes are the id (little-endian), the rest the
// body. Any input gives a message or a reason; a message encodes to a body that parses again and
// encodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "protocol/msg_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  std::uint32_t id;
  std::memcpy(&id, data, 4);
  const auto msgid = static_cast<std::int32_t>(id);
  const std::string_view body(reinterpret_cast<const char*>(data + 4), size - 4);

  const pb::ParseResult first = pb::MsgParser::Parse(msgid, body);
  if (!first.ok()) {
    if (first.error().empty()) std::abort();
    return 0;
  }
  const std::string encoded = first.message()->Serialize();
  if (encoded.size() != first.message()->ByteSize()) std::abort();
  const pb::ParseResult second = pb::MsgParser::Parse(msgid, encoded);
  if (!second.ok() || second.message()->Serialize() != encoded) std::abort();
  return 0;
}
