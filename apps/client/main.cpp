// The client executable: its options, then the engine's main loop with the root component Main.
//
// Exit codes: 0 after the frames asked for (or a quit), 2 for a bad command line or content folder, 3 when
// start-up failed, 4 when the scripted player gave up on a question that kept coming back (each with the
// reason on the standard error).
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/client/battle_card_hooks.h"
#include "apps/client/battle_flow_hooks.h"
#include "apps/client/client_options.h"
#include "apps/client/config_tables.h"
#include "apps/client/fight_end_hooks.h"
#include "apps/client/guide_hooks.h"
#include "apps/client/presentation.h"
#include "apps/client/progress_console.h"
#include "apps/client/scene_player_hooks.h"
#include "apps/client/scripted_picture_tour.h"
#include "apps/client/scripted_sign_in.h"
#include "apps/client/town_hooks.h"
#include "engine/clock.h"
#include "engine/folders.h"
#include "engine/loop.h"
#include "engine/preferences.h"
#include "framework/input/input_template_kinds.h"
#include "framework/report/error_report.h"
#include "game/act/act_install.h"
#include "game/act/events/act_events_install.h"
#include "game/act/motion/motion_install.h"
#include "game/battle/battle_install.h"
#include "game/battle/battle_playback_module.h"
#include "game/battle/preview/preview_install.h"
#include "game/battle/screens/battle_screens_install.h"
#include "game/gear/gear_install.h"
#include "game/gear/screens/gear_screens_install.h"
#include "game/player/player_install.h"
#include "game/player/screens/player_screens_install.h"
#include "game/scene/interactive/interactive_install.h"
#include "game/scene/scene_install.h"
#include "game/screens/screens_install.h"
#include "game/screens/widgets/widgets_install.h"
#include "game/shell/account/account_install.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/main_component.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/link_install.h"
#include "game/shell/outside/attribution_object.h"
#include "game/shell/outside/outside_install.h"
#include "game/shell/screens/debug_tool.h"
#include "game/shell/screens/screens_install.h"
#include "game/shell/text/text_install.h"
#include "game/shell/updater/updater_install.h"
#include "game/ui/loaders/ui_install.h"
#include "game/ui/panels/screen_snapshots.h"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kStartUpFailed = 3;
constexpr int kGaveUp = 4;

std::atomic<bool> g_stopRequested{false};

void RequestStop(int) { g_stopRequested = true; }

// What is wrong with a folder named on the command line, or nothing.
std::string FolderProblem(const std::string& path, bool mustExist) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return mustExist ? "does not exist" : "";
  return std::filesystem::is_directory(status) ? "" : "is not a folder";
}

void PrintFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    std::cerr << "client: unhandled failure: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "client: unhandled failure of an unknown kind\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  client::ParsedOptions parsed = client::ParseClientOptions(arguments);
  if (!parsed.options) {
    std::cerr << "client: " << parsed.error << "\n" << client::kUsage;
    return kBadCommandLine;
  }
  const client::ClientOptions& options = *parsed.options;
  if (options.help) {
    std::cout << client::kUsage;
    return 0;
  }
  if (options.contentFolder) {
    if (const std::string problem = FolderProblem(*options.contentFolder, true); !problem.empty()) {
      std::cerr << "client: the content folder \"" << *options.contentFolder << "\" " << problem << "\n";
      return kBadCommandLine;
    }
    engine::Folders::SetStreamingAssets(*options.contentFolder);
  }
  if (options.dataFolder) {
    // A data folder that does not exist yet is made; a file there would lose every save.
    if (const std::string problem = FolderProblem(*options.dataFolder, false); !problem.empty()) {
      std::cerr << "client: the data folder \"" << *options.dataFolder << "\" " << problem << "\n";
      return kBadCommandLine;
    }
    engine::Folders::SetPersistentData(*options.dataFolder);
  }

  Quillon::ErrorReportFacts::SetApplication(CLIENT_BUILD_NUMBER, CLIENT_PRODUCT_NAME);
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  engine::RealClock clock;
  engine::Loop loop(clock);
  loop.unhandledException.Add(&PrintFailure);
  loop.AddFrameService([&loop] {
    if (g_stopRequested) loop.Quit();
  });
  // Scenes and templates may carry the input components.
  Quillon::RegisterInputTemplateKinds();
  // Each library puts its modules into game::ModuleList and fills its entries of game::ShellSeams here,
  // before the root starts the phases.
  game::ShellSeams& seams = game::ShellSeams::Get();
  game::InstallOutsideServices(seams);
  game::InstallGameServerLink(seams);
  game::InstallTextServices(seams);
  client::InstallPresentation();
  game::InstallUi();
  game::InstallShellScreens();
  game::InstallAct(seams);
  game::InstallActEvents();
  game::InstallScene(seams);
  game::InstallInteractiveScenes(seams);
  game::InstallBattle();
  game::InstallActPreview();
  game::InstallBattleScreens();
  client::InstallBattleCardHooks();
  client::InstallFightEndHooks();
  client::InstallBattleFlowHooks();
  Quillon::InstallActMotion();
  game::InstallPlayer();
  game::InstallPlayerScreens();
  client::InstallScenePlayerHooks();
  client::InstallTownHooks();
  client::InstallGuideHooks();
  game::InstallScreenWidgets();
  game::InstallCommonScreens();
  game::InstallTutorial(seams);
  game::InstallGear();
  game::InstallGearScreens();
  client::InstallLoadingScreen();
  client::InstallConfigTables();
  if (const engine::Result<> session = game::InstallSession(seams, options.centerUrl); !session) {
    std::cerr << "client: " << session.error() << "\n";
    return kBadCommandLine;
  }
  // Development: a recorded fight plays in place of the sign-in.
  if (options.recordFile) {
    game::GameManager::Instance().setOfflineMode(true);
    game::BattlePlaybackModule::setRecordFilePath(*options.recordFile);
  }
  // The updater asks the account centre: without one the shipped resources are current.
  if (options.centerUrl) game::InstallUpdater(seams);
  std::unique_ptr<game::ScreenSnapshots> snapshots;
  if (options.snapshotFolder) {
    snapshots = std::make_unique<game::ScreenSnapshots>(*options.snapshotFolder);
    // At the start of a frame the screens shown in the frames before are drawn once they are fully shown,
    // before the scripted player presses anything away.
    loop.AddFrameService([&snapshots] { snapshots->Flush(); });
  }
  // With an account centre the sign-in screens are pressed through as a player would (and, for the pictures,
  // the town visited after the login and a tour of the role screens taken).
  client::ScriptedSignIn scriptedSignIn(options.snapshotFolder.has_value());
  std::optional<client::ScriptedPictureTour> tour;
  if (snapshots) tour.emplace(*snapshots);
  if (options.centerUrl) {
    loop.AddFrameService([&scriptedSignIn, &tour, &loop] {
      scriptedSignIn.Step();
      if (scriptedSignIn.gaveUp()) loop.Quit();
      if (tour && scriptedSignIn.visitedTown()) tour->Step();
    });
  }
  // The update's and the preload's progress, for whoever watches the console.
  client::ProgressConsole progress(std::cout, ::isatty(STDOUT_FILENO) != 0, &std::cerr);
  loop.AddFrameService([&progress] { progress.Sample(); });
  // The first scene: the attribution service's object, then the root.
  game::AttributionObject::Create();
  game::Main::CreateRoot();
  // The start scene's developer overlay; it draws only in a development desktop build.
  game::DebugTool::CreateInStartScene();
  loop.Run(options.frames);
  if (snapshots) snapshots->Flush(true);

  if (const engine::Result<> saved = engine::Preferences::Instance().Save(); !saved)
    std::cerr << "client: " << saved.error() << "\n";
  if (const auto& failure = game::GameManager::Instance().startUpFailure()) {
    std::cerr << "client: start-up failed: " << *failure << "\n";
    return kStartUpFailed;
  }
  if (const auto& reason = scriptedSignIn.gaveUp()) {
    std::cerr << "client: the scripted player gave up: " << *reason << "\n";
    return kGaveUp;
  }
  return 0;
}
