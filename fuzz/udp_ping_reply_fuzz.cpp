// Feeds one datagram to the probe's reply reader; an accepted reply is at least its stamp and a frame header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/shell/link/game_packet.h"
#include "game/shell/link/udp_ping.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto stamp = game::UdpPing::ReadReply(std::span<const std::uint8_t>(data, size));
  if (stamp && size < game::UdpPing::STAMP_BYTES + game::GamePacket::HEADER_BYTES) std::abort();
  return 0;
}
