/*
 * Checks the average and the reply format without opening a socket or starting a thread. Reply
 * puts a stamp in front of a frame and PongFrame supplies a valid one, so several of the bad
 * datagrams are made by damaging a good one.
 */
#include "game/shell/link/udp_ping.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/link/game_packet.h"
#include "protocol/core/transport.msg.h"

namespace game {
namespace {

using ::testing::HasSubstr;

std::vector<std::uint8_t> Reply(std::uint32_t stamp, std::vector<std::uint8_t> frame) {
  const auto packet = UdpPing::PingPacket(stamp);
  frame.insert(frame.begin(), packet.begin(), packet.end());
  return frame;
}

std::vector<std::uint8_t> PongFrame() { return GamePacket(std::make_shared<pb::SCMsgPong>(), 7).Encode(); }

TEST(UdpPingTest, TheAverageLeavesTheFirstSampleOut) {
  struct Case {
    std::vector<std::int32_t> rtts;
    std::int32_t average;
  } cases[] = {{{}, 0}, {{42}, 42}, {{30, 10, 20}, 15}, {{10, 3, 4}, 3}, {{5, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rtts));
    PingState state;
    for (std::int32_t rtt : c.rtts) {
      // totalRtt is kept in step by hand, since GetAverageRTT relies on it being the sum. {10, 3,
      // 4} gives (17 - 10) / 2 = 3, the half dropped.
      state.rtts.push_back(rtt);
      state.totalRtt += rtt;
    }
    EXPECT_EQ(state.GetAverageRTT(), c.average);
  }
}

TEST(UdpPingTest, AReplyIsItsStampAndOneWholeGameFrame) {
  auto good = UdpPing::ReadReply(Reply(0x01020304, PongFrame()));
  ASSERT_TRUE(good) << good.error();
  EXPECT_EQ(good.value(), 0x01020304u);
  EXPECT_EQ(UdpPing::PingPacket(0x01020304), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));

  const std::vector<std::uint8_t> pong = PongFrame();
  std::vector<std::uint8_t> trailing = Reply(1, PongFrame());
  trailing.push_back(0);
  std::vector<std::uint8_t> huge = Reply(1, PongFrame());
  // Index 4 is the first byte after the stamp; 0x7f there claims at least 0x7f000000 bytes against
  // a limit of 8192.
  huge[4] = 0x7f;  // the frame's length, far above the bound
  std::vector<std::uint8_t> badBody = Reply(1, GamePacket(std::make_shared<pb::SCMsgPong>(), 7).Encode());
  badBody.push_back(0xff);
  // Index 7 is the low byte of the length that starts at index 4. Raising it by one makes the
  // frame whole again, so that it is the message parse that fails.
  badBody[7] = static_cast<std::uint8_t>(badBody[7] + 1);  // the length now takes in the stray byte
  struct Case {
    const char* what;
    std::vector<std::uint8_t> datagram;
    const char* reason;
  } cases[] = {
      {"no stamp", {1, 2, 3}, "shorter than its stamp"},
      {"a stamp alone", Reply(1, {}), "not one whole game frame"},
      {"half a frame", Reply(1, std::vector<std::uint8_t>(pong.begin(), pong.begin() + 6)),
       "not one whole game frame"},
      {"a byte after the frame", trailing, "not one whole game frame"},
      {"a frame above the bound", huge, "the reply's frame"},
      {"a body that does not parse", badBody, "the reply's message"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto read = UdpPing::ReadReply(c.datagram);
    // An assertion, because read.error() below has a meaning only on failure.
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error(), HasSubstr(c.reason));
  }
}

}  // namespace
}  // namespace game
