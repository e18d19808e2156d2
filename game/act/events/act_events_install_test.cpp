/*
 * Checks the registered event classes against act text: every name must survive reading and
 * writing, and enumeration values must be read by name. Both tests go through ActFile, so they
 * cover the registration and the field descriptions of the classes together.
 */
#include "game/act/events/act_events_install.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/act/act_file.h"
#include "game/act/events/look_events.h"
#include "game/act/events/model_events.h"
#include "game/act/events/movement_events.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class ActEventsInstallTest : public testing::GameTest {
 protected:
  // gtest builds a new fixture for each test, so the registration is repeated when both tests run
  // in one process.
  ActEventsInstallTest() { InstallActEvents(); }
};

TEST_F(ActEventsInstallTest, EveryEventClassOfAnActFileIsReadAndWrittenBackWithItsDefaults) {
  // Kept by hand next to the registrations: a class missing here is simply not tested, and a name
  // missing there makes the read below fail or come up short.
  const std::vector<std::string> classes = {"HitEvent",
                                            "BulletEvent",
                                            "CameraParamEvent",
                                            "CameraShakeEvent",
                                            "CameraTargetEvent",
                                            "ShaderEvent",
                                            "FlashLightEvent",
                                            "GhostEvent",
                                            "GlobalColorEvent",
                                            "TimeScaleEvent",
                                            "ChangePositionEvent",
                                            "MoveToTargetPosEvent",
                                            "EffectEvent",
                                            "HideGameObjectEvent",
                                            "VisibleEvent",
                                            "NameVisibleEvent",
                                            "HideFighterEvent",
                                            "HideFighterHurtNumEvent",
                                            "ChangeAnimatorEvent",
                                            "ChangeWeaponEvent",
                                            "SwitchWeaponToHandEvent",
                                            "AnimatorParamEvent",
                                            "AudioEvent",
                                            "TalkBubbleEvent"};
  std::string text = "[";
  // The separator is added once the text holds more than "[", so the first object gets none. The
  // parentheses around the object make it a std::string first; without them two character pointers
  // would be added, which does not compile.
  for (const std::string& name : classes)
    text += (text.size() > 1 ? ", " : "") + ("{\"$type\": \"Torvane." + name + ", game_act\"}");
  auto read = ActFile::Read(text + "]");
  ASSERT_TRUE(read) << read.error();
  // Guards against entries that are dropped without an error.
  ASSERT_EQ(read.value().size(), classes.size());
  const std::string written = ActFile::Write(read.value());
  for (const std::string& name : classes)
    EXPECT_NE(written.find("\"Torvane." + name + ", game_act\""), std::string::npos) << name;
  // The hand-written text names no fields, so it cannot be compared with the writer's output
  // directly. The written text is read and written once more instead, and must come out identical;
  // a default that is written in one form and read as another shows up here.
  auto again = ActFile::Read(written);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(ActFile::Write(again.value()), written);
}

TEST_F(ActEventsInstallTest, EnumerationsAreReadByTheirDeclaredNames) {
  auto read = ActFile::Read(R"([
    {"$type": "Torvane.FlashLightEvent, game_act", "m_blendMode": "叠加"},
    {"$type": "Torvane.MoveToTargetPosEvent, game_act", "m_ease": "InOutFlash"},
    {"$type": "Torvane.ChangePositionEvent, game_act", "m_targetType": "FriendCenter"},
    {"$type": "Torvane.AnimatorParamEvent, game_act", "m_animType": "Custom", "m_paramType": "Trigger"}])");
  ASSERT_TRUE(read) << read.error();
  const auto& events = read.value();
  // Events keep the order of the array, and the casts are unchecked, so each index must match the
  // class at that place in the text above. The blend mode shows that a name in the file may differ
  // from its C++ enumerator.
  EXPECT_EQ(static_cast<FlashLightEvent&>(*events[0]).m_blendMode, FlashLightEvent::BlendMode::Overlay);
  EXPECT_EQ(static_cast<MoveToTargetPosEvent&>(*events[1]).m_ease, MoveToTargetPosEvent::Ease::InOutFlash);
  EXPECT_EQ(static_cast<ChangePositionEvent&>(*events[2]).m_targetType,
            ChangePositionEvent::TargetType::FriendCenter);
  const auto& parameter = static_cast<AnimatorParamEvent&>(*events[3]);
  EXPECT_EQ(parameter.m_animType, AnimatorParamEvent::AnimType::Custom);
  EXPECT_EQ(parameter.m_paramType, engine::AnimatorControllerParameterType::Trigger);
  // An undeclared name fails the whole read instead of falling back to the default value.
  EXPECT_FALSE(
      ActFile::Read(R"([{"$type": "Torvane.MoveToTargetPosEvent, game_act", "m_ease": "EaseInQuad"}])"));
}

}  // namespace
}  // namespace game
