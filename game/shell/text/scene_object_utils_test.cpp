/*
 * Runs SceneObjectUtils on small object trees built in each test and reads the result back from
 * the engine objects. The greying tests also exercise the table of remembered colours, which
 * outlives a single call. Tests that depend on time advance it with RunFrames, and those that need
 * the screen or the ground height first set Device or ShellSeams. Calls with null arguments often
 * have no expectation after them: returning normally is the check.
 */
#include "game/shell/text/scene_object_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/shell/core/shell_seams.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::Image;

class SceneObjectUtilsTest : public testing::GameTest {
 protected:
  // Each image gets an object of its own, and its colour is set before any greying, so this is the
  // colour the first greying remembers.
  Image* NewImage(Color colour, engine::Transform* parent = nullptr) {
    auto* image = GameObject::Create("Image", parent)->AddComponent<Image>();
    image->setColor(colour);
    return image;
  }
};

TEST_F(SceneObjectUtilsTest, GreyingRemembersTheFirstColourAndUnGreyingRestoresIt) {
  const Color red(1, 0, 0, 0.5f);
  Image* image = NewImage(red);
  SceneObjectUtils::SetImageGray(image, true);
  EXPECT_EQ(image->color(), Color(0, 0, 1, 0.5f));
  // A second greying of an already grey image must not store the marker over the remembered red.
  SceneObjectUtils::SetImageGray(image, true);
  SceneObjectUtils::SetImageGray(image, false);
  EXPECT_EQ(image->color(), red);

  // Changed while not grey: the first remembered colour still comes back after the next greying.
  image->setColor(Color(0, 1, 0, 1));
  // Red is still in the table from the first greying, so green is not stored and is lost at the
  // restore.
  SceneObjectUtils::SetImageGray(image, true);
  SceneObjectUtils::SetImageGray(image, false);
  EXPECT_EQ(image->color(), red);

  Image* plain = NewImage(Color(0.2f, 0.3f, 0.4f, 1));
  // Never greyed and not marker-coloured: un-greying has nothing to restore and leaves the colour
  // alone.
  SceneObjectUtils::SetImageGray(plain, false);
  EXPECT_EQ(plain->color(), Color(0.2f, 0.3f, 0.4f, 1));
  // Marker-coloured from the start with nothing remembered: it turns white, and its alpha of 0.25
  // is kept.
  Image* marker = NewImage(Color(0, 0, 1, 0.25f));
  SceneObjectUtils::SetImageGray(marker, false);
  EXPECT_EQ(marker->color(), Color(1, 1, 1, 0.25f));
  SceneObjectUtils::SetImageGray(nullptr, true);
}

TEST_F(SceneObjectUtilsTest, ADestroyedImagesColourIsForgotten) {
  Image* image = NewImage(Color(1, 0, 0, 1));
  SceneObjectUtils::SetImageGray(image, true);
  EXPECT_EQ(SceneObjectUtils::RememberedImageCount(), 1u);
  // Destroyed at once, so the weak reference in the table is empty by the next line without
  // running a frame.
  engine::Object::DestroyImmediate(image->gameObject());
  // The count sweeps the table itself, so no further greying is needed to drop the entry.
  EXPECT_EQ(SceneObjectUtils::RememberedImageCount(), 0u);
}

TEST_F(SceneObjectUtilsTest, ButtonsAndObjectsGreyTheirActiveImages) {
  GameObject* root = GameObject::Create("Button");
  auto* button = root->AddComponent<engine::ui::Button>();
  Image* own = NewImage(Color(1, 1, 1, 1), root->transform());
  Image* hidden = NewImage(Color(1, 1, 1, 1), root->transform());
  // Deactivated before the button is greyed, so the search for images passes it by.
  hidden->gameObject()->SetActive(false);

  SceneObjectUtils::SetButtonEnable(button, false);
  EXPECT_FALSE(button->interactable());
  // Equal to the whole marker only because the image's own alpha is 1; another alpha would have
  // been kept.
  EXPECT_EQ(own->color(), SceneObjectUtils::GRAY_MARKER);
  EXPECT_EQ(hidden->color(), Color(1, 1, 1, 1));
  SceneObjectUtils::SetButtonEnable(button, true);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(own->color(), Color(1, 1, 1, 1));
  SceneObjectUtils::SetButtonEnable(nullptr, true);
  SceneObjectUtils::SetGameObjectGray(nullptr, true);
}

