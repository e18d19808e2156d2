/*
 * Feeds hand-built byte sequences to a ConfigReader and checks the values, the bytes left over and
 * the fault text. The first test reads one well-formed buffer in the order it was written, so a
 * read that takes too many or too few bytes upsets those after it. The other two give broken input
 * and compare the wording of the fault, so a change to a message has to be made here as well.
 */
#include "game/config/config_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/config/testing/config_test.h"

namespace game {
namespace {

using testing::Bytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ConfigReaderTest, ReadsEachEncodingLittleEndian) {
  const std::string long200(200, 'x');
  Bytes bytes;
  // A string's length prefix holds seven bits a byte, lowest first, with the top bit set while
  // more follow: 0xc8 0x01 is 72 + (1 << 7) = 200.
  bytes
      .Raw({0x78, 0x56, 0x34, 0x12})  // int32
      .Raw({0xfe, 0xff, 0xff, 0xff})  // int32 -2
      .Raw({0x00, 0x02})              // bools: false, true (any non-zero)
      .Raw({0x00, 0x00, 0xc0, 0x3f})  // float32 1.5
      .Raw({0x00})                    // the empty string
      .Raw({0xc8, 0x01})              // a 200-byte string
      .Raw(std::vector<std::uint8_t>(long200.begin(), long200.end()))
      .Raw({0x06, 0xe4, 0xbd, 0xa0, 0xe5, 0xa5, 0xbd})  // six UTF-8 bytes, two characters
      .Raw({0x02, 0x00})                                // int32 list of two
      .Int32(7)
      .Int32(-1)
      .Raw({0x00, 0x00})  // an empty int32 list
      .Raw({0x02, 0x00})  // string list of two
      .String("a")
      .String("");
  ConfigReader reader(bytes);
  EXPECT_EQ(reader.ReadInt32("a"), 0x12345678);
  EXPECT_EQ(reader.ReadInt32("b"), -2);
  EXPECT_FALSE(reader.ReadBool("c"));
  EXPECT_TRUE(reader.ReadBool("d"));
  EXPECT_EQ(reader.ReadFloat32("e"), 1.5f);
  EXPECT_EQ(reader.ReadString("f"), "");
  EXPECT_EQ(reader.ReadString("g"), long200);
  EXPECT_EQ(reader.ReadString("h"), "你好");
  EXPECT_THAT(reader.ReadInt32List("i"), ElementsAre(7, -1));
  EXPECT_TRUE(reader.ReadInt32List("j").empty());
  EXPECT_THAT(reader.ReadStringList("k"), ElementsAre("a", ""));
  EXPECT_FALSE(reader.failed()) << reader.fault();
  // Zero bytes left shows that the reads together took exactly what was written; failed() alone
  // would miss a remainder.
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ConfigReaderTest, TheFirstFaultNamesItsColumnAndOffsetAndLaterReadsGiveNothing) {
  struct Case {
    std::string situation;
    Bytes bytes;
    std::string fault;
  };
  // The offset is where the failing part starts, not the column: the 200-byte string faults at
  // byte 2, after its prefix, and the list of three at byte 2, after its count, wanting 3 * 4 = 12
  // bytes.
  const std::vector<Case> cases = {
      {"the data end inside an int32", Bytes().Raw({1, 2, 3}),
       "column col at byte 0: the data end inside an int32 (4 bytes wanted, 3 left)"},
      {"a string reaches beyond the data", Bytes().Raw({0xc8, 0x01, 'a'}),
       "column col at byte 2: the data end inside a string (200 bytes wanted, 1 left)"},
      {"a length prefix of six bytes", Bytes().Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
       "column col at byte 0: a string's length prefix runs past five bytes"},
      {"a negative list count", Bytes().Int16(-1), "column col at byte 0: a list's count is negative (-1)"},
      {"a list count the data cannot hold", Bytes().Int16(3).Int32(1),
       "column col at byte 2: the data end inside an int32 list (12 bytes wanted, 4 left)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    ConfigReader reader(c.bytes);
    // The wording of the situation selects the read: "list" first, then "int32", and a string for
    // the rest. A new case needs the right word in it.
    const bool isList = c.situation.find("list") != std::string::npos;
    if (isList) {
      EXPECT_TRUE(reader.ReadInt32List("col").empty());
    } else if (c.situation.find("int32") != std::string::npos) {
      EXPECT_EQ(reader.ReadInt32("col"), 0);
    } else {
      EXPECT_EQ(reader.ReadString("col"), "");
    }
    EXPECT_EQ(reader.fault(), c.fault);
    // A read after the fault must give 0 and leave the first column and offset standing, not put
    // "next" in their place.
    EXPECT_EQ(reader.ReadInt32("next"), 0);
    EXPECT_EQ(reader.fault(), c.fault);
  }
}

TEST(ConfigReaderTest, AFiveByteLengthPrefixIsReadAndBoundedByTheData) {
  // Four bytes of seven set bits and a fifth of four make 32 set bits, 4294967295. As a signed
  // number that would be -1, so the message also shows that the length stays unsigned.
  const Bytes bytes = Bytes().Raw({0xff, 0xff, 0xff, 0xff, 0x0f});
  ConfigReader reader(bytes);
  EXPECT_EQ(reader.ReadString("col"), "");
  EXPECT_THAT(reader.fault(), HasSubstr("4294967295 bytes wanted, 0 left"));
}

}  // namespace
}  // namespace game
