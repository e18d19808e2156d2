/*
 * Drives a live camera with hand-raised touch events and fixed-length frames, then reads its yaw,
 * swing, distance and position. The fixture makes one target and one camera with collision off,
 * and Swipe plays a whole gesture with a frame after each move. Expected values follow from the
 * camera's default settings, such as 0.1 degrees per pixel, unless a test sets its own. The last
 * test adds the rotate buttons and a recording home controller on the same camera object.
 */
#include "game/scene/game_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/transform.h"
#include "engine/ui/widgets.h"
#include "framework/input/touch_input.h"
#include "game/scene/camera_rotate_ctrl.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using Quillon::TouchInput;

class GameCameraTest : public testing::GameTest {
 protected:
  static constexpr double kDt = 0.02;

  GameCameraTest() {
    target = engine::GameObject::Create("Target")->transform();
    engine::GameObject* object = engine::GameObject::Create("Camera");
    // Kept inactive while it is set up, so that Awake and OnEnable find the target and distance
    // already in place.
    object->SetActive(false);
    camera = object->AddComponent<GameCamera>();
    camera->targetTransform = target;
    camera->m_detectCollision = false;
    camera->distance = 20;
    object->SetActive(true);
    RunFrames(1, kDt);
  }

  void Swipe(float pixelsX, int moves = 1) {
    const engine::Vector2 none{0, 0};
    TouchInput::OnSwipeStart(0, none, none, TouchInput::SwipeType::Right, 0, none);
    for (int i = 0; i < moves; ++i) {
      TouchInput::OnSwipe(0, none, none, TouchInput::SwipeType::Right, pixelsX, {pixelsX, 0});
      // The inertia step samples the latest turn once a frame, so moves without frames between
      // them would count as one.
      RunFrames(1, kDt);
    }
    TouchInput::OnSwipeEnd(0, none, none, TouchInput::SwipeType::Right, 0, none);
  }

  engine::Transform* target = nullptr;
  GameCamera* camera = nullptr;
};

TEST_F(GameCameraTest, ARearViewSwipeIsLimitedHeldForItsStopTimeThenSwungBack) {
  camera->m_isRearView = true;
  camera->m_swipeStopTime = 2;
  target->setEulerAngles({0, 30, 0});
  // The facing is followed at once, which leaves the swing as the one thing that changes the yaw
  // over time.
  camera->m_rearSmoothTime = 0;
  Swipe(500, 4);                        // 4 × 50 degrees
  EXPECT_EQ(camera->swipeAngle(), 90);  // the limit
  RunFrames(1, kDt);
  // The facing of 30 plus the limited swing of 90.
  EXPECT_NEAR(camera->yawAngle, 120, 1e-3);
  // With the frame above this makes 96 frames, or 1.92 s, just inside the hold of 2 s. The ten
  // frames that follow bring it to 2.12 s.
  RunFrames(95, kDt);  // 1.9 s of real time after the swipe: still held
  EXPECT_EQ(camera->swipeAngle(), 90);
  EXPECT_NEAR(camera->yawAngle, 120, 1e-3);
  RunFrames(10, kDt);  // past 2 s: swinging back
  EXPECT_LT(camera->swipeAngle(), 90);
  RunFrames(300, kDt);  // about m_backRearSmoothTime and more
  EXPECT_NEAR(camera->swipeAngle(), 0, 0.5);
  EXPECT_NEAR(camera->yawAngle, 30, 0.5);

  // The same swipe without rear view turns without limit, and ends a redirect.
  camera->m_isRearView = false;
  camera->SetTargetEulerAngleY(10);
  // No frame has run since the redirect was set, and the first move ends it before one does. The
  // yaw therefore grows by the swipe alone: 4 × 50 = 200 degrees.
  const float before = camera->yawAngle;
  Swipe(500, 4);
  EXPECT_FALSE(camera->redirecting());
  EXPECT_NEAR(camera->yawAngle, before + 200, 1e-3);
}

TEST_F(GameCameraTest, InertiaKeepsTurningAfterAFastSwipeAndStopsBelowTenDegreesASecond) {
  camera->m_swipeInertia = true;
  Swipe(100, 20);  // 10 degrees a frame: 500 degrees a second
  const float released = camera->yawAngle;
  // The speed is eased towards 500, reaching about 494 after twenty frames, so the bound leaves
  // ample room.
  EXPECT_GT(camera->swipeInertiaVelocity(), 300);
  RunFrames(1, kDt);
  EXPECT_GT(camera->yawAngle, released);
  int frames = 0;
  // The cap turns a glide that never stops into a failed check below instead of a hang.
  while (camera->swipeInertiaVelocity() != 0 && frames < 1000) {
    RunFrames(1, kDt);
    ++frames;
  }
  EXPECT_LT(frames, 1000);
  // 500 × 0.01^t falls below 10 after about 0.85 s.
  EXPECT_NEAR(frames * kDt, std::log(10.0 / 500) / std::log(0.01), 0.2);
  const float stopped = camera->yawAngle;
  RunFrames(5, kDt);
  // Exact equality is meant: once the speed is zero the step returns before touching the yaw.
  EXPECT_EQ(camera->yawAngle, stopped);
}

