/*
 * Keeps one shared set of hooks and wraps them in functions that first test whether the hook is
 * set. An unset one yields false, an empty string or no action, and LoadScene then ends without
 * waiting.
 */
#include "game/ui/panels/ui_services.h"

#include "engine/singleton.h"

namespace game {

UiServices& Services() { return engine::Singleton<UiServices>::Instance(); }

namespace Ui {

bool IsGaming() { return Services().isGaming && Services().isGaming(); }

engine::Routine LoadScene(const std::string& sceneName) {
  if (Services().loadScene) co_await Services().loadScene(sceneName);
}

void ShowScene(const std::string& sceneName, bool visible) {
  if (Services().showScene) Services().showScene(sceneName, visible);
}

void UnloadScene(const std::string& sceneName) {
  if (Services().unloadScene) Services().unloadScene(sceneName);
}

std::string MainSceneName() { return Services().mainSceneName ? Services().mainSceneName() : std::string(); }
bool LoadingVisible() { return Services().loadingVisible && Services().loadingVisible(); }
bool IsInGuide() { return Services().isInGuide && Services().isInGuide(); }

// Works character by character: "<b>" comes out as "&lt;b&gt;", and everything but the two
// brackets is copied unchanged.
std::string EscapeRichText(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace Ui

}  // namespace game
