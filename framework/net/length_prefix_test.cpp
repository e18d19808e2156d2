/*
 * Pins the wire format and limits of MsgParser: how Write lays out the prefix, how SetMsgLen
 * settles width and bounds, and what Read and Write refuse. The expected bytes are written out by
 * hand, so an error shared by Read and Write cannot hide as it could in a round trip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/net/msg_parser.h"
#include "framework/net/testing/test_frames.h"

namespace Quillon {
namespace {

using testing::Bytes;
using testing::Text;

TEST(LengthPrefixTest, WritesThePrefixInTheConfiguredWidthAndOrder) {
  MsgParser defaults;
  EXPECT_EQ(defaults.Write(Text("abc")).value(), (Bytes{0x00, 0x03, 'a', 'b', 'c'}));

  // 258 is 0x0102, so a swapped byte order shows in the prefix, which a length such as 3 in one
  // byte could not reveal. The zero bounds leave the defaults of 1 and 4096 in force.
  MsgParser wide;
  wide.SetMsgLen(4, 0, 0);
  wide.SetByteOrder(true);
  const engine::Result<Bytes> written = wide.Write(Bytes(258, 'x'));
  ASSERT_TRUE(written.ok());
  ASSERT_EQ(written.value().size(), 262u);
  EXPECT_EQ(Bytes(written.value().begin(), written.value().begin() + 4), (Bytes{0x02, 0x01, 0x00, 0x00}));
  EXPECT_EQ(wide.MaxLength(), 4096u);

  MsgParser narrow;
  narrow.SetMsgLen(1, 0, 0);
  EXPECT_EQ(narrow.Write(Text("hi")).value(), (Bytes{0x02, 'h', 'i'}));
}

TEST(LengthPrefixTest, SetMsgLenTakesOnlyValidSettingsAndCapsTheBounds) {
  struct Case {
    int lenSize;
    std::uint32_t minLen, maxLen;
    int width;
    std::uint32_t min, max;
  };
  // Each case starts from a fresh parser with width 2 and bounds 1 and 4096. The columns are the
  // three arguments, then the width and bounds expected after the call.
  const Case cases[] = {
      {1, 0, 0, 1, 1, 255},           // the default maximum capped for one byte
      {3, 0, 0, 2, 1, 4096},          // an invalid width changes nothing
      {2, 10, 100000, 2, 10, 65535},  // capped for two bytes
      {4, 0, 100000, 4, 1, 100000},   // no cap for four
      {1, 300, 0, 1, 255, 255},       // the minimum is capped as well
      {3, 0, 70000, 2, 1, 65535},     // an ignored width caps by the width in force
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lenSize) + "," + std::to_string(c.minLen) + "," + std::to_string(c.maxLen));
    MsgParser parser;
    parser.SetMsgLen(c.lenSize, c.minLen, c.maxLen);
    EXPECT_EQ(parser.LengthSize(), c.width);
    EXPECT_EQ(parser.MinLength(), c.min);
    EXPECT_EQ(parser.MaxLength(), c.max);
  }
}

TEST(LengthPrefixTest, BoundsRefuseWritesAndReads) {
  // Two-byte prefixes, then a call whose width is ignored: 70,000 bytes would go out announced as 4,464.
  MsgParser twoBytes;
  twoBytes.SetMsgLen(3, 0, 70000);
  EXPECT_EQ(twoBytes.Write(Bytes(70000, 0)).error(), "Message too long");
  EXPECT_FALSE(twoBytes.Write(Bytes(70000, 0)).ok());
  // 65535 is the largest length two bytes can express; with the prefix that makes 65537 bytes.
  EXPECT_EQ(twoBytes.Write(Bytes(65535, 0)).value().size(), 65537u);

  MsgParser parser;
  EXPECT_EQ(parser.Write({}).error(), "Message too short");
  EXPECT_EQ(parser.Write(Bytes(4097, 0)).error(), "Message too long");
  EXPECT_TRUE(parser.Write(Bytes(4096, 0)).ok());
  // 0x1001 is 4097, one past the maximum. The prefix alone is enough for the refusal, with no
  // payload byte present.
  EXPECT_EQ(parser.Read(Bytes{0x10, 0x01}).error(), "Message too long");
  EXPECT_EQ(parser.Read(Bytes{0x00, 0x00, 'x'}).error(), "Message too short");
}

TEST(LengthPrefixTest, ReadsOneWholeMessageOrNothing) {
  MsgParser parser;
  // A whole message of 2 bytes, then one that announces 3 and has only 2 of them.
  const Bytes stream = {0x00, 0x02, 'a', 'b', 0x00, 0x03, 'c', 'd'};
  const engine::Result<MsgParser::Message> first = parser.Read(stream);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.value().consumed, 4u);
  EXPECT_EQ(first.value().data, Text("ab"));
  // With 0 or 1 bytes the prefix itself is incomplete, with 2 to 4 the payload is. Both count as
  // waiting, not as an error.
  for (std::size_t available = 0; available <= 4; ++available) {
    SCOPED_TRACE(available);
    const engine::Result<MsgParser::Message> partial = parser.Read(std::span(stream).subspan(4, available));
    ASSERT_TRUE(partial.ok());
    EXPECT_EQ(partial.value().consumed, 0u);
    EXPECT_FALSE(partial.value().data);
  }

  MsgParser little;
  little.SetMsgLen(4, 0, 0);
  little.SetByteOrder(true);
  // The length is 1, so 4 + 1 = 5 bytes are consumed and the trailing 'y' is left for the next
  // message.
  const engine::Result<MsgParser::Message> read = little.Read(Bytes{0x01, 0, 0, 0, 'z', 'y'});
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value().consumed, 5u);
  EXPECT_EQ(read.value().data, Text("z"));
}

}  // namespace
}  // namespace Quillon
