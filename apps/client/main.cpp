// The client executable: its options, then the engine's main loop with the root component Main.
//
// Exit codes: 0 after the frames asked for (or a quit), 2 for a bad command line or content folder, 3 when
// start-up failed, 4 when the scripted player gave up on a question that kept coming back or a press that
// changed nothing (each with the reason on the standard error).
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

#include "apps/client/client_options.h"
#include "apps/client/composition.h"
#include "apps/client/progress_console.h"
#include "apps/client/scripted_picture_tour.h"
#include "apps/client/scripted_sign_in.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/folders.h"
#include "engine/loop.h"
#include "engine/preferences.h"
#include "engine/ui/canvas.h"
#include "framework/report/error_report.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/main_component.h"
#include "game/shell/outside/attribution_object.h"
#include "game/shell/screens/debug_tool.h"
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

  // A preferences file that cannot be read is moved aside at the first save; the user hears of it here.
  if (const std::string& unreadable = engine::Preferences::Instance().LoadError(); !unreadable.empty()) {
    std::cerr << "client: " << unreadable << "; it is moved aside to \""
              << engine::Preferences::Instance().FilePath() << ".broken\" and the preferences start empty\n";
  }

  // The screens are laid out for a phone held upright; so is the headless screen the world is seen on.
  engine::DeviceFacts device = engine::Device::Facts();
  device.screenWidth = static_cast<int>(engine::ui::Canvas::kReferenceSize.x);
  device.screenHeight = static_cast<int>(engine::ui::Canvas::kReferenceSize.y);
  engine::Device::Set(device);

  Quillon::ErrorReportFacts::SetApplication(CLIENT_BUILD_NUMBER, CLIENT_PRODUCT_NAME);
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  engine::RealClock clock;
  engine::Loop loop(clock);
  loop.unhandledException.Add(&PrintFailure);
  loop.AddFrameService([&loop] {
    if (g_stopRequested) loop.Quit();
  });
  if (const engine::Result<> composed = client::Compose(options); !composed) {
    std::cerr << "client: " << composed.error() << "\n";
    return kBadCommandLine;
  }
  std::unique_ptr<game::ScreenSnapshots> snapshots;
  if (options.snapshotFolder) {
    snapshots = std::make_unique<game::ScreenSnapshots>(*options.snapshotFolder);
    // At the start of a frame the screens shown in the frames before are drawn once they are fully shown,
    // before the scripted player presses anything away.
    loop.AddFrameService([&snapshots] { snapshots->Flush(); });
  }
  // With an account centre the sign-in screens are pressed through as a player would (and, for the pictures,
  // the town visited after the login and a tour of the role screens taken).
  client::ScriptedSignIn scriptedSignIn(options.snapshotFolder.has_value(), snapshots.get());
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
