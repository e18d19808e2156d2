/*
 * Tests FrameDecoder without sockets or threads: byte spans stand for reads, and a Recorder turns
 * the resulting events into strings. The cases split streams at all offsets, check how much of a
 * tail is held back, feed lengths that no frame can have, and reset in the middle of a frame. One
 * Recorder may serve several reads, since it gathers events across them.
 */
#include "framework/net/frame_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/net/testing/test_frames.h"

namespace Quillon {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::Join;
using testing::TestPacket;

// Feeds reads to a decoder and records the events they make, in order: "key:<key>" or a packet's payload.
struct Recorder {
  engine::Result<> Feed(FrameDecoder& decoder, std::span<const std::uint8_t> read) {
    std::vector<ConnectionEvent> events;
    // Events are recorded even when decoding fails, because frames ahead of the bad one have
    // already been added.
    engine::Result<> decoded = decoder.Decode(read, events);
    for (const ConnectionEvent& event : events) {
      if (event.Type == ConnectionEventTypes::OnKeyReceived) {
        seen.push_back("key:" + std::string(event.Data.begin(), event.Data.end()));
      } else {
        EXPECT_EQ(event.Type, ConnectionEventTypes::OnPacketCompleted);
        // The cast holds because the decoders whose packets get this far create TestPackets.
        seen.push_back(static_cast<TestPacket&>(*event.Packet).Payload());
      }
    }
    return decoded;
  }
  // Empty when the read decoded, else the failure.
  std::string FeedError(FrameDecoder& decoder, std::span<const std::uint8_t> read) {
    return Feed(decoder, read).error();
  }
  std::vector<std::string> seen;
};

FrameDecoder MakeDecoder(bool useRC4, std::uint32_t maxFrameLength = 1024, std::size_t readSize = 64) {
  // The decoder holds an atomic and cannot be moved. Returning the temporary directly builds it in
  // the caller's place; a named local would not compile.
  return FrameDecoder(
      useRC4, [] { return std::make_shared<TestPacket>(); }, maxFrameLength, readSize, 0);
}

TEST(FrameDecoderTest, FramesSplitAtEveryOffsetArriveOnceInOrder) {
  const Bytes stream = Join({testing::KeyFrame("Key"), TestPacket::Frame("first"), TestPacket::Frame(""),
                             TestPacket::Frame("third frame")});
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    // Starting at cut makes the middle read empty once per round, and cuts at either end give
    // empty first or last reads, which must change nothing.
    for (std::size_t second = cut; second <= stream.size(); ++second) {
      SCOPED_TRACE("reads end at " + std::to_string(cut) + " and " + std::to_string(second));
      FrameDecoder decoder = MakeDecoder(true);
      Recorder recorder;
      const std::span<const std::uint8_t> all(stream);
      EXPECT_EQ(recorder.FeedError(decoder, all.subspan(0, cut)), "");
      EXPECT_EQ(recorder.FeedError(decoder, all.subspan(cut, second - cut)), "");
      EXPECT_EQ(recorder.FeedError(decoder, all.subspan(second)), "");
      EXPECT_THAT(recorder.seen, ::testing::ElementsAre("key:Key", "first", "", "third frame"));
      EXPECT_EQ(decoder.PendingBytes(), 0u);
    }
  }
}

TEST(FrameDecoderTest, KeepsOnlyTheUnconsumedTailOfAnIncompleteFrame) {
  FrameDecoder decoder = MakeDecoder(false);
  Recorder recorder;
  // Frames of 6 and 8 bytes, so the first 10 bytes end right after the second length field.
  const Bytes two = Join({TestPacket::Frame("ab"), TestPacket::Frame("cdef")});
  // The whole first frame and the length field of the second, which the packet consumes at once.
  EXPECT_EQ(recorder.FeedError(decoder, std::span(two).first(10)), "");
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre("ab"));
  EXPECT_EQ(decoder.PendingBytes(), 0u);
  EXPECT_EQ(recorder.FeedError(decoder, std::span(two).subspan(10, 2)), "");
  // The packet takes its payload only as a whole, so c and d wait in the tail until e and f
  // arrive.
  EXPECT_EQ(decoder.PendingBytes(), 2u);
  EXPECT_EQ(recorder.FeedError(decoder, std::span(two).subspan(12)), "");
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre("ab", "cdef"));
}