TEST_F(GameCameraTest, SwipesDoNothingWhileDisabledAndPinchStaysInItsRange) {
  camera->DisableSwipe = true;
  const float yaw = camera->yawAngle;
  Swipe(500, 3);
  EXPECT_EQ(camera->yawAngle, yaw);
  camera->DisableSwipe = false;
  camera->m_allowSwipe = false;
  Swipe(500, 1);
  EXPECT_EQ(camera->yawAngle, yaw);

  struct Case {
    float pinch, distance;
  };
  // The rows build on one another, starting from 20: -50 adds 5, 1000 would take off 100 and stops
  // at 10, -5000 would add 500 and stops at 100, and 0 changes nothing.
  for (const Case& row : {Case{-50, 25}, Case{1000, 10}, Case{-5000, 100}, Case{0, 100}}) {
    SCOPED_TRACE(row.pinch);
    TouchInput::OnPinch(row.pinch);
    EXPECT_EQ(camera->distance, row.distance);
  }
  camera->m_allowScale = false;
  TouchInput::OnPinch(100);
  EXPECT_EQ(camera->distance, 100);
}

TEST_F(GameCameraTest, AWallPullsTheCameraInAtOnceAndItMovesBackOutSmoothly) {
  camera->m_detectCollision = true;
  camera->pitchAngle = 0;
  camera->yawAngle = 0;  // the camera stands behind the target on -z
  RunFrames(1, kDt);
  EXPECT_NEAR(camera->transform()->position().z, -20, 1e-3);

  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->setLayer(engine::LayerMask::NameToLayer("Scene"));
  wall->transform()->setPosition({0, 0, -8});
  wall->AddComponent<engine::BoxCollider>()->setSize({10, 10, 1});
  RunFrames(1, kDt);
  // In at once: the sphere (radius 0.5) touches the wall's face at z -7.5.
  EXPECT_NEAR(camera->transform()->position().z, -7, 1e-3);

  wall->SetActive(false);
  RunFrames(1, kDt);
  const float firstStep = camera->transform()->position().z;
  // Strictly between the two ends: it has begun to move out but has not jumped.
  EXPECT_GT(firstStep, -20);
  EXPECT_LT(firstStep, -7);
  RunFrames(150, kDt);  // several times m_distanceSmoothTime
  EXPECT_NEAR(camera->transform()->position().z, -20, 0.05);
}

// The home's camera controller, as the home scene would put it on the main camera.
class FakeHomeCamera final : public engine::Cloneable<FakeHomeCamera, HomeCameraControllerBase> {
 public:
  // Yaws received, in order, so the test can check both their values and how many calls were made.
  std::vector<float> yaws;
  void SetYawAngle(float yaw) override { yaws.push_back(yaw); }
};

TEST_F(GameCameraTest, TheRotateButtonsTurnTheMainCameraByNinetyAndIgnoreAPressDuringATurn) {
  // The rotate control is to act on the main camera, so the fixture's camera is made that one by
  // its tag and a Camera component.
  camera->gameObject()->setTag(engine::Camera::kMainCameraTag);
  camera->gameObject()->AddComponent<engine::Camera>();
  auto* home = camera->gameObject()->AddComponent<FakeHomeCamera>();
  camera->yawAngle = 10;

  engine::GameObject* bar = engine::GameObject::Create("RotateBar");
  // Inactive until both buttons are assigned, so the control has them when it wakes.
  bar->SetActive(false);
  auto* left = engine::GameObject::Create("Left", bar->transform())->AddComponent<engine::ui::Button>();
  auto* right = engine::GameObject::Create("Right", bar->transform())->AddComponent<engine::ui::Button>();
  auto* rotate = bar->AddComponent<CameraRotateCtrl>();
  rotate->m_rotateCameraLeftBtn = left;
  rotate->m_rotateCameraRightBtn = right;
  bar->SetActive(true);

  right->onClick();
  EXPECT_TRUE(rotate->isRotating());
  EXPECT_EQ(home->yaws, std::vector<float>{100});  // the home's controller takes the end at once
  RunFrames(2, kDt);
  EXPECT_GT(camera->yawAngle, 10);
  EXPECT_LT(camera->yawAngle, 100);
  left->onClick();  // during the turn: ignored
  RunFrames(5, kDt);
  EXPECT_FALSE(rotate->isRotating());
  EXPECT_NEAR(camera->yawAngle, 100, 1e-3);
  // The count would be 2 had the press during the turn got through.
  EXPECT_EQ(home->yaws.size(), 1u);

  left->onClick();
  RunFrames(10, kDt);
  EXPECT_NEAR(camera->yawAngle, 10, 1e-3);
  // The turn back starts from 100, so ninety the other way ends at the first yaw.
  EXPECT_EQ(home->yaws.back(), 10);
}

}  // namespace
}  // namespace game
