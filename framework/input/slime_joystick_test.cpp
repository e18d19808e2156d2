/*
 * Feeds fake touches to the slime joystick and checks the events, blob pose and light that result.
 * The fixture wires a TouchInput, a joystick, two blobs and a light by hand, then steps the loop
 * once so that all have started before a test body runs. Finger pushes one touch through one
 * frame, and the callbacks collect moves and releases as text in m_events, which lets a test check
 * values and order together. Expected positions equal the screen coordinates, one canvas unit to a
 * pixel.
 */
#include "framework/input/slime_joystick.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/loop.h"
#include "engine/media/mesh.h"
#include "engine/singleton.h"
#include "engine/testing/loop_fixture.h"
#include "engine/ui/canvas.h"
#include "framework/core/log_capture.h"
#include "framework/input/finger_light_controller.h"
#include "framework/input/gesture_test_support.h"
#include "framework/input/parametric_plane.h"
#include "framework/input/slime_controller.h"
#include "framework/input/touch_input.h"

namespace Quillon {
namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;

// A blob object: a 10 x 10 plane of 40 x 40 units, then its controller, so the mesh exists when it reads it.
template <class Blob>
Blob* NewBlob(const char* name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  // Stays inactive until the plane has its size, so that activation finds these values and not the
  // defaults.
  object->SetActive(false);
  auto* plane = object->AddComponent<ParametricPlane>();
  plane->m_SubdivisionsWidth = plane->m_SubdivisionsHeight = 10;
  plane->m_Width = plane->m_Height = 40;
  auto* blob = object->AddComponent<Blob>();
  object->SetActive(true);
  return blob;
}

class SlimeJoystickTest : public ::testing::Test,
                          public engine::testing::SingletonsReset,
                          public engine::testing::LoopFixture {
 protected:
  SlimeJoystickTest() {
    // Must come before the first step: TouchInput asks the device on each update whether to read
    // touches or the mouse.
    testing::UseTouchScreen(750, 1334);
    engine::GameObject::Create("Touch")->AddComponent<TouchInput>();
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create("Canvas");
    engine::GameObject* object = engine::GameObject::Create("Slime", canvas->transform());
    m_joystick = object->AddComponent<SlimeJoystick>();
    m_joystick->m_KeyboardSimulation = false;
    m_stretch = NewBlob<SlimeStretchController>("Stretch");
    m_click = NewBlob<SlimeClickController>("Click");
    m_light = engine::GameObject::Create("Light")->AddComponent<FingerLightController>();
    // Assigned before the first step, because a joystick without a blob or light logs errors (see
    // the last test).
    m_joystick->m_SlimeStretchController = m_stretch;
    m_joystick->m_SlimeClickController = m_click;
    m_joystick->m_FingerLightController = m_light;
    m_move =
        m_joystick->OnMove.Add(engine::Callback<void(float, float)>::Bind(this, [this](float x, float z) {
          m_events.push_back("Move " + std::to_string(int(x)) + " " + std::to_string(int(z)));
        }));
    m_end = m_joystick->OnMoveEnd.Add(
        engine::Callback<void()>::Bind(this, [this] { m_events.push_back("MoveEnd"); }));
    Step();  // starts: everything hidden
  }
  ~SlimeJoystickTest() override { engine::Device::Reset(); }

  // Runs the frame first and moves the clock after it, so the 0.1 s is felt by the next frame.
  void Step() {
    loop.Step();
    clock.Advance(0.1);
  }
  // The touch is cleared after the step, so consecutive Finger calls look like one held finger,
  // while a bare Step runs with no touch on the screen.
  void Finger(TouchPhase phase, Vector2 screen) {
    engine::Input::SetTouches({testing::MakeTouch(2, phase, screen)});
    Step();
    engine::Input::SetTouches({});
  }

  SlimeJoystick* m_joystick;
  SlimeStretchController* m_stretch;
  SlimeClickController* m_click;
  FingerLightController* m_light;
  std::vector<std::string> m_events;
  // Declared after m_events and so destroyed before it: no callback can write to a list that is
  // gone.
  engine::ScopedConnection m_move, m_end;
};

TEST_F(SlimeJoystickTest, BlobReadsItsGridWithTheControlVertexInTheMiddleOfTheFirstRow) {
  // Ten subdivisions give eleven vertices a row, 0 to 10, so the middle is 5; the radius 20 is
  // half the width of 40.
  EXPECT_EQ(m_stretch->controlColumn(), 5);
  EXPECT_EQ(m_stretch->controlRow(), 0);
  EXPECT_EQ(m_stretch->minRadius(), 20);
  EXPECT_FALSE(m_stretch->gameObject()->activeSelf());
  EXPECT_FALSE(m_light->gameObject()->activeSelf());
}

TEST_F(SlimeJoystickTest, ShortDragLeavesTheBlobUnstretchedAndReleaseHidesItAtOnce) {
  Finger(TouchPhase::Began, {100, 100});
  Finger(TouchPhase::Moved, {130, 100});  // out of the resting tolerance: grabbed at (100,100), dragged 30
  EXPECT_TRUE(m_stretch->gameObject()->activeSelf());
  EXPECT_EQ(m_stretch->transform()->localPosition(), Vector3(100, 100, 0));
  Finger(TouchPhase::Moved, {115, 100});  // 15 units: inside the blob's radius
  EXPECT_EQ(m_stretch->targetVector(), Vector3(0, 0, 0));
  Finger(TouchPhase::Ended, {115, 100});
  EXPECT_FALSE(m_stretch->gameObject()->activeSelf());
  EXPECT_FALSE(m_stretch->springingBack());
  EXPECT_FALSE(m_light->gameObject()->activeSelf());
  // The 15-unit move is still reported: a swipe, once begun, does not turn back into a tap inside
  // the 25-pixel tolerance.
  EXPECT_THAT(m_events, ElementsAre("Move 30 0", "Move 15 0", "MoveEnd"));
}

TEST_F(SlimeJoystickTest, StretchFollowsUpToTheMaximumRadiusWhileTheAxesKeepTheRawOffset) {
  Finger(TouchPhase::Began, {100, 100});
  Finger(TouchPhase::Moved, {100, 200});
  EXPECT_EQ(m_stretch->targetVector(), Vector3(0, 100, 0));
  EXPECT_EQ(m_stretch->Vertex(0, 5), Vector3(0, 100, 0) + Vector3(0, 0, 0));  // pulled out to the finger
  EXPECT_EQ(m_light->transform()->localPosition(), Vector3(100, 200, 0));
  Finger(TouchPhase::Moved, {100, 500});  // 400 units: beyond 250
  // Past the limit the blob and the light keep the pose of the 100-unit drag instead of moving out
  // to 250, while OnMove reports the full 400.
  EXPECT_EQ(m_stretch->targetVector(), Vector3(0, 100, 0));
  EXPECT_EQ(m_light->transform()->localPosition(), Vector3(100, 200, 0));
  EXPECT_THAT(m_events, ElementsAre("Move 0 100", "Move 0 400"));
}

TEST_F(SlimeJoystickTest, ReleaseAfterAStretchSpringsBackThenBouncesAndHides) {
  Finger(TouchPhase::Began, {100, 100});
  Finger(TouchPhase::Moved, {300, 100});
  EXPECT_NEAR(m_stretch->transform()->localEulerAngles().z, 270, 1e-3);  // up turned to the right
  Finger(TouchPhase::Ended, {300, 100});
  EXPECT_TRUE(m_stretch->springingBack());
  Step();  // 6000 units a second: past the blob's radius in one frame, and the bounce begins
  EXPECT_EQ(m_stretch->targetVector(), Vector3(0, 0, 0));
  EXPECT_TRUE(engine::Tweens::Exists(m_stretch->springbackTweenId()));
  // Gives the bounce 0.5 s to run out and hide the blob.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_FALSE(m_stretch->gameObject()->activeSelf());
  EXPECT_EQ(m_stretch->transform()->localPosition(), Vector3(100, 100, 0));
}

TEST_F(SlimeJoystickTest, SplashCrushesTheDiscAndASecondOneRestartsTheBlend) {
  m_joystick->CrushSlimeDock({50, 60});
  EXPECT_TRUE(m_click->gameObject()->activeSelf());
  for (int row = 0; row <= 10; ++row) {
    for (int col = 0; col <= 10; ++col) {
      float pushed = glm::distance(m_click->Vertex(row, col), m_click->RestVertex(row, col));
      ASSERT_LE(pushed, 15.0001f);
    }
  }
  int first = m_click->splashTweenId();
  Step();
  m_joystick->CrushSlimeDock({70, 60});
  EXPECT_FALSE(engine::Tweens::Exists(first));
  EXPECT_TRUE(engine::Tweens::Exists(m_click->splashTweenId()));
  Step();
  EXPECT_TRUE(m_click->gameObject()->activeSelf());
  // The restarted blend outlasts one 0.1 s step but not three.
  Step();
  Step();
  EXPECT_FALSE(m_click->gameObject()->activeSelf());
  EXPECT_NEAR(m_click->transform()->localScale().x, 1, 1e-5);
}

TEST(SlimeJoystickStartTest, MissingBlobAndLightAreLogged) {
  engine::ManualClock clock;
  engine::Loop loop(clock);
  LogCapture log("Input");
  // OnDrag comes before the first step, so the joystick has not started; ElementsAre also proves
  // that this early drag adds no third error.
  engine::GameObject::Create("Slime")->AddComponent<SlimeJoystick>()->OnDrag({1, 1});
  loop.Step();
  EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("SlimeJoyStick 中的 SlimeController 对象为空",
                                                         "SlimeJoyStick 中的 FingerLight 对象为空"));
  engine::ResetAllSingletons();
}

}  // namespace
}  // namespace Quillon
