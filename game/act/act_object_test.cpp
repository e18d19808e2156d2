/*
 * Checks the act's timeline by comparing the exact lines that probe events write to one shared
 * list as they trigger, update and stop. The fixture builds an act from JSON elements, plays it,
 * and advances it either by whole frames or by direct calls to Update. Later tests change events
 * from outside or in the middle of a walk, where the act's running count and skip bits could go
 * stale. Times are binary fractions such as 0.125, so sums of them are exact and can be compared
 * for equality.
 */
#include "game/act/act_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/time.h"
#include "game/act/testing/probe_event.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ProbeEvent;
using testing::ProbeJson;

// A probe that stops the event at index m_stops of its act at each update.
class StopperEvent final : public ProbeEvent {
 public:
  // A negative index stops nothing. The index counts places in the act's event list, and one past
  // its end makes at() throw.
  int m_stops = -1;

  void OnUpdate(float deltaTime) override {
    // The base writes its update line first, so "cut update 0" comes before the line of the event
    // being stopped.
    ProbeEvent::OnUpdate(deltaTime);
    if (m_stops >= 0) ActObj()->EventList().at(static_cast<std::size_t>(m_stops))->Stop(false);
  }
  void VisitFields(FieldVisitor& visitor) override {
    ProbeEvent::VisitFields(visitor);
    // Visiting the field is what lets a test set it from the element's JSON, under this same name.
    visitor.Field("m_stops", m_stops);
  }
};

// A probe that keeps ActEvent's resource check, which the walk skips for it, and writes the last update time
// its update sees; it plays its act again when its update comes at or past the act time m_replayAt.
class PlainProbeEvent : public ActEvent {
 public:
  std::string m_label = "plain";
  // Negative means no replay.
  float m_replayAt = -1;

  void OnTrigger() override { Write("trigger"); }
  void OnUpdate(float deltaTime) override {
    // Written before any replay, so the line shows the stored time from before this update.
    Write("update " + Number(deltaTime) + " after " + Number(m_lastUpdateTime));
    if (m_replayAt >= 0 && ActObj()->CurTime() >= m_replayAt) {
      // Reset before playing again, so the act is replayed once and not each time the new clock
      // reaches the same point.
      m_replayAt = -1;
      ActObj()->Play(1, nullptr);
    }
  }
  void OnStop(bool) override { Write("stop"); }
  void VisitFields(FieldVisitor& visitor) override {
    ActEvent::VisitFields(visitor);
    visitor.Field("m_label", m_label);
    visitor.Field("m_replayAt", m_replayAt);
  }

 private:
  static std::string Number(float value) { return Quillon::ShortestNumberText(value, true); }
  void Write(const std::string& what) const { ProbeEvent::Lines().push_back(m_label + " " + what); }
};

// The same with a resource check of its own, which the walk asks.
class ReadyProbeEvent final : public PlainProbeEvent {
 public:
  // The answer never changes; what matters is that the class overrides the check, which sends the
  // walk down its other path.
  bool IsResReady() const override { return true; }
};

// RunFrames reaches m_act through the frame service below. Other acts in these tests are not
// registered there and move only when a test updates them itself.
class ActObjectTest : public testing::GameTest {
 protected:
  ActObjectTest() {
    // The classes must be registered before a test parses its elements, as an unregistered type
    // name makes Init fail.
    testing::RegisterProbeEvents();
    ActFile::Register<StopperEvent>("Test.StopperEvent");
    ActFile::Register<PlainProbeEvent>("Test.PlainProbeEvent");
    ActFile::Register<ReadyProbeEvent>("Test.ReadyProbeEvent");
    // The list is shared by all probes and outlives a test, so lines of an earlier one are dropped
    // here.
    ProbeEvent::Lines().clear();
    // The act advances by each frame's scaled time, as its owner's update would.
    loop().AddFrameService([this] { m_act.Update(engine::Time::deltaTime()); });
  }

