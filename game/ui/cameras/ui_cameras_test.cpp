/*
 * Checks where a camera's aspect comes from and how the components that depend on it, or on
 * swipes, change the camera and its transform. A component added to an active object wakes at
 * once, so the first expectations need no frame; a changed aspect or field is picked up by Update,
 * hence the RunFrames calls. The swipe tests raise the TouchInput events themselves, and with
 * smoothing off the move has arrived when the helper returns.
 */
#include "game/ui/cameras/ui_cameras.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/media/camera.h"
#include "engine/media/render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/input/gesture_test_support.h"
#include "framework/input/touch_input.h"
#include "game/testing/game_test.h"
#include "game/ui/cameras/billboard.h"
#include "game/ui/cameras/translate_view.h"

namespace game {
namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;
using Quillon::TouchInput;

class UiCamerasTest : public testing::GameTest {
 protected:
  ~UiCamerasTest() override { engine::Device::Reset(); }  // the device's facts outlive the other singletons

  // The aspect is set before the caller adds a component under test, because Awake already reads
  // it.
  engine::GameObject* CameraObject(float aspect) {
    engine::GameObject* object = engine::GameObject::Create("Camera");
    object->AddComponent<Camera>()->setAspect(aspect);
    return object;
  }
};

TEST_F(UiCamerasTest, CameraAspectIsTheSetValueElseTheTargetsElseTheScreens) {
  engine::DeviceFacts facts;
  facts.screenWidth = 1280;
  facts.screenHeight = 720;
  engine::Device::Set(facts);
  Camera* camera = engine::GameObject::Create("Camera")->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720);
  // The texture's 100 / 50 now counts instead of the screen's 1280 / 720.
  camera->setTargetTexture(std::make_shared<engine::RenderTexture>(100, 50, 16));
  EXPECT_FLOAT_EQ(camera->aspect(), 2);
  camera->setAspect(0.5f);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
  camera->ResetAspect();
  camera->setTargetTexture(nullptr);
  facts.screenHeight = 0;
  engine::Device::Set(facts);
  // A screen height of 0 gives an aspect of 0, not an infinite one; the sizing components test for
  // exactly that and then keep their last result.
  EXPECT_EQ(camera->aspect(), 0);
}

TEST_F(UiCamerasTest, HorizontalFovSetsTheVerticalFovForTheAspectAndFollowsIt) {
  engine::GameObject* object = CameraObject(0.5f);
  object->AddComponent<HorizontalFov>();
  Camera* camera = object->GetComponent<Camera>();
  EXPECT_NEAR(camera->fieldOfView(), 79.3f, 0.05f);

  camera->setAspect(1);
  RunFrames(1);
  EXPECT_NEAR(camera->fieldOfView(), 45, 1e-4);
  // SetFov takes effect in the call itself, with no frame in between. At aspect 1 the vertical and
  // horizontal angles are equal, so 90 comes back as 90.
  object->GetComponent<HorizontalFov>()->SetFov(90);
  EXPECT_NEAR(camera->fieldOfView(), 90, 1e-4);

  // A screen of no height leaves the camera alone.
  camera->setAspect(0);
  RunFrames(1);
  EXPECT_NEAR(camera->fieldOfView(), 90, 1e-4);
}

TEST_F(UiCamerasTest, HorizontalAutoSizeCameraKeepsTheVisibleHalfWidth) {
  engine::GameObject* object = CameraObject(2);
  auto* sizer = object->AddComponent<HorizontalAutoSizeCamera>();
  Camera* camera = object->GetComponent<Camera>();
  // Awake has already applied the default half width: 16 / 2 = 8.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 8);
  sizer->HorizontalSize = 10;
  // The field has no setter, so the next Update notices the change by comparing it with the size
  // used last: 10 / 2 = 5.
  RunFrames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
  camera->setAspect(0);
  RunFrames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
}

class TranslateViewTest : public UiCamerasTest {
 protected:
  // The object is inactive while the view is added, so the view is enabled only by the last line,
  // with its smoothing off and the camera's placement and 50 degrees in place. Those are the
  // values the disabling test expects to find again.
  TranslateViewTest() {
    Quillon::testing::UseTouchScreen(750, 1334);
    m_camera = engine::GameObject::Create("HomeCamera");
    m_camera->transform()->setLocalPosition(Vector3(0, 2, 3));
    m_camera->AddComponent<Camera>()->setFieldOfView(50);
    m_camera->SetActive(false);
    m_view = m_camera->AddComponent<TranslateView>();
    m_view->m_isSmooth = false;
    m_camera->SetActive(true);
  }

  // A finger that starts at the point and moves by the vector in one frame.
  static void Swipe(Vector2 at, Vector2 vector) {
    // The touch is also put into Input, to match the events raised here by hand, and is cleared at
    // the end so that it does not linger into the next swipe.
    engine::Input::SetTouches({Quillon::testing::MakeTouch(0, engine::TouchPhase::Moved, at, vector)});
    TouchInput::OnSwipeStart(0, at, at, TouchInput::SwipeType::None, 0, Vector2(0, 0));
    TouchInput::OnSwipe(0, at, at + vector, TouchInput::SwipeType::Left, 0, vector);
    TouchInput::OnSwipeEnd(0, at, at + vector, TouchInput::SwipeType::Left, 0, vector);
    engine::Input::SetTouches({});
  }

