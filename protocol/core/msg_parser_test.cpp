// MsgParser.Parse by id, the generic reader and writer, and bodies that cannot be decoded.
#include "protocol/msg_parser.h"

#include <gmock/gmock.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/testing/allocation_counter.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/msgbase_reader.h"
#include "protocol/core/msgbase_writer.h"
#include "protocol/core/system.msg.h"
#include "protocol/core/test_bytes.h"
#include "protocol/msg_def.h"
#include "protocol/msg_factory.h"
#include "protocol/test/member_pattern.msg.h"

namespace pb {
namespace {

using test::Bytes;
using test::Hex;

TEST(MsgParser, ServerIdsGiveTheirClassEveryOtherIdAReader) {
  const std::string body = Bytes("08 00");
  EXPECT_NE(MsgParser::Parse(MsgDef::SCLoginResult, body).As<SCLoginResult>(), nullptr);

  // 1001 is the client's CSLogin; 3210 lies in a gap of the guide block.
  for (std::int32_t id : {MsgDef::CSLogin, 3210, -1, 0, 12000}) {
    SCOPED_TRACE(id);
    const ParseResult result = MsgParser::Parse(id, body);
    ASSERT_TRUE(result.ok()) << result.error();
    auto reader = result.As<MsgbaseReader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->_msgid(), 0);
    EXPECT_EQ(reader->ReadInt(1), 0);
  }
}

TEST(MsgParser, ZeroByteBodyParsesForEveryId) {
  ASSERT_FALSE(MsgFactory::Messages().empty());
  for (const MsgInfo& info : MsgFactory::Messages()) {
    SCOPED_TRACE(std::string(info.name));
    const ParseResult result = MsgParser::Parse(info.msgid, "");
    ASSERT_TRUE(result.ok()) << result.error();
    // A class's id is its MsgDef constant; a client-to-server id parses as a reader.
    EXPECT_EQ(result.message()->_msgid(), info.serverToClient ? info.msgid : 0);
    EXPECT_EQ(MsgFactory::Create(info.msgid)->_msgid(), info.msgid);
    EXPECT_EQ(MsgFactory::NameOf(info.msgid), info.name);
  }
}

TEST(MsgParser, UndeclaredFieldsSurviveParseAndSerialize) {
  // SCTimeoutMsg declares only field 1; fields 2 (text) and 7 (varint) are kept.
  const std::string body = Bytes("08 DC 08 12 02 68 69 38 2A");
  auto message = MsgParser::Parse(MsgDef::SCTimeoutMsg, body).As<SCTimeoutMsg>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->msgId(), 1116);
  EXPECT_EQ(message->Serialize(), body);
}

struct BadBody {
  const char* what;
  std::int32_t msgid;
  std::string hex;
  std::string error;
};

