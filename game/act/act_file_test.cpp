/*
 * Checks reading and writing of act files on a sample event with many kinds of field and on a
 * golden text of two elements. One test reads that text and compares fields, the next writes the
 * events and reads them again, and the last runs a table of bad texts through the reader and
 * matches part of each error. The fixture's constructor registers the classes first, since an
 * unregistered tag is refused.
 */
#include "game/act/act_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/assets/ab_object.h"
#include "game/act/testing/probe_event.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The numbers must agree with the name table below: AllEnemies is 2, and 2 stands in a file as
// 全体敌人.
enum class TargetKind { Self = 0, Target = 1, AllEnemies = 2 };
// Content names some members in Chinese, exactly as declared.
constexpr EnumName kTargetKindNames[] = {{0, "自身"}, {1, "目标"}, {2, "全体敌人"}};

// An event with a field of every kind an act file carries, each default unlike the zero value.
class SampleEvent final : public ActEvent {
 public:
  int m_count = 1;
  float m_speed = 2.5f;
  bool m_follow = true;
  std::string m_bindPoint = "t_head";
  TargetKind m_targetKind = TargetKind::Target;
  engine::Vector3 m_offset{0, 1, 0};
  engine::Quaternion m_rotation{1, 0, 0, 0};
  engine::Color m_color = engine::Color::white();
  engine::AnimationCurve m_curve;
  Quillon::ABObject m_effect;

  void OnTrigger() override {}
  void VisitFields(FieldVisitor& visitor) override {
    // The base fields go first, which puts m_triggerTime right after the tag in the written text.
    ActEvent::VisitFields(visitor);
    visitor.Field("m_count", m_count);
    visitor.Field("m_speed", m_speed);
    visitor.Field("m_follow", m_follow);
    visitor.Field("m_bindPoint", m_bindPoint);
    visitor.Field("m_targetKind", m_targetKind, kTargetKindNames);
    visitor.Field("m_offset", m_offset);
    visitor.Field("m_rotation", m_rotation);
    visitor.Field("m_color", m_color);
    visitor.Field("m_curve", m_curve);
    visitor.Field("m_effect", m_effect);
  }
};

// Registered, but no act event.
class NotAnEvent final : public Tagged {
 public:
  void VisitFields(FieldVisitor&) override {}
};

class ActFileTest : public testing::GameTest {
 protected:
  ActFileTest() {
    ActFile::Register<SampleEvent>("Test.SampleEvent");
    // Registered like the others, so its refusal in the last test comes from its type and not from
    // a missing registration.
    TaggedTypes::Register<NotAnEvent>("Test.NotAnEvent", "game_act_test");
    testing::RegisterProbeEvents();
  }
  static SampleEvent& Sample(const std::vector<std::unique_ptr<ActEvent>>& events, std::size_t index) {
    // Throws on a short list or another class. The reference lasts only as long as the events it
    // was taken from.
    return dynamic_cast<SampleEvent&>(*events.at(index));
  }
};

// The first element gives the sample's own fields values unlike their defaults, plus an unknown
// field to be skipped; the second has a tag alone, to show the defaults.
constexpr std::string_view kGolden = R"([
  {"$type": "Test.SampleEvent, game_act", "m_triggerTime": 0.5, "m_duration": 1.25, "m_isLoop": true,
   "m_canInterrupt": false, "m_enable": false, "m_count": -3, "m_speed": 0.1, "m_follow": false,
   "m_bindPoint": "t_hand_r", "m_targetKind": "全体敌人", "m_offset": "1.5,-2,0",
   "m_rotation": "0,0.7071068,0,0.7071068",
   "m_color": {"$type": "engine.Color, engine", "r": 1, "g": 0.5, "b": 0.25, "a": 0.75},
   "m_curve": "2,4|0,0,0,1,0@1,1,1,0,34", "m_effect": {"assetPath": "effect.bundle,Fire"},
   "m_noSuchField": {"anything": [1, 2]}},
  {"$type": "Test.SampleEvent, game_act"}
])";

