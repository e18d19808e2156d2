/*
 * Runs the scene components inside a simulated engine world, advancing frames with RunFrames and
 * then reading back the state they changed. Every test builds its own objects and cameras. Several
 * steps set a value by hand between frames, so that the next check tells a component that wrote
 * again from one that left the value alone.
 */
#include "game/scene/scene_components.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/quality_settings.h"
#include "engine/media/renderer.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class SceneComponentsTest : public testing::GameTest {};

TEST_F(SceneComponentsTest, ChildrenHideWhileTheCameraIsBehindAndAreSwitchedOnlyOnAChangeOfSide) {
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->setTag(engine::Camera::kMainCameraTag);
  eye->AddComponent<engine::Camera>();
  eye->transform()->setPosition({0, 2, 10});  // in front of a board facing +z

  engine::GameObject* board = engine::GameObject::Create("Board");
  engine::GameObject* face = engine::GameObject::Create("Face", board->transform());
  auto* hider = board->AddComponent<HideBackObject>();
  RunFrames(1);
  EXPECT_FALSE(hider->hidden());
  EXPECT_TRUE(face->activeSelf());

  // Only z matters for a board facing +z: the dot product falls from 10 to -10, which is a change
  // of side.
  eye->transform()->setPosition({0, 2, -10});
  RunFrames(1);
  EXPECT_TRUE(hider->hidden());
  EXPECT_FALSE(face->activeSelf());
  face->SetActive(true);  // the side has not changed: left as it is
  RunFrames(3);
  EXPECT_TRUE(face->activeSelf());
  // The sideways 3 adds nothing to the dot product, which is now 1, so the camera counts as in
  // front again.
  eye->transform()->setPosition({3, 0, 1});
  // Switched off by hand first, so the face can only be active afterwards if the component
  // switched it on.
  face->SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(hider->hidden());
  EXPECT_TRUE(face->activeSelf());
}

TEST_F(SceneComponentsTest, TheShadowDistanceTheScrollingTextureAndTheCanvasSorting) {
  engine::GameObject* shadows = engine::GameObject::Create("Shadows");
  // The object stays inactive while the distance is set, so OnEnable first runs with 45 and not
  // with the default 30.
  shadows->SetActive(false);
  shadows->AddComponent<ShadowDistanceController>()->m_shodowDistance = 45;
  shadows->SetActive(true);
  EXPECT_EQ(engine::QualitySettings::shadowDistance(), 45);

  engine::GameObject* water = engine::GameObject::Create("Water");
  auto* renderer = water->AddComponent<engine::MeshRenderer>();
  auto shared = std::make_shared<engine::Material>(engine::Shader::Load("Water"));
  shared->setMainTextureOffset({0.5f, 0});
  renderer->setSharedMaterial(shared);
  water->AddComponent<UVAnimation>()->speed = {0.1f, -0.2f};
  // Ten frames of 0.1 make x 0.5 + 0.1 = 0.6 and y 0 - 0.2 = -0.2; the tolerance absorbs the
  // rounding of ten float additions.
  RunFrames(10, 0.1);  // one second
  EXPECT_NEAR(renderer->material()->mainTextureOffset().x, 0.6f, 1e-4);
  EXPECT_NEAR(renderer->material()->mainTextureOffset().y, -0.2f, 1e-4);
  EXPECT_EQ(shared->mainTextureOffset(), engine::Vector2(0.5f, 0));  // the shared material is untouched

  engine::ui::Canvas* canvas = engine::ui::Canvas::Create("Popup", 30);
  canvas->setSortingLayerName("UI");
  engine::GameObject* effect = engine::GameObject::Create("Effect", canvas->transform());
  // Kept inactive until the component is in place, so its Start finds the whole hierarchy ready.
  effect->SetActive(false);
  auto* spark =
      engine::GameObject::Create("Spark", effect->transform())->AddComponent<engine::MeshRenderer>();
  effect->AddComponent<RenderSortLayer>();
  effect->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(spark->sortingLayerName, "UI");
  // One above the canvas's order of 30, so the effect draws over the canvas.
  EXPECT_EQ(spark->sortingOrder, 31);

  engine::GameObject* loose = engine::GameObject::Create("Loose");
  auto* alone = loose->AddComponent<engine::MeshRenderer>();
  loose->AddComponent<RenderSortLayer>();
  RunFrames(1);
  EXPECT_EQ(alone->sortingLayerName, "Default");  // no canvas above it
}

TEST_F(SceneComponentsTest, WaterMakesOnlyTheCamerasThatDrawItRenderDepth) {
  auto makeCamera = [](const char* name, int cullingMask) {
    engine::GameObject* eye = engine::GameObject::Create(name);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->setCullingMask(cullingMask);
    return camera;
  };
  // This camera stays at the origin, with the water five units ahead of it.
  engine::Camera* seeing = makeCamera("Seeing", ~0);
  engine::Camera* blind = makeCamera("Blind", 0);  // draws no layer
  engine::Camera* away = makeCamera("Away", ~0);
  away->transform()->setPosition({0, 0, 20});  // the water is behind it

  engine::GameObject* water = engine::GameObject::Create("Water");
  water->transform()->setPosition({0, 0, 5});
  water->AddComponent<engine::MeshRenderer>();
  water->AddComponent<Water>();
  engine::GameObject* bare = engine::GameObject::Create("No renderer");  // nothing is drawn: never told
  bare->transform()->setPosition({0, 0, 5});
  bare->AddComponent<Water>();
  RunFrames(1);
  EXPECT_EQ(seeing->depthTextureMode(), engine::DepthTextureMode::Depth);
  EXPECT_EQ(blind->depthTextureMode(), engine::DepthTextureMode::None);
  EXPECT_EQ(away->depthTextureMode(), engine::DepthTextureMode::None);

  // Water only ever switches depth on, so the mode is reset by hand; if it is still None a frame
  // later, no callback came while the renderer was off.
  seeing->setDepthTextureMode(engine::DepthTextureMode::None);
  water->GetComponent<engine::MeshRenderer>()->setEnabled(false);
  RunFrames(1);
  EXPECT_EQ(seeing->depthTextureMode(), engine::DepthTextureMode::None);
  // The renderer is enabled again so that only the destruction of the object can explain why the
  // mode stays None.
  water->GetComponent<engine::MeshRenderer>()->setEnabled(true);
  engine::Object::DestroyImmediate(water);
  RunFrames(1);
  EXPECT_EQ(seeing->depthTextureMode(), engine::DepthTextureMode::None);
}

}  // namespace
}  // namespace game
