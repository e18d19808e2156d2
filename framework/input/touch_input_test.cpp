/*
 * Feeds scripted touches and mouse presses to a TouchInput component frame by frame and compares
 * the gesture events it raises with expected lines of text. GestureLog subscribes to the events
 * and writes a line for each call. TouchInputTest::Frame sets the touches, steps the loop, moves
 * the clock on and hands back what the log gathered, so a test sees the events of one frame in
 * their order. Timing rests on that clock step: a test reaches a long tap by counting frames.
 */
#include "framework/input/touch_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/testing/loop_fixture.h"
#include "engine/ui/ui_template.h"
#include "framework/input/gesture_test_support.h"
#include "framework/input/input_template_kinds.h"

namespace Quillon {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Swipe = TouchInput::SwipeType;

// Space-separated words of the arguments; vectors as "(x,y)".
void Put(std::ostream& out, const Vector2& v) { out << '(' << v.x << ',' << v.y << ')'; }
void Put(std::ostream& out, Swipe swipe) { out << static_cast<int>(swipe); }
template <class T>
void Put(std::ostream& out, const T& value) {
  out << value;
}
template <class... Args>
std::string Line(const Args&... args) {
  std::ostringstream out;
  out.setf(std::ios::fixed, std::ios::floatfield);
  // With no float field set, a float prints in general form with up to six significant digits:
  // 20.0f gives 20 and 150.25f gives 150.25, without trailing zeros.
  out.unsetf(std::ios::floatfield);
  bool first = true;
  ((out << (first ? "" : " "), Put(out, args), first = false), ...);
  return out.str();
}
std::string P(Vector2 v) { return Line(v); }

// Writes every gesture event as one line, in the order they are raised.
float Rounded(float value, float steps) { return std::round(value * steps) / steps; }

class GestureLog {
 public:
  GestureLog() {
    Touch1("TouchStart", TouchInput::OnTouchStart);
    Touch1("TouchDown", TouchInput::OnTouchDown);
    Touch1("TouchUp", TouchInput::OnTouchUp);
    Touch1("SimpleTap", TouchInput::OnSimpleTap);
    Touch1("DoubleTap", TouchInput::OnDoubleTap);
    Touch1("LongTapStart", TouchInput::OnLongTapStart);
    Touch1("LongTap", TouchInput::OnLongTap);
    Touch1("LongTapEnd", TouchInput::OnLongTapEnd);
    Swipe1("SwipeStart", TouchInput::OnSwipeStart);
    Swipe1("Swipe", TouchInput::OnSwipe);
    Swipe1("SwipeEnd", TouchInput::OnSwipeEnd);
    Touch2("TouchStart2", TouchInput::OnTouchStart2Fingers);
    Touch2("TouchDown2", TouchInput::OnTouchDown2Fingers);
    Touch2("TouchUp2", TouchInput::OnTouchUp2Fingers);
    Touch2("SimpleTap2", TouchInput::OnSimpleTap2Fingers);
    Touch2("DoubleTap2", TouchInput::OnDoubleTap2Fingers);
    Touch2("LongTapStart2", TouchInput::OnLongTapStart2Fingers);
    Touch2("LongTap2", TouchInput::OnLongTap2Fingers);
    Touch2("LongTapEnd2", TouchInput::OnLongTapEnd2Fingers);
    m_connections.emplace_back(TouchInput::OnSwipe2Fingers.Add(engine::Callback<void(float, Swipe)>::Bind(
        this, [this](float length, Swipe swipe) { Add(Line("Swipe2", length, swipe)); })));
    // Both values below are floats compared as text, so pinch is rounded to hundredths and twist
    // to tenths; a turn of 9.9998 is written as 10.
    m_connections.emplace_back(TouchInput::OnPinch.Add(engine::Callback<void(float)>::Bind(
        this, [this](float delta) { Add(Line("Pinch", Rounded(delta, 100))); })));
    m_connections.emplace_back(TouchInput::OnTwist.Add(engine::Callback<void(float)>::Bind(
        this, [this](float angle) { Add(Line("Twist", Rounded(angle, 10))); })));
  }

  // The lines since the last call.
  std::vector<std::string> Take() { return std::exchange(m_lines, {}); }

