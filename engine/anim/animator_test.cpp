/*
 * Drives an Animator over a small two-layer controller and checks what it reports: parameters by
 * kind, state timing, cross-fades, cloning, controller swaps, frame-driven time and the collapsing
 * of its bone hierarchy. The fixture gives each test a fresh model and controller. The timing
 * tests call Update with explicit seconds, so the expected normalized times follow from the state
 * lengths in Controller: stand 2 s, attack 1 s, wave 0.5 s. The frame test advances through Frames
 * instead.
 */
#include "engine/anim/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/media/renderer.h"
#include "engine/testing/loop_fixture.h"
#include "engine/time.h"

namespace engine {
namespace {

using Kind = AnimatorControllerParameterType;

// Builds a new controller on each call, so a test can swap in a second one that shares nothing
// with the first. Three of the defaults differ from zero or false, so a getter that ignored the
// declared default would be caught.
std::shared_ptr<AnimatorController> Controller() {
  auto controller = std::make_shared<AnimatorController>("Fighter");
  // The initialisers are positional: name, kind, float, int, bool. Combo's 0 fills the float slot
  // so that 2 lands in the int, and Grounded passes two zeros to reach the bool.
  controller->AddParameter({"Speed", Kind::Float, 1.5f})
      .AddParameter({"Combo", Kind::Int, 0, 2})
      .AddParameter({"Grounded", Kind::Bool, 0, 0, true})
      .AddParameter({"Riding", Kind::Trigger});
  // AddLayer returns a reference into the layers vector, which the next AddLayer may move.
  // Chaining the states in the same statement uses the reference before that can happen.
  controller->AddLayer("Base Layer").AddState("stand", 2, true, "Idle").AddState("attack", 1, false, "Fight");
  controller->AddLayer("Upper").AddState("wave", 0.5f, true);
  return controller;
}

class AnimatorTest : public ::testing::Test, public testing::SingletonsReset, public testing::LoopFixture {
 protected:
  // The bases are constructed before this body runs, so what they set up is in place before the
  // first game object exists.
  AnimatorTest() {
    animator = GameObject::Create("Model")->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(Controller());
  }
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirKindAndDefaults) {
  EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(animator->GetInt("Combo"), 2);
  EXPECT_TRUE(animator->GetBool("Grounded"));
  EXPECT_FALSE(animator->GetBool("Riding"));

  animator->SetTrigger("Riding");
  animator->SetFloat("Riding", 3);  // of another kind: nothing
  animator->SetInt("Speed", 4);
  animator->SetBool("Combo", true);
  EXPECT_TRUE(animator->GetBool("Riding"));
  EXPECT_EQ(animator->GetFloat("Riding"), 0);
  // Speed and Combo still hold 1.5 and 2: a setter of the wrong kind neither converts the value
  // nor changes the parameter's kind.
  EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(animator->GetInt("Combo"), 2);
  animator->ResetTrigger("Riding");
  EXPECT_FALSE(animator->GetBool("Riding"));

  animator->SetInt("Combo", 5);
  animator->SetFloat("Blend", 0.25f);  // undeclared: added as a float, after the declared ones
  // Four declared parameters plus Blend make five.
  ASSERT_EQ(animator->parameters().size(), 5u);
  EXPECT_EQ(animator->parameters().back().name, "Blend");
  EXPECT_EQ(animator->GetFloat("Blend"), 0.25f);

  // Switching the animator off and on starts it afresh.
  animator->setEnabled(false);
  animator->setEnabled(true);
  // Combo falls from 5 back to its declared 2. Blend was known only to the running animator, not
  // to the controller, so it disappears.
  EXPECT_EQ(animator->GetInt("Combo"), 2);
  EXPECT_EQ(animator->parameters().size(), 4u);
}

TEST_F(AnimatorTest, StatesPlayFromTheNextAdvanceAndCrossFadeThroughTheNextState) {
  // 0xCBF43926 is the standard check value for these nine digits. It is above the largest int, so
  // the cast gives the negative number that a signed hash carries.
  EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));  // CRC-32
  EXPECT_EQ(animator->layerCount(), 2);
  AnimatorStateInfo stand = animator->GetCurrentAnimatorStateInfo(0);
  // A state answers both to its short name and to its path, layer name, dot, state name; the two
  // have separate hashes.
  EXPECT_TRUE(stand.IsName("stand"));
  EXPECT_TRUE(stand.IsName("Base Layer.stand"));
  EXPECT_TRUE(stand.IsTag("Idle"));
  EXPECT_EQ(stand.fullPathHash, Animator::StringToHash("Base Layer.stand"));
  EXPECT_EQ(stand.shortNameHash, Animator::StringToHash("stand"));
  EXPECT_TRUE(stand.loop);

