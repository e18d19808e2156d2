/*
 * Drives an animator by hand and checks which hooks its behaviours receive, in what order and at
 * what normalised time. The fixture builds a controller of two states, each with a recorder; the
 * animator plays clones of them, and a clone copies the pointer to the log, so every copy writes
 * to the one list. Each test compares the whole log, so an extra, lost or reordered call fails it.
 */
#include "engine/anim/state_machine_behaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/testing/loop_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Writes "<tag> enter|update|exit <normalised time>" for each call into a log the test owns.
class Recorder : public BehaviourOf<Recorder> {
 public:
  Recorder(std::string tag, std::vector<std::string>* log) : m_tag(std::move(tag)), m_log(log) {}
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
    Write("enter", info, layer);
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int layer) override {
    Write("update", info, layer);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override {
    Write("exit", info, layer);
  }
  // Counts the calls on this object alone, so the prototype's count stays 0 while its clones are
  // the ones played.
  int calls = 0;

 private:
  void Write(const char* what, const AnimatorStateInfo& info, int layer) {
    ++calls;
    // to_string writes six decimals and so hides small float errors; the first four characters
    // then keep two of them, as 0.5 gives "0.50". From 10 upwards only one decimal would be left.
    m_log->push_back(m_tag + " " + what + " " + std::to_string(info.normalizedTime).substr(0, 4) + " L" +
                     std::to_string(layer));
  }
  std::string m_tag;
  std::vector<std::string>* m_log;
};

class StateMachineBehaviourTest : public ::testing::Test,
                                  public testing::SingletonsReset,
                                  public testing::LoopFixture {
 protected:
  StateMachineBehaviourTest() {
    prototype = std::make_shared<Recorder>("stand", &log);
    auto controller = std::make_shared<AnimatorController>("Fighter");
    // The lengths differ so that the times tell the states apart: half a second is 0.50 in "stand"
    // and 0.25 in "run".
    controller->AddLayer("Base Layer")
        .AddState("stand", 1, true)
        .AddBehaviour(prototype)
        .AddState("run", 2, true)
        .AddBehaviour(std::make_shared<Recorder>("run", &log));
    animator = GameObject::Create("Model")->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(controller);
  }
  std::vector<std::string> log;
  std::shared_ptr<Recorder> prototype;
  Animator* animator = nullptr;
};

TEST_F(StateMachineBehaviourTest, DefaultStateEntersOnFirstAdvanceThenUpdates) {
  animator->Update(0.25f);
  animator->Update(0.5f);
  EXPECT_THAT(log, ElementsAre("stand enter 0.25 L0", "stand update 0.75 L0"));
  EXPECT_EQ(prototype->calls, 0) << "the animator plays its own copy";
}

TEST_F(StateMachineBehaviourTest, PlayLeavesTheOldStateAndEntersTheNew) {
  animator->Update(0.5f);
  // Nothing is logged by Play itself; the next advance reports the exit, with the time "stand" had
  // reached, and then the enter.
  animator->Play("run");
  animator->Update(0.5f);
  animator->Play("run");  // a restart leaves and enters again
  animator->Update(0);
  EXPECT_THAT(log, ElementsAre("stand enter 0.50 L0", "stand exit 0.50 L0", "run enter 0.25 L0",
                               "run exit 0.25 L0", "run enter 0.00 L0"));
}

// The fade lasts two advances of 0.2. The first moves both states, "run" by 0.2 / 2 = 0.10; the
// second ends the fade, so "stand" leaves at the 0.30 of its last update and "run" goes on to
// 0.20.
TEST_F(StateMachineBehaviourTest, CrossFadeEntersTheNextAtOnceAndLeavesTheOldWhenItEnds) {
  animator->Update(0.1f);
  animator->CrossFadeInFixedTime("run", 0.4f);
  animator->Update(0.2f);
  animator->Update(0.2f);
  EXPECT_THAT(log, ElementsAre("stand enter 0.10 L0", "stand update 0.30 L0", "run enter 0.10 L0",
                               "stand exit 0.30 L0", "run update 0.20 L0"));
}

// The copy takes over the playing state, so its first advance is an update from 0.50 to 1.00 and
// not an enter. Switching the animator off logs no exit, and the next advance enters the default
// state from its start.
TEST_F(StateMachineBehaviourTest, CloneOfTheAnimatorHasItsOwnCopiesAndSwitchingOffStartsAfresh) {
  animator->Update(0.5f);
  GameObject* copy = GameObject::Instantiate(animator->gameObject());
  copy->GetComponent<Animator>()->Update(0.5f);
  animator->setEnabled(false);
  animator->setEnabled(true);
  animator->Update(0.25f);
  EXPECT_THAT(log, ElementsAre("stand enter 0.50 L0", "stand update 1.00 L0", "stand enter 0.25 L0"));
}

}  // namespace
}  // namespace engine