TEST_F(SceneObjectUtilsTest, LayersReachInactiveChildren) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  GameObject* grandChild = GameObject::Create("GrandChild", child->transform());
  // Makes the grandchild inactive in the hierarchy as well, so the layer has to pass through an
  // inactive object to reach it.
  child->SetActive(false);
  SceneObjectUtils::SetLayerInChildrens(root, 5);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(grandChild->layer(), 5);
}

TEST_F(SceneObjectUtilsTest, AnEffectsCopyGoesAfterItsDelay) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* effect = GameObject::Create("Effect", parent->transform());
  effect->transform()->setLocalPosition({1, 2, 3});
  effect->transform()->setLocalScale({2, 2, 2});
  // A rotation other than the identity, so the check below shows that the copy does not take it
  // over.
  effect->transform()->setLocalEulerAngles({0, 90, 0});
  // The source is inactive, so an active copy proves that the helper switched it on.
  effect->SetActive(false);

  // Held weakly, so the test can see the destruction without touching a dead object.
  engine::WeakRef<GameObject> copy = SceneObjectUtils::CloneObjectAndAutoRemove(effect, 1.0f);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform()->localScale(), engine::Vector3(2, 2, 2));
  EXPECT_EQ(copy->transform()->localRotation(), engine::Quaternion(1, 0, 0, 0));
  // Ten frames of 0.05 make 0.5 seconds, half the delay.
  RunFrames(10, 0.05);
  EXPECT_TRUE(copy);
  // Twelve more bring the total to 1.1 seconds, past the delay of 1 with a margin for rounding.
  RunFrames(12, 0.05);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(SceneObjectUtils::IsNull(copy));
  // The source is untouched by the copy's end.
  EXPECT_FALSE(SceneObjectUtils::IsNull(engine::WeakRef<GameObject>(effect)));
}

TEST_F(SceneObjectUtilsTest, APausedEffectRunsAtATenthOfItsSpeedUntilResumed) {
  GameObject* effect = GameObject::Create("Effect");
  auto* sparks = effect->AddComponent<engine::ParticleSystem>();
  // The smoke sits on an inactive object and the animator on a child of it, so both are found only
  // when the search includes inactive objects.
  GameObject* hidden = GameObject::Create("Smoke", effect->transform());
  hidden->SetActive(false);
  auto* smoke = hidden->AddComponent<engine::ParticleSystem>();
  auto* animator = GameObject::Create("Model", hidden->transform())->AddComponent<engine::Animator>();
  sparks->Play();

  SceneObjectUtils::PauseEffect(effect->transform(), true);
  for (float speed : {sparks->simulationSpeed(), smoke->simulationSpeed(), animator->speed()})
    EXPECT_FLOAT_EQ(speed, 0.1f);
  EXPECT_TRUE(sparks->isPlaying());  // slowed, not stopped
  // Resuming must reach the inactive ones too, or they would stay slow when shown later.
  SceneObjectUtils::PauseEffect(effect->transform(), false);
  for (float speed : {sparks->simulationSpeed(), smoke->simulationSpeed(), animator->speed()})
    EXPECT_FLOAT_EQ(speed, 1);
  SceneObjectUtils::PauseEffect(nullptr, true);
}