TEST_F(ActFileTest, ReadsEveryKindOfMemberAndKeepsTheConstructorsValuesOfMissingOnes) {
  auto read = ActFile::Read(kGolden);
  ASSERT_TRUE(read) << read.error();
  ASSERT_EQ(read.value().size(), 2u);
  const SampleEvent& full = Sample(read.value(), 0);
  EXPECT_EQ(full.m_triggerTime, 0.5f);
  EXPECT_EQ(full.m_duration, 1.25f);
  EXPECT_TRUE(full.m_isLoop);
  EXPECT_FALSE(full.m_canInterrupt);
  EXPECT_FALSE(full.m_enable);
  EXPECT_EQ(full.m_count, -3);
  EXPECT_EQ(full.m_speed, 0.1f);
  EXPECT_FALSE(full.m_follow);
  EXPECT_EQ(full.m_bindPoint, "t_hand_r");
  EXPECT_EQ(full.m_targetKind, TargetKind::AllEnemies);
  EXPECT_EQ(full.m_offset, engine::Vector3(1.5f, -2, 0));
  // The text lists x, y, z, w while this constructor takes w first, so 0,0.7071068,0,0.7071068
  // becomes (0.7071068, 0, 0.7071068, 0).
  EXPECT_EQ(full.m_rotation, engine::Quaternion(0.7071068f, 0, 0.7071068f, 0));
  EXPECT_EQ(full.m_color, engine::Color(1, 0.5f, 0.25f, 0.75f));
  // In "2,4|" the 2 is the mode before the first key, Loop, and the 4 the mode after the last,
  // PingPong.
  EXPECT_EQ(full.m_curve.preWrapMode(), engine::WrapMode::Loop);
  EXPECT_EQ(full.m_curve.postWrapMode(), engine::WrapMode::PingPong);
  // A key in the text has five numbers, of which four are compared here; the fifth, 34 in the
  // second key, is written back as 0.
  EXPECT_EQ(full.m_curve.keys(), (std::vector<engine::Keyframe>{{0, 0, 0, 1}, {1, 1, 1, 0}}));
  EXPECT_EQ(full.m_effect.assetPath, "effect.bundle,Fire");

  const SampleEvent& defaults = Sample(read.value(), 1);
  const SampleEvent fresh;
  EXPECT_EQ(defaults.m_triggerTime, 0);
  EXPECT_EQ(defaults.m_duration, 0.5f);
  EXPECT_TRUE(defaults.m_canInterrupt);
  EXPECT_TRUE(defaults.m_enable);
  EXPECT_EQ(defaults.m_count, fresh.m_count);
  EXPECT_EQ(defaults.m_speed, fresh.m_speed);
  EXPECT_EQ(defaults.m_bindPoint, fresh.m_bindPoint);
  EXPECT_EQ(defaults.m_targetKind, fresh.m_targetKind);
  EXPECT_EQ(defaults.m_offset, fresh.m_offset);
  EXPECT_EQ(defaults.m_color, fresh.m_color);
  EXPECT_FALSE(defaults.m_effect.IsValid());
  EXPECT_TRUE(defaults.IsFinished());  // never started
}

TEST_F(ActFileTest, WhatTheWriterWritesReadsBackTheSame) {
  auto read = ActFile::Read(kGolden);
  ASSERT_TRUE(read) << read.error();
  const std::string written = ActFile::Write(read.value());
  EXPECT_THAT(
      written,
      StartsWith("[\n  {\n    \"$type\": \"Test.SampleEvent, game_act\",\n    \"m_triggerTime\": 0.5,"));
  EXPECT_THAT(written, HasSubstr("\"m_targetKind\": \"全体敌人\""));
  // The number must be printed as a float: widened to a double first, 0.1f would come out as
  // 0.10000000149011612.
  EXPECT_THAT(written, HasSubstr("\"m_speed\": 0.1,"));
  // The curve's wrap modes stay in their order: before the first key, then after the last.
  EXPECT_THAT(written, HasSubstr("\"m_curve\": \"2,4|0,0,0,1,0@1,1,1,0,0\""));
  // A curve without keys too.
  EXPECT_THAT(written, HasSubstr("\"m_curve\": \"8,8|\""));
  EXPECT_THAT(written, HasSubstr("\"assetPath\": \"effect.bundle,Fire\""));

  auto again = ActFile::Read(written);
  ASSERT_TRUE(again) << again.error();
  // Compared with the first written text and not with the golden one, which also holds the unknown
  // field and the 34.
  EXPECT_EQ(ActFile::Write(again.value()), written);
  EXPECT_EQ(Sample(again.value(), 1).m_curve.postWrapMode(), engine::WrapMode::ClampForever);
}

