// The plain TCP client's length-prefix parser. The first byte picks the prefix width and byte order, the next
// four the bounds; the rest is a stream read message by message, keeping the tail of an incomplete one as the
// client does. A message read is rewritten to the same bytes, and a refusal names its reason.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "framework/net/frame_assembler.h"
#include "framework/net/msg_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  Quillon::MsgParser parser;
  const int widths[] = {1, 2, 4, 3};
  parser.SetMsgLen(widths[data[0] & 3], data[1] | data[2] << 8, data[3] | data[4] << 8);
  parser.SetByteOrder((data[0] & 4) != 0);
  const std::size_t chunk = 1 + (data[0] >> 3);

  Quillon::FrameAssembler assembler(parser.MaxLength() + parser.LengthSize() + 64, 0);
  const std::span<const std::uint8_t> stream(data + 5, size - 5);
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    const auto read = stream.subspan(at, std::min(chunk, stream.size() - at));
    const engine::Result<> fed =
        assembler.Feed(read, [&](std::span<const std::uint8_t> rest) -> engine::Result<Quillon::DecodeStep> {
          const engine::Result<Quillon::MsgParser::Message> parsed = parser.Read(rest);
          if (!parsed) {
            if (parsed.error() != "Message too long" && parsed.error() != "Message too short") std::abort();
            return engine::Error{parsed.error()};
          }
          const Quillon::MsgParser::Message& message = parsed.value();
          if (message.data) {
            const engine::Result<std::vector<std::uint8_t>> again = parser.Write(*message.data);
            if (!again || again.value().size() != message.consumed ||
                !std::equal(again.value().begin(), again.value().end(), rest.begin())) {
              std::abort();
            }
          }
          return Quillon::DecodeStep{message.consumed, message.data.has_value()};
        });
    if (!fed) assembler.Clear();
  }
  return 0;
}
