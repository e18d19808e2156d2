/*
 * Drives the application object through the engine loop with a hand-moved clock and checks what
 * happens in which frame. The scheduler tests build callbacks with Recorder, step the loop with
 * Frames and compare the recorded (id, frame) pairs, so call order and timing are checked
 * together. The other tests send pause, focus, quit and configuration changes through the fixture
 * and read back state, events and captured log messages. Waits depend on the shared clock and time
 * scale, so a test that gains or loses a frame needs its later frame numbers worked out again.
 */
#include "framework/app/application_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/game_object.h"
#include "framework/core/log_capture.h"
#include "framework/settings/vars.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Frames of 0.25 s: frame k (Time::frameCount() == k) begins at (k + 1) * 0.25 s of real time.
constexpr double kFrame = 0.25;

// The component is added in the constructor body, after the fixture base has been built. No frame
// has run by then, so a test starts at real time 0 with frame 0 still ahead.
class ApplicationMgrTest : public ::testing::Test, public FrameworkFixture {
 protected:
  ApplicationMgrTest() { m_app = engine::GameObject::Create("App")->AddComponent<ApplicationMgr>(); }

  // A callback that records its id and the frame it ran in; `then` runs inside it.
  ScheduledCallback Recorder(int id, std::function<void()> then = {}) {
    // The address of m_ids[id] is the identity of the callback: two Recorder calls with one id
    // compare equal even when their nested actions differ. Tests rely on this to cancel or
    // duplicate an entry with a freshly built callback. The id must lie between 0 and 7.
    return ScheduledCallback::Bind(&m_ids[id], [this, id, then](const UserData&) {
      // Recorded before the nested action runs, so a call that throws still shows up in m_calls.
      m_calls.emplace_back(id, engine::Time::frameCount());
      if (then) then();
    });
  }

  ApplicationMgr* m_app = nullptr;
  // Used for their addresses; the values are not read.
  int m_ids[8] = {};
  std::vector<std::pair<int, int>> m_calls;  // (id, frame)
};

