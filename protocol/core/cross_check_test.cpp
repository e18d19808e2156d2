// Our classes against protoc's standard classes of the same schema, for every class of the catalogue:
// random messages encoded by protoc's classes decode in ours and encode back to the same bytes, which
// protoc's classes decode to equal values.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "protocol/core/test_bytes.h"
#include "protocol/core/testing/random_message.h"
#include "protocol/msg_factory.h"
#include "protocol/test/member_pattern.msg.h"

namespace pb {
namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::util::MessageDifferencer;

constexpr int kRounds = 25;

// Our object of a class by name: the catalogue's classes, and the test schema's.
std::shared_ptr<msg_base> Create(std::string_view name) {
  static const std::map<std::string_view, std::function<std::shared_ptr<msg_base>()>> kTestClasses = {
      {"DTestRecord", [] { return std::make_shared<DTestRecord>(); }},
      {"CSTestMembers", [] { return std::make_shared<CSTestMembers>(); }},
      {"SCTestEmpty", [] { return std::make_shared<SCTestEmpty>(); }},
  };
  if (auto it = kTestClasses.find(name); it != kTestClasses.end()) return it->second();
  return MsgFactory::Create(name);
}

std::vector<std::string> AllClassNames() {
  std::vector<std::string> names(MsgFactory::ClassNames().begin(), MsgFactory::ClassNames().end());
  for (const char* name : {"DTestRecord", "CSTestMembers", "SCTestEmpty"}) names.emplace_back(name);
  return names;
}

std::unique_ptr<Message> NewReference(const std::string& name) {
  const auto* type = DescriptorPool::generated_pool()->FindMessageTypeByName("pbref." + name);
  if (type == nullptr) return nullptr;
  return std::unique_ptr<Message>(MessageFactory::generated_factory()->GetPrototype(type)->New());
}

TEST(CrossCheck, EveryClassAgreesWithProtocsClasses) {
  const auto names = AllClassNames();
  ASSERT_GT(names.size(), 3u);
  std::mt19937 random(20240611);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    auto reference = NewReference(name);
    ASSERT_NE(reference, nullptr) << "protoc's classes lack it";
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(round);
      reference->Clear();
      // Every fifth round long lists, kept shallow: runs of elements longer than the decoder reads at once.
      testing::RandomOptions options{.undeclaredFields = round % 2 == 1};
      if (round % 5 == 4) {
        options.maxDepth = 1;
        options.maxListSize = 40;
      }
      testing::FillRandom(*reference, random, options);
      const std::string theirs = reference->SerializeAsString();

      auto ours = Create(name);
      ASSERT_NE(ours, nullptr);
      const DecodeStatus status = ours->Decode(theirs);
      ASSERT_TRUE(status.ok()) << status.message() << "\n" << test::Hex(theirs);
      if (reference->GetReflection()->GetUnknownFields(*reference).empty()) {
        EXPECT_EQ(ours->extensionObject(), nullptr) << "a declared field went to the extension holder";
      }
      const std::string encoded = ours->Serialize();
      ASSERT_EQ(test::Hex(encoded), test::Hex(theirs));

      auto back = NewReference(name);
      ASSERT_TRUE(back->ParseFromString(encoded));
      EXPECT_TRUE(MessageDifferencer::Equals(*back, *reference)) << reference->ShortDebugString();
    }
  }
}

// Our encoder on its own, from values set through the accessors.
TEST(CrossCheck, ProtocsClassesReadWhatOursWrite) {
  CSTestMembers m;
  m.setReqInt(-7);
  m.setReqText("t");
  m.setReqRecord(std::make_shared<DTestRecord>());
  m.reqRecord()->values() = {4, 5};
  m.setOptEnum(ETestFirst::One);
  m.floats() = {0.5f, -2.0f};
  m.setNew(1);
  m.setDefault("");
  auto reference = NewReference("CSTestMembers");
  ASSERT_TRUE(reference->ParsePartialFromString(m.Serialize()));
  // reqEnum was never set and goes out as the number 0, which ETestFirst lacks: protoc's classes keep
  // such a value as an undeclared field (the last "4: 0").
  EXPECT_EQ(reference->ShortDebugString(),
            "reqInt: -7 reqLong: 0 reqBool: false reqText: \"t\" reqRecord { values: 4 values: 5 } "
            "optEnum: ETestFirst_One floats: 0.5 floats: -2 new: 1 default: \"\" 4: 0");
}

// Records are written before their lengths are known: bodies around the one-, two- and three-byte
// lengths, nested so that each level's length moves what is inside it, come out as protoc writes them.
TEST(CrossCheck, RecordsAtEveryLengthWidthComeOutAsProtocsClassesWriteThem) {
  struct Row {
    int values;                // elements of 1, two bytes each
    std::optional<int> value;  // 128 takes three bytes
  };
  for (const Row row : {Row{0, {}}, Row{63, {}}, Row{62, 128}, Row{64, {}}, Row{8190, 128}, Row{8192, {}}}) {
    SCOPED_TRACE(2 * row.values + (row.value ? 3 : 0));
    auto inner = std::make_shared<DTestRecord>();
    inner->values().assign(static_cast<std::size_t>(row.values), 1);
    if (row.value) inner->setValue(*row.value);
    auto middle = std::make_shared<DTestRecord>();
    middle->setChild(inner);
    middle->values() = {5};
    CSTestMembers m;
    m.setReqEnum(ETestFirst::One);  // 0 would come back from protoc's classes as an undeclared field
    m.setReqRecord(middle);
    m.records() = {inner, nullptr, middle};
    m.setOptText("after");

    const std::string ours = m.Serialize();
    EXPECT_EQ(ours.size(), m.ByteSize());
    auto reference = NewReference("CSTestMembers");
    ASSERT_TRUE(reference->ParsePartialFromString(ours));
    EXPECT_EQ(test::Hex(reference->SerializePartialAsString()), test::Hex(ours));
    std::string appended = "prefix";
    m.AppendTo(appended);
    EXPECT_EQ(appended, "prefix" + ours);
  }
}

// Bodies of up to 4 KiB of room are written on the stack, larger ones in the text: negative numbers take
// all ten bytes that their room allows, so these bodies fill it, on either side of that size.
TEST(CrossCheck, BodiesThatFillTheirRoomComeOutWholeOnEitherSideOfTheStackSize) {
  const std::string element = "\x10" + std::string(9, '\xFF') + "\x01";  // field 2, -1
  for (int count = 365; count <= 380; ++count) {
    SCOPED_TRACE(count);
    DTestRecord record;
    record.values().assign(static_cast<std::size_t>(count), -1);
    std::string expected;
    for (int i = 0; i < count; ++i) expected += element;
    EXPECT_EQ(record.Serialize(), expected);
    std::string appended = "prefix";
    record.AppendTo(appended);
    EXPECT_EQ(appended, "prefix" + expected);
  }
}

}  // namespace
}  // namespace pb
