/*
 * Keeps loaded assets and load requests by bundle and asset name in one shared state, and decides
 * when an asset object and its hold on a bundle are given up. A request collects the callbacks
 * waiting for a load and calls them once on its outcome; a loaded asset is filed as a CachedAsset,
 * which holders retain and release. A second table leads from an object's identity back to its
 * item. Ordinary clearing goes through ClearCachedItem, which leaves retained items in place,
 * while a forced clear ignores holders. Items leave their map before they are unloaded, so nothing
 * that the unloading sets off can find them there.
 */
#include "framework/assets/asset_cache.h"

#include <exception>
#include <utility>

#include "engine/singleton.h"
#include "framework/assets/asset_time.h"
#include "framework/core/caught_failure.h"
#include "framework/core/general_utils.h"
#include "framework/core/log.h"

namespace Quillon {

namespace {

struct BundleCache {
  std::map<std::string, std::shared_ptr<CachedAsset>, std::less<>> assetMap;
  std::map<std::string, std::shared_ptr<CacheRequest>, std::less<>> assetRequestMap;
};

// The table by identity holds plain pointers, which stay valid because an item takes its entry out
// before it loses its object or is destroyed.
struct CacheState {
  std::map<std::string, BundleCache, std::less<>> cacheTable;
  std::int64_t cacheClearTime = 0;
  std::map<int, CachedAsset*> assetTable;  // object identity to its item; items remove themselves

