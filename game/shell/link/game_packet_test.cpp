/*
 * Checks the frame layout byte by byte, then decoding under every kind of interruption: short
 * reads, single-byte feeding and streams cut at two places. Frame() builds the expected bytes by
 * hand, so decoding is tested without relying on Encode(). The length limits are tried on both
 * sides of each bound.
 */
#include "game/shell/link/game_packet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/net/frame_decoder.h"
#include "framework/net/testing/test_frames.h"
#include "protocol/core/msgbase_writer.h"

namespace game {
namespace {

using Quillon::testing::Bytes;
using Quillon::testing::Join;
constexpr std::uint32_t kMax = 4 * 1024 * 1024;

std::shared_ptr<pb::MsgbaseWriter> Message(std::int32_t id, std::int32_t value) {
  auto message = std::make_shared<pb::MsgbaseWriter>(id);
  message->WriteInt(1, value);
  return message;
}

Bytes Frame(std::int32_t seq, std::int32_t id, const Bytes& body) {
  Bytes frame(12);
  Quillon::WriteInt32BigEndian(frame.data(), static_cast<std::int32_t>(12 + body.size()));
  Quillon::WriteInt32BigEndian(frame.data() + 4, seq);
  Quillon::WriteInt32BigEndian(frame.data() + 8, id);
  return Join({frame, body});
}

TEST(GamePacketTest, EncodesTheHeaderBigEndianWithTheMessagesOwnId) {
  GamePacket packet(77, Message(1001, 300), 1);  // the given type is not what goes out
  EXPECT_EQ(packet.Size(), -1);
  // The length 15 is the 12-byte header plus 3 body bytes, and 1001 is 0x03E9. In the body 0x08
  // tags field 1 as a varint, and 300 is 0xAC 0x02: 44 with the continuation bit, then 2 * 128.
  EXPECT_EQ(packet.Encode(), (Bytes{0, 0, 0, 15, 0, 0, 0, 1, 0, 0, 0x03, 0xE9, 0x08, 0xAC, 0x02}));
  EXPECT_EQ(packet.Size(), 15);

  GamePacket empty(std::make_shared<pb::MsgbaseWriter>(5000), 2);
  // A message without fields is still a valid frame: the header alone, with 5000 as 0x1388.
  EXPECT_EQ(empty.Encode(), (Bytes{0, 0, 0, 12, 0, 0, 0, 2, 0, 0, 0x13, 0x88}));

  GamePacket nothing(nullptr, 3);
  // The null message and the default packet both hold no message, which gives no bytes at all
  // rather than a bare header.
  EXPECT_TRUE(nothing.Encode().empty());
  EXPECT_TRUE(GamePacket().Encode().empty());
}

TEST(GamePacketTest, DecodesWholeFieldsOnlyAndNeverPastItsFrame) {
  const Bytes frame = Frame(7, 1002, {0x08, 0xAC, 0x02});
  // The four bytes after the frame look like the start of another one; decoding must leave them
  // alone.
  const Bytes stream = Join({frame, {0, 0, 0, 99}});
  struct Case {
    std::size_t available, consumed;
    bool loaded;
  };
  // With 7 bytes the length is taken and the half-read sequence number stays unconsumed. With 14
  // the header is done but the body lacks one byte, so none of it is taken. With 19 consumption
  // stops at 15, the frame's end.
  const Case cases[] = {{0, 0, false},  {3, 0, false},   {4, 4, false},   {7, 4, false},  {8, 8, false},
                        {11, 8, false}, {12, 12, false}, {14, 12, false}, {15, 15, true}, {19, 15, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    GamePacket packet;
    const Quillon::DecodeResult result = packet.Decode(std::span(stream).first(c.available), kMax);
    EXPECT_FALSE(result.Failed());
    EXPECT_EQ(result.consumed, c.consumed);
    EXPECT_EQ(packet.IsLoaded(), c.loaded);
  }
  // Fed on: the fields already read are kept between calls.
  GamePacket packet;
  std::size_t at = 0;
  for (std::size_t end = 1; end <= stream.size() && !packet.IsLoaded(); ++end) {
    // The window starts at the first unconsumed byte, so a partial field is offered again with one
    // more byte each time: ends 1 to 3 consume nothing, end 4 consumes the length.
    at += packet.Decode(std::span(stream).subspan(at, end - at), kMax).consumed;
  }
  EXPECT_EQ(at, frame.size());
  EXPECT_EQ(packet.Seq(), 7);
  EXPECT_EQ(packet.Type(), 1002);
  EXPECT_EQ(packet.Size(), 3);
  EXPECT_THAT(packet.ReceivedBody(), ::testing::ElementsAre(0x08, 0xAC, 0x02));
}

// Through the connection's decoder, split at every pair of offsets of a stream of three frames.
TEST(GamePacketTest, FramesSplitAnywhereDecodeToTheSamePackets) {
  // Frames of 15, 12 and 52 bytes. The one without a body sits in the middle, so it has to
  // complete on its header alone and leave the next frame's bytes in place.
  const Bytes stream = Join({Frame(1, 1002, {1, 2, 3}), Frame(2, 102, {}), Frame(3, 9162, Bytes(40, 0x5A))});
  struct Recorder {
    std::vector<std::string> seen;
    bool Feed(Quillon::FrameDecoder& decoder, std::span<const std::uint8_t> read) {
      std::vector<Quillon::ConnectionEvent> events;
      const bool decoded = decoder.Decode(read, events).ok();
      for (const Quillon::ConnectionEvent& event : events) {
        const auto& p = static_cast<const GamePacket&>(*event.Packet);
        seen.push_back(std::to_string(p.Seq()) + "/" + std::to_string(p.Type()) + "/" +
                       std::to_string(p.ReceivedBody().size()));
      }
      return decoded;
    }
  };
  for (std::size_t first = 0; first <= stream.size(); ++first) {
    // Starting at first includes equal offsets, which makes the middle read empty; offsets 0 and
    // stream.size() do the same for the outer reads.
    for (std::size_t second = first; second <= stream.size(); ++second) {
      SCOPED_TRACE(std::to_string(first) + "," + std::to_string(second));
      // A new decoder for each split keeps a partial frame of one case from leaking into the next.
      Quillon::FrameDecoder decoder(
          false, [] { return std::make_shared<GamePacket>(); }, kMax, 64, 0);
      Recorder recorder;
      const std::span<const std::uint8_t> all(stream);
      ASSERT_TRUE(recorder.Feed(decoder, all.subspan(0, first)));
      ASSERT_TRUE(recorder.Feed(decoder, all.subspan(first, second - first)));
      ASSERT_TRUE(recorder.Feed(decoder, all.subspan(second)));
      EXPECT_THAT(recorder.seen, ::testing::ElementsAre("1/1002/3", "2/102/0", "3/9162/40"));
    }
  }
}

TEST(GamePacketTest, LengthsOutsideTheHeaderAndTheBoundAreErrors) {
  struct Case {
    std::int32_t length;
    bool fails;
  };
  // 11 and 12 lie on either side of the header size, 1024 and 1025 on either side of the bound
  // passed below. -1 must fail the lower check, before the length is compared as unsigned.
  const Case cases[] = {{-1, true}, {0, true}, {11, true}, {12, false}, {1024, false}, {1025, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes bytes(4);
    Quillon::WriteInt32BigEndian(bytes.data(), c.length);
    GamePacket packet;
    const Quillon::DecodeResult result = packet.Decode(bytes, 1024);
    EXPECT_EQ(result.Failed(), c.fails);
    // A refused length is not consumed; an accepted one takes just its own four bytes, as nothing
    // follows yet.
    EXPECT_EQ(result.consumed, c.fails ? 0u : 4u);
  }
  GamePacket empty;
  EXPECT_EQ(empty.Decode(Frame(5, 103, {}), 1024).consumed, 12u);
  EXPECT_TRUE(empty.IsLoaded());
  EXPECT_TRUE(empty.ReceivedBody().empty());
}

}  // namespace
}  // namespace game
