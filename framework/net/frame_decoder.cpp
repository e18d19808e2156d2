#include "framework/net/frame_decoder.h"

#include <algorithm>
#include <utility>

#include "framework/net/key_frame.h"

namespace Quillon {

namespace {
std::size_t TailLimit(std::uint32_t maxFrameLength, std::size_t readSize) {
  return static_cast<std::size_t>(maxFrameLength) + readSize;
}
}  // namespace

FrameDecoder::FrameDecoder(bool useRC4, PacketFactory newPacket, std::uint32_t maxFrameLength,
                           std::size_t readSize, std::size_t initialTailCapacity)
    : m_useRC4(useRC4),
      m_newPacket(std::move(newPacket)),
      m_readSize(readSize),
      m_maxFrameLength(maxFrameLength),
      m_assembler(TailLimit(maxFrameLength, readSize), initialTailCapacity) {}

std::string FrameDecoder::Feed(std::span<const std::uint8_t> received, Sink& sink) {
  return m_assembler.Feed(received,
                          [&](std::span<const std::uint8_t> bytes) { return DecodeNext(bytes, sink); });
}

DecodeStep FrameDecoder::DecodeNext(std::span<const std::uint8_t> bytes, Sink& sink) {
  DecodeStep step;
  if (m_useRC4 && !m_hasKey) {
    KeyFrame key = DecodeRC4Key(bytes, m_maxFrameLength);
    step.consumed = key.result.consumed;
    step.error = std::move(key.result.error);
    if (key.cipher) {
      m_hasKey = true;
      step.complete = true;
      sink.KeyReceived(std::move(key.cipher));
    }
    return step;
  }
  if (!m_currentPacket) m_currentPacket = m_newPacket();
  DecodeResult result = m_currentPacket->Decode(bytes, m_maxFrameLength);
  step.consumed = result.consumed;
  step.error = std::move(result.error);
  if (step.error.empty() && m_currentPacket->IsLoaded()) {
    step.complete = true;
    sink.PacketCompleted(std::exchange(m_currentPacket, nullptr));
  }
  return step;
}

void FrameDecoder::Reset() {
  m_assembler.Clear();
  m_currentPacket.reset();
  m_hasKey = false;
}

void FrameDecoder::SetMaxFrameLength(std::uint32_t maxFrameLength) {
  m_maxFrameLength = maxFrameLength;
  m_assembler.SetPendingLimit(TailLimit(maxFrameLength, m_readSize));
}

}  // namespace Quillon
