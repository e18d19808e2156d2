// The loaded bundles by name with their reference counts, the dependencies loaded on their behalf, and the
// pending load operations polled once per frame. Static, main thread only. It knows nothing of the cache or
// the loader above it: what an operation hands on when it finishes is the operation's own affair.
//
// Reference rule: a bundle's count starts at 1 with its first load; every further load (synchronous,
// asynchronous, or joining a running asynchronous load) adds 1, and so does each loaded bundle that depends
// on it; every UnloadAssetBundle takes 1. At 0 the bundle is unloaded and its dependencies each lose the 1 it
// held.
//
// Who gives a reference back:
//   LoadAssetBundle, LoadAssetBundleAsync          the caller, by name (UnloadAssetBundle)
//   AcquireAssetBundle, AcquireAssetBundleAsync    the BundleReference, when its holder lets it go
//   a dependency                                   the manager, when its dependent bundle is unloaded
//   anything, at Cleanup                           nobody: every bundle is unloaded, and older
//                                                  BundleReferences give back nothing
//
// Bundle names from callers are checked as the manifest's are (engine::BundleNameProblem): a refused name
// opens no file and fails as a bundle that is not valid.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/result.h"
#include "framework/assets/asset_bundle_manifest.h"
#include "framework/assets/load_operation.h"
#include "framework/assets/loaded_asset_bundle.h"

namespace Quillon {

// One reference on a bundle, given back when it is reset or destroyed. Only the manager makes them; one made
// before a Cleanup gives back nothing.
class BundleReference {
 public:
  BundleReference() = default;
  BundleReference(BundleReference&& other) noexcept;
  BundleReference& operator=(BundleReference&& other) noexcept;
  BundleReference(const BundleReference&) = delete;
  BundleReference& operator=(const BundleReference&) = delete;
  ~BundleReference() { Reset(); }

  explicit operator bool() const { return !m_assetBundleName.empty(); }
  const std::string& assetBundleName() const { return m_assetBundleName; }
  // Gives the reference back now; an empty one does nothing.
  void Reset();
  // Leaves the reference to a later UnloadAssetBundle by name.
  void Detach();

 private:
  friend class AssetBundleManager;
  BundleReference(std::string assetBundleName, std::uint64_t generation)
      : m_assetBundleName(std::move(assetBundleName)), m_generation(generation) {}

  std::string m_assetBundleName;
  std::uint64_t m_generation = 0;
};

class AssetBundleManager {
 public:
  static constexpr std::string_view BundleExt = ".bundle";

  // The preferred variant names, best first; none at start.
  static const std::optional<std::vector<std::string>>& activeVariants();
  static void setActiveVariants(std::optional<std::vector<std::string>> variants);

  // Reads the build's manifest from the bundle named after the platform.
  static void Initialize();
  // Polls the pending operations once: finished ones run OnFinished and leave the list, the others Update.
  static void Update();
  // Unloads every bundle with the objects loaded from it and forgets all state but the manifest.
  static void Cleanup();

  // Synchronous load with dependencies; takes one reference. None when the bundle cannot be loaded (its error
  // is then recorded) or is loading asynchronously.
  static std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const std::string& assetBundleName);
  // Asynchronous load with dependencies; takes one reference.
  static void LoadAssetBundleAsync(const std::string& assetBundleName);
  // The asynchronous load through a web download of each bundle's file address (FileUtils::GetFileUrl),
  // dependencies included; takes one reference.
  static void LoadAssetBundleFromWWW(const std::string& assetBundleName);
  // Gives back one reference.
  static void UnloadAssetBundle(const std::string& assetBundleName);

  // The same loads, with the reference in a holder's hands. A failed synchronous load gives an empty
  // reference; an asynchronous one always holds one, also for a load that will fail.
  struct AcquiredBundle {
    std::shared_ptr<engine::AssetBundle> bundle;
    BundleReference reference;
  };
  [[nodiscard]] static AcquiredBundle AcquireAssetBundle(const std::string& assetBundleName);
  [[nodiscard]] static BundleReference AcquireAssetBundleAsync(const std::string& assetBundleName);

  // The bundle when it and every dependency recorded for it are loaded, null while something is still
  // loading; the error when it or a dependency failed.
  static engine::Result<std::shared_ptr<LoadedAssetBundle>> GetLoadedAssetBundle(
      const std::string& assetBundleName);
  static bool HasAssetBundle(const std::string& assetBundleName);
  static bool HasAsset(const std::string& assetBundleName, const std::string& assetName);
  // Opens every bundle the manifest lists and reads each of its assets through (their checksums): the first
  // that cannot be read fails as "<bundle> in \"<its folder>\" could not be read: <reason>".
  static engine::Result<> CheckAllBundles();
  static std::string RemapVariantName(const std::string& assetBundleName);

  // The pending operations (bundle, asset and level loads) in the order they were added.
  static const std::vector<std::shared_ptr<LoadOperation>>& loadingOperations();
  // Appends an operation to be polled from the next Update on (or later in a running one).
  static void AddOperation(std::shared_ptr<LoadOperation> operation);
  static bool IsPending(const LoadOperation& operation);

  // The loaded bundles and their counts (diagnostics and tests).
  static std::map<std::string, int> ReferenceCounts();

 private:
  enum class LoadMode { Synchronous, Asynchronous, FromWWW };
  static std::shared_ptr<LoadedAssetBundle> LoadAssetBundleInternal(const std::string& assetBundleName,
                                                                    LoadMode mode);
  static void LoadDependencies(const std::string& assetBundleName, LoadMode mode);
  static bool UnloadAssetBundleInternal(const std::string& assetBundleName);
  static void ProcessFinished(const LoadOperation& operation);
};

}  // namespace Quillon
