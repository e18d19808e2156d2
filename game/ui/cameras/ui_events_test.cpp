/*
 * Drives the event forwarder, the draggable element and the pointer-over-UI queries through
 * simulated input on one canvas. The screen has the canvas's own size, so lengths agree, but two
 * coordinate systems are in play: UiInput takes canvas points with y growing downwards, while
 * touches, the mouse and UITools use screen points with y growing upwards. A widget is only hit
 * once it has an Image, and a dragged card needs a frame to start before its first drag.
 */
#include "game/ui/cameras/ui_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widgets.h"
#include "framework/input/gesture_test_support.h"
#include "game/testing/game_test.h"
#include "game/ui/cameras/ui_drag.h"
#include "game/ui/cameras/ui_tools.h"

namespace game {
namespace {

using engine::Rect;
using engine::TouchPhase;
using engine::Vector2;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;
using ::testing::ElementsAre;

class UiEventsTest : public testing::GameTest {
 protected:
  UiEventsTest() { Quillon::testing::UseTouchScreen(750, 1334); }  // the canvas's own size: 1 px a unit
  ~UiEventsTest() override { engine::Device::Reset(); }  // the device's facts outlive the other singletons

  engine::GameObject* Widget(std::string name, Rect rect, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = RectTransform::CreateObject(std::move(name), parent ? parent : root());
    RectTransform::Of(object)->SetTopLeftRect(rect);
    return object;
  }
  engine::GameObject* root() { return m_canvas->gameObject(); }

  // Created before the derived fixtures' constructors run, so they can already add widgets to it.
  engine::ui::Canvas* m_canvas = engine::ui::Canvas::Create("CanvasWindow");
};

TEST_F(UiEventsTest, GetAddsOneComponentAndEachEventCallsOnlyItsDelegate) {
  engine::GameObject* button = Widget("MoveLeft", {0, 0, 100, 100});
  UIEvents* events = UIEvents::Get(button);
  EXPECT_EQ(UIEvents::Get(button), events);
  EXPECT_EQ(button->GetComponents<UIEvents>().size(), 1u);

  std::vector<std::string> heard;
  events->onDown = [&](engine::GameObject* go, const PointerEventData& data) {
    heard.push_back(go->name() + " down " + std::to_string(static_cast<int>(data.position.x)));
  };
  events->onUp = [&](engine::GameObject* go, const PointerEventData&) {
    heard.push_back(go->name() + " up");
  };
  events->onSelect = [&](engine::GameObject*) { heard.push_back("select"); };
  // Gives the button something drawn for the pointer to hit.
  button->AddComponent<engine::ui::Image>();
  EXPECT_TRUE(engine::ui::UiInput::PointerDown({12, 34}));
  EXPECT_TRUE(engine::ui::UiInput::ClickAt({12, 34}));  // no delegate: ignored
  EXPECT_TRUE(engine::ui::UiInput::Drag({12, 34}, {50, 50}));
  // Called directly, as the pointer calls around it are not expected to select the button.
  events->OnSelect();
  EXPECT_TRUE(engine::ui::UiInput::PointerUp({12, 34}));
  // The click and the drag went through the same component but left no entry, and the order is
  // that of the calls.
  EXPECT_THAT(heard, ElementsAre("MoveLeft down 12", "select", "MoveLeft up"));
}

class UiDragTest : public UiEventsTest {
 protected:
  // A 100 x 100 card centred on (375, 667).
  UIDrag* Card(RectTransform* limit = nullptr) {
    engine::GameObject* card = Widget("Card", {325, 617, 100, 100});
    card->AddComponent<engine::ui::Image>();
    // The anchored position refers to the pivot, so it is set again after the pivot moves to the
    // centre: 325 + 50 = 375 and 617 + 50 = 667.
    RectTransform::Of(card)->setPivot({0.5f, 0.5f});
    RectTransform::Of(card)->setAnchoredPosition({375, 667});
    auto* drag = card->AddComponent<UIDrag>();
    drag->limitRect = limit;
    // Start reads the screen corners here; without this frame the bounds would still be zero.
    RunFrames(1);  // starts
    return drag;
  }