TEST(FrameDecoderTest, WithoutRC4TheFirstFrameIsAPacket) {
  FrameDecoder decoder = MakeDecoder(false);
  Recorder recorder;
  EXPECT_EQ(recorder.FeedError(decoder, TestPacket::Frame("Key")), "");
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre("Key"));
}

TEST(FrameDecoderTest, HostileStreamsAreErrorsWithoutAllocation) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The decoder's bound is 1024. A key frame of length 4 has no room for a key, 0x100000 is
  // 1048576 and far over the bound, 3 is less than the length field itself, and 0x80000000 is
  // negative as a signed number.
  const Case cases[] = {
      {"key frame without key", {0, 0, 0, 4, 0, 0, 0, 8}},
      {"key frame past the bound", {0, 0x10, 0, 0}},
      {"packet length below its header", Join({testing::KeyFrame("k"), {0, 0, 0, 3}})},
      {"packet past the bound", Join({testing::KeyFrame("k"), {0x7F, 0xFF, 0xFF, 0xFF}})},
      {"negative packet length", Join({testing::KeyFrame("k"), {0x80, 0, 0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDecoder decoder = MakeDecoder(true);
    Recorder recorder;
    EXPECT_NE(recorder.FeedError(decoder, c.bytes), "");
    // A failed stream must leave no tail behind.
    EXPECT_EQ(decoder.PendingBytes(), 0u);
  }
}

TEST(FrameDecoderTest, TailBeyondTheLargestFrameIsOutOfRoom) {
  // Frames up to 16 bytes and reads of up to 8: a tail of 25 bytes cannot belong to a valid frame.
  FrameDecoder decoder = FrameDecoder(
      false, [] { return std::make_shared<TestPacket>(); }, 16, 8, 0);
  Recorder recorder;
  // A packet that never completes its header keeps growing the tail.
  class Stalling : public PacketFormat {
    DecodeResult Decode(std::span<const std::uint8_t>, std::uint32_t) override { return {}; }
    std::vector<std::uint8_t> Encode() override { return {}; }
    bool IsLoaded() const override { return false; }
  };
  FrameDecoder stalled(
      false, [] { return std::make_shared<Stalling>(); }, 16, 8, 0);
  const Bytes read(8, 0);
  // Three reads fill the limit of 16 + 8 = 24 bytes exactly; the fourth would make 32 and fails.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(recorder.FeedError(stalled, read), "");
  EXPECT_EQ(recorder.FeedError(stalled, read), "backing buffer out of room");
  EXPECT_EQ(stalled.PendingBytes(), 0u);
  // The largest allowed frame still assembles from small reads.
  const Bytes frame = TestPacket::Frame(std::string(12, 'x'));
  for (std::size_t at = 0; at < frame.size(); at += 3) {
    EXPECT_EQ(recorder.FeedError(decoder,
                                 std::span(frame).subspan(at, std::min<std::size_t>(3, frame.size() - at))),
              "");
  }
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre(std::string(12, 'x')));
}

TEST(FrameDecoderTest, ResetExpectsANewKeyAndDropsThePartialFrame) {
  FrameDecoder decoder = MakeDecoder(true);
  Recorder recorder;
  const Bytes first = Join({testing::KeyFrame("old"), TestPacket::Frame("lost")});
  // All but the last byte: the packet has already consumed its length and three payload bytes wait
  // in the tail, so Reset has both to drop.
  EXPECT_EQ(recorder.FeedError(decoder, std::span(first).first(first.size() - 1)), "");
  decoder.Reset();
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_EQ(decoder.PendingBytes(), 0u);
  EXPECT_EQ(recorder.FeedError(decoder, Join({testing::KeyFrame("new"), TestPacket::Frame("kept")})), "");
  // The second key shows that a key frame was expected again, and the payload cut off before the
  // Reset never appears.
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre("key:old", "key:new", "kept"));
}

}  // namespace
}  // namespace Quillon