  // Initialises the act from elements and plays it, counting its finishes.
  void Play(const std::vector<std::string>& elements, float speed = 1,
            const ActObject::EventTypes* ignoreFilter = nullptr) {
    std::string text = "[";
    // The text is longer than its opening bracket from the second element on, which is when a
    // comma is needed.
    for (const std::string& element : elements) text += (text.size() > 1 ? "," : "") + element;
    // A failed assertion returns from this helper only; the calling test would go on.
    ASSERT_TRUE(m_act.Init("Skill", m_owner, text + "]", ignoreFilter));
    // Drops what loading wrote, such as "hit load", so that tests see only lines written from Play
    // on.
    ProbeEvent::Lines().clear();
    // Only ever counts up: a test that plays in a loop resets m_finishes itself.
    m_act.Play(speed, [this](ActObject&) { ++m_finishes; });
  }
  // The cast is unchecked, so this is only for ProbeEvent and its subclasses. PlainProbeEvent
  // derives from ActEvent directly and must be reached through EventList().
  ProbeEvent& Event(std::size_t index) { return static_cast<ProbeEvent&>(*m_act.EventList().at(index)); }

  engine::GameObject* m_owner = engine::GameObject::Create("Hero");
  ActObject m_act;
  int m_finishes = 0;
};

TEST_F(ActObjectTest, AnEventAtTimeZeroTriggersAtTheFirstUpdateEvenOfNoTimeAndNotAtPlay) {
  Play({ProbeJson("hit", 0, 0.5f)});
  EXPECT_THAT(ProbeEvent::Lines(), IsEmpty());
  m_act.Update(0);
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("hit trigger", "hit update 0"));
  EXPECT_TRUE(m_act.Enable());
}

TEST_F(ActObjectTest, AnEventOfNoDurationTriggersUpdatesAndStopsInOneUpdate) {
  // The late event, due at 1, keeps the act playing after the first has ended, so the third frame
  // would show any further update of it.
  Play({ProbeJson("hit", 0.25f, 0), ProbeJson("late", 1, 0.25f)});
  RunFrames(3, 0.125);  // act time 0.125, 0.25, 0.375
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("hit trigger", "hit update 0", "hit stop"));
  EXPECT_TRUE(m_act.Enable());
}

TEST_F(ActObjectTest, TheClockRunsAtTheActsSpeed) {
  // At speed 2 each frame of 0.125 moves the act by 0.25: three frames reach 0.75, the fourth
  // reaches the trigger time 1, and two more reach the end at 1.5.
  Play({ProbeJson("hit", 1, 0.5f)}, 2);
  RunFrames(3, 0.125);
  EXPECT_THAT(ProbeEvent::Lines(), IsEmpty());
  RunFrames(1, 0.125);  // 0.5 s: act time 1
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("hit trigger", "hit update 0"));
  RunFrames(2, 0.125);
  EXPECT_THAT(ProbeEvent::Lines(),
              ElementsAre("hit trigger", "hit update 0", "hit update 0.25", "hit update 0.25", "hit stop"));
  EXPECT_FALSE(m_act.Enable());
  EXPECT_EQ(m_finishes, 1);

  // At speed 0 the clock stays at 0, so an event half a second long never ends. The finish count
  // is still the 1 left by the first play.
  Play({ProbeJson("hit", 0, 0.5f)}, 0);
  RunFrames(50, 1);
  EXPECT_EQ(m_act.CurTime(), 0);
  EXPECT_TRUE(m_act.Enable());
  EXPECT_EQ(m_finishes, 1);
}

TEST_F(ActObjectTest, ALoopingActEndsOnlyByAStopAndReportsOnce) {
  Play({ProbeJson("aura", 0, 0.125f, "\"m_isLoop\": true")});
  RunFrames(100, 0.125);
  EXPECT_TRUE(m_act.Enable());
  EXPECT_EQ(m_finishes, 0);
  m_act.Stop(false);
  // The second Stop returns at once because the act is no longer enabled, which keeps the finish
  // count at 1.
  m_act.Stop(false);
  m_act.Update(1);
  EXPECT_FALSE(m_act.Enable());
  EXPECT_EQ(m_finishes, 1);
  EXPECT_EQ(ProbeEvent::Lines().back(), "aura stop");
}

