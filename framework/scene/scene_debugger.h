// The scene debugger: a development overlay with a column of controls (game time scale, graphics quality,
// show or clear its console) and, on request, its own console of the last 60 lines with a text field. A scene
// carries it; in the public application mode it removes itself as it wakes.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/media/gui.h"
#include "engine/value_types.h"
#include "framework/core/queue_list.h"

namespace Quillon {

class SceneDebugger : public engine::Component, public engine::IOverlayDrawer {
 public:
  static constexpr int MAX_MESSAGES = 999;  // declared; the console keeps kConsoleLines
  static constexpr int kConsoleLines = 60;

  // Settings of the scene that carries it.
  float m_DefaultTimeScale = 1;
  float m_MinTimeScale = 0;
  float m_MaxTimeScale = 4;
  engine::Vector2 m_GUIPosition{0, 0};  // fractions of the screen's width and height
  engine::Vector2 m_GUISize{200, 20};   // one control row, in pixels

  static SceneDebugger* Get();
  void AddMessage(std::string message);
  const QueueList<std::string>* messages() const { return m_messages.get(); }
  // True while the control column shows.
  bool hidden() const { return m_hideMessages; }
  const std::string& input() const { return m_input; }

  void OnGUI() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void DrawControls();
  void DrawConsole();

  std::unique_ptr<QueueList<std::string>> m_messages;
  engine::Vector2 m_scrollPos{0, 0};
  std::string m_input;
  bool m_hideMessages = true;
};

}  // namespace Quillon
