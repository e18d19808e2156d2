/*
 * Drives a joystick through whole frames: injected touches pass through a real TouchInput, and raw
 * axes stand for the keyboard. RecordingJoystick writes pointer calls and move events into one
 * log, so the tests can check their order as well as their content. The last test follows the
 * input on to a MoveController and its animator.
 */
#include "framework/input/joystick_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/loop.h"
#include "engine/media/camera.h"
#include "engine/nav/character_controller.h"
#include "engine/singleton.h"
#include "engine/testing/loop_fixture.h"
#include "framework/input/gesture_test_support.h"
#include "framework/input/move_controller.h"
#include "framework/input/touch_input.h"

namespace Quillon {
namespace {

using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;

// Records the grab, drag and release it is given, and the move events.
class RecordingJoystick : public JoystickBase {
 public:
  std::vector<std::string> log;
  bool acceptAll = true;

  // With acceptAll off, only points left of x = 100 can be grabbed, which lets a test choose who
  // gets the stick by position.
  bool IsScreenPointOverArea(Vector2 at) override { return acceptAll || at.x < 100; }
  void OnPointerDown(Vector2 at) override { log.push_back("down " + std::to_string(int(at.x))); }
  void OnDrag(Vector2 at) override { log.push_back("drag " + std::to_string(int(at.x))); }
  void OnPointerUp() override { log.push_back("up"); }

 protected:
  void Awake() override {
    // Needed first: it creates the axes that Update reads.
    JoystickBase::Awake();
    m_start = OnMoveStart.Add(engine::Callback<void()>::Bind(this, [this] { log.push_back("MoveStart"); }));
    m_move = OnMove.Add(engine::Callback<void(float, float)>::Bind(this, [this](float x, float z) {
      log.push_back("Move " + std::to_string(x) + " " + std::to_string(z));
    }));
    m_end = OnMoveEnd.Add(engine::Callback<void()>::Bind(this, [this] { log.push_back("MoveEnd"); }));
  }