  animator->Update(3);  // 1.5 passes of a 2 s state
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);

  animator->Play("attack");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("stand"));
  // Play takes effect only in the next Update. Advancing by 0 applies it without moving time,
  // which is why the start time below can be compared exactly with 0.
  animator->Update(0);
  AnimatorStateInfo attack = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(attack.IsTag("Fight"));
  EXPECT_FALSE(attack.loop);
  EXPECT_EQ(attack.normalizedTime, 0);
  animator->Update(1.2f);  // a one-shot state's time goes on past its end
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.2f);

  animator->CrossFadeInFixedTime("stand", 0.5f);
  // Halfway through the 0.5 s fade attack is still the current state, while stand already runs as
  // the next one: 0.25 s / 2 s = 0.125.
  animator->Update(0.25f);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.125f);
  // The second quarter second completes the fade. Stand becomes current with the time it gathered
  // while fading in, 0.5 s / 2 s = 0.25, and the absent next state reads as hash 0.
  animator->Update(0.25f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

  animator->Play("missing");
  // Here 0.5 is a normalized start time, half a pass, not seconds. The unknown name before it must
  // leave the first layer on stand.
  animator->Play("wave", -1, 0.5f);  // found on the second layer
  animator->Update(0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("stand"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
  // Index 2 is past the last layer and gives a blank info with hash 0.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(2).fullPathHash, 0);
}

TEST_F(AnimatorTest, ACopyPlaysEachLayerOnItsOwnAndAControllerSwapStartsEveryLayerAgain) {
  animator->Play("attack");
  animator->Play("wave", 1, 0.5f);
  // Attack reaches 0.25 s / 1 s = 0.25. Wave starts at 0.5 and gains 0.25 s / 0.5 s = 0.5, so it
  // stands at 1.0 when the copy is made.
  animator->Update(0.25f);
  Animator* copy = Object::Instantiate(animator);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->layerCount(), 2);
  // Only the copy advances, from where the original stood: attack 0.25 + 0.25 = 0.5 and wave 1.0 +
  // 0.5 = 1.5. The original's wave has to stay at 1.0.
  copy->Update(0.25f);
  EXPECT_TRUE(copy->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  EXPECT_FLOAT_EQ(copy->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(copy->GetCurrentAnimatorStateInfo(1).normalizedTime, 1.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 1.0f);

  auto single = std::make_shared<AnimatorController>("Single");
  single->AddLayer("Only").AddState("idle", 1, true);
  copy->setRuntimeAnimatorController(single);
  ASSERT_EQ(copy->layerCount(), 1);
  EXPECT_TRUE(copy->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_EQ(copy->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_EQ(copy->GetCurrentAnimatorStateInfo(1).fullPathHash, 0);
  // Going back to two layers must start wave at 0, not at the 1.5 it had reached before the first
  // swap.
  copy->setRuntimeAnimatorController(Controller());
  ASSERT_EQ(copy->layerCount(), 2);
  EXPECT_TRUE(copy->GetCurrentAnimatorStateInfo(0).IsName("stand"));
  EXPECT_EQ(copy->GetCurrentAnimatorStateInfo(1).normalizedTime, 0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
}

TEST_F(AnimatorTest, FramesAdvanceByScaledOrUnscaledTimeTimesTheSpeed) {
  Time::setTimeScale(0.5f);
  Frames(1, 1.0);  // the scale takes effect from the next frame
  // The baseline is read after the frame in which the new scale is not yet in force, so how far
  // that frame moved the state does not matter.
  const float start = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  Frames(1, 1.0);
  // One second at scale 0.5 is 0.5 s, a quarter of stand's 2 s pass.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime - start, 0.25f);
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  animator->setSpeed(0.1f);
  Frames(1, 1.0);
  // Unscaled time drops the 0.5 but the speed still counts: 1 s * 0.1 / 2 s = 0.05, on top of the
  // earlier 0.25.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime - start, 0.3f);
}

TEST_F(AnimatorTest, CollapsingKeepsExposedNodesAndComponentsAndExpandingRestoresTheBones) {
  // Hips and Spine are plain bones and will go; t_head and t_tool stay because they are named,
  // Body because of its renderer. The head's height is 1 + 0.5 + 0.25 = 1.75.
  Transform* root = animator->transform();
  GameObject* hips = GameObject::Create("Hips", root);
  hips->transform()->setLocalPosition({0, 1, 0});
  GameObject* spine = GameObject::Create("Spine", hips->transform());
  spine->transform()->setLocalPosition({0, 0.5f, 0});
  GameObject* head = GameObject::Create("t_head", spine->transform());
  head->transform()->setLocalPosition({0, 0.25f, 0});
  GameObject* tool = GameObject::Create("t_tool", spine->transform());
  // An inactive node must be found and moved like the others.
  tool->SetActive(false);
  GameObject* body = GameObject::Create("Body", root);
  auto* skin = body->AddComponent<SkinnedMeshRenderer>();
  skin->boneNames = {"Hips", "Spine"};
  skin->bones = {hips->transform(), spine->transform()};
  skin->rootBone = hips->transform();

  animator->OptimizeTransformHierarchy({"t_head", "t_tool"});
  EXPECT_FALSE(animator->hasTransformHierarchy());
  EXPECT_EQ(root->Find("Hips"), nullptr);
  ASSERT_EQ(head->transform()->parent(), root);
  EXPECT_EQ(tool->transform()->parent(), root);
  EXPECT_EQ(body->transform()->parent(), root);
  // The head keeps its world height although the two bones that gave it 1.5 of it are gone.
  EXPECT_FLOAT_EQ(head->transform()->position().y, 1.75f);
  EXPECT_EQ(skin->bones[0].Get(), nullptr);

  animator->DeoptimizeTransformHierarchy();
  EXPECT_TRUE(animator->hasTransformHierarchy());
  // Hips and Spine are new objects now, so the old hips and spine pointers must not be used; the
  // path lookup fetches the replacements.
  Transform* restoredSpine = root->Find("Hips/Spine");
  ASSERT_NE(restoredSpine, nullptr);
  EXPECT_EQ(head->transform()->parent(), restoredSpine);
  EXPECT_EQ(tool->transform()->parent(), restoredSpine);
  EXPECT_FLOAT_EQ(head->transform()->position().y, 1.75f);
  EXPECT_EQ(skin->bones[1].Get(), restoredSpine);
  EXPECT_EQ(skin->rootBone.Get(), restoredSpine->parent());
}

}  // namespace
}  // namespace engine
