// The developers' overlay on the immediate-mode GUI: a draggable menu button, a menu of test switches and
// actions, and a frame-rate read-out. It draws only in a development build on a desktop, and only once the
// preload phase has begun; the start scene carries it.
//
//   menu button "菜单"     shows or hides the menu
//   "信息显示"             shows or hides the info window ("FPS:" and the rate of the last 0.1 s or more)
//   "Home"                 on: the Home time-scale request at 0 and the session told of a pause; off: both
//                          undone
//   "启用引导"             the tutorial guide on or off
//   "处理器信息"           a tip with the processor's type, frequency in MHz and core count
//   "Exit"                 a confirm dialog; confirmed, the session goes back to the login screen
//   "数组超范围"           an index-out-of-range failure, for the error reporting
//   "Null"                 nothing
//   "Test"                 the tutorial guide of row 6
#pragma once

#include <cstdint>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/media/gui.h"
#include "engine/value_types.h"

namespace game {

class DebugTool final : public engine::Component, public engine::IOverlayDrawer {
 public:
  static constexpr int kMainBtnWindow = 1;
  static constexpr int kMenuWindow = 2;
  static constexpr int kInfoWindow = 3;
  static constexpr std::int32_t kTestGuideSn = 6;

  // The start scene's object that carries the overlay.
  static DebugTool* CreateInStartScene();
  // Whether this build on this device may show it.
  static bool IsAllowed();

  void OnGUI() override;

  std::int32_t fps() const { return m_fps; }
  bool showMenu() const { return m_showMenu; }
  bool showInfo() const { return m_showInfo; }
  bool home() const { return m_Home; }
  const engine::Rect& mainBtnRect() const { return m_mainBtnRect; }
  const engine::Rect& menuRect() const { return m_menuRect; }
  const engine::Rect& infoRect() const { return m_infoRect; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnPreload();
  void MakeStyles();
  void DrawMainBtn(int id);
  void DrawMenu(int id);
  void DrawInfo(int id);
  void SetHome(bool home);
  void ShowProcessorInfo();
  void ConfirmExit();
  void PlayTestGuide();

  engine::Rect m_mainBtnRect;
  engine::Rect m_menuRect;
  engine::Rect m_infoRect;
  engine::GUIStyle m_btnStyle;
  engine::GUIStyle m_windowStyle;
  engine::GUIStyle m_labelStyle;
  engine::GUIStyle m_toggleStyle;
  float m_lastTime = 0;
  std::int32_t m_lastFrame = 0;
  std::int32_t m_fps = 0;
  bool m_Home = false;
  bool m_showMenu = false;
  bool m_showInfo = false;
  bool m_enterPreload = false;
  engine::ScopedConnection m_preloadEvent;
};

}  // namespace game
