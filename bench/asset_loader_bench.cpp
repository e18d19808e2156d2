// Loading 1,000 small assets of one bundle through the asset loader, synchronously and asynchronously,
// against reading the same bytes straight from the bundle's archive. Every pass starts with the bundle
// closed, so each pays for opening it; the loader's passes end by clearing the cache (not timed), which
// closes it again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/bundle_loads.h"
#include "engine/clock.h"
#include "engine/folders.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_loader.h"
#include "framework/core/file_utils.h"

namespace {

constexpr int kAssets = 1000;
constexpr std::size_t kAssetBytes = 100;
// The manifest text written in Bench's constructor repeats this name, so the two must change
// together.
constexpr const char* kBundle = "bench.bundle";

// Four padded digits, so 7 gives "asset0007": nine characters and the terminator, well within the
// buffer.
std::string AssetName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "asset%04d", i);
  return name;
}

// The bundle, the build's manifest and a loop with the loader, set up once.
struct Bench {
  // The bundle and the manifest are on disk, and the streaming folder is set, before the loader
  // component is created.
  Bench() {
    // The process id keeps the folders of two runs at the same time apart.
    root = std::filesystem::temp_directory_path() / ("asset-loader-bench-" + std::to_string(::getpid()));
    const std::filesystem::path platform = root / Quillon::FileUtils::PlatformName();
    std::filesystem::create_directories(platform);
    engine::Folders::SetStreamingAssets(root.string());

    engine::BundleContents contents{kBundle, {}, {}};
    for (int i = 0; i < kAssets; ++i) {
      // Each asset is one letter repeated, cycling through the alphabet: asset 0 is all "a", asset
      // 27 all "b".
      std::vector<std::uint8_t> bytes(kAssetBytes, static_cast<std::uint8_t>('a' + i % 26));
      // The entry is stored as "assets/asset0007.txt", while the loader cases ask for it as
      // "asset0007", with neither folder nor extension.
      contents.files.push_back({"assets/" + AssetName(i) + ".txt", std::move(bytes)});
    }
    bundlePath = (platform / kBundle).string();
    engine::WriteBundleFile(bundlePath, engine::PackBundle(std::move(contents)).value().bytes);
    const std::string manifest = "manifest 1\nbundle bench.bundle\n";
    engine::BundleContents manifestContents{
        "manifest.bundle", {}, {{"AssetBundleManifest", {manifest.begin(), manifest.end()}}}};
    engine::WriteBundleFile((platform / (Quillon::FileUtils::PlatformName() + ".bundle")).string(),
                            engine::PackBundle(std::move(manifestContents)).value().bytes);

    // Pending bundle loads move on as part of a frame, so LoaderAsync has to step the loop to get
    // its assets.
    loop.AddFrameService(engine::BundleLoads::Update);
    engine::GameObject::Create("Loader")->AddComponent<Quillon::AssetLoader>();
    for (int i = 0; i < kAssets; ++i) names.push_back(AssetName(i));
  }
  // The loader is cleared up before its files are deleted. Passing an error code keeps a failed
  // removal from throwing out of the destructor.
  ~Bench() {
    Quillon::AssetLoader::Clearup();
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }

  std::filesystem::path root;
  std::string bundlePath;
  std::vector<std::string> names;
  engine::ManualClock clock;
  // Declared after the clock because it is built from it: members are constructed in declaration
  // order and destroyed in reverse.
  engine::Loop loop{clock};
};

// Made and torn down in main, while the logging and cache statics it uses still live.
std::unique_ptr<Bench> g_bench;

// Valid only between the creation and the reset of g_bench in main, which enclose the benchmark
// run.
Bench& Setup() { return *g_bench; }

// The reference case: opens the archive anew in each pass and copies out the bytes of all entries,
// without the loader or its cache.
void Archive(benchmark::State& state) {
  Bench& bench = Setup();
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    auto archive = engine::BundleArchive::OpenFile(bench.bundlePath);
    for (int i = 0; i < kAssets; ++i) {
      // Clearing keeps the capacity, so the buffer's growth is paid for early on and not once per
      // asset.
      bytes.clear();
      engine::BundleEntryReader reader(archive.value(), i);
      // The reader hands the data over in chunks, so they are appended rather than taken as one
      // block.
      reader.Read(kAssetBytes, [&](std::span<const std::uint8_t> chunk) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
      });
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}

void LoaderSync(benchmark::State& state) {
  Bench& bench = Setup();
  for (auto _ : state) {
    for (const std::string& name : bench.names)
      benchmark::DoNotOptimize(Quillon::AssetLoader::LoadAsset(kBundle, name, false));
    // Clearing has to happen between passes, or the next one would find the assets cached; the
    // timer stops so that it does not count as loading.
    state.PauseTiming();
    Quillon::AssetCache::ClearAllCaches(true);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}

// Receives the asynchronous results. Only a load that delivers an object is counted, so the count
// is of assets really loaded.
struct Counter {
  void Loaded(const std::string&, const Quillon::AssetRef& obj, const Quillon::CallbackData&) {
    count += obj ? 1 : 0;
  }
  int count = 0;
};

void LoaderAsync(benchmark::State& state) {
  Bench& bench = Setup();
  Counter counter;
  // Bound to the local counter, which therefore has to outlive the requests; each pass waits for
  // its results before it ends.
  const Quillon::ObjectCallback callback(&counter, &Counter::Loaded);
  for (auto _ : state) {
    // Reset before the requests go out, so that a result arriving early is not wiped from the
    // count.
    counter.count = 0;
    for (const std::string& name : bench.names)
      Quillon::AssetLoader::LoadAssetAsync(kBundle, name, callback, nullptr, false);
    while (counter.count < kAssets) {
      bench.loop.Step();
      // The manual clock moves a sixtieth of a second per step without sleeping, so the measured
      // time is the work of the frames and not a wait for them.
      bench.clock.Advance(1.0 / 60);
    }
    state.PauseTiming();
    Quillon::AssetCache::ClearAllCaches(true);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Load/archive", Archive)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Load/sync", LoaderSync)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Load/async", LoaderAsync)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  // Made after the benchmark flags are read and before the cases run, so the setup is not part of
  // any timing.
  g_bench = std::make_unique<Bench>();
  // Each loader case's time over the archive's.
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    const auto archive = seconds.find("Load/archive");
    out << "\nratio loader/archive for " << kAssets << " assets\n";
    for (const char* name : {"Load/sync", "Load/async"}) {
      const auto loader = seconds.find(name);
      // A case left out by a filter has no entry and gets no line. Otherwise 6 ms against the
      // archive's 2 ms prints 3.
      if (archive != seconds.end() && archive->second > 0 && loader != seconds.end())
        out << "  " << name << ": " << loader->second / archive->second << "\n";
    }
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_bench.reset();
  benchmark::Shutdown();
  return 0;
}
