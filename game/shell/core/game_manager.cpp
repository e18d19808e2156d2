/*
 * Drives the game from the creation of its root to play, and back again on relogin, by a chain of
 * phase steps. Init prepares the application object and schedules the first GotoNextPhase; after
 * that each phase's work, or the outside part it waits for, calls GotoNextPhase when done. The
 * long part is the coroutine WaitForPreloaded, which loads content under one deadline and creates
 * the modules that Update, Reset and DeInit then walk in list order. Errors found from the preload
 * on go through FailStartUp, which records the reason and asks the application to quit. Parts
 * outside the shell are reached through the hooks of ShellSeams.
 */
#include "game/shell/core/game_manager.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/game_object.h"
#include "engine/hook_call.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/ab_object.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_loader.h"
#include "framework/core/file_utils.h"
#include "framework/core/main_thread_dispatcher.h"
#include "framework/l10n/localization.h"
#include "framework/l10n/string_tables.h"
#include "framework/scene/scene_mgr.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/main_component.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/module_list.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/core/shell_seams.h"

namespace game {

namespace {

// Leaves an existing component in place, so a relogin, which runs InitScript again, does not put a
// second loader or scene manager on the root.
template <class T>
void AttachIfMissing(engine::GameObject& root) {
  if (!root.GetComponent<T>()) root.AddComponent<T>();
}

double RealNow() { return engine::Time::realtimeSinceStartupAsDouble(); }

// Only names the folder in the failure texts below; nothing is loaded through it.
std::string ContentFolder() {
  return Quillon::FileUtils::StreamingAssetsPath() + "/" + Quillon::FileUtils::PlatformName();
}

}  // namespace

GameManager& GameManager::Instance() { return engine::Singleton<GameManager>::Instance(); }

void GameManager::Init() { OnStartUp(); }

void GameManager::OnStartUp() {
  GameLog::Logic().Debug("StartUp");
  ShellSeams& seams = ShellSeams::Get();
  // Runs before the root is looked up, so it is started even when start-up stops at a missing
  // root.
  engine::RunHook(seams.crashReporter.start);

  Main* main = Main::Instance();
  if (!main) {
    GameLog::Logic().Error("GameManager.Init - there is no root component");
    return;
  }
  engine::GameObject& root = *main->gameObject();
  // The language first, so that the settings and the string tables read in it.
  Quillon::Localization::Initialize();
  engine::RunHook(seams.fullScreenMatch.init, false);
  engine::RunHook(seams.gameSettingManager.load);
  engine::RunHook(seams.globalColorMgr.revertColor);
  engine::RunHook(seams.updateManager.attach, root);
  // Has to precede the GetComponent below, whose result is used without a null test.
  AttachIfMissing<Quillon::ApplicationMgr>(root);
  Quillon::ApplicationMgr* application = root.GetComponent<Quillon::ApplicationMgr>();
  // The string tables follow every reset of the application.
  application->Resetting.Add(&Quillon::GameStrings::OnReset);
  // Answers from other threads run on the main thread.
  Quillon::Dispatcher::Initialize();

  // Comes after Dispatcher::Initialize because the answer is posted through the dispatcher and may
  // arrive at once.
  CheckPushService();

  // Deferred by a frame so that the update check, and whatever follows directly from it, runs
  // after Init has returned.
  application->ScheduleNextFrame(Quillon::ScheduledCallback::Bind(
      this, [](const Quillon::UserData&) { GameManager::Instance().GotoNextPhase(); }));
}

void GameManager::CheckPushService() {
  // With no check supplied, neither the messaging nor the attribution hook below runs, and
  // start-up carries on.
  const auto& check = ShellSeams::Get().messagingManager.checkDependencies;
  if (!check) return;
  // The answer may come on any thread; what it starts runs on the main thread, as everything of the shell.
  check([](bool available, std::string status) {
    // The status moves into the posted closure, which runs after this callback has returned and
    // its parameter is gone.
    Quillon::Dispatcher::ToMainThread([available, status = std::move(status)] {
      if (available) {
        GameLog::Dev().Info("Push messaging dependencies are available: {0}", status);
        engine::RunHook(ShellSeams::Get().messagingManager.init);
        engine::RunHook(ShellSeams::Get().attribution.init);
      } else {
        GameLog::Dev().Error("Could not resolve all push messaging dependencies: {0}", status);
      }
    });
  });
}

// The list must not change during this walk, nor during those in DeInit and Reset: a module that
// calls AddModule or RemoveModule from there would invalidate the loop's iterators. Until the
// first preload creates the modules the list is empty.
void GameManager::Update() {
  for (BaseModule* module : m_moduleList) module->Update();
  engine::RunHook(ShellSeams::Get().panelManager.update);
}

void GameManager::DeInit() {
  for (BaseModule* module : m_moduleList) module->DeInit();
  engine::RunHook(ShellSeams::Get().panelManager.deInit);
  engine::RunHook(ShellSeams::Get().guideManager.deInit);
}

// Removes every entry for this module and keeps the others in order; a module not in the list
// changes nothing. The list holds plain pointers, so the module itself is not destroyed.
void GameManager::RemoveModule(BaseModule& module) {
  m_moduleList.erase(std::remove(m_moduleList.begin(), m_moduleList.end(), &module), m_moduleList.end());
}

void GameManager::GotoNextPhase() {
  // The case labels name the phase being left, so case Login does the work of entering Gaming. The
  // new phase is stored before the switch because a step may call this method again: without an
  // updater, StartUp (0) stores 1, and the nested call reads 1, stores 2 and starts the preload.
  // Stored afterwards, the nested call would find StartUp again and recurse without end.
  const GamePhase old = m_gamePhase;
  m_gamePhase = static_cast<GamePhase>(static_cast<std::int32_t>(old) + 1);
  ShellSeams& seams = ShellSeams::Get();
  switch (old) {
    case GamePhase::StartUp:
      GameLog::Logic().Debug("Update Version");
      if (seams.updateManager.startCheck) {
        seams.updateManager.startCheck();
      } else {
        GameLog::Logic().Info("No resource updater: the shipped resources are current");
        GotoNextPhase();
      }
      break;
    case GamePhase::UpdateVersion:
      OnPreload();
      // OnPreload only starts the routine, so listeners must not expect its tables and assets to
      // be loaded yet.
      Messenger::Broadcast(GameEvent::GameFlow_Preload);
      break;
    case GamePhase::Preload:
      GameLog::Logic().Debug("Login");
      if (m_offlineMode) {
        engine::RunHook(seams.battlePlaybackModule.playRecord);
      } else {
        engine::RunHook(seams.panelManager.openLoginPanel);
      }
      break;
    case GamePhase::Login:
      GameLog::Logic().Debug("Gaming");
      engine::RunHook(seams.panelManager.destroyLoginPanels);
      engine::RunHook(seams.sceneLoading.show, true, 0.0f);
      break;
    default:
      break;
  }
}

void GameManager::OnPreload() {
  GameLog::Logic().Debug("Preload");
  Main* main = Main::Instance();
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  if (!main || !application) {
    FailStartUp("the preload needs the root component and the application object");
    return;
  }
  InitScript(*main->gameObject());
  // The loader has read the build's manifest as it was attached: without one no bundle can be found.
  if (!Quillon::AssetLoader::HasAssetBundle(std::string(ACT_BUNDLE))) {
    FailStartUp("the content in \"" + ContentFolder() + "\" has no readable bundle manifest (" +
                Quillon::FileUtils::PlatformName() + ".bundle) that lists " + std::string(ACT_BUNDLE));
    return;
  }
  // A damaged bundle ends start-up here with its name, rather than later as empty tables or missing screens.
  if (const engine::Result<> readable = Quillon::AssetBundleManager::CheckAllBundles(); !readable) {
    FailStartUp(readable.error());
    return;
  }
  engine::RunHook(ShellSeams::Get().luaMgr.init);
  application->StartRoutine(WaitForPreloaded());
}

void GameManager::InitScript(engine::GameObject& root) {
  ShellSeams& seams = ShellSeams::Get();
  engine::RunHook(seams.assetLoaderEx.loadConf);
  AttachIfMissing<Quillon::AssetLoader>(root);
  AttachIfMissing<Quillon::SceneMgr>(root);
  engine::RunHook(seams.soundManager.attach, root);
  engine::RunHook(seams.connectApi.attach, root);
  engine::RunHook(seams.locationManager.attach, root);
  engine::RunHook(seams.luaMgr.attach, root);
}

engine::Routine GameManager::WaitForPreloaded() {
  ShellSeams& seams = ShellSeams::Get();
  // One deadline covers both waits below: if the first takes 170 s, 10 s of the 180 remain for the
  // second.
  const double deadline = RealNow() + PRELOAD_TIMEOUT_SECONDS;
  engine::RunHook(seams.sceneLoading.loadNewLoading);
  engine::RunHook(seams.sceneLoading.show, true, 0.2f);
  co_await engine::NextFrame();

  engine::RunHook(seams.configFactory.loadAsync);
  // Lives in this coroutine's frame and is passed by reference; it only ever turns false, and by
  // then WaitForAssets has already called FailStartUp.
  bool inTime = true;
  co_await WaitForAssets(deadline, inTime);
  if (!inTime) co_return;

  if (!PreloadAllActFile()) {
    FailStartUp(std::string(ACT_BUNDLE) + " in \"" + ContentFolder() + "\" could not be read");
    co_return;
  }
  engine::RunHook(seams.timeManager.init);
  engine::RunHook(seams.panelManager.init);
  engine::RunHook(seams.guideManager.init);
  // A relogin comes through here again with the modules still listed. Creating them twice would
  // append each a second time, and Update would then run it twice a frame.
  if (!m_isInited) {
    InitModules();
    engine::RunHook(seams.sysMsgManager.init);
    engine::RunHook(seams.prefabLoader.init);
  }
  m_isInited = true;
  engine::RunHook(seams.uiStageModule.loadResource);
  engine::RunHook(seams.sceneLoading.show, true, 1.0f);
  // Covers the loads begun since the first wait, the act assets among them.
  co_await WaitForAssets(deadline, inTime);
  if (!inTime) co_return;

  engine::RunHook(seams.sceneLoading.show, false, 1.0f);
  GotoNextPhase();
}

engine::Routine GameManager::WaitForAssets(double deadline, bool& inTime) {
  // With nothing in flight the routine ends at once and inTime stays true.
  if (!Quillon::AssetLoader::BeginProgress()) co_return;
  std::function<bool()> doneOrLate = [deadline] {
    return Quillon::AssetLoader::CurrentProgress() >= 1.0f || RealNow() >= deadline;
  };
  co_await engine::WaitUntil(doneOrLate);
  // The wait ends for either reason, so progress is tested again; loads that complete just as the
  // deadline passes still count as in time.
  if (Quillon::AssetLoader::CurrentProgress() >= 1.0f) co_return;
  inTime = false;
  FailStartUp("the preload did not finish within " +
              std::to_string(static_cast<int>(PRELOAD_TIMEOUT_SECONDS)) +
              " s (its asset loads are still in flight)");
}

bool GameManager::PreloadAllActFile() {
  const std::string bundle(ACT_BUNDLE);
  Quillon::AssetLoader::LoadAllAssetAsync(bundle, true);
  // Tells whether the bundle is held, not whether its assets have finished loading.
  return Quillon::AssetLoader::GetAssetBundle(bundle) != nullptr;
}

void GameManager::InitModules() {
  for (BaseModule* module : ModuleList::Modules()) CreateModule(*module);
}

void GameManager::CreateModule(BaseModule& module) {
  // Init runs before the module is listed, so during it modules() shows only those created
  // earlier.
  module.Init();
  AddModule(module);
}

void GameManager::Reset() {
  ShellSeams& seams = ShellSeams::Get();
  if (seams.connectApi.active && seams.connectApi.active()) engine::RunHook(seams.connectApi.disconnect);
  for (BaseModule* module : m_moduleList) module->Reset();
  engine::RunHook(seams.guideManager.reset);
}

void GameManager::ReLogin() {
  GameLog::Logic().Debug("ReLogin");
  ShellSeams& seams = ShellSeams::Get();
  engine::RunHook(seams.sceneModule.clearAllScene);
  engine::RunHook(seams.redPointManager.reset);
  // Replies to requests of the old login would reach screens and modules that have been reset.
  NetWorkUtils::DropPending();
  // Modules are reset before ClearAllRes takes away the resources they may still hold.
  Reset();
  ClearAllRes();
  engine::RunHook(seams.sceneLoading.loadNewLoading);
  // Re-enters at the update check directly, without OnStartUp, so its one-time steps, such as
  // adding the Resetting listener, are not repeated.
  m_gamePhase = GamePhase::StartUp;
  GotoNextPhase();
}

void GameManager::ClearAllRes() {
  ShellSeams& seams = ShellSeams::Get();
  engine::RunHook(seams.audioManager.stopMusic);
  engine::RunHook(seams.soundManager.clear);
  engine::RunHook(seams.actMgr.clearAllAct);
  engine::Tweens::Reset();  // every running tween stops, without its completion
  // Must stay ahead of the GotoNextPhase in ReLogin, or callbacks scheduled by the new start would
  // be dropped too.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) application->ClearSchedule();
  engine::RunHook(seams.panelManager.clear, true, true);
  engine::RunHook(seams.uiStageModule.clearResource);
  engine::RunHook(seams.prefabLoader.clearAll);
  Quillon::ABObject::ClearAll();
  Quillon::AssetLoader::Clearup();
  // Follows the clearing of panels, prefabs and loader, since assets still referenced do not count
  // as unused.
  engine::AssetBundle::UnloadUnusedAssets();
  engine::RunHook(seams.luaMgr.fullGc);
}

// Only requests the exit and then returns, so a caller has to leave its own work afterwards. The
// loop is the fallback when there is no application object, one of the failures OnPreload reports.
void GameManager::FailStartUp(const std::string& reason) {
  GameLog::Logic().Error("Start-up failed: {0}", reason);
  m_startUpFailure = reason;
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) {
    application->Exit();
  } else if (engine::Loop* loop = engine::Loop::Current()) {
    loop->Quit();
  }
}

}  // namespace game
