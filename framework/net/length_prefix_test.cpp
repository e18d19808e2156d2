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
  EXPECT_EQ(defaults.Write(Text("abc")).data, (Bytes{0x00, 0x03, 'a', 'b', 'c'}));

  MsgParser wide;
  wide.SetMsgLen(4, 0, 0);
  wide.SetByteOrder(true);
  const MsgParser::WriteResult written = wide.Write(Bytes(258, 'x'));
  ASSERT_EQ(written.data.size(), 262u);
  EXPECT_EQ(Bytes(written.data.begin(), written.data.begin() + 4), (Bytes{0x02, 0x01, 0x00, 0x00}));
  EXPECT_EQ(wide.MaxLength(), 4096u);

  MsgParser narrow;
  narrow.SetMsgLen(1, 0, 0);
  EXPECT_EQ(narrow.Write(Text("hi")).data, (Bytes{0x02, 'h', 'i'}));
}

TEST(LengthPrefixTest, SetMsgLenTakesOnlyValidSettingsAndCapsTheBounds) {
  struct Case {
    int lenSize;
    std::uint32_t minLen, maxLen;
    int width;
    std::uint32_t min, max;
  };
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
  EXPECT_EQ(twoBytes.Write(Bytes(70000, 0)).error, "Message too long");
  EXPECT_TRUE(twoBytes.Write(Bytes(70000, 0)).data.empty());
  EXPECT_EQ(twoBytes.Write(Bytes(65535, 0)).data.size(), 65537u);

  MsgParser parser;
  EXPECT_EQ(parser.Write({}).error, "Message too short");
  EXPECT_EQ(parser.Write(Bytes(4097, 0)).error, "Message too long");
  EXPECT_EQ(parser.Write(Bytes(4096, 0)).error, "");
  EXPECT_EQ(parser.Read(Bytes{0x10, 0x01}).error, "Message too long");
  EXPECT_EQ(parser.Read(Bytes{0x00, 0x00, 'x'}).error, "Message too short");
}

TEST(LengthPrefixTest, ReadsOneWholeMessageOrNothing) {
  MsgParser parser;
  const Bytes stream = {0x00, 0x02, 'a', 'b', 0x00, 0x03, 'c', 'd'};
  const MsgParser::ReadResult first = parser.Read(stream);
  EXPECT_EQ(first.consumed, 4u);
  EXPECT_EQ(first.data, Text("ab"));
  for (std::size_t available = 0; available <= 4; ++available) {
    SCOPED_TRACE(available);
    const MsgParser::ReadResult partial = parser.Read(std::span(stream).subspan(4, available));
    EXPECT_EQ(partial.consumed, 0u);
    EXPECT_FALSE(partial.data);
    EXPECT_EQ(partial.error, "");
  }

  MsgParser little;
  little.SetMsgLen(4, 0, 0);
  little.SetByteOrder(true);
  const MsgParser::ReadResult read = little.Read(Bytes{0x01, 0, 0, 0, 'z', 'y'});
  EXPECT_EQ(read.consumed, 5u);
  EXPECT_EQ(read.data, Text("z"));
}

}  // namespace
}  // namespace Quillon
