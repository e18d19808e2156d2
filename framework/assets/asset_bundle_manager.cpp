/*
 * Loads bundles by name, counts their users and unloads them when the last one lets go, with one
 * BundleState singleton behind the static functions. A load tries the cache, then a running load,
 * and only then opens a file or download; its dependencies are requested along with it and
 * recorded, so that unloading gives back the same ones. Asynchronous loads end in Update, which
 * files the result in the cache or among the errors. Initialize must have read the manifest before
 * dependencies or variants can be resolved.
 */
#include "framework/assets/asset_bundle_manager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <filesystem>
#include <span>
#include <utility>

#include "engine/bundle/bundle_archive.h"
#include "engine/singleton.h"
#include "framework/assets/asset_bundle_load_operation.h"
#include "framework/core/caught_failure.h"
#include "framework/core/file_utils.h"
#include "framework/core/log.h"

namespace Quillon {

namespace {

constexpr std::uint64_t kCheckStepBytes = 1u << 20;

// A name is in loadingBundles or in assetBundleCache, not in both: a load starts only when the
// cache lacks the name, and ProcessFinished moves it over.
struct BundleState {
  std::optional<std::vector<std::string>> activeVariants;
  std::optional<AssetBundleManifest> manifest;
  // True while Initialize runs; it silences the missing-manifest error, since the manifest's own
  // bundle is loaded before there is a manifest.
  bool isInitialize = false;
  std::map<std::string, std::shared_ptr<LoadedAssetBundle>, std::less<>> assetBundleCache;
  std::map<std::string, std::shared_ptr<AssetBundleLoadOperation>, std::less<>> loadingBundles;
  std::map<std::string, std::vector<std::string>, std::less<>> dependencies;
  // An entry stays until a new asynchronous load starts, a synchronous one succeeds, or Cleanup
  // runs.
  std::map<std::string, std::string, std::less<>> loadingErrors;
  std::vector<std::shared_ptr<LoadOperation>> loadingOperations;
  std::uint64_t generation = 1;  // the Cleanups so far, plus one: a BundleReference's age

