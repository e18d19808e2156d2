/*
 * Opens bundles and loads assets from them through requests that work in steps, each limited by a
 * byte budget. The blocking calls complete a request on the spot, while the async ones queue the
 * same kind of request, so both take the same path. Opening reads every asset and compares the
 * content hash before a bundle exists. A bundle keeps the assets it has loaded by name, so
 * repeated loads share one object until it is unloaded.
 */
#include "engine/bundle/asset_bundle.h"

namespace engine {
namespace {

// Every bundle opened and not yet released, for UnloadUnusedAssets.
std::vector<std::weak_ptr<AssetBundle>>& OpenBundles() {
  static std::vector<std::weak_ptr<AssetBundle>> bundles;
  return bundles;
}

// Holds only weak pointers, so tracking keeps no bundle alive; clearing the expired ones here
// stops the list from growing with bundles long gone.
void Track(const std::shared_ptr<AssetBundle>& bundle) {
  auto& bundles = OpenBundles();
  std::erase_if(bundles, [](const std::weak_ptr<AssetBundle>& open) { return open.expired(); });
  bundles.push_back(bundle);
}

// Call it only on a completed request: an empty error is taken as success.
Result<std::shared_ptr<AssetBundle>> ResultOf(const BundleCreateRequest& request) {
  if (!request.error().empty()) return Result<std::shared_ptr<AssetBundle>>::Failure(request.error());
  return request.bundle();
}

}  // namespace

// Callers that still hold the asset keep a valid object, which now reports that it is not loaded.
void Asset::Unload() {
  m_bytes = {};
  m_loaded = false;
}

Result<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFile(const std::string& path) {
  BundleCreateRequest request(path);
  request.Complete();
  return ResultOf(request);
}

Result<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes) {
  // The archive is opened here, so the request starts with one and its Step skips opening a file.
  auto archive = BundleArchive::OpenMemory(std::move(bytes));
  if (!archive) return Result<std::shared_ptr<AssetBundle>>::Failure(archive.error());
  BundleCreateRequest request(std::move(archive.value()));
  request.Complete();
  return ResultOf(request);
}

std::shared_ptr<BundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  auto request = std::make_shared<BundleCreateRequest>(path);
  BundleLoads::Queue(request);
  return request;
}

// The manifest is read through m_archive because the parameter has been moved from; this needs
// m_archive to be declared before m_manifest.
AssetBundle::AssetBundle(std::shared_ptr<BundleArchive> archive)
    : m_archive(std::move(archive)), m_manifest(m_archive->manifest()) {}

bool AssetBundle::Contains(std::string_view assetName) const {
  return m_archive != nullptr && m_archive->FindAsset(assetName) >= 0;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  if (m_archive == nullptr) return names;
  for (const auto& asset : m_manifest.assets) names.push_back(asset.name);
  return names;
}

Result<std::shared_ptr<Asset>> AssetBundle::LoadAsset(std::string_view assetName) {
  // The request holds the bundle weakly, so a queued load does not keep it alive and fails if the
  // bundle is released first.
  AssetLoadRequest request(weak_from_this(), std::string(assetName));
  request.Complete();
  if (!request.error().empty()) return Result<std::shared_ptr<Asset>>::Failure(request.error());
  return request.asset();
}

std::shared_ptr<AssetLoadRequest> AssetBundle::LoadAssetAsync(std::string_view assetName) {
  auto request = std::make_shared<AssetLoadRequest>(weak_from_this(), std::string(assetName));
  BundleLoads::Queue(request);
  return request;
}

// With true, assets that callers still hold lose their bytes too; with false they stay usable, but
// the bundle forgets them. Either way the archive goes, after which Contains is false and the list
// of names is empty.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloadAllLoadedObjects) {
    for (auto& [name, asset] : m_loaded) asset->Unload();
  }
  m_loaded.clear();
  m_archive.reset();
}

std::size_t AssetBundle::UnloadUnusedAssets() {
  std::size_t freed = 0;
  auto& bundles = OpenBundles();
  // Expired entries must go first, as the loop below uses the result of lock() without a check.
  std::erase_if(bundles, [](const std::weak_ptr<AssetBundle>& open) { return open.expired(); });
  for (const auto& open : bundles) {
    const auto bundle = open.lock();
    freed += std::erase_if(bundle->m_loaded, [](const auto& entry) {
      // A count of 1 is the map's own pointer; anything above it means someone else still holds
      // the asset.
      if (entry.second.use_count() > 1) return false;
      entry.second->Unload();
      return true;
    });
  }
  return freed;
}

// An entry whose asset was unloaded counts as missing, so the next load reads it again.
std::shared_ptr<Asset> AssetBundle::FindLoaded(int assetIndex) const {
  auto it = m_loaded.find(m_manifest.assets[assetIndex].name);
  return it != m_loaded.end() && it->second->isLoaded() ? it->second : nullptr;
}

