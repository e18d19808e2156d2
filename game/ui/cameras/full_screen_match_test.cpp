/*
 * Sets up a device screen and safe area, runs Init, then creates elements on a canvas and reads
 * back the anchors they were given on awaking. Between them the tests cover portrait, landscape, a
 * safe area with one inset, and screens on which nothing may move.
 */
#include "game/ui/cameras/full_screen_match.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::ui::RectTransform;

// The fractions are static and outlive an element, so they are reset on both sides of a test;
// otherwise one test's notch would shift the elements of the next.
class FullScreenMatchTest : public testing::GameTest {
 protected:
  FullScreenMatchTest() { FullScreenMatch::Reset(); }
  ~FullScreenMatchTest() override {
    FullScreenMatch::Reset();
    engine::Device::Reset();  // the device's facts outlive the other singletons' reset
  }

  // A device of that size whose safe area (pixels, origin at the lower left) is given.
  static void UseScreen(int width, int height, Rect safeArea) {
    engine::DeviceFacts facts;
    facts.screenWidth = width;
    facts.screenHeight = height;
    engine::Device::Set(facts);
    engine::ui::UiInput::setSafeArea(safeArea);
  }

  // An element of the template, created with its authored anchors and offset.
  RectTransform* Element(Vector2 anchorMin, Vector2 anchorMax, int offset = 0) {
    engine::GameObject* object = RectTransform::CreateObject("Edge", m_canvas->gameObject());
    // The component reads the anchors and the offset when it awakes, so the object stays inactive
    // until they are set. Activated earlier, it would record the default anchors and an offset of
    // 0.
    object->SetActive(false);
    RectTransform* rect = RectTransform::Of(object);
    rect->setAnchorMin(anchorMin);
    rect->setAnchorMax(anchorMax);
    object->AddComponent<FullScreenMatch>()->offset = offset;
    object->SetActive(true);
    return rect;
  }

  // Created after the base fixture is ready and before the constructor's body runs.
  engine::ui::Canvas* m_canvas = engine::ui::Canvas::Create("CanvasWindow");  // 750 x 1334
};

TEST_F(FullScreenMatchTest, PortraitNotchMovesOnlyTopEdgesBelowTheInset) {
  // The safe area runs from 60 to 60 + 2280 = 2340 of 2400 pixels, which gives 0.025 and 0.975.
  UseScreen(1080, 2400, Rect{0, 60, 1080, 2280});
  FullScreenMatch::Init(false);
  EXPECT_NEAR(FullScreenMatch::s_anchorLeft, 0.025f, 1e-6);
  EXPECT_FLOAT_EQ(FullScreenMatch::s_anchorRight, 0.975f);

  // Canvas anchors run downwards: the top edge is y 0.
  RectTransform* top = Element({0, 0}, {1, 0});
  EXPECT_NEAR(top->anchorMin().y, 0.025f, 1e-6);
  EXPECT_NEAR(top->anchorMax().y, 0.025f, 1e-6);
  EXPECT_FLOAT_EQ(top->anchorMax().x, 1);
  // The bottom inset is measured, yet an anchor at y 1 does not move in portrait.
  RectTransform* bottom = Element({0, 1}, {1, 1});
  EXPECT_EQ(bottom->anchorMin(), Vector2(0, 1));
  EXPECT_EQ(bottom->anchorMax(), Vector2(1, 1));
  RectTransform* stretched = Element({0, 0}, {1, 1});
  EXPECT_NEAR(stretched->anchorMin().y, 0.025f, 1e-6);
  EXPECT_FLOAT_EQ(stretched->anchorMax().y, 1);
  // The offset is a fraction of the canvas height.
  RectTransform* inset = Element({0.5f, 0}, {0.5f, 0}, 67);
  // 67 / 1334 is about 0.050, so the anchor lands near 0.075.
  EXPECT_NEAR(inset->anchorMin().y, 0.025f + 67.0f / 1334, 1e-6);
}

TEST_F(FullScreenMatchTest, TopInsetCountsWhenTheSafeAreaStartsAtTheBottomEdge) {
  // Here only the upper fraction differs from a full screen (2340 / 2400 = 0.975), and that alone
  // must be enough to move the element.
  UseScreen(1080, 2400, Rect{0, 0, 1080, 2340});
  FullScreenMatch::Init(false);
  EXPECT_FLOAT_EQ(FullScreenMatch::s_anchorLeft, 0);
  EXPECT_FLOAT_EQ(FullScreenMatch::s_anchorRight, 0.975f);
  EXPECT_NEAR(Element({0, 0}, {1, 0})->anchorMin().y, 0.025f, 1e-6);
}

TEST_F(FullScreenMatchTest, LandscapeMovesOnlyElementsPinnedToTheSideEdges) {
  UseScreen(2400, 1080, Rect{60, 0, 2280, 1080});
  FullScreenMatch::Init(true);
  const Vector2 size = RectTransform::Of(m_canvas->gameObject())->size();
  // The y anchors differ, but landscape looks at x alone to tell a pinned element from a stretched
  // one.
  EXPECT_NEAR(Element({0, 0.2f}, {0, 0.8f})->anchorMin().x, 0.025f, 1e-6);
  RectTransform* right = Element({1, 0.2f}, {1, 0.8f}, 10);
  // On the right edge the offset is subtracted, so that it too pushes the element inwards.
  EXPECT_NEAR(right->anchorMax().x, 0.975f - 10 / size.x, 1e-6);
  EXPECT_FLOAT_EQ(right->anchorMax().y, 0.8f);
  // Equal x anchors that are neither 0 nor 1 stay, and y 0 means nothing in landscape.
  RectTransform* centred = Element({0.5f, 0}, {0.5f, 0});
  EXPECT_EQ(centred->anchorMin(), Vector2(0.5f, 0));
  RectTransform* stretched = Element({0, 0}, {1, 0});
  EXPECT_EQ(stretched->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(stretched->anchorMax(), Vector2(1, 0));
}

TEST_F(FullScreenMatchTest, FullScreenOrScreenOfNoSizeMovesNothing) {
  // The first area yields exactly 0 and 1; the second has height 0, so Init returns before
  // dividing and the reset values remain. The offset of 40 must have no effect in either case.
  for (Rect area : {Rect{0, 0, 1080, 2400}, Rect{0, 0, 0, 0}}) {
    SCOPED_TRACE(area.height);
    FullScreenMatch::Reset();
    UseScreen(1080, static_cast<int>(area.height), area);
    FullScreenMatch::Init(false);
    RectTransform* top = Element({0, 0}, {1, 0}, 40);
    EXPECT_EQ(top->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(top->anchorMax(), Vector2(1, 0));
  }
}

}  // namespace
}  // namespace game