  float x() const { return m_camera->transform()->localPosition().x; }
  float fov() const { return m_camera->GetComponent<Camera>()->fieldOfView(); }

  engine::GameObject* m_camera;
  TranslateView* m_view;
};

TEST_F(TranslateViewTest, SwipeLeftMovesTheViewRightWithinItsRange) {
  EXPECT_FLOAT_EQ(fov(), 60);
  // 300 pixels left at 0.01 units a pixel, against the finger: 0 + 3 = 3.
  Swipe({400, 600}, {-300, 0});
  EXPECT_FLOAT_EQ(m_view->targetX(), 3);
  EXPECT_FLOAT_EQ(x(), 3);
  // The target would be 3 + 30 = 33 and is held at 10; the swipe back would give 10 - 50 = -40 and
  // is held at -10.
  Swipe({400, 600}, {-3000, 0});
  EXPECT_FLOAT_EQ(x(), 10);
  Swipe({400, 600}, {5000, 0});
  EXPECT_FLOAT_EQ(x(), -10);
  EXPECT_FALSE(m_view->isSwiping());
}

TEST_F(TranslateViewTest, SwipeThatStartsOverTheUiDoesNotMoveTheView) {
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create("CanvasWindow");
  engine::GameObject* button = engine::ui::RectTransform::CreateObject("Button", canvas->gameObject());
  engine::ui::RectTransform::Of(button)->SetTopLeftRect({0, 0, 200, 200});
  button->AddComponent<engine::ui::Image>();
  // A height of 1234 from the bottom is 100 from the top, which is inside the 200 x 200 button.
  Swipe({100, 1334 - 100}, {-300, 0});  // screen points: origin at the lower left
  EXPECT_FLOAT_EQ(x(), 0);
  Swipe({400, 600}, {-300, 0});
  EXPECT_FLOAT_EQ(x(), 3);
}

TEST_F(TranslateViewTest, SmoothViewEasesTowardsTheTarget) {
  m_view->m_isSmooth = true;
  Swipe({400, 600}, {-300, 0});
  // With smoothing on, the swipe moves only the target; the camera itself follows over the coming
  // frames.
  EXPECT_FLOAT_EQ(x(), 0);
  RunFrames(1);
  EXPECT_GT(x(), 0);
  EXPECT_LT(x(), 3);
  RunFrames(100);
  EXPECT_NEAR(x(), 3, 1e-3);
}

TEST_F(TranslateViewTest, DisablingRestoresTheFovAndEnablingResetsThePlacement) {
  Swipe({400, 600}, {-300, 0});
  m_view->setEnabled(false);
  EXPECT_FLOAT_EQ(fov(), 50);
  Swipe({400, 600}, {-300, 0});  // not heard while disabled
  // Disabling gives back the field of view but leaves the camera where it was swiped to; the
  // position returns to its origin on the next enable.
  EXPECT_FLOAT_EQ(x(), 3);
  m_view->setEnabled(true);
  EXPECT_EQ(m_camera->transform()->localPosition(), Vector3(0, 2, 3));
  EXPECT_FLOAT_EQ(m_view->targetX(), 0);
  EXPECT_FLOAT_EQ(fov(), 60);
}

// With a HorizontalFov on the object, the view's angle goes into that component and the earlier 40
// is restored there. Writing to the camera alone would not last, as the next change of aspect
// would overwrite it.
TEST_F(TranslateViewTest, FovGoesThroughAHorizontalFovOnTheSameObject) {
  engine::GameObject* object = CameraObject(1);
  object->SetActive(false);
  object->AddComponent<HorizontalFov>()->m_fov = 40;
  auto* view = object->AddComponent<TranslateView>();
  // Set while the object is inactive, so that enabling already uses 70.
  view->m_fov = 70;
  object->SetActive(true);
  HorizontalFov* fit = object->GetComponent<HorizontalFov>();
  EXPECT_FLOAT_EQ(fit->m_fov, 70);
  EXPECT_NEAR(object->GetComponent<Camera>()->fieldOfView(), 70, 1e-4);  // aspect 1
  view->setEnabled(false);
  EXPECT_FLOAT_EQ(fit->m_fov, 40);
}

TEST_F(UiCamerasTest, BillboardFacesTheMainCameraAndFollowsItsTurns) {
  engine::GameObject* cameraObject = CameraObject(1);
  cameraObject->setTag(Camera::kMainCameraTag);
  cameraObject->transform()->setEulerAngles(Vector3(30, 0, 0));  // looking down
  auto* facing = engine::GameObject::Create("Sign")->AddComponent<Billboard>();
  auto* upright = engine::GameObject::Create("Tree")->AddComponent<Billboard>();
  upright->m_vertical = true;
  RunFrames(1);
  const Vector3 forward = cameraObject->transform()->forward();
  auto near = [](Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-4f; };
  EXPECT_TRUE(near(facing->transform()->forward(), -forward));
  // The upright one ignores the camera's tilt: y is dropped and the rest, about 0.866 long at 30
  // degrees, is brought back to length 1.
  EXPECT_TRUE(near(upright->transform()->forward(), glm::normalize(Vector3(-forward.x, 0, -forward.z))));

  cameraObject->transform()->setEulerAngles(Vector3(0, 90, 0));
  RunFrames(1);
  // A second turn shows that the direction is followed, not taken once.
  EXPECT_TRUE(near(facing->transform()->forward(), Vector3(-1, 0, 0)));
}

}  // namespace
}  // namespace game