 private:
  void Add(std::string line) { m_lines.push_back(std::move(line)); }
  // The callback keeps the name pointer rather than a copy, so callers must pass text that
  // outlives the connection, as string literals do.
  void Touch1(const char* name, TouchInput::TouchEvent& event) {
    m_connections.emplace_back(event.Add(engine::Callback<void(int, Vector2)>::Bind(
        name, [this, name](int finger, Vector2 at) { Add(Line(name, finger, at)); })));
  }
  void Swipe1(const char* name, TouchInput::SwipeEvent& event) {
    m_connections.emplace_back(
        event.Add(engine::Callback<void(int, Vector2, Vector2, Swipe, float, Vector2)>::Bind(
            name,
            [this, name](int finger, Vector2 start, Vector2 at, Swipe swipe, float length, Vector2 vector) {
              Add(Line(name, finger, P(start) + "->" + P(at), swipe, length, vector));
            })));
  }
  void Touch2(const char* name, TouchInput::Touch2FingersEvent& event) {
    m_connections.emplace_back(event.Add(
        engine::Callback<void(Vector2)>::Bind(name, [this, name](Vector2 at) { Add(Line(name, at)); })));
  }

  std::vector<std::string> m_lines;
  // Declared after m_lines, so it is destroyed first and the connections are gone before the
  // vector their callbacks write to.
  std::vector<engine::ScopedConnection> m_connections;
};

Touch At(int id, TouchPhase phase, Vector2 position, Vector2 delta = {}, int taps = 1) {
  return testing::MakeTouch(id, phase, position, delta, taps);
}

class TouchInputTest : public ::testing::Test,
                       public engine::testing::SingletonsReset,
                       public engine::testing::LoopFixture {
 protected:
  explicit TouchInputTest(bool touchScreen = true) {
    if (touchScreen) testing::UseTouchScreen();
    m_input = engine::GameObject::Create("Touch")->AddComponent<TouchInput>();
  }
  ~TouchInputTest() override { engine::Device::Reset(); }

  // One frame with these touches, 0.1 s after the previous one.
  std::vector<std::string> Frame(std::vector<Touch> touches) {
    engine::Input::SetTouches(std::move(touches));
    loop.Step();
    // The clock moves after the step, so the first frame runs at 0 s, the second at 0.1 s and the
    // eleventh at 1 s.
    clock.Advance(0.1);
    return m_log.Take();
  }

  GestureLog m_log;
  TouchInput* m_input;
};

TEST_F(TouchInputTest, QuickTouchIsASimpleTap) {
  EXPECT_THAT(Frame({At(3, TouchPhase::Began, {100, 100})}),
              ElementsAre("TouchStart 3 (100,100)", "TouchDown 3 (100,100)"));
  // The tap is reported at the release point and before the touch up; a drift of 10 units does not
  // spoil it.
  EXPECT_THAT(Frame({At(3, TouchPhase::Ended, {110, 100})}),
              ElementsAre("SimpleTap 3 (110,100)", "TouchUp 3 (110,100)"));
  EXPECT_THAT(Frame({}), IsEmpty());
}

TEST_F(TouchInputTest, PlatformTapCountMakesADoubleTap) {
  Frame({At(0, TouchPhase::Began, {5, 5}, {}, 2)});
  EXPECT_THAT(Frame({At(0, TouchPhase::Ended, {5, 5}, {}, 2)}),
              ElementsAre("DoubleTap 0 (5,5)", "TouchUp 0 (5,5)"));
}

TEST_F(TouchInputTest, RestingFingerLongTapsAndNeverSwipesAfterwards) {
  Frame({At(1, TouchPhase::Began, {50, 50})});
  // Frames at 0.1 s to 0.9 s stay short of the default one second; the next one, at 1.0 s, starts
  // the long tap.
  for (int i = 0; i < 9; ++i)
    EXPECT_THAT(Frame({At(1, TouchPhase::Stationary, {50, 50})}), ElementsAre("TouchDown 1 (50,50)"));
  EXPECT_THAT(Frame({At(1, TouchPhase::Stationary, {50, 50})}),
              ElementsAre("LongTapStart 1 (50,50)", "LongTap 1 (50,50)", "TouchDown 1 (50,50)"));
  // A jump of 100 units would start a swipe in a fresh touch, but the long tap already holds the
  // finger, so only the LongTap position moves.
  EXPECT_THAT(Frame({At(1, TouchPhase::Moved, {150, 50}, {100, 0})}),
              ElementsAre("LongTap 1 (150,50)", "TouchDown 1 (150,50)"));
  EXPECT_THAT(Frame({At(1, TouchPhase::Ended, {150, 50})}),
              ElementsAre("LongTapEnd 1 (150,50)", "TouchUp 1 (150,50)"));
}

TEST_F(TouchInputTest, FingerLeavingTheToleranceSwipes) {
  Frame({At(2, TouchPhase::Began, {0, 0})});
  EXPECT_THAT(Frame({At(2, TouchPhase::Moved, {20, 0}, {20, 0})}), ElementsAre("TouchDown 2 (20,0)"));
  // SwipeStart carries direction, length and vector as zeros. Swipe carries this frame's movement
  // (10,0), not the 30 covered since the start, and leaves the length at 0.
  EXPECT_THAT(Frame({At(2, TouchPhase::Moved, {30, 0}, {10, 0})}),
              ElementsAre("SwipeStart 2 (0,0)->(30,0) 0 0 (0,0)", "Swipe 2 (0,0)->(30,0) 2 0 (10,0)",
                          "TouchDown 2 (30,0)"));
  // The direction follows the frame's own movement, (0,-40), hence 4 for down. The end below
  // judges the whole path (30,-40), which is slanted and gives 5, with the length sqrt(900 + 1600)
  // = 50.
  EXPECT_THAT(Frame({At(2, TouchPhase::Moved, {30, -40}, {0, -40})}),
              ElementsAre("Swipe 2 (0,0)->(30,-40) 4 0 (0,-40)", "TouchDown 2 (30,-40)"));
  EXPECT_THAT(Frame({At(2, TouchPhase::Ended, {30, -40})}),
              ElementsAre("SwipeEnd 2 (0,0)->(30,-40) 5 50 (30,-40)", "TouchUp 2 (30,-40)"));
}

TEST_F(TouchInputTest, SwipeDirections) {
  struct Case {
    Vector2 end;
    Swipe swipe;
  };
  // A direction needs a small slant, not just a larger component: (-10,1) is about 6 degrees off
  // its axis and counts as Left, while (10,7) is 35 degrees off and is Other. No movement is Other
  // as well.
  for (const Case& c : {Case{{10, 0}, Swipe::Right}, Case{{-10, 1}, Swipe::Left}, Case{{0, 10}, Swipe::Up},
                        Case{{1, -10}, Swipe::Down}, Case{{10, 10}, Swipe::Other}, Case{{0, 0}, Swipe::Other},
                        Case{{10, 7}, Swipe::Other}}) {
    SCOPED_TRACE(P(c.end));
    EXPECT_EQ(m_input->GetSwipe({0, 0}, c.end), c.swipe);
  }
}

TEST_F(TouchInputTest, OneSharedStartTimeWhenTwoFingersAreSingle) {
  Frame({At(0, TouchPhase::Began, {0, 0})});
  for (int i = 0; i < 8; ++i) Frame({At(0, TouchPhase::Stationary, {0, 0})});
  // The second finger at 0.9 s restarts the first one's long-tap timer.
  EXPECT_THAT(Frame({At(0, TouchPhase::Stationary, {0, 0}), At(1, TouchPhase::Began, {300, 300})}),
              ElementsAre("TouchDown 0 (0,0)", "TouchStart 1 (300,300)", "TouchDown 1 (300,300)"));
  // These frames run from 1.0 s to 1.8 s. On a timer of its own, finger 0 would have long-tapped
  // at 1.0 s; both fingers do so at 1.9 s, one second after the second one landed.
  for (int i = 0; i < 9; ++i) {
    EXPECT_THAT(Frame({At(0, TouchPhase::Stationary, {0, 0}), At(1, TouchPhase::Stationary, {300, 300})}),
                ElementsAre("TouchDown 0 (0,0)", "TouchDown 1 (300,300)"));
  }
  EXPECT_THAT(Frame({At(0, TouchPhase::Stationary, {0, 0}), At(1, TouchPhase::Stationary, {300, 300})}),
              ElementsAre("LongTapStart 0 (0,0)", "LongTap 0 (0,0)", "TouchDown 0 (0,0)",
                          "LongTapStart 1 (300,300)", "LongTap 1 (300,300)", "TouchDown 1 (300,300)"));
}

TEST_F(TouchInputTest, PinchApartThenSwitchedOffEndsWithTouchUpOnly) {
  m_input->enable2FingersGesture = true;
  EXPECT_THAT(Frame({At(0, TouchPhase::Began, {100, 100}), At(1, TouchPhase::Began, {200, 100})}),
              ElementsAre("TouchStart2 (150,100)", "TouchDown2 (150,100)"));
  // The distance grows from 100 to 120, hence 20, while the midpoint stays put. The next frame's
  // touches give no delta, yet the distance falls to 119.5 and -0.5 is reported, so the positions
  // decide.
  EXPECT_THAT(
      Frame({At(0, TouchPhase::Moved, {90, 100}, {-10, 0}), At(1, TouchPhase::Moved, {210, 100}, {10, 0})}),
      ElementsAre("Pinch 20", "TouchDown2 (150,100)"));
  // Once current, the pinch reports every movement, however small.
  EXPECT_THAT(Frame({At(0, TouchPhase::Moved, {90.5f, 100}), At(1, TouchPhase::Moved, {210, 100})}),
              ElementsAre("Pinch -0.5", "TouchDown2 (150.25,100)"));
  // No tap or long-tap end of the pair; the fingers, which never began alone, go on as plain touches.
  m_input->enable2FingersGesture = false;
  // The pair ends at the midpoint of the new positions, 80 and 220, with no further Pinch although
  // the distance jumped to 140; neither finger gets a TouchStart of its own.
  EXPECT_THAT(Frame({At(0, TouchPhase::Moved, {80, 100}), At(1, TouchPhase::Moved, {220, 100})}),
              ElementsAre("TouchUp2 (150,100)", "TouchDown 0 (80,100)", "TouchDown 1 (220,100)"));
}

TEST_F(TouchInputTest, TwistCounterClockwiseIsPositive) {
  m_input->enable2FingersGesture = true;
  Frame({At(0, TouchPhase::Began, {-100, 0}), At(1, TouchPhase::Began, {100, 0})});
  // Both fingers turn 10 degrees about the midpoint, keeping their distance.
  float c = 100 * std::cos(0.17453292f), s = 100 * std::sin(0.17453292f);
  // The fingers go to about (-98.5,-17.4) and (98.5,17.4), still 200 apart, so there is a twist
  // and no pinch.
  EXPECT_THAT(Frame({At(0, TouchPhase::Moved, {-c, -s}), At(1, TouchPhase::Moved, {c, s})}),
              ElementsAre("Twist 10", "TouchDown2 (0,0)"));
  EXPECT_THAT(Frame({At(0, TouchPhase::Moved, {-100, 0}), At(1, TouchPhase::Ended, {100, 0})}),
              ElementsAre("TouchUp2 (0,0)", "TouchDown 0 (-100,0)", "TouchUp 1 (100,0)"));
}

TEST_F(TouchInputTest, TwoFingerTapAndCancel) {
  m_input->enable2FingersGesture = true;
  Frame({At(0, TouchPhase::Began, {0, 0}), At(1, TouchPhase::Began, {10, 0})});
  // One finger lifting ends the pair. The tap counts once, for the pair at its midpoint, and
  // finger 0 gets no SimpleTap of its own.
  EXPECT_THAT(Frame({At(0, TouchPhase::Ended, {0, 0}), At(1, TouchPhase::Stationary, {10, 0})}),
              ElementsAre("SimpleTap2 (5,0)", "TouchUp2 (5,0)", "TouchUp 0 (0,0)", "TouchDown 1 (10,0)"));

  // New ids make a new pair. A canceled touch then ends it as a lift does, but without SimpleTap2.
  Frame({At(5, TouchPhase::Began, {0, 0}), At(6, TouchPhase::Began, {10, 0})});
  EXPECT_THAT(Frame({At(5, TouchPhase::Canceled, {0, 0}), At(6, TouchPhase::Stationary, {10, 0})}),
              ElementsAre("TouchUp2 (5,0)", "TouchUp 5 (0,0)", "TouchDown 6 (10,0)"));
}

TEST_F(TouchInputTest, FingerAlreadySwipingNeverJoinsAPair) {
  m_input->enable2FingersGesture = true;
  Frame({At(0, TouchPhase::Began, {0, 0})});
  Frame({At(0, TouchPhase::Moved, {100, 0}, {100, 0})});
  EXPECT_THAT(Frame({At(0, TouchPhase::Moved, {110, 0}, {10, 0}), At(1, TouchPhase::Began, {500, 500})}),
              ElementsAre("Swipe 0 (0,0)->(110,0) 2 0 (10,0)", "TouchDown 0 (110,0)",
                          "TouchStart 1 (500,500)", "TouchDown 1 (500,500)"));
}

TEST_F(TouchInputTest, TouchesBeyondTheTenthAreNotTracked) {
  std::vector<Touch> touches;
  for (int id = 0; id < 11; ++id) touches.push_back(At(id, TouchPhase::Began, {float(id), 0}));
  std::vector<std::string> lines = Frame(touches);
  // Ten tracked touches give a TouchStart and a TouchDown each, 20 lines; the eleventh, id 10,
  // gives none.
  EXPECT_EQ(lines.size(), 20u);
  EXPECT_THAT(lines, ::testing::Not(::testing::Contains("TouchStart 10 (10,0)")));
}

// Runs without the touch screen and passes empty touch lists to Frame, so the events come from
// mouse button 0, which appears as finger 0.
class MouseTouchInputTest : public TouchInputTest {
 protected:
  MouseTouchInputTest() : TouchInputTest(false) {}