std::shared_ptr<Asset> AssetBundle::Register(int assetIndex, std::vector<std::uint8_t> bytes) {
  // Two requests for one asset may finish one after the other; the first one's object stays the asset.
  if (auto loaded = FindLoaded(assetIndex)) return loaded;
  const std::string& path = m_manifest.assets[assetIndex].name;
  auto asset = std::make_shared<Asset>(path, m_manifest.name, std::move(bytes));
  // Assignment and not insertion, so that it replaces an entry left behind by an unloaded asset.
  m_loaded[path] = asset;
  return asset;
}

// Does one slice of the work; the archive, the open reader, the running hash and the next index
// carry over between calls. A budget of 100 over assets of 30 and 90 bytes finishes the first,
// reads 70 of the second and reports 100 / 120; the next call goes on from there.
void BundleCreateRequest::Step(std::uint64_t byteBudget) {
  if (m_archive == nullptr) {
    auto archive = BundleArchive::OpenFile(m_path);
    if (!archive) return Fail(archive.error());
    m_archive = std::move(archive.value());
  }
  const auto& assets = m_archive->manifest().assets;
  // A total of 0 also stands for not yet summed; when every asset is empty, summing again changes
  // nothing.
  if (m_bytesTotal == 0) {
    for (const auto& asset : assets) m_bytesTotal += asset.size;
  }
  auto addToHash = [this](std::span<const std::uint8_t> chunk) { m_hash.Add(chunk); };
  while (m_nextAsset < assets.size() && byteBudget > 0) {
    if (m_reader == nullptr) {
      m_reader = std::make_unique<BundleEntryReader>(m_archive, static_cast<int>(m_nextAsset));
      // Name and size go into the hash once per asset, ahead of its bytes, even if those take
      // several steps.
      m_hash.BeginAsset(assets[m_nextAsset].name, assets[m_nextAsset].size);
    }
    std::uint64_t before = m_reader->bytesRead();
    if (!m_reader->Read(byteBudget, addToHash)) return Fail(m_reader->error());
    std::uint64_t used = m_reader->bytesRead() - before;
    // Relies on Read staying within the budget; more would wrap this unsigned value round.
    byteBudget -= used;
    m_bytesHashed += used;
    if (m_reader->done()) {
      m_reader.reset();
      ++m_nextAsset;
    }
  }
  if (m_nextAsset < assets.size()) {
    SetProgress(static_cast<float>(static_cast<double>(m_bytesHashed) / static_cast<double>(m_bytesTotal)));
    return;
  }
  // Can be compared only now, when all assets have been added in manifest order.
  if (m_hash.value() != m_archive->manifest().contentHash) {
    return Fail(m_archive->source() + ": content hash " + BundleHashText(m_hash.value()) + " differs from " +
                std::string(kBundleManifestEntry) + "'s " +
                BundleHashText(m_archive->manifest().contentHash));
  }
  // This empties m_archive, so Step must not run again afterwards: it would try to open m_path
  // anew.
  m_bundle.reset(new AssetBundle(std::move(m_archive)));
  Track(m_bundle);
  Succeed();
}

AssetLoadRequest::AssetLoadRequest(std::weak_ptr<AssetBundle> bundle, std::string assetName)
    : m_bundle(std::move(bundle)), m_assetName(std::move(assetName)) {}

void AssetLoadRequest::Step(std::uint64_t byteBudget) {
  // The lock keeps the bundle alive for the whole step; between steps it may be released or
  // unloaded, so both are checked each time.
  auto bundle = m_bundle.lock();
  if (bundle == nullptr) return Fail("\"" + m_assetName + "\": its bundle was released");
  if (bundle->isUnloaded()) return Fail(bundle->name() + " is unloaded");
  if (m_reader == nullptr) {
    m_assetIndex = bundle->m_archive->FindAsset(m_assetName);
    if (m_assetIndex < 0) return Fail(bundle->name() + " has no asset \"" + m_assetName + "\"");
    // An asset already loaded is shared and completes the request without any reading.
    if (auto loaded = bundle->FindLoaded(m_assetIndex)) {
      m_asset = std::move(loaded);
      return Succeed();
    }
    m_reader = std::make_unique<BundleEntryReader>(bundle->m_archive, m_assetIndex);
    // The size was proven when the bundle was opened, by reading every asset for the content hash.
    m_bytes.reserve(m_reader->size());
  }
  auto append = [this](std::span<const std::uint8_t> chunk) {
    m_bytes.insert(m_bytes.end(), chunk.begin(), chunk.end());
  };
  if (!m_reader->Read(byteBudget, append)) return Fail(m_reader->error());
  if (!m_reader->done()) {
    SetProgress(static_cast<float>(static_cast<double>(m_reader->bytesRead()) /
                                   static_cast<double>(m_reader->size())));
    return;
  }
  // If another request finished the same asset in the meantime, this returns that object and the
  // bytes read here are dropped.
  m_asset = bundle->Register(m_assetIndex, std::move(m_bytes));
  m_reader.reset();
  Succeed();
}

}  // namespace engine
