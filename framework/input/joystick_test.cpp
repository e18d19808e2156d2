/*
 * Runs the joystick on a canvas that matches the screen, so pixels and canvas units are the same
 * size and expected positions can be worked out by hand. Finger injects one touch and steps one
 * frame; the first loop.Step() of a test lets the joystick start with the settings made before it.
 * Move events are recorded in hundredths, so "Move 60 0" is an axis of 0.6.
 */
#include "framework/input/joystick.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/testing/loop_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/log_capture.h"
#include "framework/input/gesture_test_support.h"
#include "framework/input/touch_input.h"

namespace Quillon {
namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::ui::RectTransform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 750 x 1334 screen showing a canvas of the same size, so a screen point (y up) is the canvas point
// (x, 1334 - y). Base and stick are siblings at the canvas's centre.
class JoystickTest : public ::testing::Test,
                     public engine::testing::SingletonsReset,
                     public engine::testing::LoopFixture {
 protected:
  JoystickTest() {
    testing::UseTouchScreen(750, 1334);
    engine::GameObject::Create("Touch")->AddComponent<TouchInput>();
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create("Canvas");
    engine::GameObject* area = RectTransform::CreateObject("Joystick", canvas->gameObject());
    // The area covers the whole canvas, so base and stick, as its children, have their anchored
    // origin at (375, 667).
    RectTransform::Of(area)->Stretch();
    m_base = RectTransform::CreateObject("Base", area);
    m_stick = RectTransform::CreateObject("Stick", area);
    m_joystick = area->AddComponent<Joystick>();
    // Base and stick must be set before the first step, because the joystick looks up their
    // transforms only once, when it starts.
    m_joystick->m_JoystickBase = m_base;
    m_joystick->m_Stick = m_stick;
    m_joystick->m_KeyboardSimulation = false;
    // The connections are held in members: a ScopedConnection disconnects when it is destroyed,
    // and the events would stop being recorded.
    m_start = m_joystick->OnMoveStart.Add(Record("MoveStart"));
    m_end = m_joystick->OnMoveEnd.Add(Record("MoveEnd"));
    m_move = m_joystick->OnMove.Add(engine::Callback<void(float, float)>::Bind(
        this, [this](float x, float z) { m_events.push_back("Move " + Rounded(x) + " " + Rounded(z)); }));
  }
  ~JoystickTest() override { engine::Device::Reset(); }

  engine::Callback<void()> Record(const char* name) {
    return engine::Callback<void()>::Bind(name, [this, name] { m_events.push_back(name); });
  }
  static std::string Rounded(float value) {
    // Rounded to whole hundredths, so small float errors do not break the string comparison.
    return std::to_string(static_cast<int>(std::lround(value * 100)));
  }

  void Finger(TouchPhase phase, Vector2 screen) {
    engine::Input::SetTouches({testing::MakeTouch(1, phase, screen)});
    loop.Step();
    clock.Advance(0.1);
  }
  Vector2 Anchored(engine::GameObject* object) const { return RectTransform::Of(object)->anchoredPosition(); }

  engine::GameObject* m_base;
  engine::GameObject* m_stick;
  Joystick* m_joystick;
  std::vector<std::string> m_events;
  engine::ScopedConnection m_start, m_end, m_move;
};

TEST_F(JoystickTest, DynamicJoystickAppearsWhereTheFingerFirstTouchedOnItsHalf) {
  loop.Step();  // starts: hidden
  EXPECT_FALSE(m_stick->activeSelf());
  // 500 is right of the centre at 375, outside the default Left area. The whole swipe is ignored,
  // even its end.
  Finger(TouchPhase::Began, {500, 667});  // right half
  Finger(TouchPhase::Moved, {560, 667});
  Finger(TouchPhase::Ended, {560, 667});
  EXPECT_THAT(m_events, IsEmpty());
  EXPECT_FALSE(m_stick->activeSelf());

  Finger(TouchPhase::Began, {100, 667});
  Finger(TouchPhase::Moved, {120, 667});  // still resting
  EXPECT_FALSE(m_stick->activeSelf());
  // 30 pixels of travel leave the tolerance, where the 20 before did not.
  Finger(TouchPhase::Moved, {130, 667});
  EXPECT_TRUE(m_stick->activeSelf());
  // The base stands at the first touch and not under the finger: 100 - 375 = -275, and 1334 - 667
  // is the centre's own height, hence 0.
  EXPECT_EQ(Anchored(m_base), Vector2(-275, 0));
  // The stick is placed at x = 100 and dragged to 130 in the same frame: 30 of a range of 50 is
  // 0.6.
  EXPECT_THAT(m_events, ElementsAre("MoveStart", "Move 60 0"));
}

TEST_F(JoystickTest, DragBeyondTheRangeGivesAnAxisOfOneWithTheStickOnTheRim) {
  loop.Step();
  Finger(TouchPhase::Began, {100, 600});
  Finger(TouchPhase::Moved, {100, 700});  // 100 units up
  EXPECT_THAT(m_events, ElementsAre("MoveStart", "Move 0 100"));
  // The touch at screen y 600 is canvas y 734, which is 67 below the centre. The stick is held 50
  // above that, at 17, though the finger is 100 away.
  EXPECT_EQ(Anchored(m_stick), Vector2(-275, 67 - 50));  // canvas space grows downwards
  EXPECT_EQ(Anchored(m_base), Vector2(-275, 67));
  Finger(TouchPhase::Ended, {100, 700});
  EXPECT_THAT(m_events, ElementsAre("MoveStart", "Move 0 100", "MoveEnd"));
  // The release takes the stick back to the place it had at the start, not to where it was
  // grabbed.
  EXPECT_EQ(Anchored(m_stick), Vector2(0, 0));
  EXPECT_FALSE(m_stick->activeSelf());
}

TEST_F(JoystickTest, MovingBaseIsDraggedAlongPastTheRange) {
  m_joystick->m_MoveStickBase = true;
  loop.Step();
  Finger(TouchPhase::Began, {100, 667});
  Finger(TouchPhase::Moved, {200, 667});
  // The finger is 100 units out with a range of 50, so the base follows by the other 50.
  EXPECT_EQ(Anchored(m_base), Vector2(-275 + 50, 0));
  EXPECT_EQ(Anchored(m_stick), Vector2(-175, 0));  // under the finger
  EXPECT_THAT(m_events, ElementsAre("MoveStart", "Move 100 0"));
}

TEST_F(JoystickTest, HorizontalOnlyKeepsZAtZeroAndAStillStickReleasesSilently) {
  m_joystick->m_JoystickMoveAxis = ControlMovementDirection::Horizontal;
  m_joystick->m_JoystickActiveArea = JoystickArea::FullScreen;
  loop.Step();
  Finger(TouchPhase::Began, {300, 300});
  // A purely vertical drag has no travel on the allowed axis, so not even MoveStart is sent.
  Finger(TouchPhase::Moved, {300, 400});
  Finger(TouchPhase::Moved, {330, 420});
  EXPECT_THAT(m_events, ElementsAre("MoveStart", "Move 60 0"));
  Finger(TouchPhase::Moved, {300, 500});  // back on the centre line: zero, without an event
  // Both axes are already 0 at the release, so no MoveEnd follows.
  Finger(TouchPhase::Ended, {300, 500});
  EXPECT_THAT(m_events, ElementsAre("MoveStart", "Move 60 0"));
}

TEST_F(JoystickTest, StaticJoystickIsGrabbedInsideItsRectangleOnly) {
  m_joystick->m_JoystickShowType = JoystickType::Static;
  // In screen terms this is x 0 to 200 and y 0 to 200, since canvas y 1134 to 1334 is measured
  // from the top.
  RectTransform::Of(m_joystick->gameObject())->SetTopLeftRect({0, 1134, 200, 200});  // bottom-left corner
  loop.Step();
  // Unlike a dynamic stick, a static one is visible before it is touched.
  EXPECT_TRUE(m_stick->activeSelf());
  EXPECT_FALSE(m_joystick->IsScreenPointOverArea({300, 100}));
  // Screen (100, 100) is canvas (100, 1234), inside the rectangle; (300, 100) is too far right.
  EXPECT_TRUE(m_joystick->IsScreenPointOverArea({100, 100}));
}

TEST_F(JoystickTest, DeactivatedStickReleasesFirstThenNeitherMovesNorReports) {
  loop.Step();
  Finger(TouchPhase::Began, {100, 667});
  Finger(TouchPhase::Moved, {140, 667});
  m_joystick->EventDeactivate();
  // 40 of 50 units give 0.8. The MoveEnd comes from the deactivation itself, while the finger is
  // still down.
  EXPECT_THAT(m_events, ElementsAre("MoveStart", "Move 80 0", "MoveEnd"));
  Finger(TouchPhase::Moved, {200, 667});
  // The drag still reaches the joystick, which ignores it while deactivated, so the stick stays at
  // rest.
  EXPECT_EQ(Anchored(m_stick), Vector2(0, 0));
  EXPECT_EQ(m_joystick->lastFingerID(), 1);  // the finger stays the holder until it lifts
  EXPECT_THAT(m_events, ElementsAre("MoveStart", "Move 80 0", "MoveEnd"));
}

TEST_F(JoystickTest, ZeroRangeKeepsTheAxesAtZero) {
  m_joystick->m_MovementRange = 0;
  loop.Step();
  Finger(TouchPhase::Began, {100, 667});
  Finger(TouchPhase::Moved, {200, 667});
  // The travel is cut to the range of 0, so the axes never leave 0 and no event is due.
  EXPECT_THAT(m_events, IsEmpty());
  EXPECT_EQ(m_joystick->horizontalAxis().Value(), 0);
}

TEST(JoystickStartTest, MissingPiecesAreLoggedAndLeaveItInert) {
  engine::ManualClock clock;
  engine::Loop loop(clock);
  LogCapture log("Input");
  // With no canvas above it, this one logs a single error and stops there.
  engine::GameObject::Create("Loose")->AddComponent<Joystick>();
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create("Canvas");
  // This one has a canvas and its own rectangle, so it logs only the missing base and stick.
  auto* bare = RectTransform::CreateObject("Bare", canvas->gameObject())->AddComponent<Joystick>();
  loop.Step();
  EXPECT_THAT(log.Messages(LogLevel::Error),
              ElementsAre("未找到 Canvas 组件", "未找到 JoystickBase RectTransform 组件",
                          "未找到 joystick RectTransform 组件"));
  // Returns early because the start never completed; there is no stick transform to move.
  bare->OnDrag({10, 10});  // nothing to move
  // This test has no fixture to reset the singletons, so it does so itself.
  engine::ResetAllSingletons();
}

}  // namespace
}  // namespace Quillon