TEST_F(ActObjectTest, AnInterruptingStopSparesTriggeredEventsThatCannotBeInterrupted) {
  // Three fates under one interrupting stop at act time 0.25: cast has triggered and is protected,
  // so it runs on; later is protected too but has not triggered, so it is interrupted; flash has
  // triggered but is not protected.
  Play({ProbeJson("cast", 0, 1, "\"m_canInterrupt\": false"),
        ProbeJson("later", 0.5f, 1, "\"m_canInterrupt\": false"), ProbeJson("flash", 0, 2)});
  RunFrames(1, 0.25);
  m_act.Stop(true);
  EXPECT_TRUE(m_act.Enable());
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("cast trigger", "cast update 0.25", "flash trigger",
                                               "flash update 0.25", "later interrupt", "flash interrupt"));
  ProbeEvent::Lines().clear();
  RunFrames(3, 0.25);  // cast ends at act time 1
  EXPECT_THAT(ProbeEvent::Lines(),
              ElementsAre("cast update 0.25", "cast update 0.25", "cast update 0.25", "cast stop"));
  EXPECT_FALSE(m_act.Enable());
  EXPECT_EQ(m_finishes, 1);
}

TEST_F(ActObjectTest, AnUnreadyOrDisabledEventEndsAtItsTimeWithoutTriggering) {
  Play({ProbeJson("waits", 0, 0.25f), ProbeJson("off", 0, 0.25f, "\"m_enable\": false")});
  // Set after Play and before the first frame, so the event is unready from its trigger time to
  // its end.
  Event(0).resReady = false;
  RunFrames(1, 0.125);
  EXPECT_THAT(ProbeEvent::Lines(), IsEmpty());
  RunFrames(1, 0.125);
  // Both reach their end at 0.25 and write a stop line although neither triggered, so an end is
  // reported without a trigger before it.
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("waits stop", "off stop"));
  EXPECT_FALSE(Event(0).HasTriggered());
  EXPECT_FALSE(m_act.Enable());
}

TEST_F(ActObjectTest, ALateTriggerIsUpdatedWithTheTimeSinceTheTriggerTimeAndDurationIsReadAfterIt) {
  // The event spans 0.125 to 0.375 and adds 1 to its duration when it triggers. It becomes ready
  // only for the frame at 0.375, where its update gets 0.375 - 0.125 = 0.25. An end computed
  // before the trigger would stop it there; the one read afterwards is 0.125 + 1.25 = 1.375.
  Play({ProbeJson("slow", 0.125f, 0.25f, "\"m_extendOnTrigger\": 1")});
  Event(0).resReady = false;
  RunFrames(2, 0.125);
  Event(0).resReady = true;
  RunFrames(1, 0.125);  // act time 0.375: the unextended end
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("slow trigger", "slow update 0.25"));
  EXPECT_TRUE(m_act.Enable());
  EXPECT_EQ(m_act.Duration(), 1.375f);
}

// Whether the walk asks an event's resource check or knows it is ActEvent's, the event sees the same
// updates: disabled mid-run, a clock going back before its trigger time, its end while disabled, a clock
// that is not a number.
TEST_F(ActObjectTest, AnEventIsUpdatedAlikeWhetherItsClassHasItsOwnResourceCheckOrNot) {
  for (const std::string type : {"Test.PlainProbeEvent", "Test.ReadyProbeEvent"}) {
    SCOPED_TRACE(type);
    // The last update time starts at the trigger time, so at 0.5 event a is updated with 0.25
    // after 0.25 and b with 0.5 after 0. Event b loops and keeps the act playing through every
    // step.
    Play({ProbeJson("a", 0.25f, 1, "", type), ProbeJson("b", 0, 0.5f, "\"m_isLoop\": true", type)});
    m_act.Update(0.5f);
    // A disabled event gets no update but still ends: a is silent at 0.75 and writes its stop at
    // 2.125, past its end at 1.25.
    m_act.EventList()[0]->m_enable = false;
    m_act.Update(0.25f);  // 0.75
    m_act.EventList()[0]->m_enable = true;
    m_act.Update(-0.625f);  // 0.125: before a's trigger time
    m_act.EventList()[0]->m_enable = false;
    m_act.Update(2);  // 2.125: past a's end
    // Must stay the last step, as every sum with a NaN clock is NaN again. The looping event is
    // still updated and the act does not finish.
    m_act.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_THAT(ProbeEvent::Lines(),
                ElementsAre("a trigger", "a update 0.25 after 0.25", "b trigger", "b update 0.5 after 0",
                            "b update 0.25 after 0.5", "b update -0.625 after 0.75", "a stop",
                            "b update 2 after 0.125", "b update NaN after 2.125"));
    EXPECT_TRUE(m_act.Enable());
  }
}

