/*
 * Runs a developer overlay that is repainted from a few flags and rectangles. The preload event
 * places the windows and opens the gate for drawing; from then on each paint rebuilds the styles,
 * draws the windows whose flags are set and stores the rectangles they return. The controls inside
 * the windows flip those flags or call out to the time manager, the session, the popups and the
 * guide hooks. The frame rate is measured separately in Update, whether or not anything is drawn.
 */
#include "game/shell/screens/debug_tool.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/media/presentation.h"
#include "engine/media/screen.h"
#include "engine/time.h"
#include "framework/core/general_utils.h"
#include "game/config/conf_guide.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {

constexpr int kFontSize = 30;
constexpr float kMenuWidth = 150;
constexpr float kRateSampleSeconds = 0.1f;

engine::GUIStyle SizedStyle(const char* name) {
  engine::GUIStyle style = engine::GUI::SkinStyle(name);
  style.fontSize = kFontSize;
  return style;
}

}  // namespace

DebugTool* DebugTool::CreateInStartScene() {
  return engine::GameObject::Create("DebugTool")->AddComponent<DebugTool>();
}

bool DebugTool::IsAllowed() {
  return PlatformModel::Instance().IsDevelopMode() &&
         !engine::Device::IsMobilePlatform(engine::Device::Facts().platform);
}

// The object has to outlive the start scene, since the preload event and the later paints may come
// after another scene has been loaded.
void DebugTool::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  engine::GUI::AddDrawer(this);
  engine::Presentation::AttachToCurrentLoop();
}

void DebugTool::Start() {
  m_preloadEvent = Messenger::AddListener(GameEvent::GameFlow_Preload,
                                          MessengerCallback<>::Bind(this, [this] { OnPreload(); }));
}

void DebugTool::OnDestroy() { m_preloadEvent.Disconnect(); }

// At 1080 x 1920, top is 1920 * 250 / 1920 = 250, which puts the button at (980, 250), the menu at
// (780, 250) and the info window at (955, 320). The product is taken before the integer division,
// because 250 / 1920 alone would be 0. The positions are worked out only here, so a later change
// of screen size does not move the windows.
void DebugTool::OnPreload() {
  m_enterPreload = true;
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  const float top = static_cast<float>(h * 250 / 1920);
  m_mainBtnRect = engine::Rect{static_cast<float>(w - 100), top, 0, 0};
  m_menuRect = engine::Rect{static_cast<float>(w - 300), top, kMenuWidth, 0};
  m_infoRect = engine::Rect{static_cast<float>(w - 125), top + 70, 0, 0};
}

void DebugTool::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  const float elapsed = now - m_lastTime;
  // Returning without touching m_lastTime lets the interval grow until it is long enough, and it
  // also keeps the division below away from zero. At 0.02 s a frame, a sample spans about five
  // frames: 5 / 0.1 = 50.
  if (elapsed < kRateSampleSeconds) return;
  const int frame = engine::Time::frameCount();
  m_fps = static_cast<std::int32_t>(static_cast<float>(frame - m_lastFrame) / elapsed);
  m_lastTime = now;
  m_lastFrame = frame;
}

void DebugTool::MakeStyles() {
  m_btnStyle = SizedStyle("button");
  m_windowStyle = SizedStyle("window");
  m_labelStyle = SizedStyle("label");
  // Without wrapping, the frame-rate text stays on one line however narrow the window is.
  m_labelStyle.wordWrap = false;
  m_toggleStyle = SizedStyle("toggle");
}

void DebugTool::OnGUI() {
  if (!m_enterPreload || !IsAllowed()) return;
  MakeStyles();
  // The returned rectangle is stored, so a drag carries over to the next paint; passing a fixed
  // one would snap the window back.
  m_mainBtnRect = engine::GUI::Window(
      kMainBtnWindow, m_mainBtnRect, [this](int id) { DrawMainBtn(id); }, "", m_windowStyle);
  if (m_showMenu) {
    m_menuRect = engine::GUI::Window(
        kMenuWindow, m_menuRect, [this](int id) { DrawMenu(id); }, "", m_windowStyle);
  }
  // This flag is independent of the menu, so the read-out stays up after the menu is closed.
  if (m_showInfo) {
    m_infoRect = engine::GUI::Window(
        kInfoWindow, m_infoRect, [this](int id) { DrawInfo(id); }, "", m_windowStyle);
  }
}