TEST(MsgParser, BodyThatCannotBeDecodedGivesTheReason) {
  const BadBody cases[] = {
      {"truncated varint", MsgDef::SCTimeoutMsg, "08 DC",
       "message 1196: field 1: the body ends inside the field"},
      {"varint longer than ten bytes", MsgDef::SCTimeoutMsg, "08 FF FF FF FF FF FF FF FF FF FF 01",
       "field 1: malformed varint"},
      {"length beyond the body", MsgDef::SCSysMsg, "4A 05 61",
       "field 9: its length of 5 bytes runs past the end"},
      {"wire type that does not fit", MsgDef::SCTimeoutMsg, "0D 00 00 00 00",
       "field 1: wire type 5 does not fit the field's declared type"},
      {"float list sent as varints", MsgDef::SCSysMsg, "10 01", "field 2: wire type 0 does not fit"},
      {"tag 0", MsgDef::SCTimeoutMsg, "00", "invalid tag 0"},
      {"body ends inside a tag", MsgDef::SCTimeoutMsg, "08 01 80", "the body ends inside a tag (at byte 2)"},
      {"record ends inside a tag", MsgDef::SCHumanData, "0A 01 80", "the body ends inside a tag"},
      {"tag longer than ten bytes", 5000, "80 80 80 80 80 80 80 80 80 80 01", "malformed tag"},
      {"tag beyond 32 bits", 5000, "80 80 80 80 80 01", "tag longer than 32 bits"},
      {"field number 0", MsgDef::SCTimeoutMsg, "02 00", "field number 0"},
      {"end-group outside a group", MsgDef::SCTimeoutMsg, "2C", "end-group tag outside a group"},
      {"wire type 7", MsgDef::SCTimeoutMsg, "2F", "invalid wire type 7"},
      {"truncated inside a record", MsgDef::SCHumanData, "0A 03 0A 05 08",
       "field 1.1: its length of 5 bytes"},
      {"truncated undeclared field", 5000, "12 05 61", "field 2: the body ends inside the field"},
      {"unterminated group", 5000, "0B 10 01", "field 1: the body ends inside the field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ParseResult result = MsgParser::Parse(c.msgid, Bytes(c.hex));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.message(), nullptr);
    EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
  }
}

TEST(MsgParser, NestingAndSizeAreBounded) {
  // 70 records, each the child of the one before.
  auto chain = std::make_shared<DTestRecord>();
  for (int i = 0; i < 70; ++i) {
    auto outer = std::make_shared<DTestRecord>();
    outer->setChild(chain);
    chain = outer;
  }
  const std::string nested = chain->Serialize();
  DTestRecord record;
  EXPECT_NE(record.Decode(nested).message().find("records nest deeper than 64"), std::string::npos);
  EXPECT_TRUE(DTestRecord().Decode(nested, {.maxDepth = 100}).ok());

  // Groups inside undeclared fields count as nesting too.
  const std::string groups = std::string(70, '\x0B') + std::string(70, '\x0C');
  EXPECT_FALSE(MsgParser::Parse(5000, groups).ok());
  EXPECT_TRUE(MsgParser::Parse(5000, groups, {.maxDepth = 100}).ok());

  // 1000 empty records of two bytes each would take far more than 64 KiB.
  std::string records;
  for (int i = 0; i < 1000; ++i) records += Bytes("A2 01 00");
  EXPECT_TRUE(CSTestMembers().Decode(records).ok());
  const DecodeStatus tooMuch = CSTestMembers().Decode(records, {.maxDecodedBytes = 64 << 10});
  EXPECT_NE(tooMuch.message().find("would take more than 65536 bytes"), std::string::npos)
      << tooMuch.message();

  EXPECT_NE(MsgParser::Parse(5000, "12345", {.maxBodyBytes = 4}).error().find("exceeds the limit of 4"),
            std::string::npos);
}

// An undeclared group is charged for what the holder of undeclared fields builds of it, before it is built:
// a body of many empty groups inside one takes far more memory than its bytes.
TEST(MsgParser, UndeclaredGroupsAreChargedForWhatTheyBuild) {
  std::string groups = "\x0B";
  for (int i = 0; i < (2 << 20); ++i) groups += "\x0B\x0C";
  groups += "\x0C";
  for (const std::size_t budget : {std::size_t{64} << 20, std::size_t{8} << 20}) {
    SCOPED_TRACE(budget);
    const engine::testing::PeakAllocation peak;
    const auto result = MsgParser::Parse(5000, groups, {.maxDecodedBytes = budget});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find("would take more than"), std::string::npos) << result.error();
    EXPECT_LE(peak.Bytes(), budget);
  }
  // A small one is kept.
  EXPECT_TRUE(MsgParser::Parse(5000, groups.substr(0, 2001) + "\x0C").ok());
}

// A list's elements arrive in runs under one tag, between other fields, and packed; they append in the
// order received, whatever the length of the run.
TEST(MsgParser, ListElementsAppendInOrderAcrossRunsAndForms) {
  MsgbaseWriter body(0);
  std::vector<std::int32_t> expected;
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) {
    body.WriteInt(14, i * 1000 - 7);  // runs of 40: longer than any stretch read at once
    expected.push_back(i * 1000 - 7);
  }
  body.WriteInt(7, 3);
  body.WriteInt(14, -1);
  expected.push_back(-1);
  body.WriteString(14, Bytes("05 06"));  // packed
  expected.insert(expected.end(), {5, 6});
  for (int i = 0; i < 20; ++i) {
    texts.push_back(std::string(i, 'a'));
    body.WriteString(19, texts.back());
    MsgbaseWriter record(0);
    record.WriteInt(1, i);
    body.WriteObject(20, record);
  }
  body.WriteString(19, "z");
  texts.push_back("z");

  CSTestMembers message;
  ASSERT_TRUE(message.Decode(body.Serialize()).ok());
  EXPECT_EQ(message.ints(), expected);
  EXPECT_EQ(message.optInt(), 3);
  EXPECT_EQ(message.texts(), texts);
  ASSERT_EQ(message.records().size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(message.records()[i]->value(), i);
}

