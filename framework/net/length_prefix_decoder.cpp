/*
 * Turns the bytes of each read into one event per complete message. Decode hands FrameAssembler a
 * step that tries MsgParser on the bytes at hand and reports how many it used. New parser settings
 * wait in m_nextParser under the mutex until the next Decode copies them, so a read is parsed with
 * one set of settings throughout.
 */
#include "framework/net/length_prefix_decoder.h"

#include <algorithm>
#include <utility>

namespace Quillon {

namespace {
// The tail of an incomplete message never needs more than the largest message and one read.
std::size_t LengthPrefixDecoderTailLimit(const MsgParser& parser) {
  // With the default parser 4096 + 2 + 65536 = 69634, so the backing size of 262144 wins; a
  // maximum of 1,000,000 with a 4-byte prefix gives 1,065,540.
  return std::max<std::size_t>(
      LengthPrefixDecoder::BACKING_BUFFER_SIZE,
      static_cast<std::size_t>(parser.MaxLength()) + parser.LengthSize() + LengthPrefixDecoder::READ_SIZE);
}
}  // namespace

// Reads m_parser, which therefore has to stay declared before m_assembler.
LengthPrefixDecoder::LengthPrefixDecoder()
    : m_assembler(LengthPrefixDecoderTailLimit(m_parser), BACKING_BUFFER_SIZE) {}

void LengthPrefixDecoder::SetParser(const MsgParser& parser) {
  std::lock_guard lock(m_parserMutex);
  m_nextParser = parser;
  m_parserChanged.store(true, std::memory_order_release);
}

engine::Result<> LengthPrefixDecoder::Decode(std::span<const std::uint8_t> read,
                                             std::vector<ConnectionEvent>& events) {
  // The flag is cleared before the copy: a SetParser in between is copied now and again at the
  // next read, never lost.
  if (m_parserChanged.exchange(false, std::memory_order_acquire)) {
    std::lock_guard lock(m_parserMutex);
    m_parser = m_nextParser;
    m_assembler.SetPendingLimit(LengthPrefixDecoderTailLimit(m_parser));
  }
  return m_assembler.Feed(read, [&](std::span<const std::uint8_t> rest) -> engine::Result<DecodeStep> {
    engine::Result<MsgParser::Message> parsed = m_parser.Read(rest);
    if (!parsed) return engine::Error{parsed.error()};
    MsgParser::Message& message = parsed.value();
    if (!message.data) return DecodeStep{message.consumed, false};
    ConnectionEvent& event =
        events.emplace_back(ConnectionEventTypes::OnPacketCompleted, NetErrors::ERROR_OK);
    event.Data = std::move(*message.data);
    return DecodeStep{message.consumed, true};
  });
}

}  // namespace Quillon
