#include "apps/client/scripted_sign_in.h"

#include <array>
#include <string_view>
#include <vector>

#include "apps/client/shown_question.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widgets.h"
#include "game/screens/main_ui_panel.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_log.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/screen_snapshots.h"

namespace client {

namespace {

struct Press {
  std::string_view screen;
  std::vector<std::string_view> buttons;  // in the order pressed
  bool covers = false;                    // the screens below wait until it has gone
  std::string_view field;                 // an input typed into before the last button, when it is empty
  std::string_view text;
  bool pictured = false;  // drawn again just before its press, alone now that the screens over it have gone
};

}  // namespace

namespace {

// Whether what is drawn on top at the object's centre belongs to `owner` (the object itself, or a screen).
bool DrawnOnTop(const engine::GameObject* object, const engine::Transform* owner) {
  const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(object);
  if (!rect) return false;
  const engine::ui::Graphic* top = engine::ui::UiInput::RaycastTop(rect->WorldRect().center());
  for (const engine::Transform* at = top ? top->transform() : nullptr; at; at = at->parent()) {
    if (at == owner) return true;
  }
  return false;
}

}  // namespace

bool NothingCovers(const engine::GameObject* button) { return DrawnOnTop(button, button->transform()); }

bool TapWhereNothingCovers(engine::GameObject* button) {
  return NothingCovers(button) &&
         engine::ui::UiInput::ClickAt(engine::ui::RectTransform::Of(button)->WorldRect().center());
}

bool ScriptedSignIn::Answer(double now) {
  const std::optional<ShownQuestion> question = FindShownQuestion();
  if (!question || question->choices.empty()) return question.has_value();
  if (now - m_lastQuestion > kQuietSeconds) m_answers = 0;
  m_lastQuestion = now;
  const std::string asked = question->Describe();
  if (asked != m_question) {
    m_question = asked;
    m_questionSince = now;
  }
  if (now - m_questionSince < kAnswerSeconds) return true;
  if (m_answers == kMaxAnswers) {
    m_gaveUp = "the question \"" + asked + "\" came back after " + std::to_string(kMaxAnswers) + " answers";
    return true;
  }
  const ShownQuestion::Choice& choice = question->choices.front();
  if (engine::ui::UiInput::Click(choice.button)) {
    game::GameLog::Logic().Info("scripted player: answered with {0}", choice.label);
    ++m_answers;
    m_question.clear();
  }
  return true;
}

void ScriptedSignIn::Step() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  if (m_gaveUp || Answer(now)) return;
  if (const std::optional<std::string> tip = FindShownTip()) m_lastTip = *tip;
  const bool develop = game::PlatformModel::Instance().IsDevelopMode();
  const std::string_view loginButton = develop ? "btnLogin" : "btnGuest";
  const std::array<Press, 9> presses = {
      Press{"TestAgreementPanel", {"btnAgree"}, true, "", ""},
      Press{"ServiceAgreementPanel", {"btnAgree"}, true, "", ""},
      Press{"NoticeWallPanel", {"btnClosePanel"}, true, "", ""},
      Press{"NonageRemindPanel", {"btnClosePanel"}, true, "", "", true},
      Press{"GuestRemindPanel", {"btnClosePanel"}, true, "", "", true},
      Press{"LoginPanel", {loginButton}, false, develop ? "txtAccount" : "", "scripted-player"},
      Press{"RoleListPanel", {"btnLogin"}, false, "", ""},
      Press{"CreateRolePanel", {"m_enterCreateViewBtn", "btnCreate"}, false, "txtName", "Scripted"},
      Press{"FunctionUnlockPanel", {"btnClose"}, true, "", ""}};
  const game::PanelManager& panels = game::PanelManager::Instance();
  for (const Press& press : presses) {
    const std::string screen(press.screen);
    game::BasePanel* view = panels.FindOpenedPanel(press.screen);
    if (!view || !view->Visible()) {
      m_pressed.erase(screen);
      m_pressedAt.erase(screen);
      m_pressedAgain.erase(screen);
      // One on its way covers the screens below as soon as it shows.
      if (press.covers && panels.IsPanelWillOpen(game::PanelRegistry::Find(press.screen))) return;
      continue;
    }
    // A screen that ignored its last press (one that takes no touch right after it shows) gets it again.
    const bool again =
        m_pressed[screen] == press.buttons.size() && now - m_pressedAt[screen] > kAnswerSeconds;
    if (again) --m_pressed[screen];
    const std::size_t next = m_pressed[screen];
    if (next < press.buttons.size()) {
      engine::GameObject* button = view->FindObject(press.buttons[next]);
      auto* widget = button ? button->GetComponent<engine::ui::Button>() : nullptr;
      auto* input = press.field.empty() ? nullptr : view->FindWidget<engine::ui::InputField>(press.field);
      if (input && next + 1 == press.buttons.size() && input->text().empty())
        input->setText(std::string(press.text));
      const bool pressable = widget && button->activeInHierarchy() && widget->interactable();
      // A press that keeps leaving its screen where it was (a refusal's tip, no answer) is not pressed for
      // ever.
      if (pressable && again && m_pressedAgain[screen] == kMaxAnswers) {
        m_gaveUp = "the press " + screen + "." + std::string(press.buttons[next]) +
                   " changed nothing after " + std::to_string(kMaxAnswers + 1) + " presses" +
                   (m_lastTip.empty() ? std::string() : ", the last tip was \"" + m_lastTip + "\"");
        return;
      }
      if (pressable && press.pictured && m_snapshots && NothingCovers(button)) m_snapshots->Retake(view);
      if (pressable && TapWhereNothingCovers(button)) {
        if (again) ++m_pressedAgain[screen];
        game::GameLog::Logic().Info("scripted sign-in: {0}.{1}", screen, std::string(press.buttons[next]));
        m_pressed[screen] = next + 1;
        m_pressedAt[screen] = now;
        return;
      }
    }
    if (press.covers) return;
  }
  if (m_visitTown) VisitTown();
}

// The town tab keeps its lock overlay, so the town is opened as the navigation opens it: the main screen
// asked for that tab.
void ScriptedSignIn::VisitTown() {
  game::PanelManager& panels = game::PanelManager::Instance();
  auto* main = dynamic_cast<game::MainUIPanel*>(panels.FindOpenedPanel("MainUIPanel"));
  if (!main || !main->Visible()) return;
  game::MainFunItem* tab = main->Tab(game::main_ui::kTownTab);
  // Only once nothing lies over the screen there (the loading screen, a banner).
  if (!tab || !DrawnOnTop(tab->gameObject(), main->transform())) return;
  game::GameLog::Logic().Info("scripted player: MainUIPanel, the town");
  panels.Open<game::MainUIPanel>(std::int32_t{game::main_ui::kTownTab});
  m_visitTown = false;
  m_visitedTown = true;
}

}  // namespace client
