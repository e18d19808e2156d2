// The plain TCP client's receive side. The first byte picks the prefix width and byte order, the next four
// the bounds; the rest is a stream in reads of a size the first byte also picks. The client's decoder reads
// it as the client does; beside it the parser is run by hand over the same reads. Both must agree read by
// read on the messages and on a refusal, every message read is rewritten to the same bytes, and a refusal
// names its reason.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "framework/net/frame_assembler.h"
#include "framework/net/length_prefix_decoder.h"
#include "framework/net/msg_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  Quillon::MsgParser parser;
  const int widths[] = {1, 2, 4, 3};
  parser.SetMsgLen(widths[data[0] & 3], data[1] | data[2] << 8, data[3] | data[4] << 8);
  parser.SetByteOrder((data[0] & 4) != 0);
  const std::size_t chunk = 1 + (data[0] >> 3);

  Quillon::LengthPrefixDecoder decoder;
  decoder.SetParser(parser);
  std::vector<Quillon::ConnectionEvent> events;
  Quillon::FrameAssembler assembler(parser.MaxLength() + parser.LengthSize() + 64, 0);
  std::vector<std::vector<std::uint8_t>> messages;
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
            messages.push_back(*message.data);
          }
          return Quillon::DecodeStep{message.consumed, message.data.has_value()};
        });
    const engine::Result<> decoded = decoder.Decode(read, events);
    if (decoded.ok() != fed.ok() || decoded.error() != fed.error() || events.size() != messages.size()) {
      std::abort();
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].Type != Quillon::ConnectionEventTypes::OnPacketCompleted ||
          events[i].Data != messages[i]) {
        std::abort();
      }
    }
    events.clear();
    messages.clear();
    if (!fed) {
      // The client ends the connection here; a new one starts afresh.
      assembler.Clear();
      decoder.Reset();
    }
  }
  return 0;
}