// Offsets count from byte 0 of the whole text. The probe is 38 bytes long, so after the opening
// bracket it fills bytes 1 to 38; the comma is byte 39, the space 40 and the 7 byte 41. With a
// line break and a space after the comma, the second object starts at 42.
TEST_F(ActFileTest, RefusesTheWholeActOnItsFirstFaultNamingTheElementAndWhereItStarts) {
  const std::string probe = R"({"$type": "Test.ProbeEvent, game_act"})";
  // The two big exponents fail at different steps: 1e300 fits a double but not the float field,
  // while 1e999 overflows the double and fails the parse. The text of spaces is 1048578 bytes with
  // its brackets, two over the bound.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "malformed JSON at byte 0"},
      {"[" + probe + ",", "malformed JSON at byte"},
      {R"({"events": []})", "expected an array, found an object"},
      {"[" + probe + ", 7]", "element 1 at byte 41: expected an object, found a number"},
      {R"([{"m_triggerTime": 1}])", "element 0 at byte 1: no \"$type\" tag"},
      {R"([{"$type": "System.Diagnostics.Process, System"}])",
       "element 0 at byte 1: \"System.Diagnostics.Process\" is not a registered class"},
      {R"([{"$type": "Test.NotAnEvent, game_act_test"}])",
       "element 0 at byte 1: \"Test.NotAnEvent\" is not an act event"},
      {"[" + probe + ",\n {\"$type\": \"Test.ProbeEvent\", \"m_duration\": \"long\"}]",
       "element 1 at byte 42: Test.ProbeEvent.m_duration: expected a number, found a string"},
      {R"([{"$type": "Test.ProbeEvent", "m_isLoop": 1}])",
       "m_isLoop: expected true or false, found a number"},
      {R"([{"$type": "Test.ProbeEvent", "m_triggerTime": 1e300}])",
       "m_triggerTime: the number is out of range"},
      {R"([{"$type": "Test.ProbeEvent", "m_triggerTime": 1e999}])",
       "malformed JSON: a number is out of range"},
      {R"([{"$type": "Test.SampleEvent", "m_count": 2147483648}])",
       "m_count: the number does not fit 32 bits"},
      {R"([{"$type": "Test.SampleEvent", "m_count": 1.5}])", "m_count: expected an integer, found a number"},
      {R"([{"$type": "Test.SampleEvent", "m_targetKind": "Target"}])",
       "m_targetKind: \"Target\" names no member"},
      {R"([{"$type": "Test.SampleEvent", "m_offset": "1,2"}])",
       "m_offset: EngineTypesJson - a vector needs 3"},
      {R"([{"$type": "Test.SampleEvent", "m_curve": "0,0|1,2"}])",
       "m_curve: EngineTypesJson - a curve key needs 5"},
      {R"([{"$type": "Test.SampleEvent", "m_color": {"r": "red"}}])",
       "m_color.r: expected a number, found a string"},
      {R"([{"$type": "Test.SampleEvent", "m_effect": {"assetPath": 3}}])",
       "m_effect.assetPath: expected a string"},
      {std::string(40, '[') + std::string(40, ']'), "values are nested deeper than 32"},
      {"[" + std::string(ActFile::kMaxBytes, ' ') + "]", "bytes, more than 1048576"},
  };
  for (const auto& row : cases) {
    // The cut keeps the megabyte row out of the failure output.
    SCOPED_TRACE(row.text.substr(0, 80));
    auto read = ActFile::Read(row.text);
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error(), HasSubstr(row.error));
  }

  std::string many = "[";
  // The loop includes the bound itself, i from 0 to 2048, which makes 2049 elements, one too many.
  for (std::size_t i = 0; i <= ActFile::kMaxEvents; ++i) many += (i ? "," : "") + probe;
  auto read = ActFile::Read(many + "]");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "the array has 2049 elements, more than 2048");
}

}  // namespace
}  // namespace game
