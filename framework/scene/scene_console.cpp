/*
 * Collects lines in a bounded queue and paints them as one label over the screen. Awake installs a
 * sink in Log: main-thread lines go straight to the queue, while others wait in a locked inbox
 * that Update empties each frame. Update also times the two-finger hold that flips visibility. The
 * free functions hold the style, text, queue and wake-up steps for overlays to share.
 */
#include "framework/scene/scene_console.h"

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/loop.h"
#include "engine/media/presentation.h"
#include "engine/media/screen.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/app/application_mgr.h"
#include "framework/core/log.h"

namespace Quillon {

namespace {
struct SceneConsoleState {
  engine::WeakRef<SceneConsole> instance;
};
SceneConsoleState& State() { return engine::Singleton<SceneConsoleState>::Instance(); }
}  // namespace

engine::GUIStyle OverlayMessageStyle() {
  engine::GUIStyle style = engine::GUI::SkinStyle("box");
  style.alignment = engine::GUIAnchor::UpperLeft;
  style.wordWrap = true;
  style.clipping = engine::TextClipping::Overflow;
  style.stretchWidth = true;
  return style;
}

std::string OverlayMessageText(const QueueList<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

void AppendOverlayLine(std::unique_ptr<QueueList<std::string>>& lines, std::string line, int limit) {
  if (!lines) lines = std::make_unique<QueueList<std::string>>();
  // Room is made before adding: with 60 lines held and a limit of 60, one leaves, one enters and
  // 60 remain.
  if (lines->Count() >= limit) lines->Dequeue();
  lines->Enqueue(std::move(line));
}

bool WakeOverlay(engine::Component& overlay) {
  engine::Object::DontDestroyOnLoad(overlay.gameObject());
  // Decided before the drawer is registered, so an overlay that removes itself is not painted.
  if (ApplicationMgr::IsPublic()) {
    engine::Object::Destroy(&overlay);
    return false;
  }
  engine::GUI::AddDrawer(&overlay);
  engine::Presentation::AttachToCurrentLoop();
  return true;
}

SceneConsole* SceneConsole::Get() { return State().instance.Get(); }

void SceneConsole::Awake() {
  if (!WakeOverlay(*this)) return;
  State().instance = this;
  // The sink must not depend on the console being alive, so it holds a weak reference and shares
  // ownership of the inbox.
  const engine::WeakRef<SceneConsole> self(this);
  const std::shared_ptr<Inbox> inbox = m_inbox;
  Log::SetScreenConsole([self, inbox](const std::string& text) {
    if (engine::Loop::IsMainThread()) {
      if (SceneConsole* console = self.Get()) console->AddMessage(text);
      return;
    }
    std::lock_guard guard(inbox->lock);
    inbox->lines.push_back(text);
    if (inbox->lines.size() > MAX_MESSAGES) inbox->lines.pop_front();
  });
  m_ownsScreenOutput = true;
}

void SceneConsole::OnDestroy() {
  // A console that removed itself in Awake installed no sink, and must not take off another's.
  if (m_ownsScreenOutput) Log::SetScreenConsole(nullptr);
  if (State().instance.Get() == this) State().instance = nullptr;
}

void SceneConsole::AddMessage(std::string message) {
  AppendOverlayLine(m_messages, std::move(message), MAX_MESSAGES);
}

void SceneConsole::Update() {
  TakeWaitingLines();
  FollowTouches();
}

void SceneConsole::TakeWaitingLines() {
  std::deque<std::string> lines;
  {
    // The lock covers only the swap, so logging threads do not wait while the lines are appended.
    std::lock_guard guard(m_inbox->lock);
    lines.swap(m_inbox->lines);
  }
  for (std::string& line : lines) AddMessage(std::move(line));
}

void SceneConsole::FollowTouches() {
  const int touches = engine::Input::touchCount();
  if (touches == 0) return;
  const engine::TouchPhase first = engine::Input::GetTouch(0).phase;
  if (touches >= 2 && first == engine::TouchPhase::Began && m_downTime == 0)
    m_downTime = engine::Time::realtimeSinceStartup();
  // A hold begun at 10 s toggles on the first frame past 13 s. The -1 then fails both the == 0 and
  // the > 0 test, so holding on cannot toggle again until the first touch ends and restores 0.
  if (m_downTime > 0 && engine::Time::realtimeSinceStartup() - m_downTime > kToggleHoldSeconds) {
    m_hideMessages = !m_hideMessages;
    m_downTime = -1;
  }
  if (first == engine::TouchPhase::Ended) m_downTime = 0;
}

void SceneConsole::OnGUI() {
  if (m_hideMessages) return;
  const engine::GUIStyle style = OverlayMessageStyle();
  m_scrollPos = engine::GUI::BeginScrollView(m_scrollPos, style, static_cast<float>(engine::Screen::width()),
                                             static_cast<float>(engine::Screen::height()));
  if (m_messages && m_messages->Count() > 0) engine::GUI::Label(OverlayMessageText(*m_messages), style);
  engine::GUI::EndScrollView();
}

}  // namespace Quillon