TEST_F(ApplicationMgrTest, SchedulerCases) {
  struct Entry {
    int id;
    float delay;
    bool realTime;
  };
  // Delays are seconds of real time when realTime is set, otherwise of scaled game time. At scale
  // 2 a frame adds 0.5 s of game time, so a game delay of 3 is reached in six frames (frame 5),
  // while a real delay of 5 takes twenty (frame 19).
  struct Case {
    const char* name;
    float timeScale;
    std::vector<Entry> entries;
    int frames;
    std::vector<std::pair<int, int>> expected;  // (id, frame) in call order
  } cases[] = {
      {"next frame at time scale 0", 0, {{1, 0, false}}, 3, {{1, 0}}},
      {"time scale 0: a real second passes, game time does not",
       0,
       {{1, 1, true}, {2, 1, false}},
       12,
       {{1, 3}}},
      {"time scale 2: each fires at its own wait", 2, {{1, 5, true}, {2, 3, false}}, 21, {{2, 5}, {1, 19}}},
      {"negative delays are due at the first pass",
       1,
       {{1, -1, false}, {2, -0.5f, true}},
       2,
       {{1, 0}, {2, 0}}},
      {"due together: by estimate, then by scheduling",
       1,
       {{1, 0.5f, true}, {2, 0.5f, false}, {3, 0.25f, true}},
       3,
       {{3, 0}, {1, 1}, {2, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // At time scale 0 a game-time entry gains no wait and is still scheduled when its case ends.
    // Without the clear, the next case's callback with the same id would be refused as a
    // duplicate.
    m_app->ClearSchedule();
    m_calls.clear();
    engine::Time::setTimeScale(c.timeScale);
    // Every case starts between frames, as if at real time 0: waits count from the scheduling.
    const int start = engine::Time::frameCount();
    for (const auto& entry : c.entries) {
      ASSERT_TRUE(m_app->ScheduleCallback(entry.delay, entry.realTime, Recorder(entry.id)));
    }
    Frames(c.frames, kFrame);
    std::vector<std::pair<int, int>> relative;
    // The loop goes on counting across the cases, so the starting frame is taken off before the
    // comparison.
    for (auto [id, frame] : m_calls) relative.emplace_back(id, frame - start);
    EXPECT_EQ(relative, c.expected);
  }
}

// The estimates at scale 2 are 5, 3 * 2 = 6 and 1 * 2 = 2, which orders the waits as 1, 5, 3. The
// position is fixed at insertion, but the accumulated wait decides when an entry is due, so one
// further back can run earlier.
TEST_F(ApplicationMgrTest, ScheduleKeepsEstimatedOrderAtInsertion) {
  engine::Time::setTimeScale(2);
  ASSERT_TRUE(m_app->ScheduleCallback(5, true, Recorder(1)));
  ASSERT_TRUE(m_app->ScheduleCallback(3, false, Recorder(2)));  // estimate 6 > 5: placed behind
  ASSERT_TRUE(m_app->ScheduleCallback(1, false, Recorder(3)));  // estimate 2: placed first
  std::vector<float> waits;
  for (const auto& entry : m_app->GetSchedule()) waits.push_back(entry.m_secondsToWait);
  EXPECT_EQ(waits, (std::vector<float>{1, 5, 3}));
}

TEST_F(ApplicationMgrTest, DuplicatesAreRefusedPerCallbackAndUserData) {
  auto first = std::make_shared<int>(1);
  auto second = std::make_shared<int>(2);
  ASSERT_TRUE(m_app->ScheduleCallback(0.25f, true, Recorder(1), first));
  EXPECT_FALSE(m_app->ScheduleCallback(5, true, Recorder(1), first));  // the first entry keeps its time
  // The same callback with other user data is a separate entry, due at 0.5 s (frame 1) after the
  // first one at 0.25 s (frame 0).
  EXPECT_TRUE(m_app->ScheduleCallback(0.5f, true, Recorder(1), second));
  EXPECT_FALSE(m_app->ScheduleNextFrame(ScheduledCallback()));  // no callback at all

  Frames(2, kFrame);
  EXPECT_THAT(m_calls, ElementsAre(Pair(1, 0), Pair(1, 1)));
  // The entry left the schedule when it ran, so there is nothing to cancel.
  EXPECT_FALSE(m_app->CancelScheduledCallback(Recorder(1), first));
}

TEST_F(ApplicationMgrTest, CallbacksThatRescheduleCancelOrClearDuringThePass) {
  int again = 0;
  // The function captures itself by reference and must outlive the frames below. It reschedules
  // while the counter is 1 and 2 and stops at 3, giving runs in frames 0, 1 and 2. Its own
  // callback is not refused as a duplicate, because a due entry leaves the schedule before it is
  // called.
  std::function<void()> reschedule = [&] {
    if (++again < 3) {
      EXPECT_TRUE(m_app->ScheduleNextFrame(Recorder(1, reschedule)));
    }
  };
  ASSERT_TRUE(m_app->ScheduleNextFrame(Recorder(1, reschedule)));
  ASSERT_TRUE(m_app->ScheduleNextFrame(Recorder(2, [&] {
    EXPECT_FALSE(
        m_app->CancelScheduledCallback(Recorder(3)));  // due in this pass: already out of the schedule
    // Entry 4 waits 10 s, so it is not part of this pass and can still be cancelled.
    EXPECT_TRUE(m_app->CancelScheduledCallback(Recorder(4)));
  })));
  ASSERT_TRUE(m_app->ScheduleNextFrame(Recorder(3)));
  ASSERT_TRUE(m_app->ScheduleCallback(10, true, Recorder(4)));
  Frames(3, kFrame);
  // The rescheduled callback runs once per pass, never twice in one.
  EXPECT_THAT(m_calls, ElementsAre(Pair(1, 0), Pair(2, 0), Pair(3, 0), Pair(1, 1), Pair(1, 2)));
  EXPECT_TRUE(m_app->GetSchedule().empty());

  m_calls.clear();
  ASSERT_TRUE(m_app->ScheduleNextFrame(Recorder(5, [&] { m_app->ClearSchedule(); })));
  ASSERT_TRUE(m_app->ScheduleNextFrame(Recorder(6)));  // due in the same pass: the clear does not stop it
  // Would be due at 0.75 + 0.5 = 1.25 s, in frame 4 and within the frames run below, so its
  // absence shows that the clear removed it.
  ASSERT_TRUE(m_app->ScheduleCallback(0.5f, true, Recorder(7)));
  Frames(3, kFrame);
  EXPECT_THAT(m_calls, ElementsAre(Pair(5, 3), Pair(6, 3)));
}

// A screen whose animation end is scheduled on its own method.
class Panel : public engine::Component {
 public:
  void OnShown(const UserData&) { ++shown; }
  int shown = 0;
};

TEST_F(ApplicationMgrTest, CallbacksWhoseTargetIsGoneAreRefusedOrDropped) {
  constexpr const char* kNull = "Target for callback Panel.OnShown is null.";
  auto panelCallback = [](Panel* panel) {
    // The name passed with the method is the one repeated in the error message.
    return ScheduledCallback(panel, &Panel::OnShown, "Panel.OnShown");
  };
  LogCapture log("System");

  // A method without a target is refused, for scheduling and for cancelling, with the message.
  EXPECT_FALSE(m_app->ScheduleNextFrame(panelCallback(nullptr)));
  EXPECT_FALSE(m_app->CancelScheduledCallback(panelCallback(nullptr)));
  EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{kNull, kNull}));
  log.Clear();

  // Waiting: dropped at the first pass after its panel is destroyed, without a call.
  auto* waiting = engine::GameObject::Create("Waiting")->AddComponent<Panel>();
  ASSERT_TRUE(m_app->ScheduleCallback(10, true, panelCallback(waiting)));
  // One frame passes with the panel alive, so the drop that follows comes from the destruction and
  // not from the scheduling.
  Frames(1, kFrame);
  engine::Object::DestroyImmediate(waiting->gameObject());
  Frames(1, kFrame);
  EXPECT_TRUE(m_app->GetSchedule().empty());
  EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{kNull});
  log.Clear();

  // Due in the pass in which an earlier callback destroys its panel: not called.
  auto* doomed = engine::GameObject::Create("Doomed")->AddComponent<Panel>();
  auto* kept = engine::GameObject::Create("Kept")->AddComponent<Panel>();
  // Scheduled first, so it runs ahead of the doomed panel's entry. Both are already due when the
  // pass begins, so the target has to be checked again right before its call.
  ASSERT_TRUE(
      m_app->ScheduleNextFrame(Recorder(1, [&] { engine::Object::DestroyImmediate(doomed->gameObject()); })));
  ASSERT_TRUE(m_app->ScheduleNextFrame(panelCallback(doomed)));
  ASSERT_TRUE(m_app->ScheduleNextFrame(panelCallback(kept)));
  Frames(1, kFrame);
  EXPECT_EQ(kept->shown, 1);
  EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{kNull});
  // A lost target is logged but not reported to the loop, unlike a callback that throws.
  EXPECT_TRUE(failures.empty());
}

