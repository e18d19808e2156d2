/*
 * Plays pointer input against a live scene and checks which callbacks come out. The fixture puts a
 * crate in front of a camera, Listen hangs recording handlers on it, and Tap spreads a press, a
 * move and a release over three frames, so a test compares the words heard with the expected
 * sequence. The last test sends the same taps through a ShowEntity, whose click handlers must be
 * called in order and be gone after a second Init.
 */
#include "game/scene/touch_obj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/media/camera.h"
#include "engine/nav/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_model.h"
#include "game/scene/show_entity.h"
#include "game/scene/testing/scene_test.h"

namespace game {
namespace {

// A crate 10 units ahead of the main camera, drawn at the screen's centre.
class TouchObjTest : public testing::SceneTest {
 protected:
  void SetUp() override {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    camera = eye->AddComponent<engine::Camera>();
    crate = engine::GameObject::Create("Crate");
    crate->transform()->setPosition({0, 0, 10});
    crate->AddComponent<engine::BoxCollider>()->setSize({2, 2, 2});
    // Computed from the camera, so the taps land on the crate whatever the screen size.
    centre = engine::Vector2(camera->WorldToScreenPoint({0, 0, 10}));
  }
  // Mouse position and buttons are static state that outlives the fixture; left set, they would
  // leak into the next test.
  void TearDown() override { engine::Input::Reset(); }

  // Pressed at `from`, released at `to`, a frame each.
  void Tap(engine::Vector2 from, engine::Vector2 to) {
    engine::Input::SetMousePosition(from);
    engine::Input::PressMouseButton(0);
    Frames(1);
    // The move gets a frame of its own with the button still held, and that frame gives the single
    // "drag" in the expected lists.
    engine::Input::SetMousePosition(to);
    Frames(1);
    engine::Input::ReleaseMouseButton(0);
    Frames(1);
  }

  TouchObj* Listen() {
    TouchObj* touch = crate->AddComponent<TouchObj>();
    const auto note = [this](const char* what) {
      return [this, what](engine::GameObject* go) {
        EXPECT_EQ(go, crate);
        heard.push_back(what);
      };
    };
    // onMouseOver stays empty: it would add an entry on each frame over the crate, and an empty
    // handler is simply skipped.
    touch->onMouseDown = note("down");
    touch->onMouseUp = note("up");
    touch->onClick = note("click");
    touch->onDrag = note("drag");
    return touch;
  }

  engine::Camera* camera = nullptr;
  engine::GameObject* crate = nullptr;
  engine::Vector2 centre;
  std::vector<std::string> heard;
};

TEST_F(TouchObjTest, AReleaseWithinFivePixelsOnEachAxisIsAClickAndAnyFurtherIsADrag) {
  struct Case {
    engine::Vector2 move;
    bool click;
  };
  // The limit holds per axis, not for the distance: {5, 5} is about 7.1 pixels away and still a
  // click, while {-6, 1} is about 6.1 and a drag, because x alone exceeds 5.
  const Case cases[] = {{{5, 0}, true},  {{0, -5}, true}, {{5, 5}, true},
                        {{6, 0}, false}, {{0, 6}, false}, {{-6, 1}, false}};
  Listen();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.move.x << "," << c.move.y);
    heard.clear();
    Tap(centre, centre + c.move);
    // "drag" is expected even for a click, since onDrag follows from holding the button and not
    // from how far the pointer went.
    const std::vector<std::string> expected = c.click
                                                  ? std::vector<std::string>{"down", "drag", "up", "click"}
                                                  : std::vector<std::string>{"down", "drag", "up"};
    EXPECT_EQ(heard, expected);
  }
}

TEST_F(TouchObjTest, PressesBesideTheObjectOrOverTheInterfaceAreNoClicks) {
  Listen();
  Tap(centre + engine::Vector2(300, 0), centre);  // pressed beside it: nothing at all
  EXPECT_TRUE(heard.empty());

  // A button drawn over the crate: the press still reaches it, but it neither drags nor clicks.
  engine::GameObject* canvas = engine::ui::Canvas::Create("Canvas")->gameObject();
  engine::GameObject* button = engine::ui::RectTransform::CreateObject("Button", canvas);
  engine::ui::RectTransform::Of(button)->setSizeDelta({4000, 4000});
  button->AddComponent<engine::ui::Image>();
  Tap(centre, centre);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
}

TEST_F(TouchObjTest, ADisplayModelCallsEveryClickHandlerUntilItIsInitialisedAgain) {
  Rows<ConfModel>(
      R"([{"sn": "Box", "assetName": "Crate", "collisionType": 2, "collisionParam": [200, 200, 200]}])");
  // The fixture's crate stands on the same ray and could be hit first. Its pointer is dead from
  // here on, so this test cannot use Listen.
  engine::Object::DestroyImmediate(crate);
  auto entity = std::make_shared<ShowEntity>();
  entity->Init(std::string("Box"), nullptr, false);
  WorldModule::Instance().AddEntity(entity);
  Frames(6);
  ASSERT_NE(entity->touchObj(), nullptr);
  entity->setPosition({0, -1, 10});
  std::vector<int> calls;
  entity->OnClick.Add(engine::Callback<void(ShowEntity*)>::Bind(this, [&](ShowEntity* e) {
    EXPECT_EQ(e, entity.get());
    calls.push_back(1);
  }));
  entity->OnClick.Add(
      engine::Callback<void(ShowEntity*)>::Bind(&calls, [&](ShowEntity*) { calls.push_back(2); }));
  Tap(centre, centre);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  entity->Init(std::string("Box"), nullptr, false);  // handlers cleared, the old model's touch gone
  Frames(6);
  entity->setPosition({0, -1, 10});
  calls.clear();
  Tap(centre, centre);
  EXPECT_TRUE(calls.empty());
  // The silence above counts only if the new model has a touch component; a second one left behind
  // would call the handlers twice for one tap.
  ASSERT_NE(entity->touchObj(), nullptr);
  EXPECT_EQ(entity->gameObject()->GetComponents<TouchObj>().size(), 1u);
}

}  // namespace
}  // namespace game
