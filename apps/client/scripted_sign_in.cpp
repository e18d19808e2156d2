#include "apps/client/scripted_sign_in.h"

#include <array>
#include <string_view>

#include "engine/game_object.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widgets.h"
#include "game/shell/game_log.h"
#include "game/shell/platform_model.h"
#include "game/ui/base_panel.h"
#include "game/ui/panel_manager.h"

namespace client {

namespace {

struct Press {
  std::string_view screen;
  std::string_view button;
  bool covers = false;  // the screens below wait until it has gone
};

}  // namespace

void ScriptedSignIn::Step() {
  const std::string_view loginButton =
      game::PlatformModel::Instance().IsDevelopMode() ? "btnLogin" : "btnGuest";
  const std::array<Press, 5> presses = {Press{"TestAgreementPanel", "btnAgree", true},
                                        Press{"ServiceAgreementPanel", "btnAgree", true},
                                        Press{"LoginPanel", loginButton}, Press{"RoleListPanel", "btnLogin"},
                                        Press{"CreateRolePanel", "btnCreate"}};
  const game::PanelManager& panels = game::PanelManager::Instance();
  for (const Press& press : presses) {
    const std::string screen(press.screen);
    game::BasePanel* view = panels.FindOpenedPanel(press.screen);
    if (!view || !view->Visible()) {
      m_pressed.erase(screen);
      // One on its way covers the screens below as soon as it shows.
      if (press.covers && panels.IsPanelWillOpen(game::PanelRegistry::Find(press.screen))) return;
      continue;
    }
    if (!m_pressed.contains(screen)) {
      engine::GameObject* button = view->FindObject(press.button);
      auto* widget = button ? button->GetComponent<engine::ui::Button>() : nullptr;
      if (widget && button->activeInHierarchy() && widget->interactable() &&
          engine::ui::UiInput::Click(button)) {
        game::GameLog::Logic().Info("scripted sign-in: {0}.{1}", screen, std::string(press.button));
        m_pressed.insert(screen);
        return;
      }
    }
    if (press.covers) return;
  }
}

}  // namespace client
