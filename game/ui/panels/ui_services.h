// What the screens need of subsystems that stand beside the UI framework: whether the game's root runs, the
// scene module's scenes, the loading screen, the tutorial and the config tables (localised texts and their
// formatting are LocText's, of game/config; system messages are SysMsgManager's). Each
// owner installs its answers at start-up; until then the answers are "no": not gaming, no scene, no
// loading screen, no tutorial, no rows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/hook_inventory.h"
#include "engine/routine.h"

namespace game {

struct UiServices {
  std::function<bool()> isGaming;  // the game's root component exists
  // The scene module.
  std::function<engine::Routine(const std::string& sceneName)> loadScene;
  std::function<void(const std::string& sceneName, bool visible)> showScene;
  std::function<void(const std::string& sceneName)> unloadScene;
  std::function<std::string()> mainSceneName;
  std::function<bool()> loadingVisible;  // the loading screen shows
  std::function<bool()> isInGuide;       // a tutorial step runs
  // Starts reloading every config table.
  std::function<void()> reloadConfigTables;
  std::function<std::optional<std::string>(int sn)> findCardName;

  // Every answer back to "no" (tests, relogin of a tool).
  void Reset() { *this = UiServices{}; }
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(isGaming);
    CLIENT_HOOK(loadScene);
    CLIENT_HOOK(showScene);
    CLIENT_HOOK(unloadScene);
    CLIENT_HOOK(mainSceneName);
    CLIENT_HOOK(loadingVisible);
    CLIENT_HOOK(isInGuide);
    CLIENT_HOOK(reloadConfigTables);
    CLIENT_HOOK(findCardName);
  }
};

UiServices& Services();

// The answers, with the defaults of an unset service.
namespace Ui {
bool IsGaming();
engine::Routine LoadScene(const std::string& sceneName);
void ShowScene(const std::string& sceneName, bool visible);
void UnloadScene(const std::string& sceneName);
std::string MainSceneName();
bool LoadingVisible();
bool IsInGuide();
// A text from outside (the server, another player) made safe to show in a rich-text label: its angle
// brackets show as themselves instead of opening tags.
std::string EscapeRichText(std::string_view text);
}  // namespace Ui

}  // namespace game
