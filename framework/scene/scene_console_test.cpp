/*
 * Drives both overlays through the fixture's frames, simulated touches and the GUI's recorded
 * controls, and checks what they hold and draw. Input given through Click, MoveSlider or Type
 * takes effect during the next paint, so the tests queue it, paint, and then assert. The client
 * configuration is set before an overlay is created, because the application mode is read as the
 * overlay wakes.
 */
#include "framework/scene/scene_console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/console.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/media/gui.h"
#include "engine/time.h"
#include "framework/core/log.h"
#include "framework/graphics/graphics_manager.h"
#include "framework/report/error_reporter.h"
#include "framework/scene/scene_debugger.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using engine::GUI;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The queue is null until a first line arrives, which reads here as an empty list.
std::vector<std::string> Lines(const QueueList<std::string>* queue) {
  return queue ? queue->GetList() : std::vector<std::string>{};
}

// Picks one kind out of the recorded controls and keeps their drawing order, so a test can compare
// the texts as a sequence.
std::vector<std::string> Drawn(GUI::Kind kind) {
  std::vector<std::string> texts;
  for (const auto& control : GUI::controls()) {
    if (control.kind == kind) texts.push_back(control.text);
  }
  return texts;
}

class SceneConsoleTest : public ::testing::Test, public FrameworkFixture {
 protected:
  SceneConsoleTest() {
    UseClientConfig("[Application]\nMode = Internal\n");
    m_console = engine::GameObject::Create("Console")->AddComponent<SceneConsole>();
  }
  // Touches are set on static input state, which would otherwise carry over into the next test.
  ~SceneConsoleTest() override { engine::Input::Reset(); }

  // Only the first touch gets the given phase, since that is the one the console reads; further
  // fingers are reported as stationary.
  static void Touches(int count, engine::TouchPhase firstPhase) {
    std::vector<engine::Touch> touches;
    for (int i = 0; i < count; ++i) {
      engine::Touch touch;
      touch.fingerId = i;
      touch.phase = i == 0 ? firstPhase : engine::TouchPhase::Stationary;
      touches.push_back(touch);
    }
    engine::Input::SetTouches(touches);
  }
  // Holds for `seconds` after the frame in which the fingers came down.
  void Hold(int fingers, double seconds) {
    // The frame with the Began phase starts the console's timer; the stationary frames after it
    // only let the time run.
    Touches(fingers, engine::TouchPhase::Began);
    Frames(1);
    Touches(fingers, engine::TouchPhase::Stationary);
    // Whole frames of 0.25 s: 3.5 s gives 14 of them, 3.25 s gives 13 and 2.5 s gives 10.
    Frames(static_cast<int>(seconds / 0.25), 0.25);
  }
  // The Ended phase needs a frame of its own so that the console resets its timer; once the
  // touches are gone, FollowTouches returns before reaching the reset.
  void Lift() {
    Touches(2, engine::TouchPhase::Ended);
    Frames(1);
    engine::Input::SetTouches({});
  }

  SceneConsole* m_console;
};

TEST_F(SceneConsoleTest, KeepsTheLast999Lines) {
  EXPECT_EQ(SceneConsole::Get(), m_console);
  EXPECT_EQ(m_console->messages(), nullptr);
  for (int i = 1; i <= 999; ++i) m_console->AddMessage("line " + std::to_string(i));
  EXPECT_EQ(m_console->messages()->Count(), 999);
  m_console->AddMessage("line 1000");
  ASSERT_EQ(m_console->messages()->Count(), 999);
  EXPECT_EQ(m_console->messages()->Peek(), "line 2");
  EXPECT_EQ((*m_console->messages())[998], "line 1000");
}

