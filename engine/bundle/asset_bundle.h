// Asset bundles: opening a bundle file, its asset names and dependencies, loading assets synchronously or
// asynchronously, unloading, and freeing the loaded assets that no one holds any more.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/bundle_manifest.h"
#include "engine/bundle_loads.h"

namespace engine {

// An asset loaded from a bundle. It keeps its bytes until it is unloaded, alone or with its bundle.
class Asset {
 public:
  Asset(std::string name, std::string bundleName, std::vector<std::uint8_t> bytes)
      : m_name(std::move(name)), m_bundleName(std::move(bundleName)), m_bytes(std::move(bytes)) {}

  const std::string& name() const { return m_name; }
  const std::string& bundleName() const { return m_bundleName; }
  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  std::string_view text() const { return {reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()}; }

  bool isLoaded() const { return m_loaded; }
  // Frees the bytes; the asset stays as an empty, unloaded object.
  void Unload();

 private:
  std::string m_name;
  std::string m_bundleName;
  std::vector<std::uint8_t> m_bytes;
  bool m_loaded = true;
};

class AssetLoadRequest;
class BundleCreateRequest;

// An open bundle. Its manifest has been checked against the archive and its content hash verified over every
// asset when it was opened. It holds every asset loaded from it until the bundle is unloaded or
// UnloadUnusedAssets finds no other holder. Main thread only.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  static Result<std::shared_ptr<AssetBundle>> LoadFromFile(const std::string& path);
  static Result<std::shared_ptr<AssetBundle>> LoadFromMemory(std::vector<std::uint8_t> bytes);
  // Opens and verifies the bundle over later frames (BundleLoads::Update).
  static std::shared_ptr<BundleCreateRequest> LoadFromFileAsync(const std::string& path);

  const std::string& name() const { return m_manifest.name; }
  const std::vector<std::string>& dependencies() const { return m_manifest.dependencies; }
  std::uint64_t contentHash() const { return m_manifest.contentHash; }

  // Assets are named by their path in the bundle, or by their short name: the file name without folder and
  // extension ("MainHotfix" for "scripts/MainHotfix.lua"), the first by path where several share one.
  // Once the bundle is unloaded it has none.
  bool Contains(std::string_view assetName) const;
  // The paths, sorted.
  std::vector<std::string> GetAllAssetNames() const;

  // An asset that the bundle still holds is given again, not read again.
  Result<std::shared_ptr<Asset>> LoadAsset(std::string_view assetName);
  // Reads the asset over later frames. A request for an unknown asset, or on an unloaded bundle, fails on the
  // next frame.
  std::shared_ptr<AssetLoadRequest> LoadAssetAsync(std::string_view assetName);

  // Closes the bundle. Pending asynchronous loads from it fail. With unloadAllLoadedObjects, every asset
  // loaded from it is unloaded too; otherwise those stay usable.
  void Unload(bool unloadAllLoadedObjects);
  bool isUnloaded() const { return m_archive == nullptr; }

  // Frees, in every open bundle, the loaded assets that nothing outside the bundle holds (their bytes go and
  // the bundle forgets them; a later load reads them again). Returns how many were freed.
  static std::size_t UnloadUnusedAssets();

 private:
  friend class AssetLoadRequest;
  friend class BundleCreateRequest;
  explicit AssetBundle(std::shared_ptr<BundleArchive> archive);
  std::shared_ptr<Asset> FindLoaded(int assetIndex) const;
  std::shared_ptr<Asset> Register(int assetIndex, std::vector<std::uint8_t> bytes);

  std::shared_ptr<BundleArchive> m_archive;  // none once unloaded
  BundleManifest m_manifest;
  std::unordered_map<std::string, std::shared_ptr<Asset>> m_loaded;
};

// An asynchronous open of a bundle file; bundle() is set once it is done without error.
class BundleCreateRequest : public BundleOperation {
 public:
  explicit BundleCreateRequest(std::string path) : m_path(std::move(path)) {}
  const std::shared_ptr<AssetBundle>& bundle() const { return m_bundle; }

 protected:
  void Step(std::uint64_t byteBudget) override;

 private:
  friend class AssetBundle;
  explicit BundleCreateRequest(std::shared_ptr<BundleArchive> archive) : m_archive(std::move(archive)) {}

  std::string m_path;
  std::shared_ptr<BundleArchive> m_archive;
  std::size_t m_nextAsset = 0;
  std::unique_ptr<BundleEntryReader> m_reader;
  BundleContentHash m_hash;
  std::uint64_t m_bytesHashed = 0;
  std::uint64_t m_bytesTotal = 0;
  std::shared_ptr<AssetBundle> m_bundle;
};

// An asynchronous read of one asset; asset() is set once it is done without error.
class AssetLoadRequest : public BundleOperation {
 public:
  AssetLoadRequest(std::weak_ptr<AssetBundle> bundle, std::string assetName);
  const std::string& assetName() const { return m_assetName; }
  const std::shared_ptr<Asset>& asset() const { return m_asset; }

 protected:
  void Step(std::uint64_t byteBudget) override;

 private:
  std::weak_ptr<AssetBundle> m_bundle;
  std::string m_assetName;
  int m_assetIndex = -1;
  std::unique_ptr<BundleEntryReader> m_reader;
  std::vector<std::uint8_t> m_bytes;
  std::shared_ptr<Asset> m_asset;
};

}  // namespace engine