 private:
  engine::ScopedConnection m_start, m_move, m_end;
};

class JoystickBaseTest : public ::testing::Test,
                         public engine::testing::SingletonsReset,
                         public engine::testing::LoopFixture {
 protected:
  JoystickBaseTest() {
    testing::UseTouchScreen();
    // Without a TouchInput in the scene no gesture event would reach the joystick.
    engine::GameObject::Create("Touch")->AddComponent<TouchInput>();
  }
  ~JoystickBaseTest() override { engine::Device::Reset(); }

  void Frame(std::vector<engine::Touch> touches = {}) {
    engine::Input::SetTouches(std::move(touches));
    loop.Step();
    // Time moves on after the step, so the next frame is the one that sees these 0.1 s.
    clock.Advance(0.1);
  }
  static engine::Touch Finger(int id, engine::TouchPhase phase, Vector2 at) {
    return testing::MakeTouch(id, phase, at);
  }
};

TEST_F(JoystickBaseTest, SwipeModeGrabsOnceTheFingerLeavesTheToleranceAndIgnoresOtherFingers) {
  auto* joystick = engine::GameObject::Create("Stick")->AddComponent<RecordingJoystick>();
  // Keeps the keyboard path out, so the log holds nothing but what the touches cause.
  joystick->m_KeyboardSimulation = false;
  joystick->acceptAll = false;
  using engine::TouchPhase;
  Frame({Finger(4, TouchPhase::Began, {300, 0})});  // outside the area
  Frame({Finger(4, TouchPhase::Moved, {400, 0})});
  // Finger 4 lifts as finger 7 lands. Finger 4 never held the stick, so its end must leave no "up"
  // in the log.
  Frame({Finger(4, TouchPhase::Ended, {400, 0}), Finger(7, TouchPhase::Began, {10, 0})});
  // 10 pixels of travel are still within the resting tolerance, so no swipe has started.
  Frame({Finger(7, TouchPhase::Moved, {20, 0})});
  EXPECT_TRUE(joystick->log.empty());
  // Finger 7 is now 40 pixels out. Its swipe starts and moves in the same frame, which gives "down
  // 10", the first touch, and then "drag 50".
  Frame({Finger(7, TouchPhase::Moved, {50, 0}), Finger(8, TouchPhase::Began, {60, 0})});
  // Finger 8 starts at 60 and stays left of 100, so the area would accept it; it is turned away
  // because finger 7 holds the stick.
  Frame({Finger(7, TouchPhase::Moved, {60, 0}), Finger(8, TouchPhase::Moved, {99, 0})});
  Frame({Finger(7, TouchPhase::Ended, {60, 0}), Finger(8, TouchPhase::Moved, {99, 0})});
  EXPECT_THAT(joystick->log, ElementsAre("down 10", "drag 50", "drag 60", "up"));
  EXPECT_EQ(joystick->lastFingerID(), JoystickBase::NoFinger);
}

TEST_F(JoystickBaseTest, TouchModeGrabsAtOnce) {
  auto* joystick = engine::GameObject::Create("Stick")->AddComponent<RecordingJoystick>();
  joystick->m_ShowWhenSwipe = false;
  joystick->m_KeyboardSimulation = false;
  joystick->setEnabled(false);  // the subscribed set follows the mode at enable time
  joystick->setEnabled(true);
  Frame({Finger(1, engine::TouchPhase::Began, {5, 0})});
  Frame({Finger(1, engine::TouchPhase::Ended, {5, 0})});
  // No travel is needed in this mode: the grab and the first drag both come from the frame of the
  // touch, at the same point.
  EXPECT_THAT(joystick->log, ElementsAre("down 5", "drag 5", "up"));
}

TEST_F(JoystickBaseTest, KeyboardSimulationOnDesktop) {
  auto* joystick = engine::GameObject::Create("Stick")->AddComponent<RecordingJoystick>();
  engine::Input::SetAxis("Horizontal", 0.5f);
  Frame();
  // A second frame with the axis unchanged adds another Move but no second MoveStart.
  Frame();
  EXPECT_EQ(joystick->lastFingerID(), JoystickBase::KeyboardID);
  engine::Input::SetAxis("Horizontal", 0);
  Frame();
  // The hold ended in the frame before, so this one must add no second MoveEnd.
  Frame();
  EXPECT_THAT(joystick->log,
              ElementsAre("MoveStart", "Move 0.500000 0.000000", "Move 0.500000 0.000000", "MoveEnd"));
}

TEST_F(JoystickBaseTest, DeactivatedEventsAreMutedAndNoKeyboardOnMobile) {
  auto* joystick = engine::GameObject::Create("Stick")->AddComponent<RecordingJoystick>();
  joystick->EventDeactivate();
  engine::Input::SetAxis("Vertical", -1);
  Frame();
  // Update still runs and takes the keyboard hold; only the events are muted.
  EXPECT_TRUE(joystick->log.empty());
  joystick->EventActive();
  engine::DeviceFacts phone = engine::Device::Facts();
  phone.platform = engine::RuntimePlatform::IPhonePlayer;
  engine::Device::Set(phone);
  // Events are active again and the axis is still at -1, so the empty log now rests on the
  // platform check alone.
  Frame();
  EXPECT_TRUE(joystick->log.empty());
}

TEST_F(JoystickBaseTest, GetAnswersTheLastJoystickAndNoneOnceItIsGone) {
  auto* first = engine::GameObject::Create("A")->AddComponent<RecordingJoystick>();
  EXPECT_EQ(JoystickBase::Get(), first);
  auto* second = engine::GameObject::Create("B")->AddComponent<RecordingJoystick>();
  EXPECT_EQ(JoystickBase::Get(), second);
  engine::Object::Destroy(second->gameObject());
  Frame();
  // The first joystick still exists, but Get does not fall back to it: only the last one created
  // is remembered.
  EXPECT_EQ(JoystickBase::Get(), nullptr);
}

TEST_F(JoystickBaseTest, MoverRunsAtFullSpeedSeenFromTheMainCameraAndStopsWithoutInput) {
  auto* joystick = engine::GameObject::Create("Stick")->AddComponent<RecordingJoystick>();
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  // The mover's sense of forward comes from the camera with this tag.
  camera->setTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();
  // A yaw of 90 degrees turns forward from z to x, so a direction taken from the world axes would
  // fail the check. With the 45 degree tilt left in, the x part would be about 0.71 and not 1.
  camera->transform()->setEulerAngles({45, 90, 0});  // looking along +x, tilted down
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  hero->AddComponent<engine::CharacterController>();
  auto* animator = hero->AddComponent<engine::Animator>();
  hero->AddComponent<MoveController>();

  engine::Input::SetAxis("Vertical", 0.1f);  // any tilt runs at full speed
  Frame();
  // The clock advances once between the two steps, so the hero has moved for 0.1 s.
  Frame();
  Vector3 at = hero->transform()->position();
  EXPECT_NEAR(at.x, 1.0f, 1e-4);  // 10 units a second for 0.1 s, along the camera's flat forward
  EXPECT_NEAR(at.z, 0, 1e-4);
  EXPECT_EQ(at.y, 0);
  // The animator gets the speed of 10 and not the axis value of 0.1.
  EXPECT_EQ(animator->GetFloat("Speed"), 10);
  engine::Input::SetAxis("Vertical", 0);
  Frame();
  Frame();
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
  (void)joystick;
}

}  // namespace
}  // namespace Quillon