TEST_F(SceneConsoleTest, ATwoFingerHoldOfMoreThanThreeSecondsTogglesOncePerHold) {
  EXPECT_TRUE(m_console->hidden());
  Hold(2, 3.5);
  EXPECT_FALSE(m_console->hidden());
  // Another 5 s within the same hold; the timer stands at -1, so no second toggle comes.
  Frames(20, 0.25);  // still holding
  EXPECT_FALSE(m_console->hidden());
  Lift();
  Hold(2, 3.25);
  EXPECT_TRUE(m_console->hidden());
  Lift();
  Hold(2, 2.5);  // too short
  EXPECT_TRUE(m_console->hidden());
  Lift();
  Hold(1, 10);  // one finger never toggles
  EXPECT_TRUE(m_console->hidden());
}

TEST_F(SceneConsoleTest, DrawsEveryLineInOneLabelWhileShown) {
  m_console->AddMessage("first");
  m_console->AddMessage("second");
  GUI::PaintOverlay();
  EXPECT_TRUE(GUI::controls().empty());  // hidden
  Hold(2, 3.5);
  GUI::PaintOverlay();
  EXPECT_THAT(Drawn(GUI::Kind::Label), ElementsAre("first\nsecond\n"));
  // The scroll view is opened before the label and so is recorded first; it covers the whole 1280
  // by 720 test screen.
  ASSERT_EQ(GUI::controls().front().kind, GUI::Kind::ScrollView);
  EXPECT_EQ(GUI::controls().front().rect, (engine::Rect{0, 0, 1280, 720}));
  const engine::GUIStyle style = OverlayMessageStyle();
  EXPECT_EQ(style.name, "box");
  EXPECT_EQ(style.alignment, engine::GUIAnchor::UpperLeft);
  EXPECT_TRUE(style.wordWrap);
  EXPECT_EQ(style.clipping, engine::TextClipping::Overflow);
  EXPECT_TRUE(style.stretchWidth);
}

TEST_F(SceneConsoleTest, EveryLoggedMessageIsCopiedWithItsStack) {
  // The reporter is what passes engine messages on to the screen console, so it has to exist
  // before anything is logged.
  engine::GameObject::Create("Reporter")->AddComponent<ErrorReporter>();
  engine::Console::Log(engine::LogType::Warning, "low on memory");
  engine::Console::Log(engine::LogType::Log, "entered town");
  engine::Console::Log(engine::LogType::Error, "card 12 has no art");
  const auto lines = Lines(m_console->messages());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "low on memory");
  EXPECT_EQ(lines[1], "entered town");
  // Matched by its start only, because the line of an error goes on with a stack.
  EXPECT_THAT(lines[2], StartsWith("card 12 has no art"));
  EXPECT_THAT(lines[2], HasSubstr("at "));  // the stack of the logging call follows
}

class PublicOverlaysTest : public ::testing::Test, public FrameworkFixture {};

TEST_F(PublicOverlaysTest, RemoveThemselvesInThePublicMode) {
  UseClientConfig("[Application]\nMode = Public\n");
  engine::GameObject* object = engine::GameObject::Create("Overlays");
  object->AddComponent<SceneConsole>();
  object->AddComponent<SceneDebugger>();
  // Null at once, without waiting for a frame: WakeOverlay returned false, so neither overlay
  // registered its instance.
  EXPECT_EQ(SceneConsole::Get(), nullptr);
  EXPECT_EQ(SceneDebugger::Get(), nullptr);
  GUI::PaintOverlay();
  EXPECT_TRUE(GUI::controls().empty());
  // Destroy is deferred, so the components are looked up only after a frame has run.
  Frames(1);
  EXPECT_EQ(object->GetComponent<SceneConsole>(), nullptr);
  EXPECT_EQ(object->GetComponent<SceneDebugger>(), nullptr);
}

class SceneDebuggerTest : public ::testing::Test, public FrameworkFixture {
 protected:
  SceneDebuggerTest() {
    UseClientConfig("[Application]\nMode = Internal\n");
    m_debugger = engine::GameObject::Create("Debugger")->AddComponent<SceneDebugger>();
  }
  void Paint() {
    GUI::PaintOverlay();
    Frames(1);
  }
  SceneDebugger* m_debugger;
};