  void Reset();
};

CacheState& AssetCacheState() { return engine::Singleton<CacheState>::Instance(); }

// Looks up without creating, so asking about an unknown bundle adds no empty cache. The pointer
// stays good while other bundles are added, as map nodes do not move.
BundleCache* FindCache(const std::string& assetBundleName) {
  auto& table = AssetCacheState().cacheTable;
  const auto found = table.find(assetBundleName);
  return found == table.end() ? nullptr : &found->second;
}

// Unloads and removes the item of that name unless holders still retain it; false when there is none.
bool ClearCachedItem(BundleCache& cache, const std::string& assetBundleName, const std::string& assetName) {
  const auto item = cache.assetMap.find(assetName);
  if (item == cache.assetMap.end()) return false;
  // A retained item stays but still counts as found: true says that the name exists, not that it
  // was removed.
  if (item->second->referencedCount() > 0) {
    Log::Asset().Debug("AssetCache.ClearItem() - {0} in {1} is kept: {2} holders still use it", assetName,
                       assetBundleName, item->second->referencedCount());
    return true;
  }
  // This copy keeps the item alive past the erase, so that it can be unloaded after it has left
  // the map.
  const std::shared_ptr<CachedAsset> cleared = item->second;
  cache.assetMap.erase(item);
  cleared->UnloadAssetObject();
  return true;
}

// The names of a cache's entries that pass the test, gathered first: clearing changes the maps.
template <class Map, class Test>
std::vector<std::string> NamesWhere(const Map& map, Test test) {
  std::vector<std::string> names;
  for (const auto& [name, entry] : map) {
    if (test(*entry)) names.push_back(name);
  }
  return names;
}

// Clears items first and then requests. ClearItem also cancels a request filed under an item's
// name, and the request names are gathered after that, so no name is cleared twice.
void ClearCacheOf(const std::string& assetBundleName, bool clearPersistent) {
  BundleCache* cache = FindCache(assetBundleName);
  if (!cache) return;
  for (const std::string& name : NamesWhere(
           cache->assetMap, [&](const CachedAsset& item) { return clearPersistent || !item.persistent(); })) {
    AssetCache::ClearItem(assetBundleName, name);
  }
  for (const std::string& name : NamesWhere(cache->assetRequestMap, [&](const CacheRequest& request) {
         return clearPersistent || !request.persistent;
       })) {
    AssetCache::ClearItem(assetBundleName, name);
  }
}

// A copy of the names, so callers do not walk the table itself while they clear.
std::vector<std::string> BundleNames() {
  std::vector<std::string> names;
  for (const auto& [name, cache] : AssetCacheState().cacheTable) names.push_back(name);
  return names;
}

}  // namespace

// ---- CachedAsset ----

CachedAsset::CachedAsset(std::string name, std::string assetBundleName, bool persistent, AssetRef assetObject,
                         BundleReference bundleReference)
    : m_name(std::move(name)),
      m_assetBundleName(std::move(assetBundleName)),
      m_persistent(persistent),
      m_createdTimestamp(AssetTime::Stamp()),
      m_lastRequestTimestamp(m_createdTimestamp),
      m_bundleReference(std::move(bundleReference)) {
  // Goes through the setter and not the initializer list, because the object must also get its
  // entry in the identity table.
  setAssetObject(std::move(assetObject));
}

// Without this the identity table would keep a pointer to a destroyed item, and Find would follow
// it.
CachedAsset::~CachedAsset() { Unregister(); }

// The old entry must go first, as it is found through the old object's identity. If another item
// holds the same object, the entry now leads to this one. A null object gets no entry.
void CachedAsset::setAssetObject(AssetRef assetObject) {
  Unregister();
  m_assetObject = std::move(assetObject);
  if (m_assetObject) AssetCacheState().assetTable[m_assetObject->GetInstanceID()] = this;
}

void CachedAsset::Unregister() {
  if (!m_assetObject) return;
  auto& table = AssetCacheState().assetTable;
  const auto found = table.find(m_assetObject->GetInstanceID());
  // Another item with the same object may have taken over the entry, and that one must stay.
  if (found != table.end() && found->second == this) table.erase(found);
}

// The item must be owned by a shared_ptr, as shared_from_this needs one. Null is returned for a
// null object and for one that no item has registered.
std::shared_ptr<CachedAsset> CachedAsset::Find(const AssetObject* obj) {
  if (!obj) return nullptr;
  const auto& table = AssetCacheState().assetTable;
  const auto found = table.find(obj->GetInstanceID());
  return found == table.end() ? nullptr : found->second->shared_from_this();
}

// The order matters: the table entry is removed while the object can still give its identity, and
// the bundle reference goes last, so the bundle is held until the object has been let go.
void CachedAsset::UnloadAssetObject() {
  Log::Asset().Debug("Asset.UnloadAssetObject() - unloading name={0} assetbundle={1} persistent={2}", m_name,
                     m_assetBundleName, m_persistent);
  if (m_assetObject) {
    Unregister();
    // An object that is not an individual asset is not unloaded here; the item just drops its
    // pointer to it.
    if (m_assetObject->IsIndividualAsset()) m_assetObject->Unload();
  }
  m_assetObject = nullptr;
  m_bundleReference.Reset();
}

// Returns true when no holder is left. With two holders the first call returns false, and the
// second returns true and clears the item. A call too many logs a warning and leaves the count at
// zero.
bool CachedAsset::Release() {
  if (m_referencedCount <= 0) {
    Log::Asset().Warning("CachedAsset.Release() - {0} in {1} released more often than retained", m_name,
                         m_assetBundleName);
    return true;
  }
  // The count has to reach zero before ClearItem is called, because clearing keeps items that
  // still have holders.
  if (--m_referencedCount > 0) return false;
  // Only this item's own entry: a stale handle must not clear a newer item of the same name.
  if (AssetCache::Find(m_assetBundleName, m_name).get() == this)
    AssetCache::ClearItem(m_assetBundleName, m_name);
  return true;
}

// ---- CacheRequest ----

CacheRequest::CacheRequest(bool persistentFlag)
    : persistent(persistentFlag),
      createdTimestamp(AssetTime::Stamp()),
      lastRequestTimestamp(createdTimestamp) {}

// Nothing is merged: a callback added twice is called twice and takes two removals.
void CacheRequest::AddRequester(ObjectCallback callback, CallbackData callbackData) {
  m_requesters.push_back(ObjectRequester{std::move(callback), std::move(callbackData)});
}

// Takes out one match, the most recently added, and both the callback and its data must be equal.
bool CacheRequest::RemoveRequester(const ObjectCallback& callback, const CallbackData& callbackData) {
  // The test lowers the index before the body uses it, so the loop runs from the last element to 0
  // and an empty list is skipped.
  for (std::size_t i = m_requesters.size(); i-- > 0;) {
    if (m_requesters[i].callback == callback && m_requesters[i].callbackData == callbackData) {
      m_requesters.erase(m_requesters.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

void CacheRequest::CallBack(const std::string& name, const AssetRef& asset) {
  // A caller may start loads that join other requests, never this one: it is complete now.
  const std::vector<ObjectRequester> requesters = std::move(m_requesters);
  // The list is empty before the first callback runs, so no requester is called a second time.
  m_requesters.clear();
  for (const ObjectRequester& requester : requesters) {
    // Also skips, with a log line, a callback whose target object is gone.
    if (!GeneralUtils::IsCallbackValid(requester.callback)) continue;
    // One failing callback is logged and the remaining requesters still get their result.
    try {
      requester.callback(name, asset, requester.callbackData);
    } catch (...) {
      LogCaughtFailure(Log::Asset(), "CacheRequest - a load callback of " + name + " failed");
    }
  }
}

// The first outcome stands. The complete flag is set before the callbacks run, so a second result,
// or one that arrives after Cancel, does nothing.
void CacheRequest::OnLoadSucceeded(const std::string& name, const AssetRef& asset) {
  if (m_complete) return;
  m_complete = true;
  m_success = true;
  CallBack(name, asset);
  Log::Asset().Debug("Profile Asset Load {0}: {1}, Persistent={2}", name,
                     AssetTime::SecondsSince(createdTimestamp), persistent);
}

void CacheRequest::OnLoadFailed(const std::string& name) {
  if (m_complete) return;
  m_complete = true;
  m_success = false;
  // Requesters learn of the failure through a null asset.
  CallBack(name, nullptr);
  Log::Asset().Error("Fatal Error: Asset not found in bundles: {0}", name);
}

// Drops the requesters without calling them. Marking the request complete makes a result that
// still arrives later go unnoticed.
void CacheRequest::Cancel() {
  m_complete = true;
  m_success = false;
  m_requesters.clear();
}

// ---- AssetCache ----

std::shared_ptr<CachedAsset> AssetCache::Find(const std::string& assetBundleName,
                                              const std::string& assetName) {
  BundleCache* cache = FindCache(assetBundleName);
  if (!cache) return nullptr;
  const auto found = cache->assetMap.find(assetName);
  return found == cache->assetMap.end() ? nullptr : found->second;
}

bool AssetCache::HasItem(const std::string& assetBundleName, const std::string& assetName) {
  return Find(assetBundleName, assetName) != nullptr;
}

void AssetCache::SetItemPersistent(const std::string& assetBundleName, const std::string& assetName,
                                   bool persistent) {
  if (const auto item = Find(assetBundleName, assetName)) item->setPersistent(persistent);
}

// The first item under a name wins. A second one gives up its object and its bundle reference, so
// the bundle is not held twice for one cached asset.
void AssetCache::Add(std::shared_ptr<CachedAsset> item) {
  if (!item) return;
  // Creates the bundle's cache on first use, unlike the lookups through FindCache.
  BundleCache& cache = AssetCacheState().cacheTable[item->assetBundleName()];
  const auto [existing, added] = cache.assetMap.emplace(item->name(), item);
  if (added) return;
  Log::Asset().Warning(
      "AssetCache: Loaded asset {0} twice.  This probably happened because it was loaded asynchronously and "
      "synchronously.",
      item->name());
  // The second item may hold the same object: the first keeps the object's entry.
  item->Unregister();
  // Cleared directly and not through UnloadAssetObject, which could unload an object the first
  // item still uses.
  item->m_assetObject = nullptr;
  // Setting the first item's own object again renews its table entry, which the second item took
  // over if both hold the same object.
  existing->second->setAssetObject(existing->second->assetObject());
  item->m_bundleReference.Reset();
}

// The new item registers its object as soon as it is built, before it is known whether the name is
// taken. The overload above settles that.
void AssetCache::Add(const std::string& assetBundleName, const std::string& assetName, bool persistent,
                     AssetRef assetObject, BundleReference bundleReference) {
  Add(std::make_shared<CachedAsset>(assetName, assetBundleName, persistent, std::move(assetObject),
                                    std::move(bundleReference)));
}

std::shared_ptr<CacheRequest> AssetCache::GetRequest(const std::string& assetBundleName,
                                                     const std::string& assetName) {
  BundleCache* cache = FindCache(assetBundleName);
  if (!cache) return nullptr;
  const auto found = cache->assetRequestMap.find(assetName);
  return found == cache->assetRequestMap.end() ? nullptr : found->second;
}

bool AssetCache::HasRequest(const std::string& assetBundleName, const std::string& assetName) {
  return GetRequest(assetBundleName, assetName) != nullptr;
}

// Overwrites a request already filed under the name, so joining a running load means getting its
// request and adding a requester to it.
void AssetCache::AddRequest(const std::string& assetBundleName, const std::string& assetName,
                            std::shared_ptr<CacheRequest> request) {
  AssetCacheState().cacheTable[assetBundleName].assetRequestMap[assetName] = std::move(request);
}

// Takes the request out of the map without cancelling it, so whoever still holds it can complete
// it and its callbacks run.
bool AssetCache::RemoveRequest(const std::string& assetBundleName, const std::string& assetName) {
  BundleCache* cache = FindCache(assetBundleName);
  return cache && cache->assetRequestMap.erase(assetName) > 0;
}

// Withdraws one requester, and the request leaves the map once nobody waits for it. The result
// tells whether the requester was found, not whether the request was removed.
bool AssetCache::RemoveRequest(const std::string& assetBundleName, const std::string& assetName,
                               const ObjectCallback& callback, const CallbackData& callbackData) {
  const auto request = GetRequest(assetBundleName, assetName);
  if (!request) return false;
  const bool removed = request->RemoveRequester(callback, callbackData);
  if (!request->HasRequester()) RemoveRequest(assetBundleName, assetName);
  return removed;
}

// Clears both the item and the request of one name and returns true if either existed. A retained
// item is kept, but a request of the same name is cancelled all the same.
bool AssetCache::ClearKey(const std::string& assetBundleName, const std::string& assetName) {
  BundleCache* cache = FindCache(assetBundleName);
  bool found = false;
  if (cache) {
    found = ClearCachedItem(*cache, assetBundleName, assetName);
    if (const auto request = cache->assetRequestMap.find(assetName);
        request != cache->assetRequestMap.end()) {
      found = true;
      // Erasing alone would not be enough: a loader may hold its own pointer to the request, and
      // cancelling makes its later result harmless to the requesters.
      request->second->Cancel();
      cache->assetRequestMap.erase(request);
    }
  }
  if (!found) {
    Log::Asset().Info("AssetCache.ClearItem() - there is no asset and no request for key {0} in {1}",
                      assetName, "AssetCache(" + assetBundleName + ")");
  }
  return found;
}

void AssetCache::ClearItem(const std::string& assetBundleName, const std::string& assetName) {
  ClearKey(assetBundleName, assetName);
}

void AssetCache::ClearItems(const std::string& assetBundleName, const std::vector<std::string>& names) {
  for (const std::string& name : names) ClearItem(assetBundleName, name);
}

// Clears items whether persistent or not, apart from the excluded names; a null set excludes none.
// Requests are left alone.
void AssetCache::ClearItems(const std::string& assetBundleName, const std::set<std::string>* excludeSet) {
  BundleCache* cache = FindCache(assetBundleName);
  if (!cache) return;
  for (const std::string& name : NamesWhere(cache->assetMap, [&](const CachedAsset& item) {
         return !excludeSet || !excludeSet->contains(item.name());
       })) {
    ClearCachedItem(*FindCache(assetBundleName), assetBundleName, name);
  }
}

void AssetCache::ClearCache(const std::string& assetBundleName, bool clearPersistent) {
  ClearCacheOf(assetBundleName, clearPersistent);
}

void AssetCache::ClearAllCaches(bool clearPersistent) {
  for (const std::string& bundle : BundleNames()) ClearCacheOf(bundle, clearPersistent);
  // Stamped even when retained or persistent items were kept.
  AssetCacheState().cacheClearTime = AssetTime::Stamp();
}

void AssetCache::ClearAllCachesSince(std::int64_t since, bool clearPersistent) {
  ClearAllCachesBetween(since, AssetTime::Stamp(), clearPersistent);
}

// Both ends belong to the range: from 100 to 200, stamps of 100 and 200 pass and 201 does not. A
// reversed range clears nothing.
void AssetCache::ClearAllCachesBetween(std::int64_t start, std::int64_t end, bool clearPersistent) {
  if (end < start) return;
  const auto passes = [&](bool persistent, std::int64_t stamp) {
    return (clearPersistent || !persistent) && start <= stamp && stamp <= end;
  };
  for (const std::string& bundle : BundleNames()) {
    BundleCache* cache = FindCache(bundle);
    // A set, so a name with both an item and a request is cleared once. A second ClearItem for it
    // could find nothing left and log the key as missing.
    std::set<std::string> names;
    for (const auto& [name, item] : cache->assetMap) {
      if (passes(item->persistent(), item->lastRequestTimestamp())) names.insert(name);
    }
    for (const auto& [name, request] : cache->assetRequestMap) {
      if (passes(request->persistent, request->lastRequestTimestamp)) names.insert(name);
    }
    for (const std::string& name : names) ClearItem(bundle, name);
  }
}

// Ignores both holders and persistence. Holders keep their CachedAsset, but its object is gone.
// When such an item is released later, it no longer matches what the cache has under its name, so
// a newer item stays untouched.
void AssetCache::ForceClearAllCaches() {
  for (const std::string& bundle : BundleNames()) {
    BundleCache* cache = FindCache(bundle);
    auto items = std::move(cache->assetMap);
    auto requests = std::move(cache->assetRequestMap);
    cache->assetMap.clear();
    cache->assetRequestMap.clear();
    for (auto& [name, item] : items) item->UnloadAssetObject();
    for (auto& [name, request] : requests) request->Cancel();
  }
  AssetCacheState().cacheClearTime = AssetTime::Stamp();
}

// A failed request is not taken out of the map when it fails, so it stays filed until it is
// removed. It has already called its requesters, so erasing it needs no Cancel.
void AssetCache::ClearAllCachesFailedRequests() {
  for (auto& [bundle, cache] : AssetCacheState().cacheTable) {
    std::erase_if(cache.assetRequestMap, [](const auto& entry) { return entry.second->DidFail(); });
  }
}

// Zero until the first full clear, and again after a reset.
std::int64_t AssetCache::GetCacheClearTime() { return AssetCacheState().cacheClearTime; }

std::size_t AssetCache::ItemCount() {
  std::size_t count = 0;
  for (const auto& [bundle, cache] : AssetCacheState().cacheTable) count += cache.assetMap.size();
  return count;
}

std::size_t AssetCache::RequestCount() {
  std::size_t count = 0;
  for (const auto& [bundle, cache] : AssetCacheState().cacheTable) count += cache.assetRequestMap.size();
  return count;
}

// The forced clear comes first so that items give up their objects and bundle references. It also
// stamps the clear time, which is why that is set to zero afterwards. The identity table needs no
// clearing, as unloading removes each item's entry.
void CacheState::Reset() {
  AssetCache::ForceClearAllCaches();
  cacheTable.clear();
  cacheClearTime = 0;
}

}  // namespace Quillon
