#include "game/scene/animator_behaviours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/testing/loop_fixture.h"
#include "game/scene/base_entity.h"
#include "game/scene/entity_transform_mgr.h"

namespace game {
namespace {

// Steps of 1/32 s over one-second states land exactly on blend starts (n − 0.125) and loop ends.
constexpr float kStep = 1.0f / 32;

class AnimatorBehavioursTest : public ::testing::Test,
                               public engine::testing::SingletonsReset,
                               public engine::testing::LoopFixture {
 protected:
  engine::Animator* MakeAnimator(std::shared_ptr<const engine::StateMachineBehaviour> behaviour) {
    auto controller = std::make_shared<engine::AnimatorController>("Hero");
    controller->AddLayer("Base Layer")
        .AddState("idle", 1, true)
        .AddBehaviour(std::move(behaviour))
        .AddState("stand");
    model = engine::GameObject::Create("Model");
    auto* animator = model->AddComponent<engine::Animator>();
    animator->setRuntimeAnimatorController(controller);
    return animator;
  }
  // The behaviour copy the animator plays is not reachable; the weights tell its state.
  struct Weights {
    float main, variant;
  };
  static Weights Read(const engine::Animator& animator) {
    return {animator.GetFloat("RandomIdle1"), animator.GetFloat("RandomIdle2")};
  }
  engine::GameObject* model = nullptr;
};

std::shared_ptr<RandomIdleBehaviour> Idle(int count, float probability) {
  auto idle = std::make_shared<RandomIdleBehaviour>();
  idle->m_randomCount = count;
  idle->m_probability = probability;
  idle->m_transitionDuration = 0.125f;
  return idle;
}

TEST_F(AnimatorBehavioursTest, RandomIdleWithOneAnimationOnlySetsTheMainWeight) {
  engine::Animator* animator = MakeAnimator(Idle(1, 1));
  animator->SetFloat("RandomIdle1", 0.5f);
  for (int i = 0; i < 32 * 10; ++i) animator->Update(kStep);
  EXPECT_EQ(animator->GetFloat("RandomIdle1"), 1);
  EXPECT_EQ(animator->parameters().size(), 1u) << "no variant weight is ever set";
}

TEST_F(AnimatorBehavioursTest, RandomIdleBlendsIntoTheVariantOnlyAfterTheIntervalAndBack) {
  engine::Random::Shared().InitState(7);
  engine::Animator* animator = MakeAnimator(Idle(2, 1));
  std::vector<std::string> changes;  // "t: main/variant" whenever the weights move
  Weights last{-1, -1};
  for (int i = 1; i <= 32 * 8; ++i) {
    animator->Update(kStep);
    Weights now = Read(*animator);
    if (now.main != last.main || now.variant != last.variant)
      changes.push_back(std::to_string(i * kStep).substr(0, 5) + ": " +
                        std::to_string(now.main).substr(0, 4) + "/" +
                        std::to_string(now.variant).substr(0, 4));
    last = now;
  }
  // Entering; the third loop end blends over its last 0.125 s; the variant plays one loop and blends back;
  // the count starts again, so the next variant comes at the third main loop end after that (t = 7).
  EXPECT_EQ(changes, (std::vector<std::string>{"0.031: 1.00/0.00", "2.906: 0.75/0.25", "2.937: 0.50/0.50",
                                               "2.968: 0.25/0.75", "3.000: 0.00/1.00", "3.906: 0.25/0.75",
                                               "3.937: 0.50/0.50", "3.968: 0.75/0.25", "4.000: 1.00/0.00",
                                               "6.906: 0.75/0.25", "6.937: 0.50/0.50", "6.968: 0.25/0.75",
                                               "7.000: 0.00/1.00", "7.906: 0.25/0.75", "7.937: 0.50/0.50",
                                               "7.968: 0.75/0.25", "8.000: 1.00/0.00"}));
}

TEST_F(AnimatorBehavioursTest, RandomIdleRepeatsAFailedDrawAtEachLaterLoopEnd) {
  std::uint64_t seed = 1;
  while (engine::Random(seed).Value() <= 0.5f) ++seed;  // a seed whose first draw fails
  engine::Random::Shared().InitState(seed);
  engine::Random mirror(seed);
  // The loop end at which the mirror's draws first pass a probability of one half, from the third on.
  int expectedLoop = 3;
  while (mirror.Value() > 0.5f) ++expectedLoop;
  engine::Animator* animator = MakeAnimator(Idle(2, 0.5f));
  int firstVariantLoop = 0;
  for (int i = 1; i <= 32 * (expectedLoop + 1) && firstVariantLoop == 0; ++i) {
    animator->Update(kStep);
    if (Read(*animator).variant == 1) firstVariantLoop = static_cast<int>(i * kStep);
  }
  EXPECT_EQ(firstVariantLoop, expectedLoop);
}

TEST_F(AnimatorBehavioursTest, RandomRunFiresOnlyItsVariantsAfterEachInterval) {
  struct Case {
    int count;
    float probability;
    std::vector<std::string> triggers;  // set by the end
  };
  const std::vector<Case> cases = {{1, 1, {"Run1"}}, {3, 1, {"Run1", "Run2", "Run3"}}, {3, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    engine::Random::Shared().InitState(3);
    auto run = std::make_shared<RandomRunBehaviour>();
    run->m_randomRunCount = c.count;
    run->m_probability = c.probability;
    run->m_interval = 0.5f;
    engine::Animator* animator = MakeAnimator(run);
    std::vector<std::string> fired;
    for (int frame = 1; frame <= 200; ++frame) {
      Frames(1, 0.125);  // the animator advances by the frame's game time
      for (const char* name : {"Run1", "Run2", "Run3", "Walk"}) {
        if (animator->GetBool(name)) {
          if (std::find(fired.begin(), fired.end(), name) == fired.end()) fired.push_back(name);
          EXPECT_EQ(frame % 4, 1) << "a draw every 0.5 s, after the entering frame";
          animator->ResetTrigger(name);
        }
      }
    }
    std::sort(fired.begin(), fired.end());
    EXPECT_EQ(fired, c.triggers);
  }
}

class Runner : public BaseEntity, public RunAnimationListener {
 public:
  void OnStartRunAnimation() override { ++starts; }
  void OnEndRunAnimation() override { ++ends; }
  int starts = 0, ends = 0;
};

TEST_F(AnimatorBehavioursTest, StartRunTellsOnlyAListeningOwnerAtEntryEveryLoopAndExit) {
  engine::Animator* animator = MakeAnimator(std::make_shared<StartRunBehaviour>());
  animator->Update(kStep);  // entering without a proxy: nobody to tell
  auto display = std::make_shared<BaseEntity>();
  auto* proxy = model->AddComponent<EntityProxy>();
  proxy->setOwner(display.get());
  for (int i = 0; i < 32; ++i) animator->Update(kStep);  // a loop ends on an owner that does not run

  auto runner = std::make_shared<Runner>();
  proxy->setOwner(runner.get());
  for (int i = 0; i < 32 * 2; ++i) animator->Update(kStep);
  EXPECT_EQ(runner->starts, 2) << "again at each loop";
  EXPECT_EQ(runner->ends, 0);
  animator->Play("stand");
  animator->Update(kStep);
  EXPECT_EQ(runner->ends, 1);
  EXPECT_EQ(runner->starts, 2);
}

}  // namespace
}  // namespace game
