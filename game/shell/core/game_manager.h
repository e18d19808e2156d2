// The game manager: the phase machine from start-up to play, the module list it creates once and drives
// every frame, and the way back to the start on relogin. Main (the root component) hands it every engine
// step. Main thread only.
//
//   phase              reached when                               then
//   0 StartUp          the root is created; set again by ReLogin  "StartUp"; GotoNextPhase on the next frame
//   1 UpdateVersion    one frame later                            "Update Version"; the updater's check
//   2 Preload          the updater reports the resources current  "Preload"; the preload routine, then
//                                                                 GameFlow_Preload is broadcast
//   3 Login            the preload routine ends                   "Login"; the login screen (or, offline,
//                                                                 the stored battle record)
//   4 Gaming           the game server accepts the login          "Gaming"; the login screens go, the
//                                                                 loading screen shows
//   5 and on           later calls                                nothing else
//
// The preload routine loads the tables, the acts and the UI, creates the modules (first time only) and waits
// for the asset loader. Content without a readable manifest or act bundle, or a preload that has not finished
// after PRELOAD_TIMEOUT_SECONDS of real time, ends start-up: the reason is logged on Logic, kept in
// startUpFailure(), and the application exits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.h"
#include "game/shell/core/base_module.h"

namespace engine {
class GameObject;
}

namespace game {

enum class GamePhase : std::int32_t { StartUp = 0, UpdateVersion = 1, Preload = 2, Login = 3, Gaming = 4 };

class GameManager {
 public:
  static constexpr std::string_view ACT_BUNDLE = "act.bundle";
  static constexpr double PRELOAD_TIMEOUT_SECONDS = 180.0;

  static GameManager& Instance();

  // Start-up, once, when the root component is created.
  void Init();
  // Every module's Update in list order, then the panel manager's.
  void Update();
  // Every module's DeInit in list order, then the panel and tutorial managers'.
  void DeInit();

  void GotoNextPhase();
  // Clears the login state and every cached resource, then starts again from the resource update.
  void ReLogin();
  // Disconnects from the game server and resets every module, then the tutorial.
  void Reset();

  void AddModule(BaseModule& module) { m_moduleList.push_back(&module); }
  void RemoveModule(BaseModule& module);
  const std::vector<BaseModule*>& modules() const { return m_moduleList; }

  GamePhase gamePhase() const { return m_gamePhase; }
  // When set, the login phase plays the stored battle record instead of opening the login screen.
  bool OfflineMode() const { return m_offlineMode; }
  void setOfflineMode(bool offline) { m_offlineMode = offline; }
  bool isInited() const { return m_isInited; }

  // Why start-up ended; none while it goes on or has succeeded.
  const std::optional<std::string>& startUpFailure() const { return m_startUpFailure; }

  void InitModules();
  // Makes the module (its instance), initialises it and appends it to the list.
  void CreateModule(BaseModule& module);
  void ClearAllRes();
  // Loads every asset of the act bundle and holds it for the whole process; false when the bundle is missing.
  bool PreloadAllActFile();

  // Tests only (the singleton registry): back to a fresh manager.
  void ResetSingleton() { *this = GameManager(); }

 private:
  void OnStartUp();
  void CheckPushService();
  void OnPreload();
  void InitScript(engine::GameObject& root);
  engine::Routine WaitForPreloaded();
  // Waits while the asset loader's loads in flight are below full progress (not at all when none are);
  // false when the preload's deadline passed first.
  engine::Routine WaitForAssets(double deadline, bool& inTime);
  void FailStartUp(const std::string& reason);

  std::vector<BaseModule*> m_moduleList;
  GamePhase m_gamePhase = GamePhase::StartUp;
  bool m_offlineMode = false;
  bool m_isInited = false;
  std::optional<std::string> m_startUpFailure;
};

}  // namespace game
