// The scene console: a development overlay showing the last 999 lines sent to it — the channels' screen
// output and, through the error reporter, every message the engine logs on the main thread. Hidden at first;
// a two-finger hold of more than 3 s shows or hides it. A scene carries it; in the public application mode it
// removes itself as it wakes.
//
//   who                              thread       what
//   AddMessage                       main         appends, dropping the oldest beyond 999
//   the channels' screen output      any          from another thread the line waits for the console's next
//                                                 frame on the main thread
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/component.h"
#include "engine/media/gui.h"
#include "engine/value_types.h"
#include "framework/core/queue_list.h"

namespace Quillon {

// The message style of the overlays: the skin's box, text at the upper left, wrapped, overflowing, stretched.
engine::GUIStyle OverlayMessageStyle();
// Every line followed by a line break, oldest first.
std::string OverlayMessageText(const QueueList<std::string>& lines);
// Appends a line, made on the first one, dropping the oldest once `limit` are held.
void AppendOverlayLine(std::unique_ptr<QueueList<std::string>>& lines, std::string line, int limit);
// What an overlay does when it wakes: it survives scene loads and is painted or, in the public application
// mode, removes itself (false).
bool WakeOverlay(engine::Component& overlay);

class SceneConsole : public engine::Component, public engine::IOverlayDrawer {
 public:
  static constexpr int MAX_MESSAGES = 999;
  static constexpr float kToggleHoldSeconds = 3;

  static SceneConsole* Get();
  void AddMessage(std::string message);
  // None until the first line.
  const QueueList<std::string>* messages() const { return m_messages.get(); }
  bool hidden() const { return m_hideMessages; }

  void OnGUI() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Lines of other threads, waiting for the main thread; bounded, since older ones would be pushed out.
  struct Inbox {
    std::mutex lock;
    std::deque<std::string> lines;
  };

  void TakeWaitingLines();
  void FollowTouches();

  std::unique_ptr<QueueList<std::string>> m_messages;
  std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
  engine::Vector2 m_scrollPos{0, 0};
  bool m_hideMessages = true;
  float m_downTime = 0;  // start of the hold; 0 while none is timed, -1 after a toggle until the finger lifts
  bool m_ownsScreenOutput = false;
};

}  // namespace Quillon
