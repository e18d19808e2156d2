// Loading a config table of 100,000 rows (SysMsg: three numbers, two localised texts and a localised list,
// resolved through a Languages table of 1,000 keys) through the asset loader, against reading the same
// asset's bytes from the bundle alone. Every pass starts with nothing cached, so both pay for the bundle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/clock.h"
#include "engine/folders.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_loader.h"
#include "framework/core/file_utils.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_sys_msg.h"
#include "tools/configgen/table_bytes.h"

namespace {

// Writes a Languages and a SysMsg table into one bundle under a temporary folder, then times
// fetching the SysMsg asset raw and loading it as a table. main builds the Bench fixture before
// the run: its constructor writes the files first, then creates the loader and loads the
// languages. Both timed loops work on that one bundle and clear the asset caches after each pass
// with the timer paused. The reporter then divides the load time by the raw time.
constexpr int kRows = 100000;
constexpr int kKeys = 1000;

// The number wraps at kKeys, so the last row (i = 99,999) asks for keys 999, 0 and 1, and each of
// them has a row in Languages.
std::string Key(int i) { return "SysMsg_Key_" + std::to_string(i % kKeys); }

struct Bench {
  Bench() {
    root = std::filesystem::temp_directory_path() / ("config-table-bench-" + std::to_string(::getpid()));
    const std::filesystem::path platform = root / Quillon::FileUtils::PlatformName();
    std::filesystem::create_directories(platform);
    engine::Folders::SetStreamingAssets(root.string());

    configgen::TableBytes languages;
    languages.Int32(kKeys);
    for (int i = 0; i < kKeys; ++i) {
      languages.String(Key(i));
      languages.String("中文 " + std::to_string(i));
      languages.String("中文 " + std::to_string(i));
      languages.String("Message text number " + std::to_string(i) + "|Second caption");
    }
    configgen::TableBytes sysMsg;
    sysMsg.Int32(kRows);
    for (int i = 0; i < kRows; ++i) {
      // The calls pass no field names, so their order is the row's layout: i = 5 is written as 6,
      // key 5, key 6, 1, key 7, 400.
      sysMsg.Int32(i + 1);
      sysMsg.String(Key(i));
      sysMsg.String(Key(i + 1));
      sysMsg.Int32(i % 4);
      sysMsg.String(Key(i + 2));
      sysMsg.Int32(400);
    }
    // Taken before the buffer is moved into the bundle below; after the move its size would no
    // longer be the table's.
    tableBytes = sysMsg.bytes().size();
    engine::BundleContents config{"config.bundle", {}, {}};
    config.files.push_back({"Languages.bytes", std::move(languages.bytes())});
    config.files.push_back({"SysMsg.bytes", std::move(sysMsg.bytes())});
    engine::WriteBundleFile(platform / "config.bundle", engine::PackBundle(std::move(config)).value().bytes);
    const std::string manifest = "manifest 1\nbundle config.bundle\n";
    engine::BundleContents manifestContents{
        "manifest.bundle", {}, {{"AssetBundleManifest", {manifest.begin(), manifest.end()}}}};
    engine::WriteBundleFile(platform / (Quillon::FileUtils::PlatformName() + ".bundle"),
                            engine::PackBundle(std::move(manifestContents)).value().bytes);

    engine::GameObject::Create("Loader")->AddComponent<Quillon::AssetLoader>();
    Quillon::Localization::SetLocale(Quillon::Locale::enUS);
    // Loaded once ahead of the run, so the timed passes ask for SysMsg alone.
    game::ConfLanguages::LoadAsset();
  }
  ~Bench() {
    Quillon::AssetLoader::Clearup();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }

  std::filesystem::path root;
  std::size_t tableBytes = 0;
  // Declared before the loop, which is constructed from it. Both exist before the constructor body
  // creates the Loader object and are destroyed only after the destructor body has run Clearup.
  engine::ManualClock clock;
  engine::Loop loop{clock};
};

std::unique_ptr<Bench> g_bench;

void ClearCache(benchmark::State& state) {
  state.PauseTiming();
  Quillon::AssetCache::ClearAllCaches(true);
  state.ResumeTiming();
}

void Bytes(benchmark::State& state) {
  for (auto _ : state) {
    const Quillon::AssetRef asset = Quillon::AssetLoader::LoadAsset("config.bundle", "SysMsg", false);
    benchmark::DoNotOptimize(asset->asset()->bytes().data());
    ClearCache(state);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g_bench->tableBytes));
}

void Load(benchmark::State& state) {
  for (auto _ : state) {
    game::ConfSysMsg::LoadAsset();
    // A wrong row count is reported as an error, so a table that came up short cannot pass for a
    // fast load.
    if (game::ConfSysMsg::array().size() != kRows) state.SkipWithError("the table did not load");
    ClearCache(state);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Table/bytes", Bytes)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Table/load", Load)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  g_bench = std::make_unique<Bench>();
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    const auto bytes = seconds.find("Table/bytes");
    const auto load = seconds.find("Table/load");
    // A benchmark filter can leave either row out; the ratio is then not printed.
    if (bytes != seconds.end() && load != seconds.end() && bytes->second > 0)
      out << "\nratio load/bytes for " << kRows << " rows: " << load->second / bytes->second << "\n";
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Destroyed here and not at static destruction, so the loader is cleared and the folder removed
  // while main is still running.
  g_bench.reset();
  benchmark::Shutdown();
  return 0;
}
