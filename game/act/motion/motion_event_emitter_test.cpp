/*
 * Tests the emitter by moving a hero's animator by hand and comparing the lines that probe events
 * write when they fire or stop. Small helpers assemble the state data as JSON text, and the
 * fixture builds the hero and wakes it, at which point its emitter loads that text. A test then
 * alternates animator moves with engine frames, because the emitter reacts only when a frame runs.
 * The probe's line list and the registered event kinds are shared by the whole process, so setup
 * registers and clears before each test. The last test needs no hero and checks a condition entry
 * directly against a bare animator.
 */
#include "game/act/motion/motion_event_emitter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/send_message.h"
#include "game/act/motion/motion_event_kinds.h"
#include "game/act/motion/testing/probe_motion_event.h"
#include "game/testing/game_test.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Probe;
using testing::ProbeMotionEvent;

// Hashes the full path, so the prefix must stay equal to the name of the layer that MakeHero adds.
int Hash(const std::string& state) { return engine::Animator::StringToHash("Base Layer." + state); }

// One event set of a state of the base layer.
std::string State(const std::string& name, std::vector<std::string> events, int index = 0, int hash = 0) {
  // A hash of 0 means "derive the key from name and index"; any other value is written as given,
  // which lets a test force two states onto one key. Names and events go in unescaped, so they
  // must already be valid JSON content.
  std::string text =
      "{\"name\": \"" + name + "\", \"index\": " + std::to_string(index) +
      ", \"stateNameHash\": " + std::to_string(hash ? hash : MotionState::KeyOf(Hash(name), index)) +
      ", \"events\": [";
  // The separator goes before every element but the first, so an empty list still gives a valid
  // "[]".
  for (std::size_t i = 0; i < events.size(); ++i) text += (i ? ", " : "") + events[i];
  return text + "]}";
}

std::string States(std::vector<std::string> states) {
  std::string text = "{\"states\": [";
  for (std::size_t i = 0; i < states.size(); ++i) text += (i ? ", " : "") + states[i];
  return text + "]}";
}

// Records entries and exits in the order heard; `allow` is the one answer it gives to every event.
class Handler final : public IMotionEventHandler {
 public:
  std::vector<std::string> lines;
  bool allow = true;
  void OnStateEnter(const std::string& name) override { lines.push_back("enter " + name); }
  void OnStateExit(const std::string& name) override { lines.push_back("exit " + name); }
  bool OnEventStart(const MotionEvent&) override { return allow; }
};

class MotionEventEmitterTest : public game::testing::GameTest {
 protected:
  void SetUp() override {
    // Must come before MakeHero, whose load has to recognise the probe kind in the text.
    ProbeMotionEvent::Register();
    ProbeMotionEvent::Lines().clear();
  }

  // A hero whose animator has the states "loop" (1 s, looping), "once" (2 s) and "other" (1 s), and the
  // test moves it by hand; its emitter reads the data when the hero comes alive.
  void MakeHero(const std::string& stateJson, const std::string& variableJson = "[]") {
    hero = engine::GameObject::Create("Hero");
    // Kept inactive while it is put together: the emitter must not wake before its dataSource is
    // set, or it would have nothing to load.
    hero->SetActive(false);
    auto controller = std::make_shared<engine::AnimatorController>("Hero");
    controller->AddLayer("Base Layer").AddState("loop", 1, true).AddState("once", 2).AddState("other", 1);
    animator = hero->AddComponent<engine::Animator>();
    animator->setRuntimeAnimatorController(controller);
    // Disabled so that RunFrames does not advance it too; otherwise positions would be the sum of
    // both and the worked times in the tests would drift.
    animator->setEnabled(false);
    emitter = hero->AddComponent<MotionEventEmitter>();
    emitter->dataSource = std::make_shared<MotionEventAsset>("HeroEvents");
    emitter->dataSource->stateJson = stateJson;
    emitter->dataSource->variableJson = variableJson;
    hero->SetActive(true);
  }
  // Moves the animator by `seconds`, then runs a frame of `frameSeconds`.
  void Step(float seconds, double frameSeconds = 0.02) {
    // The animator moves first so that the frame sees the new position. The two times are
    // independent: `seconds` moves the playback, `frameSeconds` counts down delayed events, so
    // Step(0.2f, 0.5) plays 0.2 s but takes 0.5 s off each delay.
    animator->Update(seconds);
    RunFrames(1, frameSeconds);
  }
  void Enter(const std::string& state) {
    // The zero-length step applies the Play and lets the emitter see the state at its start,
    // before any event is crossed.
    animator->Play(state);
    Step(0);
  }
  static std::vector<std::string>& Lines() { return ProbeMotionEvent::Lines(); }