TEST_F(ApplicationMgrTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  LogCapture log("System");
  ASSERT_TRUE(m_app->ScheduleNextFrame(Recorder(1)));
  ASSERT_TRUE(
      m_app->ScheduleNextFrame(Recorder(2, [] { throw std::runtime_error("animation target gone"); })));
  ASSERT_TRUE(m_app->ScheduleNextFrame(Recorder(3)));

  Frames(1, kFrame);

  EXPECT_THAT(m_calls, ElementsAre(Pair(1, 0), Pair(2, 0), Pair(3, 0)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "animation target gone")) << log.Text();
  EXPECT_EQ(failures.size(), 1u);
}

TEST_F(ApplicationMgrTest, ResetRunsAtTheEndOfTheFrame) {
  std::vector<std::string> events;
  // Uses up frame 0, so the reset falls in frame 1, which begins at 2 * 0.25 = 0.5 s, the value
  // expected from LastResetTime.
  Frames(1, kFrame);
  m_app->Resetting.Add(engine::Callback<void()>::Bind(
      this, [&] { events.push_back(m_app->IsResetting() ? "resetting" : "idle"); }));
  ASSERT_TRUE(m_app->ScheduleNextFrame(Recorder(1, [&] {
    // The request raises the flag at once, but the Resetting event fires after this callback has
    // returned, with the flag still up. It is down again once the frame is over.
    m_app->Reset();
    events.push_back(m_app->IsResetting() ? "requested" : "idle");
  })));

  Frames(1, kFrame);

  EXPECT_THAT(events, ElementsAre("requested", "resetting"));
  EXPECT_FALSE(m_app->IsResetting());
  EXPECT_FLOAT_EQ(m_app->LastResetTime(), 0.5f);
  LogCapture resetLog("Reset");
  m_app->ResetImmediately();
  EXPECT_THAT(resetLog.Messages(LogLevel::Info),
              ElementsAre(::testing::StartsWith("ResetImmediately -   Stack trace: "),
                          "\tResetImmediately completed"));
}

