/*
 * Checks the follow camera's pose frame by frame against a target moved by hand. The fixture steps
 * once so that the camera has started and snapped to the target at the origin; after that Frame
 * moves the clock and runs one update. Shake tests take the resting position and up vector first,
 * then compare each frame with that pose.
 */
#include "framework/input/third_person_camera.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/testing/loop_fixture.h"

namespace Quillon {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ThirdPersonCameraTest : public ::testing::Test,
                              public engine::testing::SingletonsReset,
                              public engine::testing::LoopFixture {
 protected:
  ThirdPersonCameraTest() {
    m_target = engine::GameObject::Create("Hero")->transform();
    m_camera = engine::GameObject::Create("Camera")->AddComponent<ThirdPersonCamera>();
    m_camera->targetTransform = m_target;
    loop.Step();  // starts: snaps onto the target
  }

  // The clock moves before the step, so the frame being run sees the given time as its delta.
  void Frame(double seconds = 0.02) {
    clock.Advance(seconds);
    loop.Step();
  }
  Vector3 CameraPosition() const { return m_camera->transform()->position(); }

  engine::Transform* m_target;
  ThirdPersonCamera* m_camera;
};

TEST_F(ThirdPersonCameraTest, DefaultPoseStandsSevenUnitsBackThirtyDegreesUp) {
  // 7 * cos 30 = 6.0622 across and 7 * sin 30 = 3.5 up; a yaw of -90 makes the camera look along
  // -x, so it stands on the +x side.
  ExpectNear(CameraPosition(), {6.0622f, 3.5f, 0});
  ExpectNear(m_camera->transform()->forward(), {-0.8660f, -0.5f, 0});
  Frame();
  ExpectNear(CameraPosition(), {6.0622f, 3.5f, 0});
}

TEST_F(ThirdPersonCameraTest, FollowsTheTargetExactlyWithAZeroSmoothTimeAndTurnsTheOffsetWithItsYaw) {
  // Smoothing is on but its time is zero, which takes the exact path and skips SmoothDamp.
  m_camera->isSmooth = true;
  m_camera->smoothTime = 0;
  m_camera->targetOffset = Vector3(0, 0, 1);
  m_target->setPosition({1, 0, 2});
  m_target->setEulerAngles({0, 90, 0});
  Frame();
  // The look-at point is one unit along the target's heading (+x after a quarter turn).
  ExpectNear(CameraPosition(), Vector3(2, 0, 2) + Vector3(6.0622f, 3.5f, 0));
}

TEST_F(ThirdPersonCameraTest, SmoothingGlidesTowardsTheTarget) {
  m_camera->isSmooth = true;
  m_target->setPosition({0, 0, 10});
  Frame(0.1);
  float z = CameraPosition().z;
  EXPECT_GT(z, 0);
  EXPECT_LT(z, 10);
  // Ten more seconds are over thirty smoothing times, ample to settle within 0.01.
  for (int i = 0; i < 100; ++i) Frame(0.1);
  EXPECT_NEAR(CameraPosition().z, 10, 1e-2);
}

TEST_F(ThirdPersonCameraTest, ShakeIsASquareWaveAlongTheCameraUpForItsDuration) {
  Vector3 rest = CameraPosition();
  Vector3 up = m_camera->transform()->up();
  m_camera->Shake(1, 0.05f, {0, 0.2f, 0});
  // Shake preloads its timer with a full period, so the first frame already swings to +amplitude.
  Frame(0.05);
  ExpectNear(CameraPosition(), rest + up * 0.2f);
  Frame(0.05);
  ExpectNear(CameraPosition(), rest - up * 0.2f);
  Frame(0.05);
  ExpectNear(CameraPosition(), rest + up * 0.2f);
  // Three frames plus these seventeen make twenty of 0.05 s, which use up the 1 s duration.
  for (int i = 0; i < 17; ++i) Frame(0.05);
  ExpectNear(CameraPosition(), rest);
  // The shake moves the camera without turning it.
  ExpectNear(m_camera->transform()->forward(), {-0.8660f, -0.5f, 0});
}

TEST_F(ThirdPersonCameraTest, OffsetHoldsBetweenSwings) {
  Vector3 rest = CameraPosition();
  Vector3 up = m_camera->transform()->up();
  m_camera->Shake(1, 0.1f, {0, 0.2f, 0});
  // The first swing comes at once and the second one frame of time later; then one each 0.1 s.
  Frame(0.05);
  ExpectNear(CameraPosition(), rest + up * 0.2f);
  Frame(0.05);
  ExpectNear(CameraPosition(), rest - up * 0.2f);
  Frame(0.05);
  ExpectNear(CameraPosition(), rest - up * 0.2f);
  Frame(0.05);
  ExpectNear(CameraPosition(), rest + up * 0.2f);
}

TEST_F(ThirdPersonCameraTest, ShakeShorterThanAFrameShowsNothing) {
  Vector3 rest = CameraPosition();
  m_camera->Shake(0.01f, 0.005f, {0, 1, 0});
  // The duration is reduced before any swing is made: 0.01 - 0.02 is below zero, so the first
  // frame gives no offset.
  Frame(0.02);
  ExpectNear(CameraPosition(), rest);
}

TEST_F(ThirdPersonCameraTest, SubscriberRaisingThePositionRaisesTheLookAtPointToo) {
  engine::ScopedConnection raise = m_camera->OnUpdateCamera.Add(
      engine::Callback<void(Vector3&)>::Bind(this, [](Vector3& position) { position.y += 1; }));
  Frame();
  ExpectNear(CameraPosition(), {6.0622f, 4.5f, 0});
  ExpectNear(m_camera->transform()->forward(), {-0.8660f, -0.5f, 0});
}

}  // namespace
}  // namespace Quillon