  // Not owned here; the three pointers dangle once a test destroys the hero, until the next
  // MakeHero sets them again.
  engine::GameObject* hero = nullptr;
  engine::Animator* animator = nullptr;
  MotionEventEmitter* emitter = nullptr;
};

// The state lasts 1 s, so seconds equal normalised time. The wrap covers 0.85 to 1.00001, then 0
// to 0.1, which leaves "a" at 0.2 for the last step, ending at 0.25.
TEST_F(MotionEventEmitterTest, ALoopingStateThatWrapsFiresTheEndOfItsPassThenTheStartOfTheNext) {
  MakeHero(States({State("loop", {Probe("a", 0.2f), Probe("b", 0.9f), Probe("end", 1.0f)})}));
  Step(0);
  Step(0.85f);
  EXPECT_THAT(Lines(), ElementsAre("a on Hero"));
  Step(0.25f);  // 0.85 → 1.1: an event at exactly 1 fires before the wrap
  EXPECT_THAT(Lines(), ElementsAre("a on Hero", "b on Hero", "end on Hero"));
  Step(0.15f);
  EXPECT_THAT(Lines(), ElementsAre("a on Hero", "b on Hero", "end on Hero", "a on Hero"));
}

// With a 2 s state, 1.9 s is 0.95 and 2.2 s is 1.1, so "late" at 0.97 falls to the pass that ends
// the state. The frame that queues "after" already takes 0.02 s off its 1 s; 0.52 s is too little
// and 1.02 s enough. The closing step shows that nothing fires again.
TEST_F(MotionEventEmitterTest, AOneShotStateFiresItsFirstPassOnceAndDelaysWhatLiesAfterItsEnd) {
  MakeHero(States({State("once", {Probe("early", 0.5f), Probe("late", 0.97f), Probe("after", 1.5f)})}));
  Enter("once");
  Step(1.9f);  // 0.95
  EXPECT_THAT(Lines(), ElementsAre("early on Hero"));
  Step(0.3f);  // 1.1: up to 1.00001 once; 1.5 waits 0.5 × 2 s
  EXPECT_THAT(Lines(), ElementsAre("early on Hero", "late on Hero"));
  // Starts at -1 so that the 0 checked below must have been written by the call.
  int index = -1;
  EXPECT_TRUE(emitter->HasDelayEvent("once", index));
  EXPECT_EQ(index, 0);
  Step(0.2f, 0.5);
  EXPECT_EQ(Lines().size(), 2u);
  Step(0.2f, 0.5);  // 1.02 s after it was queued
  EXPECT_THAT(Lines(), ElementsAre("early on Hero", "late on Hero", "after on Hero"));
  EXPECT_FALSE(emitter->HasDelayEvent("once", index));
  Step(2);
  EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(MotionEventEmitterTest,
       LeavingAOneShotStateInItsFirstPassCatchesUpItsCriticalEventsAndStopsTheOthers) {
  struct Case {
    float leaveAt;  // normalised
    std::vector<std::string> lines;
  };
  // Left at 0.4, none of the three events has been reached: "crit" is caught up, "plain" is
  // dropped, and "lazy" is told to stop although it never started. Left at 1.2, the first pass is
  // complete, so leaving adds nothing.
  const Case cases[] = {{0.4f, {"crit on Hero", "lazy stop"}}, {1.2f, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leaveAt);
    MakeHero(States({State("once", {Probe("crit", 0.6f, "\"critical\": true"), Probe("plain", 0.7f),
                                    Probe("lazy", 0.8f, "\"stopByAnimator\": true")})}));
    Enter("once");
    // Turns normalised time into seconds for the 2 s state: 0.4 becomes 0.8 s.
    Step(c.leaveAt * 2);
    // Drops whatever fired on the way, so that only the effect of leaving is compared.
    Lines().clear();
    Enter("other");
    EXPECT_EQ(Lines(), c.lines);
    engine::Object::DestroyImmediate(hero);
  }
}

// At 1.5 s the second pass stands at 0.5, short of the event at 0.9, yet leaving neither fires nor
// stops it: the catch-up belongs to one-shot states.
TEST_F(MotionEventEmitterTest, LeavingALoopingStateCatchesUpNothing) {
  MakeHero(States({State("loop", {Probe("crit", 0.9f, "\"critical\": true, \"stopByAnimator\": true")})}));
  Step(0);
  Step(1.5f);  // its second pass
  Lines().clear();
  Enter("other");
  EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(MotionEventEmitterTest, AVariantFiresOnlyWithAHandlerQueuedFromWhereTheStateWasEntered) {
  const std::string data =
      States({State("once", {Probe("plain", 0.1f)}), State("once", {Probe("variant", 0.5f)}, 1)});
  MakeHero(data);
  emitter->SetStateIndex("once", 1);
  Enter("once");
  Step(1.8f, 1.0);
  EXPECT_THAT(Lines(), IsEmpty());  // neither set: the variant is chosen, and it needs a handler
  engine::Object::DestroyImmediate(hero);

  MakeHero(data);
  auto handler = std::make_shared<Handler>();
  emitter->setHandler(handler);
  emitter->SetStateIndex("once", 1);
  Step(0);
  Enter("once");                      // queued at entry: (0.5 − 0) × 2 s
  emitter->SetStateIndex("once", 0);  // the playing state keeps its variant
  // The animator stands still, so only the clock can release the event: 0.02 s from the entry
  // frame plus 0.9 s is short of the 1 s delay, and the next 0.2 s passes it.
  Step(0, 0.9);
  EXPECT_THAT(Lines(), IsEmpty());
  Step(0, 0.2);
  EXPECT_THAT(Lines(), ElementsAre("variant on Hero"));
  EXPECT_THAT(handler->lines, ElementsAre("enter once"));  // "loop" has no events: never entered
  Lines().clear();
  Enter("other");
  Enter("once");
  Step(0, 1.1);
  EXPECT_THAT(Lines(), ElementsAre("variant on Hero"));
}

// "once" lasts 2 s, so 0.3 s into it is 0.15 and 0.7 s is 0.35. When it becomes the current state,
// firing goes on from 0.15, so "swing" at 0.1 is not repeated and no second entry is reported.
TEST_F(MotionEventEmitterTest, ACrossFadeFiresTheNextStateAsItBlendsInAndEntersItOnce) {
  MakeHero(States(
      {State("loop", {Probe("idle", 0.5f)}), State("once", {Probe("swing", 0.1f), Probe("hit", 0.3f)})}));
  auto handler = std::make_shared<Handler>();
  emitter->setHandler(handler);
  Step(0);
  animator->CrossFadeInFixedTime("once", 0.4f);
  Step(0.1f);  // applied: the next state starts
  Step(0.3f);  // once at 0.15
  EXPECT_THAT(Lines(), ElementsAre("swing on Hero"));
  Step(0.4f);  // the blend is over: once is current at 0.35, followed from where the blend left it
  EXPECT_THAT(Lines(), ElementsAre("swing on Hero", "hit on Hero"));
  EXPECT_THAT(handler->lines, ElementsAre("enter loop", "exit loop", "enter once"));
}

TEST_F(MotionEventEmitterTest, AnEventStartsOnTheOwnersThatArePresentAndDoNotVetoIt) {
  const std::string owners =
      "\"owner\": {\"ownerOption\": \"SpecifyGameObject\", \"gameObject\": {\"$type\": "
      "\"Quillon.VarGameObjects, game_act_motion\", \"name\": \"Targets\", \"useVariable\": true, \"value\": "
      "[]}}";
  MakeHero(
      States({State("loop", {Probe("hit", 0.5f, owners)})}),
      "[{\"$type\": \"Quillon.VarGameObjects, game_act_motion\", \"name\": \"Targets\", \"value\": []}]");
  engine::GameObject* gone = engine::GameObject::Create("Gone");
  engine::GameObject* wary = engine::GameObject::Create("Wary");
  auto veto = std::make_shared<Handler>();
  veto->allow = false;
  // This emitter has no data of its own; it is there only to carry the handler that refuses the
  // event.
  wary->AddComponent<MotionEventEmitter>()->setHandler(veto);
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  auto targets = emitter->variables().GetVariable<VarGameObjects>("Targets");
  ASSERT_NE(targets, nullptr);
  // Filled after loading: the event's field is bound to this variable, so it sees objects added
  // later.
  for (engine::GameObject* object : {gone, wary, plain}) targets->Add(object);
  // Destroyed only after being added, so the list still has an entry for it when the event fires,
  // and that entry must be skipped.
  engine::Object::DestroyImmediate(gone);

  Step(0);
  Step(0.6f);
  EXPECT_THAT(Lines(), ElementsAre("hit on Plain"));
}

// The variable text is an empty list, so "Owner" can come only from the load. The event's
// parameter names it with useVariable, and the hero arriving in Greet proves that the binding
// reached the field.
TEST_F(MotionEventEmitterTest, LoadingAddsTheOwnerVariableAndBindsFieldsToIt) {
  class Greeter : public engine::Component {
   public:
    void Greet(engine::GameObject* who) { greeted = who; }
    engine::GameObject* greeted = nullptr;
  };
  engine::MessageReceivers::Register<Greeter>("Greet", &Greeter::Greet);
  MakeHero(States({State(
      "loop",
      {"{\"$type\": \"Quillon.FunctionEvent, game_act_motion\", \"normalizedTime\": 0.5, \"functionName\": "
       "\"Greet\", \"paramType\": \"GameObject\", \"goParam\": {\"name\": \"Owner\", \"useVariable\": "
       "true}}"})}));
  auto* greeter = hero->AddComponent<Greeter>();
  auto owner = emitter->variables().GetVariable<VarGameObject>("Owner");
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->value.Get(), hero);
  Step(0);
  Step(0.6f);
  EXPECT_EQ(greeter->greeted, hero);
  // The receiver table is shared beyond this test, so the local Greeter must not stay registered
  // in it.
  engine::MessageReceivers::Clear();
}

// "again" is given the hash of "loop" outright to force the clash; the later state is reported and
// dropped, and the earlier keeps firing. In the second half, one event that cannot be read
// discards the whole text, leaving no states, and preloading then logs an error.
TEST_F(MotionEventEmitterTest, TheFirstOfTwoStatesWithOneHashStaysAndAFaultyTextLoadsNothing) {
  MakeHero(States(
      {State("loop", {Probe("first", 0.5f)}), State("again", {Probe("second", 0.5f)}, 0, Hash("loop"))}));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Hero - again(0) and loop(0) has same hash!"));
  Step(0);
  Step(0.6f);
  EXPECT_THAT(Lines(), ElementsAre("first on Hero"));
  engine::Object::DestroyImmediate(hero);

  MakeHero("{\"states\": [{\"name\": \"loop\", \"events\": [{\"$type\": \"Torvane.HitEvent, game_act\"}]}]}");
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Failed to Load MotionStates on HeroEvents."));
  EXPECT_EQ(emitter->states().Count(), 0);
  emitter->LoadAllPrefab();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "event data is null!"));
}