TEST_F(ApplicationMgrTest, PauseFocusAndTheResetAfterAResume) {
  int paused = 0;
  int unpaused = 0;
  m_app->Paused.Add(engine::Callback<void()>::Bind(&paused, [&] { ++paused; }));
  m_app->Unpaused.Add(engine::Callback<void()>::Bind(&unpaused, [&] { ++unpaused; }));
  loop.NotifyPause(true);  // the first frame has not ended: ignored
  EXPECT_EQ(paused, 0);

  Frames(1, kFrame);
  loop.NotifyPause(true);
  clock.Advance(2);  // resumed at 2.25 s
  loop.NotifyPause(false);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(unpaused, 1);

  clock.Advance(0.5);
  // The clock stands at 2.75 s, 0.5 s after the resume and inside the 1.0 s window.
  EXPECT_TRUE(m_app->ResetOnErrorIfNecessary());
  // A frame of zero length lets the end-of-frame reset run without moving the clock.
  Frames(1, 0);
  EXPECT_FALSE(m_app->ResetOnErrorIfNecessary());  // once per resume
  loop.NotifyPause(false);
  // Exactly the timeout, while the window covers shorter times alone.
  clock.Advance(1.0);
  EXPECT_FALSE(m_app->ResetOnErrorIfNecessary());  // a second or more after the resume

  std::vector<bool> heard;
  FocusChangedCallback listener =
      FocusChangedCallback::Bind(&heard, [&](bool focused, const UserData&) { heard.push_back(focused); });
  EXPECT_TRUE(m_app->AddFocusChangedListener(listener));
  EXPECT_FALSE(m_app->AddFocusChangedListener(listener));
  loop.NotifyFocus(false);  // the stored state starts false: nothing changes
  loop.NotifyFocus(true);
  loop.NotifyFocus(true);
  EXPECT_TRUE(m_app->HasFocus());
  EXPECT_TRUE(m_app->RemoveFocusChangedListener(listener));
  // The listener is gone by now, so its record keeps a single true. The repeated true above added
  // nothing either, as the state had not changed.
  loop.NotifyFocus(false);
  EXPECT_THAT(heard, ElementsAre(true));
}

TEST_F(ApplicationMgrTest, ExitWithoutReportsInFlightQuitsAtOnce) {
  m_app->Exit();
  EXPECT_TRUE(m_app->IsExiting());
  // Quitting is a request to the loop; the component is still the live instance afterwards.
  EXPECT_TRUE(loop.quitRequested());
  EXPECT_EQ(ApplicationMgr::Get(), m_app);
}

TEST_F(ApplicationMgrTest, RunsInTheBackgroundAndFreesUnusedAssetsAtQuit) {
  // Both settings start out different from what the component applies, so the checks after the
  // step cannot pass by default.
  engine::Application::setRunInBackground(false);
  engine::Application::setBackgroundLoadingPriority(engine::ThreadPriority::Normal);
  loop.Step();  // the component initialises before its first update
  EXPECT_TRUE(engine::Application::runInBackground());
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::Low);

  auto packed = engine::PackBundle({"quit.bundle", {}, {{"a.txt", {'a'}}, {"b.txt", {'b'}}}});
  ASSERT_TRUE(packed) << packed.error();
  const auto bundle = engine::AssetBundle::LoadFromMemory(packed.value().bytes).value();
  // Held weakly here, so nothing in the test keeps this asset alive through the quit, while b.txt
  // has a strong holder and must survive it.
  const std::weak_ptr<engine::Asset> unused = bundle->LoadAsset("a.txt").value();
  const auto held = bundle->LoadAsset("b.txt").value();
  ASSERT_FALSE(unused.expired());
  loop.Quit();
  EXPECT_TRUE(unused.expired());
  EXPECT_TRUE(held->isLoaded());
}

class ApplicationModeTest : public ::testing::Test, public FrameworkFixture {};

TEST_F(ApplicationModeTest, OnlyPublicExactlyIsThePublicMode) {
  struct Case {
    const char* config;
    ApplicationMode mode;
  } cases[] = {
      {"", ApplicationMode::PUBLIC},
      {"[Application]\nMode = Public\n", ApplicationMode::PUBLIC},
      {"[Application]\nMode = public\n", ApplicationMode::INTERNAL},
      {"[Application]\nMode = Dev\n", ApplicationMode::INTERNAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    // The mode is kept once read, so this call has to leave it unread for each case to see its own
    // text.
    UseClientConfig(c.config);
    EXPECT_EQ(ApplicationMgr::GetMode(), c.mode);
    // A changed file followed by a refresh must not alter the mode that was already read.
    m_folder.Write("shipped/client.config", "");
    Vars::RefreshVars();
    EXPECT_EQ(ApplicationMgr::GetMode(), c.mode);  // read once
  }
}

}  // namespace
}  // namespace Quillon