TEST_F(ActObjectTest, ATriggeredEventIsNotUpdatedWhileItsResourcesAreGoneAndMissesNoTimeWhenTheyCome) {
  Play({ProbeJson("fx", 0, 1)});
  m_act.Update(0.25f);
  Event(0).resReady = false;
  m_act.Update(0.25f);
  Event(0).resReady = true;
  m_act.Update(0.25f);
  // The clock is now 1.25. The updates 0.25, 0.5 and 0.5 add up to it, so the gap at 0.5 is made
  // up by the next update and the last one is not cut at the event's end at 1.
  m_act.Update(0.5f);
  EXPECT_THAT(ProbeEvent::Lines(),
              ElementsAre("fx trigger", "fx update 0.25", "fx update 0.5", "fx update 0.5", "fx stop"));
}

// An event playing its act again mid-walk: the events after it read the new clock, and its own last update
// time is still stored after its update.
TEST_F(ActObjectTest, AnEventReplayingItsActMidWalkGivesTheLaterEventsTheNewClock) {
  for (const std::string type : {"Test.PlainProbeEvent", "Test.ReadyProbeEvent"}) {
    SCOPED_TRACE(type);
    Play({ProbeJson("replay", 0, 1, "\"m_replayAt\": 0.5", type), ProbeJson("next", 0, 1, "", type)});
    m_act.Update(0.25f);
    // The replaying event writes its line, then Play sets the clock to 0 and restarts both, so the
    // next event triggers again with an update of 0. The first event's last update time is then
    // stored as 0.5, the clock it was updated with, which is why its next update, at 0.25, is
    // -0.25.
    m_act.Update(0.25f);  // 0.5: the replay, then the clock is 0
    m_act.Update(0.25f);
    EXPECT_THAT(ProbeEvent::Lines(),
                ElementsAre("replay trigger", "replay update 0.25 after 0", "next trigger",
                            "next update 0.25 after 0", "replay update 0.25 after 0.25", "next trigger",
                            "next update 0 after 0", "replay trigger", "replay update -0.25 after 0.5",
                            "next update 0.25 after 0"));
    EXPECT_EQ(m_act.CurTime(), 0.25f);
  }
}

TEST_F(ActObjectTest, TheIgnoreFilterSkipsExactlyTheNamedClass) {
  const ActObject::EventTypes filter{typeid(ProbeEvent)};
  // The base event would last until 5. Because it is ignored it does not hold the act open, which
  // finishes with the other event at 0.25; the third frame then adds no lines.
  Play({ProbeJson("base", 0, 5), ProbeJson("other", 0, 0.25f, "", "Test.OtherProbeEvent")}, 1, &filter);
  RunFrames(3, 0.125);
  EXPECT_THAT(ProbeEvent::Lines(),
              ElementsAre("other trigger", "other update 0.125", "other update 0.125", "other stop"));
  EXPECT_FALSE(m_act.Enable());
  EXPECT_TRUE(Event(0).IsIgnore());
  // An ignored event does not have its resources requested.
  EXPECT_FALSE(Event(0).m_hasLoadRes);
}

TEST_F(ActObjectTest, AnEventStoppingAnotherDuringTheWalkFinishesTheActInThatUpdate) {
  const std::string aura = ProbeJson("aura", 0, 0.125f, "\"m_isLoop\": true");
  for (const bool stopperFirst : {false, true}) {
    SCOPED_TRACE(stopperFirst ? "stops a later event" : "stops an earlier event");
    m_finishes = 0;
    // The index names the aura's place: 1 when the stopper comes first, 0 when it comes second.
    const std::string cut = ProbeJson(
        "cut", 0.25f, 0, "\"m_stops\": " + std::string(stopperFirst ? "1" : "0"), "Test.StopperEvent");
    Play(stopperFirst ? std::vector{cut, aura} : std::vector{aura, cut});
    RunFrames(1, 0.125);
    EXPECT_TRUE(m_act.Enable());
    ProbeEvent::Lines().clear();
    RunFrames(1, 0.125);  // act time 0.25: the stopper triggers, stops the aura and ends
    if (stopperFirst) {
      // The aura is stopped before the walk reaches it and gets no update in this frame, which
      // holds only if the walk reads the skip bits anew for each event. In the other order the
      // aura has already been updated when it is stopped.
      EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("cut trigger", "cut update 0", "aura stop", "cut stop"));
    } else {
      EXPECT_THAT(ProbeEvent::Lines(),
                  ElementsAre("aura update 0.125", "cut trigger", "cut update 0", "aura stop", "cut stop"));
    }
    EXPECT_FALSE(m_act.Enable());
    EXPECT_EQ(m_finishes, 1);
  }
}