TEST(EventConditionTest, EachKindComparesAsItsModeSays) {
  struct Case {
    EventConditionParamTypes type;
    EventConditionModes mode;
    std::string parameter;
    bool holds;
  };
  using Type = EventConditionParamTypes;
  using Mode = EventConditionModes;
  const Case cases[] = {
      {Type::Int, Mode::LessEqualThan, "three", true}, {Type::Int, Mode::LessEqualThan, "four", false},
      {Type::Int, Mode::NotEqual, "four", true},       {Type::Int, Mode::GreaterEqualThan, "three", true},
      {Type::Float, Mode::Equal, "half", true},        {Type::Float, Mode::NotEqual, "half", true},
      {Type::Float, Mode::GreaterThan, "half", false}, {Type::Float, Mode::LessThan, "half", true},
      {Type::Boolean, Mode::NotEqual, "ready", true},  {Type::Boolean, Mode::Equal, "unset", false},
      {Type::Int, Mode::GreaterThan, "", true},
  };
  engine::Animator animator;
  animator.SetInt("three", 3);
  animator.SetInt("four", 4);
  animator.SetFloat("half", 0.5f);
  animator.SetBool("ready", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter + " " + std::to_string(static_cast<int>(c.mode)));
    EventConditionEntry entry;
    entry.conditionParam = c.parameter;
    entry.conditionParamType = c.type;
    entry.conditionMode = c.mode;
    // All three values are set on every entry, so the parameter type alone decides which is
    // compared. For integers, 3 passes LessEqualThan against 3 while 4 fails.
    entry.intValue = 3;
    entry.floatValue = 0.75f;
    entry.boolValue = true;
    EXPECT_EQ(entry.Holds(animator), c.holds);
  }
}

}  // namespace
}  // namespace Quillon
