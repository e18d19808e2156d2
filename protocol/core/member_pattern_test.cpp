// The member pattern of the generated classes, on the test schema that has one member of every label
// and type.
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "protocol/core/test_bytes.h"
#include "protocol/test/member_pattern.msg.h"

namespace pb {
namespace {

using test::Bytes;
using test::Hex;

TEST(MemberPattern, ConstructedObjectReadsTheValuesAtConstruction) {
  CSTestMembers m;
  EXPECT_EQ(m._msgid(), 60001);
  EXPECT_EQ(m.reqInt(), 0);
  EXPECT_FALSE(m.reqBool());
  // A required enumeration starts at the number 0, even when no value has it.
  EXPECT_EQ(static_cast<int>(m.reqEnum()), 0);
  EXPECT_EQ(m.reqText(), "");
  EXPECT_EQ(m.reqRecord(), nullptr);
  // An unset optional enumeration reads its first declared value, whatever its number.
  EXPECT_EQ(m.optEnum(), ETestFirst::Hundred1);
  EXPECT_FALSE(m.optEnumSpecified());
  EXPECT_EQ(m.ETestKind(), ETestKind::none);
  EXPECT_EQ(m.optRecord(), nullptr);
  EXPECT_TRUE(m.ints().empty());
  EXPECT_TRUE(m.records().empty());
  EXPECT_EQ(m.extensionObject(), nullptr);
}

TEST(MemberPattern, RecordsHaveMessageIdZero) {
  DTestRecord record;
  EXPECT_EQ(record._msgid(), 0);
}

TEST(MemberPattern, OptionalNumberSetToZeroIsSetAndWritten) {
  DTestRecord record;
  EXPECT_EQ(record.Serialize(), "");
  record.setValue(0);
  EXPECT_TRUE(record.valueSpecified());
  EXPECT_TRUE(record.ShouldSerializevalue());
  EXPECT_EQ(Hex(record.Serialize()), "08 00");

  DTestRecord received;
  ASSERT_TRUE(received.Decode(record.Serialize()).ok());
  EXPECT_TRUE(received.valueSpecified());
  EXPECT_EQ(received.value(), 0);

  record.Resetvalue();
  EXPECT_FALSE(record.valueSpecified());
  EXPECT_EQ(record.Serialize(), "");
}

TEST(MemberPattern, SetFlagStoresTheUnsetValueOrClears) {
  CSTestMembers m;
  m.setOptEnumSpecified(true);
  EXPECT_TRUE(m.optEnumSpecified());
  EXPECT_EQ(m.optEnum(), ETestFirst::Hundred1);

  m.setOptTextSpecified(true);
  EXPECT_TRUE(m.optTextSpecified());
  EXPECT_EQ(m.optText(), "");

  // Setting the flag to the state it has changes nothing.
  m.setOptInt(7);
  m.setOptIntSpecified(true);
  EXPECT_EQ(m.optInt(), 7);

  m.setOptIntSpecified(false);
  EXPECT_FALSE(m.optIntSpecified());
  EXPECT_EQ(m.optInt(), 0);
}

TEST(MemberPattern, EmptyTextIsSetAndWrittenResetTextIsNot) {
  CSTestMembers m;
  m.setOptText("");
  EXPECT_TRUE(m.optTextSpecified());
  EXPECT_NE(m.Serialize().find(Bytes("62 00")), std::string::npos);  // field 12, length 0
  m.ResetoptText();
  EXPECT_FALSE(m.optTextSpecified());
  EXPECT_EQ(m.Serialize().find(Bytes("62 00")), std::string::npos);
}

TEST(MemberPattern, NullOptionalRecordIsNotWrittenAndStaysNull) {
  CSTestMembers m;
  EXPECT_EQ(m.Serialize(), Bytes("08 00 10 00 18 00 20 00"));  // only the required numbers
  CSTestMembers received;
  ASSERT_TRUE(received.Decode(m.Serialize()).ok());
  EXPECT_EQ(received.optRecord(), nullptr);
  EXPECT_EQ(received.reqRecord(), nullptr);
  EXPECT_TRUE(received.records().empty());
}

TEST(MemberPattern, MembersNamedLikeCppKeywordsKeepTheirPrefixedAccessors) {
  CSTestMembers m;
  m.setNew(3);
  m.setDefault("x");
  m.setETestKind(ETestKind::new_);
  EXPECT_EQ(m.new_(), 3);
  EXPECT_EQ(m.getNew(), 3);
  EXPECT_TRUE(m.newSpecified());
  EXPECT_EQ(m.default_(), "x");
  EXPECT_TRUE(m.ShouldSerializedefault());
  EXPECT_EQ(m.getETestKind(), ETestKind::new_);
  EXPECT_EQ(static_cast<int>(ETestKind::default_), 1);
}

TEST(MemberPattern, EveryMemberRoundTripsInFieldOrder) {
  CSTestMembers m;
  m.setReqInt(-1);
  m.setReqLong(1LL << 40);
  m.setReqBool(true);
  m.setReqEnum(ETestFirst::Hundred2);
  m.setReqText("req");
  m.setReqRecord(std::make_shared<DTestRecord>());
  m.reqRecord()->setValue(5);
  m.setOptFloat(1.5f);
  m.ints() = {1, -2};
  m.bools() = {true, false};
  m.floats() = {0.25f};
  m.kinds() = {ETestKind::Negative};
  m.texts() = {"a", ""};
  m.records().push_back(std::make_shared<DTestRecord>());
  m.records().push_back(nullptr);  // written as an empty record, so that the list keeps its length
  m.setDefault("d");

  const std::string body = m.Serialize();
  EXPECT_EQ(body.size(), m.ByteSize());
  EXPECT_EQ(Hex(body),
            "08 FF FF FF FF FF FF FF FF FF 01 10 80 80 80 80 80 20 18 01 20 66 2A 03 72 65 71 32 02 08 05 "
            "55 00 00 C0 3F 70 01 70 FE FF FF FF FF FF FF FF FF 01 80 01 01 80 01 00 8D 01 00 00 80 3E "
            "90 01 FB FF FF FF FF FF FF FF FF 01 9A 01 01 61 9A 01 00 A2 01 00 A2 01 00 C2 02 01 64");

  CSTestMembers received;
  ASSERT_TRUE(received.Decode(body).ok());
  EXPECT_EQ(received.reqInt(), -1);
  EXPECT_EQ(received.reqLong(), 1LL << 40);
  EXPECT_EQ(received.reqEnum(), ETestFirst::Hundred2);
  EXPECT_EQ(received.reqText(), "req");
  ASSERT_NE(received.reqRecord(), nullptr);
  EXPECT_EQ(received.reqRecord()->value(), 5);
  EXPECT_FLOAT_EQ(received.optFloat(), 1.5f);
  EXPECT_EQ(received.ints(), (std::vector<std::int32_t>{1, -2}));
  EXPECT_EQ(received.bools(), (std::vector<bool>{true, false}));
  EXPECT_EQ(received.kinds(), std::vector<ETestKind>{ETestKind::Negative});
  EXPECT_EQ(received.texts(), (std::vector<std::string>{"a", ""}));
  ASSERT_EQ(received.records().size(), 2u);
  EXPECT_NE(received.records()[1], nullptr);
  EXPECT_EQ(received.default_(), "d");
  EXPECT_EQ(received.Serialize(), body);
}

TEST(MemberPattern, PackedListsAndRepeatedRecordOccurrencesDecodeAsProto2Does) {
  DTestRecord record;
  // Field 2 packed (1, 300), then unpacked 7; field 3 twice: the occurrences merge into one record.
  ASSERT_TRUE(record.Decode(Bytes("12 03 01 AC 02 10 07 1A 02 08 01 1A 02 10 09")).ok());
  EXPECT_EQ(record.values(), (std::vector<std::int32_t>{1, 300, 7}));
  ASSERT_NE(record.child(), nullptr);
  EXPECT_EQ(record.child()->value(), 1);
  EXPECT_EQ(record.child()->values(), std::vector<std::int32_t>{9});
  EXPECT_EQ(Hex(record.Serialize()), "10 01 10 AC 02 10 07 1A 04 08 01 10 09");
}

TEST(MemberPattern, UndeclaredFieldsAreKeptAndWrittenAgainAfterTheDeclaredOnes) {
  CSTestMembers m;
  // Field 35 lies in the gap of the numbering, 99 beyond the last member; then declared field 7.
  const std::string body = Bytes("98 02 05 9A 06 02 68 69 38 09");
  ASSERT_TRUE(m.Decode(body).ok());
  EXPECT_EQ(m.optInt(), 9);
  ASSERT_NE(m.extensionObject(), nullptr);
  EXPECT_EQ(m.extensionObject()->field_count(), 2);
  EXPECT_EQ(Hex(m.Serialize()), "08 00 10 00 18 00 20 00 38 09 98 02 05 9A 06 02 68 69");
}

}  // namespace
}  // namespace pb
