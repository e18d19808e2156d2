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
using testing::KeyFrame;
using testing::TestPacket;

// Records what the decoder reports, in order.
struct Recorder : FrameDecoder::Sink {
  std::vector<std::string> seen;
  void KeyReceived(std::shared_ptr<RC4Crypto> cipher) override {
    seen.push_back(cipher ? "key" : "null key");
  }
  void PacketCompleted(std::shared_ptr<PacketFormat> packet) override {
    seen.push_back(static_cast<TestPacket&>(*packet).Payload());
  }
};

FrameDecoder MakeDecoder(bool useRC4, std::uint32_t maxFrameLength = 1024, std::size_t readSize = 64) {
  return FrameDecoder(
      useRC4, [] { return std::make_shared<TestPacket>(); }, maxFrameLength, readSize, 0);
}

TEST(FrameDecoderTest, FramesSplitAtEveryOffsetArriveOnceInOrder) {
  const Bytes stream = Join(
      {KeyFrame("Key"), TestPacket::Frame("first"), TestPacket::Frame(""), TestPacket::Frame("third frame")});
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    for (std::size_t second = cut; second <= stream.size(); ++second) {
      SCOPED_TRACE("reads end at " + std::to_string(cut) + " and " + std::to_string(second));
      FrameDecoder decoder = MakeDecoder(true);
      Recorder recorder;
      const std::span<const std::uint8_t> all(stream);
      EXPECT_EQ(decoder.Feed(all.subspan(0, cut), recorder), "");
      EXPECT_EQ(decoder.Feed(all.subspan(cut, second - cut), recorder), "");
      EXPECT_EQ(decoder.Feed(all.subspan(second), recorder), "");
      EXPECT_THAT(recorder.seen, ::testing::ElementsAre("key", "first", "", "third frame"));
      EXPECT_EQ(decoder.PendingBytes(), 0u);
    }
  }
}

TEST(FrameDecoderTest, KeepsOnlyTheUnconsumedTailOfAnIncompleteFrame) {
  FrameDecoder decoder = MakeDecoder(false);
  Recorder recorder;
  const Bytes two = Join({TestPacket::Frame("ab"), TestPacket::Frame("cdef")});
  // The whole first frame and the length field of the second, which the packet consumes at once.
  EXPECT_EQ(decoder.Feed(std::span(two).first(10), recorder), "");
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre("ab"));
  EXPECT_EQ(decoder.PendingBytes(), 0u);
  EXPECT_EQ(decoder.Feed(std::span(two).subspan(10, 2), recorder), "");
  EXPECT_EQ(decoder.PendingBytes(), 2u);
  EXPECT_EQ(decoder.Feed(std::span(two).subspan(12), recorder), "");
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre("ab", "cdef"));
}

TEST(FrameDecoderTest, WithoutRC4TheFirstFrameIsAPacket) {
  FrameDecoder decoder = MakeDecoder(false);
  Recorder recorder;
  EXPECT_EQ(decoder.Feed(TestPacket::Frame("Key"), recorder), "");
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre("Key"));
}

TEST(FrameDecoderTest, HostileStreamsAreErrorsWithoutAllocation) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"key frame without key", {0, 0, 0, 4, 0, 0, 0, 8}},
      {"key frame past the bound", {0, 0x10, 0, 0}},
      {"packet length below its header", Join({KeyFrame("k"), {0, 0, 0, 3}})},
      {"packet past the bound", Join({KeyFrame("k"), {0x7F, 0xFF, 0xFF, 0xFF}})},
      {"negative packet length", Join({KeyFrame("k"), {0x80, 0, 0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDecoder decoder = MakeDecoder(true);
    Recorder recorder;
    EXPECT_NE(decoder.Feed(c.bytes, recorder), "");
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
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stalled.Feed(read, recorder), "");
  EXPECT_EQ(stalled.Feed(read, recorder), "backing buffer out of room");
  EXPECT_EQ(stalled.PendingBytes(), 0u);
  // The largest allowed frame still assembles from small reads.
  const Bytes frame = TestPacket::Frame(std::string(12, 'x'));
  for (std::size_t at = 0; at < frame.size(); at += 3) {
    EXPECT_EQ(
        decoder.Feed(std::span(frame).subspan(at, std::min<std::size_t>(3, frame.size() - at)), recorder),
        "");
  }
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre(std::string(12, 'x')));
}

TEST(FrameDecoderTest, ResetExpectsANewKeyAndDropsThePartialFrame) {
  FrameDecoder decoder = MakeDecoder(true);
  Recorder recorder;
  const Bytes first = Join({KeyFrame("old"), TestPacket::Frame("lost")});
  EXPECT_EQ(decoder.Feed(std::span(first).first(first.size() - 1), recorder), "");
  decoder.Reset();
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_EQ(decoder.PendingBytes(), 0u);
  EXPECT_EQ(decoder.Feed(Join({KeyFrame("new"), TestPacket::Frame("kept")}), recorder), "");
  EXPECT_THAT(recorder.seen, ::testing::ElementsAre("key", "key", "kept"));
}

}  // namespace
}  // namespace Quillon