void DebugTool::DrawMainBtn(int) {
  if (engine::GUI::Button("菜单", m_btnStyle)) m_showMenu = !m_showMenu;
  engine::GUI::DragWindow();
}

void DebugTool::DrawMenu(int) {
  m_showInfo = engine::GUI::Toggle(m_showInfo, "信息显示", m_toggleStyle);
  // The toggle returns its state on each paint, and only a change may reach SetHome; otherwise the
  // session would be told of a pause or resume at every paint.
  if (const bool home = engine::GUI::Toggle(m_Home, "Home", m_toggleStyle); home != m_Home) SetHome(home);

  const ShellSeams& seams = ShellSeams::Get();
  // The guide hooks can be unset. An unset getter reads as off, and with no setter a click changes
  // nothing, so the toggle falls back to off at the next paint.
  const bool guide = seams.guideManager.isEnableGuide && seams.guideManager.isEnableGuide();
  if (const bool enable = engine::GUI::Toggle(guide, "启用引导", m_toggleStyle); enable != guide) {
    if (seams.guideManager.setEnableGuide) seams.guideManager.setEnableGuide(enable);
  }
  if (engine::GUI::Button("处理器信息", m_btnStyle)) ShowProcessorInfo();
  if (engine::GUI::Button("Exit", m_btnStyle)) ConfirmExit();
  engine::GUI::Space(10);
  if (engine::GUI::Button("数组超范围", m_btnStyle)) {
    // On an empty vector at(1) throws std::out_of_range, where operator[] would be undefined
    // behaviour. The exception leaves DrawMenu, so the controls below are not reached in that
    // paint.
    const std::vector<int> none;
    (void)none.at(1);  // the failure the error reporting is tried with
  }
  (void)engine::GUI::Button("Null", m_btnStyle);
  if (engine::GUI::Button("Test", m_btnStyle)) PlayTestGuide();
  engine::GUI::DragWindow();
}

void DebugTool::DrawInfo(int) {
  engine::GUI::Label("FPS:" + std::to_string(m_fps), m_labelStyle);
  engine::GUI::DragWindow();
}

void DebugTool::SetHome(bool home) {
  m_Home = home;
  // The Home request has the highest priority, so game time stands still while it is there.
  if (home) {
    TimeManager::Instance().SetScale(ScaleType::Home, 0);
  } else {
    // Removing the request, rather than setting it to 1, lets the other requests apply again: with
    // Reconnect at 2, game time returns to 2.
    TimeManager::Instance().RemoveScale(ScaleType::Home);
  }
  GameCenterModule::Instance().onApplicationPaused(home);
}

void DebugTool::ShowProcessorInfo() {
  const engine::DeviceFacts facts = engine::Device::Facts();
  PopupManager::ShowTips(Quillon::GeneralUtils::SafeFormat("{0}, {1}, {2}", facts.processorType,
                                                           facts.processorFrequency, facts.processorCount));
}

void DebugTool::ConfirmExit() {
  // The menu click only opens the dialog; ExitGame runs from the confirm callback, and cancelling
  // has no callback.
  PopupManager::ShowDialog(
      std::string("提示"), "确定返回登录界面吗？", std::string("确定"), std::string("取消"),
      [] { GameCenterModule::Instance().ExitGame(); }, nullptr);
}

void DebugTool::PlayTestGuide() {
  const auto& play = ShellSeams::Get().guideManager.playGuide;
  if (play) play(ConfGuide::Get(kTestGuideSn));
}

}  // namespace game
