/*
 * Checks the walking character in two stages: started without a main camera it logs the error, and
 * once a camera exists the same joystick moves and turns it.
 */
#include "game/scene/interactive/running_man.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/nav/character_controller.h"
#include "framework/input/joystick.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class RunningManTest : public testing::GameTest {};

TEST_F(RunningManTest, TheStickMovesTheCharacterAlongTheCamerasGroundAxesAndWithoutACameraItIsNamed) {
  engine::GameObject* man = engine::GameObject::Create("Man");
  // Kept inactive while its parts are assigned, so Start does not run before the joystick is there
  // to bind.
  man->SetActive(false);
  auto* runner = man->AddComponent<RunningMan>();
  runner->m_controller = man->AddComponent<engine::CharacterController>();
  runner->m_joystick = man->AddComponent<Quillon::Joystick>();
  man->SetActive(true);
  RunFrames(1);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "没有主相机"));

  // A camera turned to look along +x: the stick's "up" walks the man along +x.
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->setTag(engine::Camera::kMainCameraTag);
  eye->AddComponent<engine::Camera>();
  eye->transform()->setEulerAngles({30, 90, 0});
  // The handlers were bound before Start gave up on the camera, so the stick already works.
  runner->m_joystick->OnMove(0, 1);
  EXPECT_GT(man->transform()->position().x, 0);
  EXPECT_NEAR(man->transform()->position().z, 0, 1e-4);
  // With the camera's 30° pitch left in, forward.x would be about 0.87 instead of 1.
  EXPECT_NEAR(man->transform()->forward().x, 1, 1e-4);
}

}  // namespace
}  // namespace game