// A packed list is given its room ahead from a count of its elements: the count must not change what is
// read, where a cut-off element fails, or the budget's hold on what the room may take.
TEST(MsgParser, PackedListsReadTheSameWithTheirRoomMadeAhead) {
  struct Case {
    const char* what;
    std::string hex;
    std::vector<std::int32_t> ints;
    std::vector<float> floats;
    std::string error;
  };
  const Case cases[] = {
      {"varints of one to three bytes", "72 06 01 AC 02 FF FF 03", {1, 300, 65535}, {}, ""},
      {"after elements already read", "70 05 72 02 01 02", {5, 1, 2}, {}, ""},
      {"last varint cut by the list's end",
       "72 02 01 AC 10 01",
       {},
       {},
       "field 14: the body ends inside the field (at byte 3)"},
      {"varint of eleven bytes",
       "72 0B FF FF FF FF FF FF FF FF FF FF 01",
       {},
       {},
       "field 14: malformed varint (at byte 2)"},
      {"floats", "8A 01 08 00 00 80 3F 00 00 00 40", {}, {1.0f, 2.0f}, ""},
      {"last float cut by the list's end",
       "8A 01 07 00 00 80 3F 00 00 00",
       {},
       {},
       "field 17: the body ends inside the field (at byte 7)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSTestMembers message;
    const DecodeStatus status = message.Decode(Bytes(c.hex));
    if (c.error.empty()) {
      ASSERT_TRUE(status.ok()) << status.message();
      EXPECT_EQ(message.ints(), c.ints);
      EXPECT_EQ(message.floats(), c.floats);
    } else {
      EXPECT_NE(status.message().find(c.error), std::string::npos) << status.message();
    }
  }

  // 16000 one-byte elements against a budget of 4096 bytes: the room made ahead stays within the budget,
  // and the element that overdraws it fails where it ends.
  std::string packed = Bytes("72 80 7D") + std::string(16000, '\x01');
  const engine::testing::PeakAllocation peak;
  const DecodeStatus status = CSTestMembers().Decode(packed, {.maxDecodedBytes = 4096});
  EXPECT_NE(
      status.message().find("field 14: the decoded objects would take more than 4096 bytes (at byte 1028)"),
      std::string::npos)
      << status.message();
  EXPECT_LT(peak.Bytes(), 8192u);
}

// A list whose elements arrive one at a time between other fields grows geometrically, not to the exact size
// for each run (which would copy it once per element).
TEST(MsgParser, AListArrivingInManyRunsIsNotCopiedPerRun) {
  constexpr std::size_t kRuns = 5000;
  std::string body;
  // An empty record (20), an int (7) and an empty text (19), over and over.
  for (std::size_t i = 0; i < kRuns; ++i) body += Bytes("A2 01 00 38 01 9A 01 00");
  const engine::testing::PeakAllocation allocation;
  CSTestMembers message;
  ASSERT_TRUE(message.Decode(body).ok());
  EXPECT_EQ(message.records().size(), kRuns);
  EXPECT_EQ(message.texts().size(), kRuns);
  // Growing by one per run would take about kRuns * kRuns / 2 slots in all: hundreds of megabytes.
  EXPECT_LT(allocation.TotalBytes(), std::size_t{8} << 20);
}

// Numbers are read as proto2 reads them, and a record's end bounds its last field: each body alone, with a
// field after it that leaves the first varint exactly eight bytes to the body's end, and with more fields
// after it (the body's end is then further away than a varint's length).
TEST(MsgParser, NumbersAndRecordEndsReadAsProto2Does) {
  struct Case {
    const char* what;
    std::string hex;
    std::int32_t value;
    std::string error;
  };
  const Case cases[] = {
      {"int32 keeps the low 32 bits", "08 87 80 80 80 10", 7, ""},
      {"negative int32 in ten bytes", "08 FE FF FF FF FF FF FF FF FF 01", -2, ""},
      {"negative int32 in five bytes", "08 FF FF FF FF 0F", -1, ""},
      {"varint cut by its record's end", "1A 02 08 FF 01", 0, "field 3.1: the body ends inside the field"},
      {"length cut by its record's end", "1A 02 12 85 01", 0, "field 3.2: the body ends inside the field"},
      {"length just past its record's end", "1A 01 12", 0, "field 3.2: the body ends inside the field"},
  };
  for (const auto& c : cases) {
    for (const char* tail : {"", "10 81 01", "10 01 10 01 10 01 10 01 10 01 10 01"}) {
      SCOPED_TRACE(std::string(c.what) + (*tail ? ", fields after it" : ""));
      DTestRecord record;
      const DecodeStatus status = record.Decode(Bytes(c.hex + " " + tail));
      if (c.error.empty()) {
        ASSERT_TRUE(status.ok()) << status.message();
        EXPECT_EQ(record.value(), c.value);
      } else {
        EXPECT_NE(status.message().find(c.error), std::string::npos) << status.message();
      }
    }
  }
}

TEST(MsgbaseReader, ReadsFieldsByNumber) {
  // Field 2 varint 300; 3 text "ab"; 4 float 1.5; 5 double 2.0; 6 embedded {1: 7}; 8 bool; 2 again as
  // 5 (the last occurrence wins for a scalar read).
  const std::string body =
      Bytes("10 AC 02 1A 02 61 62 25 00 00 C0 3F 29 00 00 00 00 00 00 00 40 32 02 08 07 40 01 10 05");
  auto reader = MsgParser::Parse(MsgDef::CSLogin, body).As<MsgbaseReader>();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->ReadInt(2), 5);
  EXPECT_EQ(reader->ReadIntArray(2), (std::vector<std::int32_t>{300, 5}));
  EXPECT_EQ(reader->ReadInt(3), 0) << "a text is no number";
  EXPECT_EQ(reader->ReadString(3), "ab");
  EXPECT_EQ(reader->ReadString(9), std::nullopt);
  EXPECT_FLOAT_EQ(reader->ReadFloat(4), 1.5f);
  EXPECT_DOUBLE_EQ(reader->ReadDouble(5), 2.0);
  ASSERT_NE(reader->ReadObject(6), nullptr);
  EXPECT_EQ(reader->ReadObject(6)->ReadInt(1), 7);
  EXPECT_EQ(reader->ReadObject(9), nullptr);
  EXPECT_TRUE(reader->ReadBool(8));
  EXPECT_TRUE(reader->ReadLongArray(9).empty());
  EXPECT_EQ(reader->Serialize(), body);
}