TEST_F(SceneDebuggerTest, TheControlColumnSetsTheTimeScale) {
  GUI::PaintOverlay();
  EXPECT_THAT(Drawn(GUI::Kind::Box), ElementsAre("Time Scale: 1"));
  EXPECT_THAT(Drawn(GUI::Kind::Button),
              ElementsAre("Reset Time Scale", "Low", "Medium", "High", "Show Console", "Clear Console"));
  // The order is box, slider, reset, three quality buttons, then show and clear at 6 and 7. With
  // rows of 20 the reset sits at 40, the quality buttons at 40 + 30 = 70 and the last pair at 70 +
  // 30 = 100.
  const auto& controls = GUI::controls();
  EXPECT_EQ(controls[0].rect, (engine::Rect{0, 0, 200, 20}));
  EXPECT_EQ(controls[1].rect, (engine::Rect{0, 20, 200, 20}));     // the slider
  EXPECT_EQ(controls[3].rect.y, 70);                               // 1.5 rows below the reset
  EXPECT_FLOAT_EQ(controls[4].rect.x, 200.0f / 3);                 // a third of the width each
  EXPECT_EQ(controls[7].rect, (engine::Rect{100, 100, 100, 20}));  // half of it
  EXPECT_EQ(controls[1].maxValue, 4);

  GUI::MoveSlider(0, 2.5f);
  Paint();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.5f);
  // Painted again because the box is drawn before the slider is read, so the paint that moved the
  // slider still showed the old scale.
  GUI::PaintOverlay();
  EXPECT_THAT(Drawn(GUI::Kind::Box), ElementsAre("Time Scale: 2.5"));
  GUI::Click("Reset Time Scale");
  Paint();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SceneDebuggerTest, TheQualityButtonsSetTheGraphicsLevelWhenAManagerExists) {
  // GraphicsManager::Get() gives null here, the case in which the button is drawn but sets no
  // level.
  GUI::Click("High");
  Paint();  // no manager: nothing happens
  EXPECT_TRUE(failures.empty());
  auto* graphics = engine::GameObject::Create("Graphics")->AddComponent<GraphicsManager>();
  GUI::Click("High");
  Paint();
  EXPECT_EQ(graphics->RenderQualityLevel(), GraphicsQuality::High);
  GUI::Click("Low");
  Paint();
  EXPECT_EQ(graphics->RenderQualityLevel(), GraphicsQuality::Low);
}

TEST_F(SceneDebuggerTest, ItsConsoleKeeps60LinesAndATextField) {
  // The message queue does not exist yet, so this click runs into the null check beside the Clear
  // button.
  GUI::Click("Clear Console");  // nothing held yet
  Paint();
  for (int i = 1; i <= 61; ++i) m_debugger->AddMessage("line " + std::to_string(i));
  EXPECT_EQ(m_debugger->messages()->Count(), 60);
  EXPECT_EQ(m_debugger->messages()->Peek(), "line 2");

  GUI::Click("Show Console");
  Paint();
  EXPECT_FALSE(m_debugger->hidden());
  GUI::Type(0, "help");
  Paint();
  EXPECT_EQ(m_debugger->input(), "help");
  GUI::PaintOverlay();
  EXPECT_THAT(Drawn(GUI::Kind::Button), ElementsAre("Enter", "Hide"));
  EXPECT_THAT(Drawn(GUI::Kind::Label), ElementsAre(HasSubstr("line 61\n")));
  GUI::Click("Enter");
  Paint();
  EXPECT_EQ(m_debugger->input(), "");
  // Clear Console belongs to the control column, so the console view has to be left before it can
  // be clicked.
  GUI::Click("Hide");
  Paint();
  EXPECT_TRUE(m_debugger->hidden());
  GUI::Click("Clear Console");
  Paint();
  // Clearing empties the queue but keeps the object, so messages() is still not null.
  EXPECT_EQ(m_debugger->messages()->Count(), 0);
}

}  // namespace
}  // namespace Quillon
