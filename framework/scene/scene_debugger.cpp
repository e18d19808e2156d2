/*
 * Paints one of two views each time OnGUI runs: a control column, or a console with a text field.
 * Each control call both draws and returns its input, so state changes in the middle of painting,
 * and a switch of view shows at the next paint. Message storage, text style and wake-up come from
 * the functions shared with SceneConsole.
 */
#include "framework/scene/scene_debugger.h"

#include "engine/game_object.h"
#include "engine/media/screen.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/core/general_utils.h"
#include "framework/graphics/graphics_manager.h"
#include "framework/scene/scene_console.h"

namespace Quillon {

namespace {
struct SceneDebuggerState {
  engine::WeakRef<SceneDebugger> instance;
};
SceneDebuggerState& SharedSceneDebuggerState() { return engine::Singleton<SceneDebuggerState>::Instance(); }

constexpr float kConsoleButtonWidth = 50;
}  // namespace

SceneDebugger* SceneDebugger::Get() { return SharedSceneDebuggerState().instance.Get(); }

void SceneDebugger::Awake() {
  // An overlay that removes itself is not registered, so Get() does not find it.
  if (WakeOverlay(*this)) SharedSceneDebuggerState().instance = this;
}

void SceneDebugger::OnDestroy() {
  // Another instance may have taken the entry since, and it must then stay.
  if (SharedSceneDebuggerState().instance.Get() == this) SharedSceneDebuggerState().instance = nullptr;
}

void SceneDebugger::AddMessage(std::string message) {
  AppendOverlayLine(m_messages, std::move(message), kConsoleLines);
}

void SceneDebugger::OnGUI() {
  if (m_hideMessages) {
    DrawControls();
  } else {
    DrawConsole();
  }
}

void SceneDebugger::DrawControls() {
  using engine::GUI;
  using engine::Rect;
  // The position scales with the screen, while the size below is used as pixels.
  float x = m_GUIPosition.x * static_cast<float>(engine::Screen::width());
  float y = m_GUIPosition.y * static_cast<float>(engine::Screen::height());
  const float w = m_GUISize.x;
  const float h = m_GUISize.y;

  GUI::Box(Rect{x, y, w, h}, GeneralUtils::SafeFormat("Time Scale: {0}", engine::Time::timeScale()));
  y += h;
  const float scale =
      GUI::HorizontalSlider(Rect{x, y, w, h}, engine::Time::timeScale(), m_MinTimeScale, m_MaxTimeScale);
  // Compared first, so that an unmoved slider sets nothing.
  if (scale != engine::Time::timeScale()) engine::Time::setTimeScale(scale);
  y += h;
  if (GUI::Button(Rect{x, y, w, h}, "Reset Time Scale")) engine::Time::setTimeScale(1);
  y += 1.5f * h;

  const struct {
    const char* name;
    GraphicsQuality quality;
  } levels[] = {
      {"Low", GraphicsQuality::Low}, {"Medium", GraphicsQuality::Medium}, {"High", GraphicsQuality::High}};
  for (int i = 0; i < 3; ++i) {
    // With a width of 200 the buttons start 0, 66.7 and 133.3 to the right of x.
    if (GUI::Button(Rect{x + i * w / 3, y, w / 3, h}, levels[i].name)) {
      if (GraphicsManager* graphics = GraphicsManager::Get())
        graphics->setRenderQualityLevel(levels[i].quality);
    }
  }
  y += 1.5f * h;

  if (GUI::Button(Rect{x, y, w / 2, h}, "Show Console")) m_hideMessages = false;
  // The button call comes before the null check so that it is drawn even when no line was ever
  // added; swapped, && would skip it.
  if (GUI::Button(Rect{x + w / 2, y, w / 2, h}, "Clear Console") && m_messages) m_messages->Clear();
}

void SceneDebugger::DrawConsole() {
  using engine::GUI;
  using engine::Rect;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float row = m_GUISize.y;
  const engine::GUIStyle style = OverlayMessageStyle();
  // One row stays free at the bottom. On a 1280 by 720 screen with rows of 20, the view is 700
  // high, the text field is 1180 wide at y 700, and the buttons start at x 1180 and 1230.
  m_scrollPos = GUI::BeginScrollView(m_scrollPos, style, width, height - row);
  if (m_messages) GUI::Label(OverlayMessageText(*m_messages), style);
  GUI::EndScrollView();
  m_input = GUI::TextField(Rect{0, height - row, width - 2 * kConsoleButtonWidth, row}, m_input);
  if (GUI::Button(Rect{width - 2 * kConsoleButtonWidth, height - row, kConsoleButtonWidth, row}, "Enter"))
    m_input.clear();
  if (GUI::Button(Rect{width - kConsoleButtonWidth, height - row, kConsoleButtonWidth, row}, "Hide"))
    m_hideMessages = true;
}

}  // namespace Quillon