  void Reset();
};

BundleState& State() { return engine::Singleton<BundleState>::Instance(); }

std::string BundlePath(const std::string& assetBundleName) {
  return FileUtils::GetAssetPath(FileUtils::PlatformName() + "/" + assetBundleName);
}

std::string BundleUrl(const std::string& assetBundleName) {
  return FileUtils::GetFileUrl(FileUtils::PlatformName() + "/" + assetBundleName);
}

// "ui.hd.bundle" gives "ui"; without a point, find returns npos and the whole name comes back.
std::string_view BeforeFirstPoint(std::string_view name) { return name.substr(0, name.find('.')); }

// The second "."-separated part of a variant bundle's name.
std::string_view VariantOf(std::string_view name) {
  // "ui.hd.bundle" and "ui.hd" both give "hd"; "ui" gives an empty view.
  const std::size_t first = name.find('.');
  if (first == std::string_view::npos) return {};
  const std::string_view rest = name.substr(first + 1);
  return rest.substr(0, rest.find('.'));
}

}  // namespace

// exchange leaves the source's name empty, which a plain string move does not promise, so the
// source's destructor gives nothing back.
BundleReference::BundleReference(BundleReference&& other) noexcept
    : m_assetBundleName(std::exchange(other.m_assetBundleName, {})),
      m_generation(std::exchange(other.m_generation, 0)) {}

BundleReference& BundleReference::operator=(BundleReference&& other) noexcept {
  if (this != &other) {
    Reset();
    m_assetBundleName = std::exchange(other.m_assetBundleName, {});
    m_generation = std::exchange(other.m_generation, 0);
  }
  return *this;
}

void BundleReference::Reset() {
  if (m_assetBundleName.empty()) return;
  const std::string name = std::exchange(m_assetBundleName, {});
  // After a Cleanup the same name may have been loaded anew; the generation keeps an old reference
  // from taking a count off that new load.
  if (m_generation == State().generation) AssetBundleManager::UnloadAssetBundle(name);
}

void BundleReference::Detach() { m_assetBundleName.clear(); }

const std::optional<std::vector<std::string>>& AssetBundleManager::activeVariants() {
  return State().activeVariants;
}

// No value makes RemapVariantName return names unchanged, whereas an empty list still lets it
// choose, with a warning. Dependencies already recorded keep their names.
void AssetBundleManager::setActiveVariants(std::optional<std::vector<std::string>> variants) {
  State().activeVariants = std::move(variants);
}

void AssetBundleManager::Initialize() {
  BundleState& state = State();
  state.isInitialize = true;
  const std::string manifestBundle = FileUtils::PlatformName() + std::string(BundleExt);
  if (const auto bundle = LoadAssetBundle(manifestBundle)) {
    if (bundle->Contains(AssetBundleManifest::ASSET_NAME)) {
      auto asset = bundle->LoadAsset(AssetBundleManifest::ASSET_NAME);
      if (asset) {
        auto manifest = AssetBundleManifest::Read(asset.value()->text());
        if (manifest) {
          state.manifest = std::move(manifest.value());
        } else {
          Log::Asset().Error("AssetBundleManager.Initialize() - {0}", manifest.error());
        }
      } else {
        Log::Asset().Error("AssetBundleManager.Initialize() - {0}", asset.error());
      }
    }
    // LoadAssetBundle left its reference to the caller, so it is given back here by name, whether
    // or not the manifest could be read.
    UnloadAssetBundle(manifestBundle);
  }
  state.isInitialize = false;
}

void AssetBundleManager::Update() {
  auto& operations = State().loadingOperations;
  // Indexed rather than iterated, because a completion may append to the list and reallocate it;
  // operations added on the way are reached in this same pass.
  for (std::size_t index = 0; index < operations.size();) {
    // This copy keeps the operation alive after its erase, until ProcessFinished is done with it.
    const std::shared_ptr<LoadOperation> operation = operations[index];
    if (!operation->isDone()) {
      operation->Update();
      ++index;
      continue;
    }
    // A throwing completion is logged and its operation still leaves the list, so it is not run
    // again and the others get their turn.
    try {
      operation->OnFinished();
    } catch (...) {
      LogCaughtFailure(Log::Asset(), "AssetBundleManager.Update() - a load completion failed");
    }
    // A completion may have changed the list; remove this operation wherever it now stands.
    if (index < operations.size() && operations[index] == operation) {
      // The index stays put, as the next operation slides into this place: erasing index 1 of 3
      // brings the former 2 to 1.
      operations.erase(operations.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (auto it = std::find(operations.begin(), operations.end(), operation); it != operations.end()) {
      index = static_cast<std::size_t>(it - operations.begin());
      operations.erase(it);
    }
    ProcessFinished(*operation);
  }
}

// Files the outcome of a bundle load under its name; other kinds of operation leave the maps
// alone. It must come after OnFinished, which can still set the error read here.
void AssetBundleManager::ProcessFinished(const LoadOperation& operation) {
  const auto* bundleLoad = dynamic_cast<const AssetBundleLoadOperation*>(&operation);
  if (!bundleLoad) return;
  BundleState& state = State();
  const std::string& name = bundleLoad->assetBundleName();
  if (bundleLoad->error().empty()) {
    state.assetBundleCache[name] = bundleLoad->assetBundle();
  } else {
    state.loadingErrors[name] = "Failed downloading bundle " + name + ": " + bundleLoad->error();
  }
  state.loadingBundles.erase(name);
}

// Leaves manifest, activeVariants and isInitialize as they are. The moved-out operations live
// until the return, so they are destroyed after the bundles are unloaded.
void AssetBundleManager::Cleanup() {
  BundleState& state = State();
  // The references held anywhere are void from here on, so the operations dropped below give back nothing.
  ++state.generation;
  // Moved out first: unloading must not meet a half-cleared map.
  auto loaded = std::move(state.assetBundleCache);
  auto operations = std::move(state.loadingOperations);
  auto loading = std::move(state.loadingBundles);
  state.assetBundleCache.clear();
  state.loadingOperations.clear();
  state.loadingBundles.clear();
  state.loadingErrors.clear();
  state.dependencies.clear();
  for (auto& [name, bundle] : loaded) bundle->Unload(true);
}

// Cleanup acts on State(), so this relies on being called on the singleton. The generation is not
// set back to 1, which keeps references from before the reset void.
void BundleState::Reset() {
  AssetBundleManager::Cleanup();
  manifest.reset();
  activeVariants.reset();
}

std::shared_ptr<engine::AssetBundle> AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName) {
  AcquiredBundle acquired = AcquireAssetBundle(assetBundleName);
  // Without this the reference would give the bundle back at the return.
  acquired.reference.Detach();
  return std::move(acquired.bundle);
}

void AssetBundleManager::LoadAssetBundleAsync(const std::string& assetBundleName) {
  AcquireAssetBundleAsync(assetBundleName).Detach();
}

// LoadDependencies returns early when a record exists, so a repeated load adds 1 to the bundle but
// nothing to its dependencies.
AssetBundleManager::AcquiredBundle AssetBundleManager::AcquireAssetBundle(
    const std::string& assetBundleName) {
  LoadDependencies(assetBundleName, LoadMode::Synchronous);
  if (const auto record = LoadAssetBundleInternal(assetBundleName, LoadMode::Synchronous)) {
    return {record->assetBundle(), BundleReference(assetBundleName, State().generation)};
  }
  // A failed load holds nothing, so the dependencies loaded for it are given back at once; while an
  // asynchronous load of the bundle runs, they are that load's.
  if (!State().loadingBundles.contains(assetBundleName)) UnloadAssetBundle(assetBundleName);
  return {};
}

// A null result means that a new load was started, and only then are dependencies requested. The
// reference is made even if the load will fail, because giving it back also releases those
// dependencies.
BundleReference AssetBundleManager::AcquireAssetBundleAsync(const std::string& assetBundleName) {
  if (!LoadAssetBundleInternal(assetBundleName, LoadMode::Asynchronous)) {
    LoadDependencies(assetBundleName, LoadMode::Asynchronous);
  }
  return BundleReference(assetBundleName, State().generation);
}

void AssetBundleManager::LoadAssetBundleFromWWW(const std::string& assetBundleName) {
  if (!LoadAssetBundleInternal(assetBundleName, LoadMode::FromWWW)) {
    LoadDependencies(assetBundleName, LoadMode::FromWWW);
  }
}

// Takes one reference on each dependency the manifest lists, once per dependent bundle: the record
// made at the end stops later calls.
void AssetBundleManager::LoadDependencies(const std::string& assetBundleName, LoadMode mode) {
  BundleState& state = State();
  if (!state.manifest) {
    if (!state.isInitialize) {
      Log::Asset().Error("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
    }
    return;
  }
  if (state.dependencies.contains(assetBundleName)) return;
  std::vector<std::string> dependencies = state.manifest->GetAllDependencies(assetBundleName);
  if (dependencies.empty()) return;
  for (std::string& dependency : dependencies) {
    // Changed in place, so the record holds the names really requested; an unload after the active
    // variants changed still gives back the right ones.
    dependency = RemapVariantName(dependency);
    LoadAssetBundleInternal(dependency, mode);
  }
  // Recorded even when a dependency failed, so that GetLoadedAssetBundle can report its error.
  state.dependencies.emplace(assetBundleName, std::move(dependencies));
}

// Returns the record when the bundle is cached, joined while loading, or loaded here
// synchronously. Null means either that an asynchronous load was just started or that a
// synchronous one failed, so callers read it by mode.
std::shared_ptr<LoadedAssetBundle> AssetBundleManager::LoadAssetBundleInternal(
    const std::string& assetBundleName, LoadMode mode) {
  BundleState& state = State();
  const bool async = mode != LoadMode::Synchronous;
  if (const auto cached = state.assetBundleCache.find(assetBundleName);
      cached != state.assetBundleCache.end()) {
    cached->second->Retain();
    return cached->second;
  }
  const auto running = state.loadingBundles.find(assetBundleName);
  if (async && running != state.loadingBundles.end()) {
    running->second->assetBundle()->Retain();
    return running->second->assetBundle();
  }
  // A caller's name is outside input as much as the manifest's: it must not lead out of the bundle folder.
  const std::optional<std::string> nameProblem = engine::BundleNameProblem(assetBundleName);
  if (nameProblem) {
    Log::Asset().Warning("AssetBundleManager - refused the bundle name \"{0}\": {1}", assetBundleName,
                         *nameProblem);
  }
  const std::string path = nameProblem ? std::string() : BundlePath(assetBundleName);
  if (async) {
    std::shared_ptr<AssetBundleLoadOperation> operation;
    if (mode == LoadMode::FromWWW) {
      // A refused name passes a null download, so the operation starts out failed and reports
      // through Update like other failures.
      operation = std::make_shared<AssetBundleDownloadOperation>(
          assetBundleName, nameProblem ? nullptr : std::make_shared<WebDownload>(BundleUrl(assetBundleName)));
    } else {
      operation = std::make_shared<AssetBundleCreateOperation>(
          assetBundleName, nameProblem ? nullptr : engine::AssetBundle::LoadFromFileAsync(path));
    }
    state.loadingOperations.push_back(operation);
    state.loadingBundles.emplace(assetBundleName, std::move(operation));
    // An old error would make GetLoadedAssetBundle report failure while the new load runs.
    state.loadingErrors.erase(assetBundleName);
    return nullptr;
  }
  // No error is recorded here, since the running load can still succeed.
  if (running != state.loadingBundles.end()) {
    Log::Asset().Warning("LoadAsset Failed! - {0} is loading async.", assetBundleName);
    return nullptr;
  }
  if (nameProblem) {
    state.loadingErrors[assetBundleName] = NotValidAssetBundleError(assetBundleName);
    return nullptr;
  }
  auto bundle = engine::AssetBundle::LoadFromFile(path);
  if (!bundle) {
    const std::string error = NotValidAssetBundleError(assetBundleName);
    Log::Asset().Debug("{0} ({1})", error, bundle.error());
    state.loadingErrors[assetBundleName] = error;
    return nullptr;
  }
  auto record = std::make_shared<LoadedAssetBundle>(std::move(bundle.value()));
  state.assetBundleCache.emplace(assetBundleName, record);
  state.loadingErrors.erase(assetBundleName);
  return record;
}

// Example: A depends on B and C, and B was also loaded directly, giving A 1, B 2, C 1. Unloading A
// removes A and C and leaves B at 1.
void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
  BundleState& state = State();
  if (!UnloadAssetBundleInternal(assetBundleName)) return;
  const auto recorded = state.dependencies.find(assetBundleName);
  if (recorded == state.dependencies.end()) return;
  const std::vector<std::string> dependencies = std::move(recorded->second);
  state.dependencies.erase(recorded);
  // A dependency that goes too gives back what it holds itself (it was loaded directly as well); the
  // manifest has no cycles, and each record is taken before its names are followed.
  for (const std::string& dependency : dependencies) UnloadAssetBundle(dependency);
}

bool AssetBundleManager::UnloadAssetBundleInternal(const std::string& assetBundleName) {
  BundleState& state = State();
  const auto cached = state.assetBundleCache.find(assetBundleName);
  // An uncached name counts as gone, which lets UnloadAssetBundle give back the dependencies
  // recorded for a load that failed.
  if (cached == state.assetBundleCache.end()) return true;
  if (!cached->second->Release()) return false;
  state.assetBundleCache.erase(cached);
  Log::Asset().Info("{0} has been unloaded successfully", assetBundleName);
  return true;
}

// Checks the bundle's own error, then its presence, then its dependencies in recorded order. The
// first one failed or absent decides: a dependency still loading ahead of a failed one gives null
// until it has arrived. A name that was not requested gives null too.
engine::Result<std::shared_ptr<LoadedAssetBundle>> AssetBundleManager::GetLoadedAssetBundle(
    const std::string& assetBundleName) {
  BundleState& state = State();
  if (const auto failed = state.loadingErrors.find(assetBundleName); failed != state.loadingErrors.end())
    return engine::Error{failed->second};
  const auto cached = state.assetBundleCache.find(assetBundleName);
  if (cached == state.assetBundleCache.end()) return std::shared_ptr<LoadedAssetBundle>();
  const auto recorded = state.dependencies.find(assetBundleName);
  if (recorded == state.dependencies.end()) return cached->second;
  for (const std::string& dependency : recorded->second) {
    if (const auto failed = state.loadingErrors.find(dependency); failed != state.loadingErrors.end())
      return engine::Error{failed->second};
    if (!state.assetBundleCache.contains(dependency)) return std::shared_ptr<LoadedAssetBundle>();
  }
  return cached->second;
}

// Reads the files directly and leaves the cache and counts untouched; without a manifest there is
// nothing to check and it succeeds.
engine::Result<> AssetBundleManager::CheckAllBundles() {
  const auto& manifest = State().manifest;
  if (!manifest) return {};
  for (const AssetBundleManifest::Entry& entry : manifest->entries()) {
    const std::string path = BundlePath(entry.name);
    auto fail = [&](std::string reason) {
      // The message names the file already.
      if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
      return engine::Error{entry.name + " in \"" + std::filesystem::path(path).parent_path().string() +
                           "\" could not be read: " + reason};
    };
    auto opened = engine::BundleArchive::OpenFile(path);
    if (!opened) return fail(opened.error());
    // Every entry is read through once, so that a damaged one fails here rather than as an empty table or
    // a load that never ends.
    const std::shared_ptr<engine::BundleArchive>& archive = opened.value();
    for (std::size_t asset = 0; asset < archive->manifest().assets.size(); ++asset) {
      engine::BundleEntryReader reader(archive, static_cast<int>(asset));
      while (!reader.done()) {
        if (!reader.Read(kCheckStepBytes, [](std::span<const std::uint8_t>) {})) return fail(reader.error());
      }
    }
  }
  return {};
}

bool AssetBundleManager::HasAssetBundle(const std::string& assetBundleName) {
  const auto& manifest = State().manifest;
  return manifest && manifest->HasAssetBundle(assetBundleName);
}

// False also while the bundle or a recorded dependency is still loading or has failed.
bool AssetBundleManager::HasAsset(const std::string& assetBundleName, const std::string& assetName) {
  const auto record = GetLoadedAssetBundle(assetBundleName);
  return record && record.value() && record.value()->assetBundle() &&
         record.value()->assetBundle()->Contains(assetName);
}

// Picks, among variants with the same base name, the one standing earliest in the active list.
// With "hd", "sd" active, "ui.sd" scores 1 and "ui.hd" 0, so both names map to "ui.hd". Names the
// manifest does not list as variants come back unchanged.
std::string AssetBundleManager::RemapVariantName(const std::string& assetBundleName) {
  const BundleState& state = State();
  if (!state.manifest || !state.activeVariants) return assetBundleName;
  const std::vector<std::string>& variants = state.manifest->GetAllAssetBundlesWithVariant();
  if (std::find(variants.begin(), variants.end(), assetBundleName) == variants.end()) return assetBundleName;

  // One below the starting INT_MAX, so an inactive variant beats no choice at all yet loses to an
  // active one.
  constexpr int kNotActive = INT_MAX - 1;
  const std::string_view baseName = BeforeFirstPoint(assetBundleName);
  const std::vector<std::string>& active = *state.activeVariants;
  int bestValue = INT_MAX;
  const std::string* best = nullptr;
  for (const std::string& candidate : variants) {
    if (BeforeFirstPoint(candidate) != baseName) continue;
    const auto found = std::find(active.begin(), active.end(), VariantOf(candidate));
    const int value = found == active.end() ? kNotActive : static_cast<int>(found - active.begin());
    // Strictly less keeps the earlier candidate on a tie: if none is active, the first in the
    // manifest's order wins.
    if (value < bestValue) {
      bestValue = value;
      best = &candidate;
    }
  }
  if (!best) return assetBundleName;
  if (bestValue == kNotActive) {
    Log::Asset().Warning(
        "Ambigious asset bundle variant chosen because there was no matching active variant: {0}", *best);
  }
  return *best;
}

const std::vector<std::shared_ptr<LoadOperation>>& AssetBundleManager::loadingOperations() {
  return State().loadingOperations;
}

void AssetBundleManager::AddOperation(std::shared_ptr<LoadOperation> operation) {
  // Nulls are dropped because Update dereferences the entries unchecked.
  if (operation) State().loadingOperations.push_back(std::move(operation));
}

// Compares addresses. An operation still counts as pending during its own OnFinished, since Update
// removes it afterwards.
bool AssetBundleManager::IsPending(const LoadOperation& operation) {
  const auto& pending = State().loadingOperations;
  return std::any_of(pending.begin(), pending.end(),
                     [&](const std::shared_ptr<LoadOperation>& entry) { return entry.get() == &operation; });
}

// A snapshot of the cache; bundles still loading are absent, whatever their count so far.
std::map<std::string, int> AssetBundleManager::ReferenceCounts() {
  std::map<std::string, int> counts;
  for (const auto& [name, bundle] : State().assetBundleCache) counts.emplace(name, bundle->referencedCount());
  return counts;
}

}  // namespace Quillon
