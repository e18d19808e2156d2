// The copy-merge Update<Class>(target): six rules, by label and type.
#include <gtest/gtest.h>

#include <functional>

#include "protocol/core/test_bytes.h"
#include "protocol/test/member_pattern.msg.h"

namespace pb {
namespace {

// Without a value the member is never set, which lets a case tell "unset" from "set to 0" inside a
// nested record.
std::shared_ptr<DTestRecord> Record(std::optional<int> value, std::vector<std::int32_t> values = {}) {
  auto record = std::make_shared<DTestRecord>();
  if (value) record->setValue(*value);
  record->values() = std::move(values);
  return record;
}

// One rule: prepare fills two fresh messages, the merge runs, and expect sees the merged
// destination beside the target, so that it can compare record pointers as well as contents.
struct MergeCase {
  const char* rule;
  std::function<void(CSTestMembers& destination, CSTestMembers& target)> prepare;
  std::function<void(const CSTestMembers& merged, const CSTestMembers& target)> expect;
};

TEST(Update, MergesEachMemberByItsLabelAndType) {
  // The lambdas capture it by reference, so it is declared before the table. Each case that reads
  // it assigns it in its own prepare.
  std::shared_ptr<DTestRecord> kept;  // a destination record whose identity must survive
  const MergeCase cases[] = {
      {"required number: copied always, also 0", [](CSTestMembers& d, CSTestMembers&) { d.setReqInt(5); },
       [](const CSTestMembers& m, const CSTestMembers&) { EXPECT_EQ(m.reqInt(), 0); }},
      {"required enumeration: copied always",
       [](CSTestMembers& d, CSTestMembers& t) {
         d.setReqEnum(ETestFirst::One);
         t.setReqEnum(ETestFirst::Hundred2);
       },
       [](const CSTestMembers& m, const CSTestMembers&) { EXPECT_EQ(m.reqEnum(), ETestFirst::Hundred2); }},
      {"required string: copied always, a never-set one included",
       [](CSTestMembers& d, CSTestMembers&) { d.setReqText("a"); },
       [](const CSTestMembers& m, const CSTestMembers&) {
         EXPECT_EQ(m.reqText(), "");
         // 0x2A is the tag byte of field 5 as length-delimited: 5 * 8 + 2 = 42. The search covers
         // the raw bytes, so a 42 inside any other value would fail it too.
         EXPECT_EQ(m.Serialize().find('\x2A'), std::string::npos) << "a never-set text is not written";
       }},
      {"required record: created here, then merged",
       [](CSTestMembers&, CSTestMembers& t) { t.setReqRecord(Record(7, {1})); },
       [](const CSTestMembers& m, const CSTestMembers& t) {
         // A failed ASSERT returns from this lambda alone, before the null record is dereferenced;
         // the loop still goes on to the next case.
         ASSERT_NE(m.reqRecord(), nullptr);
         EXPECT_NE(m.reqRecord(), t.reqRecord()) << "a new record, not the target's";
         EXPECT_EQ(m.reqRecord()->value(), 7);
         EXPECT_EQ(m.reqRecord()->values(), std::vector<std::int32_t>{1});
       }},
      {"required record: merged into the record present by its own rules",
       [&kept](CSTestMembers& d, CSTestMembers& t) {
         kept = Record(1, {1});
         d.setReqRecord(kept);
         // The nested merge shows both outcomes at once: the unset value leaves 1 in place, while
         // the list {2} replaces {1}.
         t.setReqRecord(Record(std::nullopt, {2}));
       },
       [&kept](const CSTestMembers& m, const CSTestMembers&) {
         EXPECT_EQ(m.reqRecord(), kept);
         EXPECT_EQ(m.reqRecord()->value(), 1);
         EXPECT_EQ(m.reqRecord()->values(), std::vector<std::int32_t>{2});
       }},
      {"required record: an absent one changes nothing",
       [](CSTestMembers& d, CSTestMembers&) { d.setReqRecord(Record(3)); },
       [](const CSTestMembers& m, const CSTestMembers&) {
         ASSERT_NE(m.reqRecord(), nullptr);
         EXPECT_EQ(m.reqRecord()->value(), 3);
       }},
      {"optional number: an unset one changes nothing",
       [](CSTestMembers& d, CSTestMembers&) { d.setOptInt(4); },
       [](const CSTestMembers& m, const CSTestMembers&) { EXPECT_EQ(m.optInt(), 4); }},
      {"optional number: a set one is copied, also 0",
       [](CSTestMembers& d, CSTestMembers& t) {
         d.setOptInt(4);
         // Being set decides, not the value, so this 0 overwrites the 4. The enumeration and the
         // float are unset in the destination and show that a merge also fills absent members.
         t.setOptInt(0);
         t.setOptEnum(ETestFirst::One);
         t.setOptFloat(2.5f);
       },
       [](const CSTestMembers& m, const CSTestMembers&) {
         EXPECT_TRUE(m.optIntSpecified());
         EXPECT_EQ(m.optInt(), 0);
         EXPECT_EQ(m.optEnum(), ETestFirst::One);
         EXPECT_FLOAT_EQ(m.optFloat(), 2.5f);
       }},
      {"optional string: an unset one changes nothing",
       [](CSTestMembers& d, CSTestMembers&) { d.setOptText("keep"); },
       [](const CSTestMembers& m, const CSTestMembers&) { EXPECT_EQ(m.optText(), "keep"); }},
      {"optional string: a set one is copied, also when empty",
       [](CSTestMembers& d, CSTestMembers& t) {
         d.setOptText("old");
         t.setOptText("");
       },
       [](const CSTestMembers& m, const CSTestMembers&) {
         EXPECT_TRUE(m.optTextSpecified());
         EXPECT_EQ(m.optText(), "");
       }},
      {"optional record: never touched when the target has one",
       [](CSTestMembers&, CSTestMembers& t) { t.setOptRecord(Record(1)); },
       [](const CSTestMembers& m, const CSTestMembers&) { EXPECT_EQ(m.optRecord(), nullptr); }},
      {"optional record: never touched when the target has none",
       [&kept](CSTestMembers& d, CSTestMembers&) {
         // Compares the pointer afterwards, so replacing the record by an equal copy would fail as
         // well. Together with the case before, this pins that optional records are neither
         // created nor dropped by a merge, unlike required ones.
         kept = Record(2);
         d.setOptRecord(kept);
       },
       [&kept](const CSTestMembers& m, const CSTestMembers&) { EXPECT_EQ(m.optRecord(), kept); }},
      {"list: an empty one never empties the destination",
       [](CSTestMembers& d, CSTestMembers&) {
         // The target's lists stay empty. An empty list writes no bytes on the wire, so a receiver
         // cannot tell it from one that was not sent.
         d.ints() = {1, 2};
         d.records().push_back(Record(1));
       },
       [](const CSTestMembers& m, const CSTestMembers&) {
         EXPECT_EQ(m.ints(), (std::vector<std::int32_t>{1, 2}));
         EXPECT_EQ(m.records().size(), 1u);
       }},
      {"list: a non-empty one replaces the destination's, sharing the records",
       [](CSTestMembers& d, CSTestMembers& t) {
         d.ints() = {1, 2, 3};
         // The result is {9}, not {1, 2, 3, 9}: protobuf's own MergeFrom would append here.
         t.ints() = {9};
         t.records().push_back(Record(5));
       },
       [](const CSTestMembers& m, const CSTestMembers& t) {
         EXPECT_EQ(m.ints(), std::vector<std::int32_t>{9});
         ASSERT_EQ(m.records().size(), 1u);
         // Pointer equality: the list elements are the target's own records, so a later change to
         // one shows in both messages. A required record, by contrast, is created anew or merged
         // in place.
         EXPECT_EQ(m.records()[0], t.records()[0]);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Both messages are new for each case, so members that prepare leaves alone are unset on both
    // sides and no case depends on the one before.
    CSTestMembers destination;
    CSTestMembers target;
    c.prepare(destination, target);
    destination.UpdateCSTestMembers(target);
    c.expect(destination, target);
  }
}

}  // namespace
}  // namespace pb