TEST_F(SceneObjectUtilsTest, AnElementStandsOnTheCanvasOverTheWorldPositionTheMainCameraSees) {
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.screenWidth = 1000;
  facts.screenHeight = 500;
  engine::Device::Set(facts);
  // Half the screen's size: the canvas is drawn twice as large.
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create("Stage", 0, {500, 250});
  GameObject* panel = engine::ui::RectTransform::CreateObject("Panel", canvas->gameObject());
  // Keeps the plate's parent away from the canvas's corner, so a result that ignored the parent's
  // offset would fail.
  engine::ui::RectTransform::Of(panel)->SetTopLeftRect({40, 30, 200, 100});
  GameObject* plate = engine::ui::RectTransform::CreateObject("Plate", panel);
  auto* rect = engine::ui::RectTransform::Of(plate);
  rect->setSizeDelta({20, 10});
  rect->setPivot({0.5f, 1});
  // Starts with a depth of 7, so the later check for 0 shows that the helper clears it.
  plate->transform()->setLocalPosition({0, 0, 7});
  // Measures the pivot on the canvas from the world rect, independent of the plate's anchors.
  auto pivotPoint = [rect] {
    const engine::Rect r = rect->WorldRect();
    return r.position() + r.size() * rect->pivot();
  };

  const engine::Vector2 before = pivotPoint();
  // Without a main camera the helper returns before it changes anything.
  SceneObjectUtils::TransformPositionToCanvas(rect, canvas, {0, 0, 10});
  EXPECT_EQ(pivotPoint(), before);  // no main camera yet
  GameObject* eye = GameObject::Create("Camera");
  eye->setTag(engine::Camera::kMainCameraTag);
  // With 90 degrees the view reaches 10 up and down at a distance of 10, and the 2:1 screen
  // doubles that to 20 sideways.
  eye->AddComponent<engine::Camera>()->setFieldOfView(90);

  // For (10, 5, 10): x is halfway to the right edge, screen 750, canvas 375; y is halfway to the
  // top, 125 from it on screen, canvas 62.5. Behind the camera, screen x -1000 becomes -500.
  struct Case {
    engine::Vector3 world;
    engine::Vector2 onCanvas;
  };
  // The view 10 ahead spans x -20..20 and y -10..10; the canvas's y grows downwards.
  for (const Case& c : {Case{{0, 0, 10}, {250, 125}}, Case{{10, 5, 10}, {375, 62.5f}},
                        Case{{0, 0, -10}, {-500, 125}} /* behind: off screen */}) {
    SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    SceneObjectUtils::TransformPositionToCanvas(rect, canvas, c.world);
    EXPECT_NEAR(pivotPoint().x, c.onCanvas.x, 1e-3f);
    EXPECT_NEAR(pivotPoint().y, c.onCanvas.y, 1e-3f);
    EXPECT_EQ(plate->transform()->localPosition().z, 0);
  }
  // A missing canvas or element must leave the plate where the last case put it.
  const engine::Vector2 placed = pivotPoint();
  SceneObjectUtils::TransformPositionToCanvas(rect, nullptr, {5, 5, 10});
  SceneObjectUtils::TransformPositionToCanvas(nullptr, canvas, {5, 5, 10});
  EXPECT_EQ(pivotPoint(), placed);
}

TEST_F(SceneObjectUtilsTest, ConfigPositionsTakeTheGroundHeightInCentimetres) {
  std::vector<engine::Vector2> asked;
  // No ground height is installed yet, so the height becomes 0, not the 7 passed in, and nothing
  // is added to the asked points.
  EXPECT_EQ(SceneObjectUtils::CorrectPositionHeight(engine::Vector3(100, 7, 200)),
            engine::Vector3(100, 0, 200));
  ShellSeams::Get().sceneUtils.getGroundHeight = [&asked](float x, float z) {
    asked.emplace_back(x, z);
    return 1.5f;
  };
  EXPECT_EQ(SceneObjectUtils::CorrectPositionHeight(engine::Vector3(100, 7, 200)),
            engine::Vector3(100, 150, 200));
  // "x" is skipped, so two numbers remain and -50 is z, not the height.
  const std::vector<std::string> texts{"250", "x", "-50"};
  EXPECT_EQ(SceneObjectUtils::CorrectPositionHeight(texts), engine::Vector3(250, 150, -50));
  // The middle 2 is a height and is replaced by the ground's 150.
  const std::vector<std::int32_t> numbers{1, 2, 3};
  EXPECT_EQ(SceneObjectUtils::CorrectPositionHeight(numbers), engine::Vector3(1, 150, 3));
  // The asked points are in metres: (100, 200) centimetres is (1, 2), and the heights passed in
  // play no part.
  EXPECT_EQ(asked, (std::vector<engine::Vector2>{{1, 2}, {2.5f, -0.5f}, {0.01f, 0.03f}}));
}

TEST_F(SceneObjectUtilsTest, VectorsFromConfigValues) {
  const std::int32_t three[] = {100, 50, 200}, two[] = {100, 200}, one[] = {100};
  EXPECT_EQ(SceneObjectUtils::ConvertToVector3(three), engine::Vector3(100, 50, 200));
  EXPECT_EQ(SceneObjectUtils::ConvertToVector3(two), engine::Vector3(100, 0, 200));
  EXPECT_EQ(SceneObjectUtils::ConvertToVector3(one), engine::Vector3(0, 0, 0));
  // The unreadable text is dropped before counting, so 200 becomes z as in the two-value case.
  const std::string texts[] = {"100", "x", "200"};
  EXPECT_EQ(SceneObjectUtils::ConvertToVector3(texts), engine::Vector3(100, 0, 200));
  // The legs 3 and 4 give 5; counting the height difference of 12 as well would give 13.
  EXPECT_FLOAT_EQ(SceneObjectUtils::DistanceWithoutYAxis({0, 5, 0}, {3, -7, 4}), 5.0f);
}

}  // namespace
}  // namespace game
