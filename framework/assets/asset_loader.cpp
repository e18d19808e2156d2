/*
 * Serves asset loads from the cache where it can and from the bundles otherwise. A synchronous
 * load acquires the bundle, caches the object together with the bundle reference, and completes a
 * request that waits for the same asset. An asynchronous load records a request and queues an
 * operation, which the bundle manager's per-frame update then carries to its end. Cache items and
 * requests share one key, the remapped bundle name plus the asset name, so remapping comes before
 * every lookup. Progress is read from shared pointers to operations, which stay readable after
 * leaving the pending list.
 */
#include "framework/assets/asset_loader.h"

#include <algorithm>

#include "engine/loop.h"
#include "framework/assets/asset_bundle_load_operation.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_load_operation.h"
#include "framework/assets/asset_time.h"
#include "framework/core/log.h"

namespace Quillon {

AssetLoader* AssetLoader::s_instance = nullptr;

namespace {

std::vector<std::shared_ptr<LoadOperation>>& Captured() {
  static std::vector<std::shared_ptr<LoadOperation>> captured;
  return captured;
}

// Being done is not enough: an operation can report done while it still waits in the pending list
// for the update to finish it.
bool IsFinished(const std::shared_ptr<LoadOperation>& operation) {
  return operation->isDone() && !AssetBundleManager::IsPending(*operation);
}

// A finished operation counts whole; one still pending at most 0.99, so the mean reaches 1 only once the
// per-frame update has finished everything.
float MeanProgress(const std::vector<std::shared_ptr<LoadOperation>>& operations) {
  if (operations.empty()) return 0.0f;
  float sum = 0.0f;
  // With one operation finished, one done but pending and one halfway, the mean is (1 + 0.99 +
  // 0.495) / 3, about 0.83.
  for (const auto& operation : operations)
    sum += IsFinished(operation) ? 1.0f : operation->progress() * 0.99f;
  return sum / static_cast<float>(operations.size());
}

// Cuts at the last dot only: "ui/ok.small.png" gives "ok.small". A name without a slash or dot is
// kept whole, since substr takes npos as "to the end".
std::string FileStem(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return file.substr(0, file.rfind('.'));
}

}  // namespace

void AssetLoader::Awake() {
  s_instance = this;
  Log::Asset().Info("Simulation Mode: {0}", "Disabled");
  if (engine::Loop* loop = engine::Loop::Current()) {
    loop->applicationQuit.Add(engine::Event<>::Listener(this, &AssetLoader::OnApplicationQuit));
  }
  AssetBundleManager::Initialize();
}

void AssetLoader::Update() { AssetBundleManager::Update(); }

void AssetLoader::OnDestroy() {
  if (engine::Loop* loop = engine::Loop::Current()) {
    loop->applicationQuit.Remove(engine::Event<>::Listener(this, &AssetLoader::OnApplicationQuit));
  }
  // Another loader may have awoken since and taken the place, so only the current one clears the
  // pointer.
  if (s_instance == this) s_instance = nullptr;
}

void AssetLoader::OnApplicationQuit() { Clearup(); }

AssetRef AssetLoader::LoadAsset(const std::string& assetBundleName, const std::string& assetName,
                                bool persistent) {
  if (assetBundleName.empty() || assetName.empty()) return nullptr;
  const std::string bundleName = AssetBundleManager::RemapVariantName(assetBundleName);
  const std::int64_t stamp = AssetTime::Stamp();
  // A hit refreshes the timestamp but leaves the item's persistence as it was. A cached level
  // record also counts as a hit and returns its null object.
  if (const auto cached = AssetCache::Find(bundleName, assetName)) {
    cached->setLastRequestTimestamp(stamp);
    return cached->assetObject();
  }
  // Given back when this returns, unless the cached item takes it.
  AssetBundleManager::AcquiredBundle bundle = AssetBundleManager::AcquireAssetBundle(bundleName);
  if (!bundle.bundle) {
    Log::Asset().Error(NotValidAssetBundleError(bundleName));
    return nullptr;
  }
  AssetRef asset;
  if (auto loaded = bundle.bundle->LoadAsset(assetName)) asset = AssetObject::Make(std::move(loaded.value()));
  // Covers both an asset the bundle could not load and one that AssetObject::Make turned down.
  if (!asset) {
    Log::MissingAssets().Error("Failed to load bundle for {0}. Should be in bundle {1}.", assetName,
                               bundleName);
    return nullptr;
  }
  Log::Asset().Debug("Profile Asset Load {0}: {1}, Persistent={2}", assetName, AssetTime::SecondsSince(stamp),
                     persistent);
  AssetCache::Add(bundleName, assetName, persistent, asset, std::move(bundle.reference));
  // The object is cached and the request removed before the callers are called, so a callback that
  // asks for this asset again is served from the cache.
  if (const auto request = AssetCache::GetRequest(bundleName, assetName)) {
    AssetCache::RemoveRequest(bundleName, assetName);
    // A request that already failed has answered its callers; it only goes.
    request->OnLoadSucceeded(assetName, asset);
  }
  return asset;
}

void AssetLoader::LoadAssetAsync(const std::string& assetBundleName, const std::string& assetName,
                                 const ObjectCallback& callback, const CallbackData& callbackData,
                                 bool persistent) {
  if (assetBundleName.empty() || assetName.empty()) {
    if (callback) callback(assetName, nullptr, callbackData);
    return;
  }
  const std::string bundleName = AssetBundleManager::RemapVariantName(assetBundleName);
  const std::int64_t stamp = AssetTime::Stamp();
  if (const auto cached = AssetCache::Find(bundleName, assetName)) {
    cached->setLastRequestTimestamp(stamp);
    if (callback) callback(assetName, cached->assetObject(), callbackData);
    return;
  }
  // A recorded request means no second operation. A failed one keeps answering none until it is
  // removed, and a pending one keeps the persistence its first caller chose.
  if (const auto request = AssetCache::GetRequest(bundleName, assetName)) {
    request->lastRequestTimestamp = stamp;
    if (!callback) return;
    if (request->DidFail()) {
      callback(assetName, nullptr, callbackData);
    } else {
      request->AddRequester(callback, callbackData);
    }
    return;
  }
  auto request = std::make_shared<CacheRequest>(persistent);
  request->createdTimestamp = stamp;
  request->lastRequestTimestamp = stamp;
  if (callback) request->AddRequester(callback, callbackData);
  // The request is recorded before its operation is queued, because the operation looks for it by
  // key when it finishes. Without one it would only give back the bundle.
  AssetCache::AddRequest(bundleName, assetName, std::move(request));
  // The bundle is acquired while the arguments are evaluated, so whatever that queues stands ahead
  // of the asset operation.
  AssetBundleManager::AddOperation(std::make_shared<AssetLoadFromBundleOperation>(
      bundleName, assetName, AssetBundleManager::AcquireAssetBundleAsync(bundleName)));
}

void AssetLoader::LoadAllAssetAsync(const std::string& assetBundleName, bool persistent) {
  if (assetBundleName.empty()) return;
  const std::string bundleName = AssetBundleManager::RemapVariantName(assetBundleName);
  const auto bundle = AssetBundleManager::LoadAssetBundle(bundleName);
  if (!bundle) {
    Log::Asset().Error(NotValidAssetBundleError(bundleName));
    return;
  }
  // Two paths with the same stem share one key, so the second finds the request or item of the
  // first.
  for (const std::string& path : bundle->GetAllAssetNames()) {
    LoadAssetAsync(bundleName, FileStem(path), {}, nullptr, persistent);
  }
}

// Records no cache request, so IsAssetLoading does not see a level queued here.
void AssetLoader::LoadLevel(const std::string& assetBundleName, const std::string& levelName, bool isAdditive,
                            std::function<void(const engine::Result<>&)> onDone) {
  const std::string bundleName = AssetBundleManager::RemapVariantName(assetBundleName);
  AssetBundleManager::AddOperation(std::make_shared<LevelLoadOperation>(
      bundleName, levelName, isAdditive, AssetBundleManager::AcquireAssetBundleAsync(bundleName),
      std::move(onDone)));
}

bool AssetLoader::IsAssetLoading(const std::string& assetBundleName, const std::string& assetName) {
  return AssetCache::HasRequest(AssetBundleManager::RemapVariantName(assetBundleName), assetName);
}

bool AssetLoader::HasAssetBundle(const std::string& assetBundleName) {
  return AssetBundleManager::HasAssetBundle(AssetBundleManager::RemapVariantName(assetBundleName));
}

bool AssetLoader::HasAsset(const std::string& assetBundleName, const std::string& assetName) {
  return AssetBundleManager::HasAsset(AssetBundleManager::RemapVariantName(assetBundleName), assetName);
}

std::shared_ptr<engine::AssetBundle> AssetLoader::GetAssetBundle(const std::string& assetBundleName) {
  const auto record = AssetBundleManager::GetLoadedAssetBundle(assetBundleName);
  // The lookup can fail or hold a null record, and both give null.
  return record && record.value() ? record.value()->assetBundle() : nullptr;
}

bool AssetLoader::BeginProgress() {
  const auto& pending = AssetBundleManager::loadingOperations();
  if (pending.empty()) return false;
  // A copy, so operations that finish later still count and the mean keeps its divisor.
  Captured() = pending;
  return true;
}

float AssetLoader::CurrentProgress() { return MeanProgress(Captured()); }

void AssetLoader::EndProgress() { Captured().clear(); }

void AssetLoader::Clearup() {
  // Cached items own bundle references, so they go before the bundles. The capture goes last, as
  // it would keep old operations alive.
  AssetCache::ForceClearAllCaches();
  AssetBundleManager::Cleanup();
  EndProgress();
}

// Remembers a position in the pending list, so EndCapture must follow before an update removes
// anything. With 3 pending and 2 loads started, the window takes indexes 3 and 4.
void AssetProgress::BeginCapture() { m_captureStart = AssetBundleManager::loadingOperations().size(); }

bool AssetProgress::EndCapture() {
  const auto& pending = AssetBundleManager::loadingOperations();
  // Appends, so several windows add up until Clear.
  for (std::size_t i = m_captureStart; i < pending.size(); ++i) m_operations.push_back(pending[i]);
  return !m_operations.empty();
}

float AssetProgress::progress() const { return MeanProgress(m_operations); }

bool AssetProgress::isDone() const {
  // An empty window is done, although its progress is 0.
  return std::all_of(m_operations.begin(), m_operations.end(), IsFinished);
}

void AssetProgress::Clear() {
  m_operations.clear();
  m_captureStart = 0;
}

}  // namespace Quillon