  // Press and release take one frame each, so the next press comes 0.2 s plus secondsAfter after
  // this one.
  std::vector<std::string> Click(Vector2 at, double secondsAfter) {
    engine::Input::SetMousePosition(at);
    engine::Input::PressMouseButton(0);
    std::vector<std::string> lines = Frame({});
    engine::Input::ReleaseMouseButton(0);
    for (std::string& line : Frame({})) lines.push_back(line);
    clock.Advance(secondsAfter);
    return lines;
  }
};

TEST_F(MouseTouchInputTest, TwoPressesWithinHalfASecondDoubleTap) {
  // The presses fall at 0 s, 0.3 s and 1.5 s. The second is 0.3 s after the first and makes a
  // double tap; the third comes 1.2 s later and is a simple tap again.
  EXPECT_THAT(Click({7, 7}, 0.1),
              ElementsAre("TouchStart 0 (7,7)", "TouchDown 0 (7,7)", "SimpleTap 0 (7,7)", "TouchUp 0 (7,7)"));
  EXPECT_THAT(Click({7, 7}, 1.0),
              ElementsAre("TouchStart 0 (7,7)", "TouchDown 0 (7,7)", "DoubleTap 0 (7,7)", "TouchUp 0 (7,7)"));
  EXPECT_THAT(Click({7, 7}, 0),
              ElementsAre("TouchStart 0 (7,7)", "TouchDown 0 (7,7)", "SimpleTap 0 (7,7)", "TouchUp 0 (7,7)"));
}

TEST_F(MouseTouchInputTest, DraggingWithTheButtonHeldSwipes) {
  engine::Input::SetMousePosition({0, 0});
  engine::Input::PressMouseButton(0);
  Frame({});
  engine::Input::SetMousePosition({0, 40});
  EXPECT_THAT(Frame({}), ElementsAre("SwipeStart 0 (0,0)->(0,40) 0 0 (0,0)",
                                     "Swipe 0 (0,0)->(0,40) 3 0 (0,40)", "TouchDown 0 (0,40)"));
  engine::Input::ReleaseMouseButton(0);
  EXPECT_THAT(Frame({}), ElementsAre("SwipeEnd 0 (0,0)->(0,40) 3 40 (0,40)", "TouchUp 0 (0,40)"));
}

}  // namespace
}  // namespace Quillon

namespace Quillon {
namespace {

TEST_F(TouchInputTest, TemplatesCarryTheRecogniserWithItsSettings) {
  // The kinds must be registered before Build, which has to know touchinput and its settings.
  RegisterInputTemplateKinds();
  engine::Result<engine::GameObject*> built =
      engine::ui::UiTemplate::Build("Scene\n  Gestures touchinput twofingers longtap=0.5\n");
  ASSERT_TRUE(built) << built.error();
  built.value()->SetActive(true);
  auto* input = built.value()->GetComponentInChildren<TouchInput>();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->enable2FingersGesture);
  EXPECT_EQ(input->longTapTime, 0.5f);
}

}  // namespace
}  // namespace Quillon
