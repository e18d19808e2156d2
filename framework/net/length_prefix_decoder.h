// The receive side of the plain TCP client: one OnPacketCompleted event, its payload in Data, per
// length-prefixed message.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "framework/net/frame_assembler.h"
#include "framework/net/msg_parser.h"
#include "framework/net/stream_decoder.h"

namespace Quillon {

class LengthPrefixDecoder final : public StreamDecoder {
 public:
  static constexpr std::size_t READ_SIZE = 65536;
  static constexpr std::size_t BACKING_BUFFER_SIZE = 262144;

  LengthPrefixDecoder();

  engine::Result<> Decode(std::span<const std::uint8_t> read, std::vector<ConnectionEvent>& events) override;
  void Reset() override { m_assembler.Clear(); }

  // The prefix width, bounds and byte order, from the next read on. Any thread.
  void SetParser(const MsgParser& parser);

 private:
  std::mutex m_parserMutex;
  MsgParser m_nextParser;  // guarded by m_parserMutex
  std::atomic<bool> m_parserChanged{false};
  // The decoding thread's.
  MsgParser m_parser;
  FrameAssembler m_assembler;
};

}  // namespace Quillon
