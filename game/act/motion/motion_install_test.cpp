/*
 * Tests motion data on its way from a template to a live emitter, and the asset reader on its own.
 * The fixture installs the kinds before the loader starts, and BuildModel turns a short template
 * into an activated clone whose emitter the tests inspect. The reader tests need no loader: they
 * hand inline text or a sample file straight to MotionEventAsset::Read.
 */
#include "game/act/motion/motion_install.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/ui_template.h"
#include "framework/assets/testing/asset_test.h"
#include "game/act/motion/motion_event_emitter.h"
#include "game/act/motion/motion_event_kinds.h"
#include "game/act/motion/motion_states.h"

namespace Quillon {
namespace {

class MotionInstallTest : public AssetTest {
 protected:
  MotionInstallTest() {
    InstallActMotion();
    StartLoader();
  }
  // Resource kinds outlive a single test, so they are cleared for the next one; the type
  // registration stays, guarded by its static flag.
  ~MotionInstallTest() override { AssetObject::ClearResourceKinds(); }

  // A model whose root is an animator with the named data beside it, built as a template and then woken.
  MotionEventEmitter* BuildModel(const std::string& motion) {
    // The bundle is named outright, so the bundle map's answer is not used for these assets.
    auto built = engine::ui::UiTemplate::Build("Hero animator controller=hero_Default motion=" + motion +
                                               " bundle=motion.bundle\n  Hips\n");
    EXPECT_TRUE(built) << built.error();
    if (!built) return nullptr;
    // The data source must survive this cloning, or the clone's emitter would have no states to
    // show.
    engine::GameObject* clone = engine::Object::Instantiate(built.value());
    clone->SetActive(true);
    // A missing animator is reported without ending the helper; callers check the returned emitter
    // for null themselves.
    EXPECT_NE(clone->GetComponent<engine::Animator>(), nullptr);
    return clone->GetComponent<MotionEventEmitter>();
  }
};

TEST_F(MotionInstallTest, AModelWithTheKindCarriesAnEmitterWithItsStatesBesideTheAnimator) {
  MotionEventEmitter* emitter = BuildModel("Hero_Motion");
  ASSERT_NE(emitter, nullptr);
  ASSERT_EQ(emitter->states().Count(), 2);
  EXPECT_EQ(emitter->states()[0]->name, "stand");
  // The key is the hash of the path with its layer, not of the bare state name checked above.
  EXPECT_EQ(emitter->states()[0]->stateNameHash, engine::Animator::StringToHash("Base Layer.stand"));
  ASSERT_EQ(emitter->states()[0]->events.size(), 1u);
  // The events are held by base pointer, so the cast shows that the tag in the JSON chose the
  // concrete class.
  EXPECT_NE(dynamic_cast<FunctionEvent*>(emitter->states()[0]->events[0].get()), nullptr);
  // The asset's variables, and the owner that a load adds: the clone itself, not the template.
  EXPECT_NE(emitter->variables().GetVariable("speed"), nullptr);
  const auto owner = emitter->variables().GetVariable<VarGameObject>("Owner");
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->value.Get(), emitter->gameObject());
  EXPECT_FALSE(m_log.Contains(LogLevel::Error, "")) << m_log.Text();

  // Without motion= there is no emitter at all, unlike a missing asset, which still leaves one
  // with no states.
  auto plain = engine::ui::UiTemplate::Build("Plain animator controller=hero_Default\n");
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_NE(plain.value()->GetComponent<engine::Animator>(), nullptr);
  EXPECT_EQ(plain.value()->GetComponent<MotionEventEmitter>(), nullptr);
}

TEST_F(MotionInstallTest, AMissingOrBadDataAssetIsLoggedAndLeavesAnEmitterWithoutStates) {
  struct Case {
    const char* motion;
    const char* logged;
  };
  // The first two rows fail while the asset is loaded, so the template builder logs them.
  // BadStates gets past that stage and fails only when its states are parsed, hence the different
  // message.
  for (const Case& row : {Case{"Nowhere", "no motion data Nowhere in motion.bundle"},
                          Case{"Broken", "no motion data Broken in motion.bundle"},
                          Case{"BadStates", "Failed to Load MotionStates on"}}) {
    SCOPED_TRACE(row.motion);
    // Cleared so that a row cannot pass on an error logged by the row before it.
    m_log.Clear();
    MotionEventEmitter* emitter = BuildModel(row.motion);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->states().Count(), 0);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, row.logged)) << m_log.Text();
  }
}

TEST(MotionEventAssetTest, ReadsBothJsonsInPlaceOrAsTextsAndRefusesWhatIsNoData) {
  auto inPlace =
      MotionEventAsset::Read("a", R"({"version": 2, "stateJson": {"states": []}, "variableJson": []})");
  ASSERT_TRUE(inPlace) << inPlace.error();
  EXPECT_EQ(inPlace.value()->version, 2);
  // A part written in place is dumped again, which drops the space after the colon; the text form
  // below is kept character for character and keeps its space.
  EXPECT_EQ(inPlace.value()->stateJson, R"({"states":[]})");
  EXPECT_EQ(inPlace.value()->variableJson, "[]");
  auto asText = MotionEventAsset::Read("b", R"({"stateJson": "{\"states\": []}"})");
  ASSERT_TRUE(asText) << asText.error();
  EXPECT_EQ(asText.value()->stateJson, R"({"states": []})");
  EXPECT_EQ(asText.value()->name(), "b");

  // The outer object opens at depth 0, so the 33rd bracket opens at depth 33, one over the limit
  // of 32.
  std::string deep(MotionEventAsset::kMaxDepth + 1, '[');
  deep = R"({"stateJson": )" + deep + std::string(MotionEventAsset::kMaxDepth + 1, ']') + "}";
  // In order: no object, a fractional version, a number in place of a JSON part, an unfinished
  // text, one level too deep, and one byte over the size limit.
  for (const std::string& bad :
       {std::string("[]"), std::string("{\"version\": 1.5}"), std::string("{\"stateJson\": 3}"),
        std::string("{"), deep, std::string(MotionStates::kMaxBytes + 1, ' ')}) {
    // Cut to 40 characters so that the row of over 4 MiB does not flood the output.
    SCOPED_TRACE(bad.substr(0, 40));
    auto read = MotionEventAsset::Read("c", bad);
    ASSERT_FALSE(read);
    EXPECT_FALSE(read.error().empty());
  }
}

TEST(MotionEventAssetTest, TheSampleModelsDataReadsWithItsStates) {
  std::ifstream file(std::string(build_paths::kProjectSourceDir) +
                     "/content/character/PlayerMale_Motion.motion");
  std::stringstream text;
  text << file.rdbuf();
  auto asset = MotionEventAsset::Read("PlayerMale_Motion", text.str());
  ASSERT_TRUE(asset) << asset.error();
  // FromJson registers the event kinds itself, so this test works without the fixture.
  auto states = MotionStates::FromJson(asset.value()->stateJson);
  ASSERT_TRUE(states) << states.error();
  // Must stop the test on failure, because the index operator below does no range check.
  ASSERT_EQ(states.value().Count(), 2);
  EXPECT_EQ(states.value()[1]->stateNameHash, engine::Animator::StringToHash("Base Layer.idle"));
  EXPECT_TRUE(Variables::FromJson(asset.value()->variableJson));
}

}  // namespace
}  // namespace Quillon
