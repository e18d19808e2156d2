// A screen of 2,000 widgets loaded from a bundle: one frame of the loop with it shown, and opening and
// closing it through the panel manager, each against a plain walk over the same object tree (every object
// and component visited once), per widget, as a ratio. Goals on this machine: a frame under 1 ms, an open
// and close under 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/bundle_loads.h"
#include "engine/clock.h"
#include "engine/folders.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/ui/widgets.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_loader.h"
#include "framework/core/file_utils.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_panels.h"

namespace {

constexpr int kGroups = 400;  // each a row, an image, a text, a button and its label
constexpr int kWidgets = kGroups * 5;

// Indentation nests the three widgets of a group under their row. Rows are 32 high at a pitch of
// 33 and wrap after 40, so row 39 sits at y = 1287 and row 40 is back at 0, on top of row 0: the
// 400 rows share 40 places, ten to each.
std::string ScreenTemplate() {
  std::string text = "Mail MailPanel\n";
  for (int i = 0; i < kGroups; ++i) {
    const std::string y = std::to_string((i % 40) * 33);
    text += "  Row" + std::to_string(i) + " at=0," + y + ",750,32\n";
    text += "    Icon image sprite=icon at=0,0,32,32\n";
    text += "    Name text \"Item " + std::to_string(i) + "\" at=40,0,400,32 size=20\n";
    text += "    Use button \"Use\" at=600,0,120,32\n";
  }
  return text;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read by the next one.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

struct Bench {
  Bench() {
    // The process id keeps two runs at the same time out of each other's folder, which the
    // destructor deletes whole.
    root = std::filesystem::temp_directory_path() / ("ui-bench-" + std::to_string(::getpid()));
    const std::filesystem::path platform = root / Quillon::FileUtils::PlatformName();
    std::filesystem::create_directories(platform);
    engine::Folders::SetStreamingAssets(root.string());
    engine::Folders::SetPersistentData((root / "data").string());
    const std::string screen = ScreenTemplate();
    engine::BundleContents contents{"ui.bundle", {}, {{"screens/Mail.ui", {screen.begin(), screen.end()}}}};
    engine::WriteBundleFile((platform / "ui.bundle").string(),
                            engine::PackBundle(std::move(contents)).value().bytes);
    const std::string manifest = "manifest 1\nbundle ui.bundle\n";
    engine::BundleContents manifestContents{
        "manifest.bundle", {}, {{"AssetBundleManifest", {manifest.begin(), manifest.end()}}}};
    // The manifest's file is named after the platform, while the bundle it lists keeps its own
    // name beside it.
    engine::WriteBundleFile((platform / (Quillon::FileUtils::PlatformName() + ".bundle")).string(),
                            engine::PackBundle(std::move(manifestContents)).value().bytes);
    Write(root / "bundle.json", R"({"AllBundles": [{"name": "ui.bundle", "allAssets": ["Mail"]}]})");
    Write(root / "BundleType.json", R"({"lstAllType": [{"Type": 3, "BundleName": ["ui.bundle"]}]})");

    // Hooked to the loop so that bundle loads are updated as frames are stepped; the wait at the
    // end of this constructor steps frames for that reason.
    loop.AddFrameService(engine::BundleLoads::Update);
    game::Services().isGaming = [] { return true; };
    game::RegisterPanelClasses();
    game::AssetLoaderEx::LoadConf();
    game::PanelManager::CreateLayerCanvases();
    engine::GameObject* main = engine::GameObject::Create("Main");
    main->AddComponent<Quillon::ApplicationMgr>();
    main->AddComponent<Quillon::AssetLoader>();
    mail = game::PanelRegistry::Find("MailPanel");
    // The cases take the panel from FindPanel without a check, so the constructor returns only
    // once it is there and no loading falls into a timed loop.
    game::PanelManager::Instance().Preload(mail, true);
    while (!game::PanelManager::Instance().FindPanel(mail)) Frame();
  }
  ~Bench() {
    Quillon::AssetLoader::Clearup();
    std::error_code error;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(root, error);
  }
  // The clock moves by a fixed sixtieth of a second however long the step really took, so engine
  // time per frame is the same on every machine.
  void Frame() {
    loop.Step();
    clock.Advance(1.0 / 60);
  }

  std::filesystem::path root;
  engine::ManualClock clock;
  // Takes the clock declared above it, so the clock must be constructed first and destroyed last.
  engine::Loop loop{clock};
  game::PanelType mail = nullptr;
};

std::unique_ptr<Bench> g_bench;

// Sums the component counts of the object and all its descendants: an object with 3 components and
// two leaf children with 2 each gives 7. Returning the sum gives the caller a result to keep the
// walk from being optimised away.
std::size_t Walk(const engine::Transform& at) {
  std::size_t visited = at.gameObject()->components().size();
  for (const engine::Transform* child : at.children()) visited += Walk(*child);
  return visited;
}

void PlainWalk(benchmark::State& state) {
  const engine::Transform* screen = game::PanelManager::Instance().FindPanel(g_bench->mail)->transform();
  for (auto _ : state) benchmark::DoNotOptimize(Walk(*screen));
  state.SetItemsProcessed(state.iterations() * kWidgets);
}

void CanvasFrame(benchmark::State& state) {
  // Opening and closing stay outside the timed loop, and the close leaves the panel shut for the
  // next case or the next call of this one.
  game::PanelManager::Instance().Open(g_bench->mail);
  for (auto _ : state) g_bench->Frame();
  game::PanelManager::Instance().Close(g_bench->mail, false);
  state.SetItemsProcessed(state.iterations() * kWidgets);
}

// No frame is stepped between the two calls, so the time holds only what Open and Close do
// themselves.
void OpenAndClose(benchmark::State& state) {
  game::PanelManager& panels = game::PanelManager::Instance();
  for (auto _ : state) {
    panels.Open(g_bench->mail);
    panels.Close(g_bench->mail, false);
  }
  state.SetItemsProcessed(state.iterations() * kWidgets);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Ui/walk", PlainWalk)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Ui/frame", CanvasFrame)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Ui/open_close", OpenAndClose)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  // Built after the flags are parsed and before any case runs, since the cases reach the screen
  // through this pointer.
  g_bench = std::make_unique<Bench>();
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    const auto walk = seconds.find("Ui/walk");
    out << "\nper widget against a plain walk of the same " << kWidgets << " widgets\n";
    // Both sides cover the same widgets, so the ratio of whole times is also the ratio per widget:
    // a walk of 20 and a frame of 500 print 25 and 0.5 ms. A case left out by the filter is
    // skipped, and without the walk neither line is printed.
    for (const char* name : {"Ui/frame", "Ui/open_close"}) {
      const auto measured = seconds.find(name);
      if (walk == seconds.end() || walk->second <= 0 || measured == seconds.end()) continue;
      // The times are in the cases' unit, microseconds.
      out << "  " << name << ": " << measured->second / walk->second << " (" << measured->second / 1e3
          << " ms, goal " << (std::string(name) == "Ui/frame" ? "1" : "2") << " ms)\n";
    }
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Torn down here rather than with the other globals after main, while the static objects its
  // destructor may use still exist.
  g_bench.reset();
  benchmark::Shutdown();
  return 0;
}