  // The finger takes whatever is drawn at `from`.
  static void DragTo(Vector2 from, Vector2 to) { EXPECT_TRUE(engine::ui::UiInput::Drag(from, to)); }
};

TEST_F(UiDragTest, ElementFollowsTheFingerAndStopsAtTheScreenEdge) {
  UIDrag* drag = Card();
  std::vector<std::string> heard;
  drag->onBeginDrag = [&](UIDrag*) { heard.push_back("begin"); };
  drag->onEndDrag = [&](UIDrag*, const PointerEventData& data) {
    heard.push_back("end at " + std::to_string(static_cast<int>(data.position.x)));
  };
  DragTo({385, 667}, {285, 567});  // grabbed 10 right of the centre
  // The grab offset of -10 is kept: 285 - 10 = 275. The finger's own 285 is what the end listener
  // hears.
  EXPECT_EQ(drag->position(), Vector2(275, 567));
  EXPECT_EQ(drag->OldPosition(), Vector2(375, 667));
  EXPECT_THAT(heard, ElementsAre("begin", "end at 285"));

  // Half the card is 50, so its centre stays between 50 and 750 - 50 = 700 across and between 50
  // and 1334 - 50 = 1284 down. Each drag starts at the centre, which makes the grab offset zero.
  struct Case {
    Vector2 to, expected;
  } cases[] = {{{-500, 667}, {50, 667}},
               {{2000, 667}, {700, 667}},
               {{375, -50}, {375, 50}},
               {{375, 5000}, {375, 1284}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.x + c.to.y);
    DragTo(drag->position(), c.to);
    EXPECT_EQ(drag->position(), c.expected);
  }
}

TEST_F(UiDragTest, LimitRectNarrowsTheBounds) {
  engine::GameObject* area = Widget("Deploy", {100, 200, 400, 300});
  UIDrag* drag = Card(RectTransform::Of(area));
  DragTo({375, 667}, {0, 0});
  // The area spans 100 to 500 across and 200 to 500 down; less 50 on each side, the centre may go
  // from (150, 250) to (450, 450).
  EXPECT_EQ(drag->position(), Vector2(150, 250));
  DragTo(drag->position(), {1000, 1000});
  EXPECT_EQ(drag->position(), Vector2(450, 450));
}

TEST_F(UiDragTest, BoundsTakenAtStartIgnoreALaterResize) {
  UIDrag* drag = Card();
  // Twice as wide: the canvas now has 375 px of screen on either side.
  Quillon::testing::UseTouchScreen(1500, 1334);
  // x = -200 is on the wider screen, which now begins at -375, yet the card stops at the old edge
  // plus its half width.
  DragTo({375, 667}, {-200, 667});
  EXPECT_EQ(drag->position(), Vector2(50, 667));
}

class UiToolsTest : public UiEventsTest {
 protected:
  UiToolsTest() { Widget("Button", {0, 0, 200, 200})->AddComponent<engine::ui::Image>(); }

  // Screen points have their origin at the lower left.
  static constexpr Vector2 kOverButton{100, 1334 - 100};
  // Well clear of the button, which covers the top left 200 x 200.
  static constexpr Vector2 kOffUi{400, 600};
};

TEST_F(UiToolsTest, PointOverADrawnRaycastTargetIsOverTheUi) {
  EXPECT_TRUE(UITools::IsPointerOverUIObject(kOverButton));
  EXPECT_FALSE(UITools::IsPointerOverUIObject(kOffUi));
  // A disabled canvas takes its widgets out of the search.
  m_canvas->setEnabled(false);
  EXPECT_FALSE(UITools::IsPointerOverUIObject(kOverButton));
}

TEST_F(UiToolsTest, StationaryTouchIsNotOverTheUi) {
  using Quillon::testing::MakeTouch;
  EXPECT_FALSE(UITools::IsPointerOverUIObject());  // no touches
  engine::Input::SetTouches({MakeTouch(0, TouchPhase::Stationary, kOverButton)});
  EXPECT_FALSE(UITools::IsPointerOverUIObject());
  EXPECT_TRUE(UITools::IsPointerOverUIObject(0));  // asked by index, the touch counts
  // The finger over the button rests and is skipped, and the moving one is elsewhere, so neither
  // counts.
  engine::Input::SetTouches(
      {MakeTouch(0, TouchPhase::Stationary, kOverButton), MakeTouch(1, TouchPhase::Moved, kOffUi)});
  EXPECT_FALSE(UITools::IsPointerOverUIObject());
  // One touch that is not stationary and lies over the UI is enough, whatever its index.
  engine::Input::SetTouches(
      {MakeTouch(0, TouchPhase::Stationary, kOffUi), MakeTouch(1, TouchPhase::Began, kOverButton)});
  EXPECT_TRUE(UITools::IsPointerOverUIObject());
  // Two touches have the indices 0 and 1, so 2 names none.
  EXPECT_FALSE(UITools::IsPointerOverUIObject(2));
}

TEST_F(UiToolsTest, MouseIsAskedWithoutTouchSupportOrByPointerMinusOne) {
  engine::Input::SetMousePosition(kOverButton);
  EXPECT_TRUE(UITools::IsPointerOverUIObject(-1));
  EXPECT_FALSE(UITools::IsPointerOverUIObject());  // a touch device with no touches
  // The list of widgets goes by the mouse position even on a touch device.
  EXPECT_EQ(UITools::GetPointerOverUIObjects().size(), 1u);

  // These fresh facts leave touch support at its default, which makes the device one without
  // touch.
  engine::DeviceFacts facts;
  facts.screenWidth = 750;
  facts.screenHeight = 1334;
  engine::Device::Set(facts);
  engine::Input::SetTouches({Quillon::testing::MakeTouch(0, TouchPhase::Moved, kOverButton)});
  EXPECT_TRUE(UITools::IsPointerOverUIObject());
  EXPECT_FALSE(UITools::IsPointerOverUIObject(0));  // touches only count on a touch device
  // The touch is still over the button, so the answer turning false shows that only the mouse is
  // asked.
  engine::Input::SetMousePosition(kOffUi);
  EXPECT_FALSE(UITools::IsPointerOverUIObject());
  EXPECT_TRUE(UITools::GetPointerOverUIObjects().empty());
}

}  // namespace
}  // namespace game