TEST_F(ActObjectTest, EventsFinishedStartedOrFilteredFromOutsideDecideWhenTheActFinishes) {
  const std::string aura = ProbeJson("aura", 0, 0.125f, "\"m_isLoop\": true");
  const ActObject::EventTypes probes{typeid(ProbeEvent)};
  struct Case {
    const char* name;
    std::vector<std::string> elements;
    std::function<void()> change;
    bool finishes;
  };
  // A second act that takes over events in some cases. The changes capture it by reference, so it
  // is declared before them.
  ActObject other;
  const Case cases[] = {
      {"stopped", {aura}, [&] { Event(0).Stop(false); }, true},
      {"ignored", {aura}, [&] { Event(0).setIsIgnore(true); }, true},
      {"filtered out by a new init",
       {aura},
       [&] { ASSERT_TRUE(m_act.Init("Skill", m_owner, "", &probes)); },
       true},
      {"filtered out, then let in again",
       {aura},
       [&] {
         // Init with empty content keeps the aura and touches neither the clock nor the enabled
         // state, so the act is still playing and only the ignore mark changes.
         ASSERT_TRUE(m_act.Init("Skill", m_owner, "", &probes));
         Event(0).setIsIgnore(false);
       },
       false},
      {"the running one stopped, a finished one started again",
       {aura, ProbeJson("hit", 0, 0.125f)},
       [&] {
         Event(0).Stop(false);
         // The longer duration matters: the next frame is at 0.25, and with the old end at 0.125
         // the restarted hit would stop in that same update and the act would finish.
         Event(1).m_duration = 1;
         Event(1).Start();
       },
       false},
      // The act that holds an event decides by it, whatever act the event names.
      {"given another act", {aura}, [&] { Event(0).setActObj(&other); }, false},
      {"given another act, then stopped",
       {aura},
       [&] {
         Event(0).setActObj(&other);
         // The aura no longer reports to m_act, so m_act can learn of this stop only by asking the
         // events it holds.
         Event(0).Stop(false);
       },
       true},
      {"given no act, then stopped",
       {aura},
       [&] {
         Event(0).setActObj(nullptr);
         Event(0).Stop(false);
       },
       true},
      {"given another act and back, then stopped and started again",
       {aura},
       [&] {
         // Going to another act and back must neither lose the aura from the count nor count it
         // twice; after the stop and the start it runs, so the act has to go on.
         Event(0).Init(&other, false);
         Event(0).Init(&m_act, false);
         Event(0).Stop(false);
         Event(0).Start();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_finishes = 0;
    Play(c.elements);
    // Another playing act, which the events handed to it must not end.
    ASSERT_TRUE(other.Init("Other", m_owner, "[" + aura + "]", nullptr));
    other.Play(1, nullptr);
    RunFrames(1, 0.125);  // act time 0.125: the hit has ended
    ASSERT_TRUE(m_act.Enable());
    c.change();
    // The change is made between frames, so its effect on the act shows at the next Update, not at
    // the change itself.
    RunFrames(1, 0.125);
    EXPECT_EQ(m_act.Enable(), !c.finishes);
    EXPECT_EQ(m_finishes, c.finishes ? 1 : 0);
    // Updated by hand, as the frame service drives only m_act. Its own looping aura must keep it
    // playing whatever happened to the events handed to it.
    other.Update(0.125f);
    EXPECT_TRUE(other.Enable());
  }
}

// The walk passes over finished events, but an event restarted by any path, also one that its act no longer
// hears of, is updated again in its place.
TEST_F(ActObjectTest, AFinishedEventStartedAgainIsUpdatedByTheActThatHoldsIt) {
  ActObject other;
  const std::string aura = ProbeJson("aura", 0, 0.125f, "\"m_isLoop\": true");
  const std::string hit = ProbeJson("hit", 0, 0.125f);
  struct Case {
    const char* name;
    std::function<void()> restart;
  };
  // The last two cases cut the event off from m_act before restarting it. Its skip bit must not
  // survive that, or the walk would go on passing over an event that runs again.
  const Case cases[] = {
      {"started", [&] { Event(1).Start(); }},
      {"given another act, then started",
       [&] {
         Event(1).setActObj(&other);
         Event(1).Start();
       }},
      {"given no act, then started",
       [&] {
         Event(1).setActObj(nullptr);
         Event(1).Start();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The looping aura keeps the act playing after the hit has ended, so that there is still a
    // walk to rejoin.
    Play({aura, hit});
    RunFrames(2, 0.125);  // the hit has ended
    ProbeEvent::Lines().clear();
    RunFrames(1, 0.125);
    EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("aura update 0.125"));
    // The next frame is at 0.5. With the old end at 0.125 the hit would end again in that frame;
    // with a duration of 1 it stays, and its update is 0.5, counted from its trigger time 0.
    Event(1).m_duration = 1;
    c.restart();
    ProbeEvent::Lines().clear();
    RunFrames(1, 0.125);
    EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("aura update 0.125", "hit trigger", "hit update 0.5"));
  }
}

// Many events, each running for one frame after the one before: at first more run than a walk keeps apart,
// then fewer. A finished one started again from outside runs in its file place among the others.
TEST_F(ActObjectTest, ManyEventsInTurnRunInFileOrderAndOneStartedAgainTakesItsPlace) {
  // Two more than the ten near events, so the last two are reached through UpdateFarEvents and the
  // order has to hold across both parts of the walk.
  constexpr int kEvents = 12;
  std::vector<std::string> elements;
  for (int i = 0; i < kEvents; ++i) elements.push_back(ProbeJson("e" + std::to_string(i), 0.25f * i, 0.25f));
  Play(elements);
  // Frame k (act time k / 4): e(k-1) ends, e(k) triggers.
  auto frameLines = [](int k) {
    const std::string before = "e" + std::to_string(k - 1);
    std::vector<std::string> lines{before + " update 0.25", before + " stop"};
    // The first frame is already at 0.25, so e0 triggers late and ends in that one frame, while
    // every later event triggers in the frame before its end.
    if (k == 1) lines.insert(lines.begin(), "e0 trigger");
    if (k < kEvents) {
      lines.push_back("e" + std::to_string(k) + " trigger");
      lines.push_back("e" + std::to_string(k) + " update 0");
    }
    return lines;
  };
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    ProbeEvent::Lines().clear();
    RunFrames(1, 0.25);
    EXPECT_EQ(ProbeEvent::Lines(), frameLines(k));
  }
  // Event e1 ended at 0.5, and the clock is now 1.25. With a duration of 2 its end moves to 0.25 +
  // 2 = 2.25, which is frame 9.
  Event(1).m_duration = 2;
  Event(1).Start();
  ProbeEvent::Lines().clear();
  RunFrames(1, 0.25);  // act time 1.5
  // At 1.5 the update is 1.5 - 0.25 = 1.25. The lines of e1 come first because e0, the only event
  // before it, has finished.
  std::vector<std::string> expected{"e1 trigger", "e1 update 1.25"};
  for (const std::string& line : frameLines(6)) expected.push_back(line);
  EXPECT_EQ(ProbeEvent::Lines(), expected);
  for (int k = 7; k <= kEvents; ++k) {
    SCOPED_TRACE(k);
    ProbeEvent::Lines().clear();
    RunFrames(1, 0.25);
    expected = frameLines(k);
    if (k <= 9) expected.insert(expected.begin(), "e1 update 0.25");
    // Put in after e1's update line and before those of the events behind it, since an event stops
    // in its own turn of the walk.
    if (k == 9) expected.insert(expected.begin() + 1, "e1 stop");
    EXPECT_EQ(ProbeEvent::Lines(), expected);
  }
  EXPECT_FALSE(m_act.Enable());
  EXPECT_EQ(m_finishes, 1);
}

TEST_F(ActObjectTest, AnActWhoseEventsWereLoadedWithoutInitFinishesWhenTheyEnd) {
  // Without Init nothing here makes this act the events' own, so they do not count themselves on
  // it. Its count stays 0 and each Update has to ask the events whether one still runs.
  ActObject act;
  ASSERT_TRUE(
      act.LoadEventsFromString("[" + ProbeJson("hit", 0, 0.25f) + "," + ProbeJson("late", 0.5f, 0) + "]"));
  int finishes = 0;
  act.Play(1, [&](ActObject&) { ++finishes; });
  act.Update(0.25f);  // the hit ends, the late one waits
  EXPECT_TRUE(act.Enable());
  act.Update(0.25f);
  // One update more than needed: the act finished at 0.5, so this one must do nothing and the
  // callback count stays 1.
  act.Update(0.25f);
  // The load lines show that an event whose resources were not requested by Init requests them
  // when it is started.
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("hit load", "late load", "hit trigger", "hit update 0.25",
                                               "hit stop", "late trigger", "late update 0", "late stop"));
  EXPECT_FALSE(act.Enable());
  EXPECT_EQ(finishes, 1);
}