TEST(MsgbaseReader, FieldTwoHoldingThreeHundred) {
  auto reader = MsgParser::Parse(12000, Bytes("10 AC 02")).As<MsgbaseReader>();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->ReadInt(2), 300);
  EXPECT_EQ(reader->ReadInt(3), 0);
}

TEST(MsgbaseWriter, WritesTheAppendedFieldsUnderItsId) {
  MsgbaseWriter writer(5000);
  writer.WriteInt(1, 7);
  writer.WriteString(2, "a");
  EXPECT_EQ(writer.MsgId(), 5000);
  EXPECT_EQ(writer._msgid(), 5000);
  EXPECT_EQ(Hex(writer.Serialize()), "08 07 12 01 61");

  auto inner = std::make_shared<MsgbaseWriter>(0);
  inner->WriteLong(1, -1);
  writer.WriteObjectArray(3, {inner, nullptr});
  writer.WriteFloatArray(4, {0.5f});
  writer.WriteBool(5, true);
  auto reader = MsgParser::Parse(5000, writer.Serialize()).As<MsgbaseReader>();
  ASSERT_NE(reader, nullptr);
  const auto objects = reader->ReadObjectArray(3);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->ReadLong(1), -1);
  EXPECT_EQ(objects[1]->extensionObject(), nullptr);
  EXPECT_EQ(reader->ReadFloatArray(4), std::vector<float>{0.5f});
  EXPECT_TRUE(reader->ReadBool(5));
}

TEST(MsgbaseWriter, RefusesAFieldNumberOutsideProtosRangeAndAppendsNothing) {
  MsgbaseWriter writer(5000);
  writer.WriteInt(1, 7);
  const std::vector<std::function<void()>> writes = {
      [&] { writer.WriteInt(0, 1); },
      [&] { writer.WriteString(-1, "a"); },
      [&] { writer.WriteObject(536870912, MsgbaseWriter(0)); },
      [&] {
        writer.WriteIntArray(0, {1, 2});
      },
      [&] { writer.WriteObjectArray(536870912, {nullptr}); },
  };
  for (std::size_t i = 0; i < writes.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      writes[i]();
      ADD_FAILURE() << "not refused";
    } catch (const std::invalid_argument& refusal) {
      EXPECT_THAT(refusal.what(), ::testing::HasSubstr("is out of range (1 to 536870911)"));
    }
  }
  writer.WriteInt(536870911, 1);  // the highest number is allowed
  EXPECT_EQ(Hex(writer.Serialize()), "08 07 F8 FF FF FF 0F 01");
}

TEST(MsgbaseWriter, NegativeIntIsTenBytesAsProto2WritesIt) {
  MsgbaseWriter writer(1);
  writer.WriteInt(1, -2);
  EXPECT_EQ(Hex(writer.Serialize()), "08 FE FF FF FF FF FF FF FF FF 01");
}

}  // namespace
}  // namespace pb
