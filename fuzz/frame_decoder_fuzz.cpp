// The game connection's receive side over hostile streams. The first byte picks RC4 (a key frame first) and a
// small or the default frame bound, the second the size of the reads the rest arrives in. Every read is
// decoded or refused; after a refusal the decoder starts over as a new connection would. A completed packet
// holds exactly its frame's body, and the kept tail never outgrows its bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "framework/crypto/rc4_crypto.h"
#include "framework/net/frame_decoder.h"
#include "game/shell/link/game_packet.h"

namespace {

void Check(const Quillon::ConnectionEvent& event) {
  if (event.Type == Quillon::ConnectionEventTypes::OnKeyReceived) {
    std::uint8_t probe[8] = {};
    Quillon::RC4Crypto(event.Data).Output(probe);  // a key frame always carries a key
    return;
  }
  const auto& game = static_cast<const game::GamePacket&>(*event.Packet);
  if (!game.IsLoaded() || game.ReceivedBody().size() != static_cast<std::size_t>(game.Size())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  constexpr std::size_t kReadSize = 65536;
  const bool useRC4 = (data[0] & 1) != 0;
  const std::uint32_t maxFrame = (data[0] & 2) != 0 ? 64 : 4 * 1024 * 1024;
  const std::size_t chunk = 1 + data[1];
  Quillon::FrameDecoder decoder(
      useRC4, [] { return std::make_shared<game::GamePacket>(); }, maxFrame, kReadSize, 0);
  std::vector<Quillon::ConnectionEvent> events;
  const std::span<const std::uint8_t> stream(data + 2, size - 2);
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    const auto read = stream.subspan(at, std::min(chunk, stream.size() - at));
    const bool decoded = decoder.Decode(read, events).ok();
    for (const Quillon::ConnectionEvent& event : events) Check(event);
    events.clear();
    if (!decoded) decoder.Reset();
    if (decoder.PendingBytes() > maxFrame + kReadSize) std::abort();
  }
  return 0;
}