TEST_F(ActObjectTest, TheFinishCallbackSeesParametersAndTargetsWhichAreThenCleared) {
  Play({ProbeJson("hit", 0, 0)});
  m_act.AddParam("SkillIndex", 7);
  m_act.TargetList().push_back(engine::GameObject::Create("Monster"));
  m_act.setTargetPosition({1, 2, 3});
  int seenIndex = 0;
  std::size_t seenTargets = 0;
  // Playing again replaces the counting callback but leaves the parameters and targets alone; only
  // a finish clears them.
  m_act.Play(1, [&](ActObject& act) {
    // The literal 7 is stored as an int, and GetParam gives a value only for exactly the stored
    // type, so asking for another would yield null here.
    seenIndex = *act.GetParam<int>("SkillIndex");
    seenTargets = act.TargetList().size();
  });
  m_act.Update(0);
  EXPECT_EQ(seenIndex, 7);
  EXPECT_EQ(seenTargets, 1u);
  EXPECT_EQ(m_act.GetParam("SkillIndex"), nullptr);
  EXPECT_THAT(m_act.TargetList(), IsEmpty());
  EXPECT_EQ(m_act.TargetPosition(), engine::Vector3(1, 2, 3));
}

TEST_F(ActObjectTest, APooledActKeepsItsEventsAndResourcesUntilDestroyed) {
  Play({ProbeJson("hit", 0, 0)});
  m_act.Update(0);
  // Empty content keeps the parsed events with their resources, so no second load line appears
  // below.
  ASSERT_TRUE(m_act.Init("Skill", m_owner, "", nullptr));
  m_act.Play(1, nullptr);
  m_act.Pause(true);
  // The event had been started again and not finished, so destroying it writes an interrupt line
  // before the destroy line.
  m_act.Destroy();
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("hit trigger", "hit update 0", "hit stop", "hit pause",
                                               "hit interrupt", "hit destroy"));
  ProbeEvent::Lines().clear();
  // Destroying released the resources but left the event in the list, so another play has to load
  // them again.
  m_act.Play(1, nullptr);
  EXPECT_THAT(ProbeEvent::Lines(), ElementsAre("hit load"));
}

TEST_F(ActObjectTest, ContentThatIsNoActFileKeepsTheEventsItHeld) {
  Play({ProbeJson("hit", 0, 0)});
  const engine::Result<> refused =
      m_act.Init("Skill", m_owner, "[{\"$type\": \"Test.Nothing, x\"}]", nullptr);
  ASSERT_FALSE(refused);
  // The name in the message is the one just passed in, as Init stores it before it parses. Byte 1
  // is the first element's brace, right after the opening bracket.
  EXPECT_EQ(refused.error(), "act Skill: element 0 at byte 1: \"Test.Nothing\" is not a registered class");
  // The list is replaced only after a successful read, so the hit from the first play is still
  // there.
  EXPECT_EQ(m_act.EventList().size(), 1u);
}

}  // namespace
}  // namespace game
