/*
 * Pins the exact texts the converters write, what they tolerate on reading and what they refuse.
 * The first two tests call the converters directly; the last sends a struct through
 * nlohmann::json, so that the serializer specialisations are what picks the converter for each
 * member.
 */
#include "framework/data/engine_types_json.h"

#include <gtest/gtest.h>

namespace Quillon {
namespace {

using nlohmann::json;

TEST(EngineTypesJsonTest, VectorsAndRotations) {
  EXPECT_EQ(EngineTypesJson::Vector3Serialize({1.5f, -2, 0}), "1.5,-2,0");
  EXPECT_EQ(EngineTypesJson::Vector3Deserialize("1.5,-2,0"), engine::Vector3(1.5f, -2, 0));
  // "x2" is no number and reads 0, and the fourth field is ignored.
  EXPECT_EQ(EngineTypesJson::Vector3Deserialize("1,x2,3,9"), engine::Vector3(1, 0, 3));
  const engine::Vector3 awkward(0.1f, 1e-7f, 123456.78f);
  EXPECT_EQ(EngineTypesJson::Vector3Deserialize(EngineTypesJson::Vector3Serialize(awkward)), awkward);
  EXPECT_EQ(EngineTypesJson::QuaternionDeserialize("0,0,0,1"), engine::Quaternion(1, 0, 0, 0));
  // The constructor takes w, x, y, z while the text has x, y, z, w, so the leading 0.7071068 moves
  // to the end.
  const engine::Quaternion turn(0.7071068f, 0, 0.7071068f, 0);
  EXPECT_EQ(EngineTypesJson::QuaternionSerialize(turn), "0,0.7071068,0,0.7071068");
  for (const char* bad : {"1,2", "", "1;2;3"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(EngineTypesJson::Vector3Deserialize(bad), EngineTypeTextError);
  }
  EXPECT_THROW(EngineTypesJson::QuaternionDeserialize("1,2,3"), EngineTypeTextError);
}

TEST(EngineTypesJsonTest, CurvesRoundTripAsText) {
  engine::AnimationCurve curve;
  curve.setPreWrapMode(engine::WrapMode::Loop);
  curve.setPostWrapMode(engine::WrapMode::PingPong);
  curve.AddKey({0, 0, 0, 1.5f});
  curve.AddKey({1, 2.25f, -1, 0});
  const std::string text = EngineTypesJson::AnimationCurveSerialize(curve);
  EXPECT_EQ(text, "2,4|0,0,0,1.5,0@1,2.25,-1,0,0");
  EXPECT_EQ(EngineTypesJson::AnimationCurveDeserialize(text), curve);

  // The third "|" part is dropped, and the second key's tangent mode 7 comes back as 0 when
  // written again.
  const engine::AnimationCurve clamped =
      EngineTypesJson::AnimationCurveDeserialize("1,1|0,0,0,0,0@1,1,0,0,7|extra");
  EXPECT_EQ(clamped.preWrapMode(), engine::WrapMode::Clamp);
  EXPECT_EQ(clamped.keys().size(), 2u);
  EXPECT_EQ(EngineTypesJson::AnimationCurveSerialize(clamped), "1,1|0,0,0,0,0@1,1,0,0,0");

  EXPECT_EQ(EngineTypesJson::AnimationCurveSerialize(engine::AnimationCurve()), "8,8|");
  // In order: no keys, no "|", a single wrap mode, a key of four fields, and an empty key after
  // the last "@".
  for (const char* bad : {"8,8|", "1,1", "1|0,0,0,0,0", "1,1|0,0,0,0", "1,1|0,0,0,0,0@"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(EngineTypesJson::AnimationCurveDeserialize(bad), EngineTypeTextError);
  }
}

struct ActPose {
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::GameObject* target = nullptr;
  engine::AnimationCurve fade;
};

// The library finds this pair by argument-dependent lookup, so both must stay in the namespace of
// ActPose.
void to_json(json& j, const ActPose& pose) {
  j = {
      {"position", pose.position}, {"rotation", pose.rotation}, {"target", pose.target}, {"fade", pose.fade}};
}
void from_json(const json& j, ActPose& pose) {
  j.at("position").get_to(pose.position);
  j.at("rotation").get_to(pose.rotation);
  j.at("target").get_to(pose.target);
  j.at("fade").get_to(pose.fade);
}

TEST(EngineTypesJsonTest, DocumentsCarryTheTypesAsStrings) {
  ActPose pose;
  pose.position = {1, 2, 3};
  // The line falls from 1 to 0 over 2 time units, hence the tangents of -0.5 below.
  pose.fade = engine::AnimationCurve::Linear(0, 1, 2, 0);
  const std::string text = json(pose).dump();
  EXPECT_EQ(
      text,
      R"({"fade":"8,8|0,1,0,-0.5,0@2,0,-0.5,0,0","position":"1,2,3","rotation":"0,0,0,1","target":""})");
  const ActPose read = json::parse(text).get<ActPose>();
  EXPECT_EQ(read.position, pose.position);
  EXPECT_EQ(read.rotation, pose.rotation);
  EXPECT_EQ(read.target, nullptr);
  EXPECT_EQ(read.fade, pose.fade);

  EXPECT_THROW(
      json::parse(R"({"position":"1,2","rotation":"0,0,0,1","target":"","fade":"8,8|"})").get<ActPose>(),
      EngineTypeTextError);
  // The array fails in get_ref, before a converter sees any text, so the error is the library's
  // own.
  EXPECT_THROW(
      json::parse(R"({"position":[1,2,3],"rotation":"0,0,0,1","target":"","fade":"8,8|"})").get<ActPose>(),
      json::type_error);
}

}  // namespace
}  // namespace Quillon
