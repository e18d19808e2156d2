/*
 * Tests the look-up of the main camera and the projection between world points, screen points and
 * rays. The fixture sets a screen of 1000 by 500 pixels and a field of view of 90, so expected
 * pixels can be worked out by hand: at depth d the view reaches d up and down and 2d to each side.
 * The round-trip and ray tests move and turn the camera, so that its position and rotation count
 * as well.
 */
#include "engine/media/camera.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/testing/loop_fixture.h"

namespace engine {
namespace {

class CameraProjectionTest : public ::testing::Test,
                             public testing::SingletonsReset,
                             public testing::LoopFixture {
 protected:
  void SetUp() override {
    DeviceFacts facts = Device::Facts();
    facts.screenWidth = 1000;
    facts.screenHeight = 500;
    Device::Set(facts);
    camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->setFieldOfView(90);  // the view is as high as it is deep
  }

  static void ExpectNear(Vector3 actual, Vector3 expected) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-3f) << "axis " << axis;
  }

  Camera* camera = nullptr;
};

TEST_F(CameraProjectionTest, TheMainCameraIsTheFirstEnabledTaggedOneAndFollowsEnablingAndTags) {
  EXPECT_EQ(Camera::main(), nullptr) << "the fixture's camera has no tag";
  GameObject* first = GameObject::Create("First");
  first->setTag(Camera::kMainCameraTag);
  Camera* firstCamera = first->AddComponent<Camera>();
  GameObject* second = GameObject::Create("Second");
  Camera* secondCamera = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), firstCamera);
  second->setTag(Camera::kMainCameraTag);  // tagged after its camera was enabled
  EXPECT_EQ(Camera::main(), firstCamera);

  firstCamera->setEnabled(false);
  EXPECT_EQ(Camera::main(), secondCamera);
  // Enabling it again puts the first camera behind the second, which therefore stays the main one.
  firstCamera->setEnabled(true);
  EXPECT_EQ(Camera::main(), secondCamera) << "in the order they were enabled";
  second->SetActive(false);
  EXPECT_EQ(Camera::main(), firstCamera);
  // Each look-up reads the tag, so taking it away works without disabling the camera.
  first->setTag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  second->SetActive(true);
  EXPECT_EQ(Camera::main(), secondCamera);
  Object::Destroy(second);
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

// Every world-space label asks for the main camera each frame: the look-up must not grow with the scene.
TEST_F(CameraProjectionTest, FindingTheMainCameraDoesNotWalkTheScene) {
  for (int i = 0; i < 20000; ++i) GameObject::Create("Prop");
  GameObject* eye = GameObject::Create("Eye");
  eye->setTag(Camera::kMainCameraTag);
  Camera* main = eye->AddComponent<Camera>();
  const auto start = std::chrono::steady_clock::now();
  int found = 0;
  for (int i = 0; i < 50000; ++i) found += Camera::main() == main ? 1 : 0;
  EXPECT_EQ(found, 50000);
  // One second for 50000 look-ups is 20 microseconds each; walking 20000 props in that time would
  // leave 1 nanosecond per object.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(CameraProjectionTest, WorldPointsLandOnTheScreenInPixelsWithTheirDepth) {
  struct Case {
    Vector3 world, screen;
  };
  // At depth 10 the half view is 20 by 10, so {-10, -10, 10} gives x = (-0.5 + 1) * 0.5 * 1000 =
  // 250 and y = (-1 + 1) * 0.5 * 500 = 0. The last case lies behind the camera and keeps its
  // negative depth.
  for (const Case& c : {Case{{0, 0, 10}, {500, 250, 10}}, Case{{20, 10, 10}, {1000, 500, 10}},
                        Case{{-10, -10, 10}, {250, 0, 10}}, Case{{0, 0, -4}, {500, 250, -4}}}) {
    SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
  }
  // At depth 0 the half width would be 0; the tiny depth used instead makes x huge but finite.
  const Vector3 inPlane = camera->WorldToScreenPoint({3, 0, 0});
  EXPECT_TRUE(std::isfinite(inPlane.x));

  camera->setOrthographic(true);
  camera->setOrthographicSize(5);
  // Depth does not widen this view: a half height of 5 and an aspect of 2 make the half width 10,
  // so the point lands in the corner at depth 30 as well.
  ExpectNear(camera->WorldToScreenPoint({10, 5, 30}), {1000, 500, 30});
}

TEST_F(CameraProjectionTest, ScreenPointsGoBackWhereTheyCameFromForAPlacedCamera) {
  camera->transform()->setPosition({3, 8, -12});
  camera->transform()->setEulerAngles({30, 45, 0});
  for (bool orthographic : {false, true}) {
    camera->setOrthographic(orthographic);
    for (const Vector3& world : {Vector3(1, 2, 3), Vector3(-7, 0, 15), Vector3(40, -3, 2)}) {
      const Vector3 screen = camera->WorldToScreenPoint(world);
      // This also relies on the z of the screen point, from which ScreenToWorldPoint takes the
      // depth.
      ExpectNear(camera->ScreenToWorldPoint(screen), world);
    }
  }
}

TEST_F(CameraProjectionTest, TheRayThroughAScreenPointPassesTheWorldPointDrawnThere) {
  camera->transform()->setPosition({3, 8, -12});
  camera->transform()->setEulerAngles({30, 45, 0});
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    camera->setOrthographic(orthographic);
    const Vector3 world(-7, 0, 15);
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // Its dot product with the unit direction is the distance along the ray at which the point
    // should lie.
    const Vector3 toWorld = world - ray.origin;
    // The world point lies on the ray, ahead of its start.
    ExpectNear(ray.origin + ray.direction * glm::dot(toWorld, ray.direction), world);
    EXPECT_GT(glm::dot(toWorld, ray.direction), 0);
  }
}

}  // namespace
}  // namespace engine
