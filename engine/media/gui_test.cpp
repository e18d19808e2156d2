/*
 * Exercises the overlay without a platform: a test registers drawers whose OnGUI runs a lambda,
 * queues any input, paints, and then inspects the recorded controls. Input has to be queued before
 * PaintOverlay, since a paint answers what came ahead of it. The first test's lambdas capture its
 * locals by reference, so a paint leaves its answers in the variables checked afterwards.
 */
#include "engine/media/gui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/testing/loop_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// A drawer whose pass the test writes.
class Drawer final : public Component, public IOverlayDrawer {
 public:
  std::function<void()> pass;
  void OnGUI() override { pass(); }
};

class GUITest : public ::testing::Test, public testing::SingletonsReset, public testing::LoopFixture {
 protected:
  static Drawer* Add(std::function<void()> pass) {
    auto* drawer = GameObject::Create("Drawer")->AddComponent<Drawer>();
    drawer->pass = std::move(pass);
    GUI::AddDrawer(drawer);
    return drawer;
  }
  static std::vector<std::string> Texts(int window) {
    std::vector<std::string> texts;
    for (const auto& control : GUI::controls()) {
      // Leaves out the windows' own records; an id of 0 picks the controls outside any window.
      if (control.window == window && control.kind != GUI::Kind::Window) texts.push_back(control.text);
    }
    return texts;
  }
};

TEST_F(GUITest, WindowsHoldTheirContentsAndOnlyADraggableOneMoves) {
  const GUIStyle style = GUI::SkinStyle("button");
  Rect fixed{10, 10, 0, 0};
  Rect moving{100, 10, 0, 0};
  bool on = false;
  Add([&] {
    fixed = GUI::Window(
        1, fixed, [&](int) { on = GUI::Toggle(on, "Switch", style); }, "Fixed", style);
    moving = GUI::Window(
        2, moving,
        [&](int) {
          (void)GUI::Button("Go", style);
          GUI::DragWindow();
        },
        "Moving", style);
  });
  // Window 1 never calls DragWindow, so it stays at (10, 10), while window 2 goes from (100, 10)
  // to (80, 40).
  GUI::Drag(1, Vector2(5, 5));
  GUI::Drag(2, Vector2(-20, 30));
  GUI::Click("Switch");
  GUI::PaintOverlay();
  EXPECT_TRUE(on);
  EXPECT_EQ(fixed.position(), Vector2(10, 10));
  EXPECT_EQ(moving.position(), Vector2(80, 40));
  EXPECT_THAT(Texts(1), ElementsAre("Switch"));
  EXPECT_THAT(Texts(2), ElementsAre("Go"));
  // Controls are recorded in layout order (window 1, its toggle, window 2, its button), which puts
  // the windows at 0 and 2.
  EXPECT_FALSE(GUI::controls()[0].draggable);
  EXPECT_TRUE(GUI::controls()[2].draggable);

  // Answering again would switch the toggle off and move the window on to (60, 70).
  GUI::PaintOverlay();  // input is answered once
  EXPECT_TRUE(on);
  EXPECT_EQ(moving.position(), Vector2(80, 40));
}

TEST_F(GUITest, ADrawerThatFailsLeavesTheOthersPaintedAndThePaintThrowsItsFailure) {
  const GUIStyle style = GUI::SkinStyle("label");
  Add([&] {
    GUI::Window(
        1, Rect{}, [](int) { throw std::out_of_range("drawn out of range"); }, "", style);
  });
  Add([&] { GUI::Label("After", style); });
  EXPECT_THROW(GUI::PaintOverlay(), std::out_of_range);
  EXPECT_THAT(Texts(0), ElementsAre("After"));  // outside any window, the failed one closed
}

}  // namespace
}  // namespace engine
