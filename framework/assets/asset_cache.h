// The asset cache: every asset the loader has loaded, by bundle name and asset name, each owning the one
// reference on its bundle that its load took, and the asynchronous loads still waiting or failed. Static,
// main thread only.
//
// Clears give back an item's bundle reference and unload its object. An item that holders still retain
// (templates with live instances or handles) is kept by every clear but the forced one, so nothing in use is
// unloaded under its users.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_object.h"

namespace Quillon {

class CachedAsset : public std::enable_shared_from_this<CachedAsset> {
 public:
  // Both stamps the current time, count 0. The item owns the bundle reference until it is unloaded.
  CachedAsset(std::string name, std::string assetBundleName, bool persistent, AssetRef assetObject,
              BundleReference bundleReference = {});
  ~CachedAsset();
  CachedAsset(const CachedAsset&) = delete;
  CachedAsset& operator=(const CachedAsset&) = delete;

  const std::string& name() const { return m_name; }
  const std::string& assetBundleName() const { return m_assetBundleName; }
  bool persistent() const { return m_persistent; }
  void setPersistent(bool persistent) { m_persistent = persistent; }
  std::int64_t createdTimestamp() const { return m_createdTimestamp; }
  std::int64_t lastRequestTimestamp() const { return m_lastRequestTimestamp; }
  void setLastRequestTimestamp(std::int64_t stamp) { m_lastRequestTimestamp = stamp; }
  // None for the record of a loaded level.
  const AssetRef& assetObject() const { return m_assetObject; }
  void setAssetObject(AssetRef assetObject);
  std::int32_t referencedCount() const { return m_referencedCount; }

  // The cached asset whose object that is, or none.
  static std::shared_ptr<CachedAsset> Find(const AssetObject* obj);

  bool IsIndividualAsset() const { return m_assetObject && m_assetObject->IsIndividualAsset(); }
  // Drops the object (unloading it when it is an individual asset) and gives back the bundle reference.
  void UnloadAssetObject();
  void Retain() { ++m_referencedCount; }
  // One holder less. The last one clears the item and the answer is true; a release without a holder left
  // changes nothing, is logged, and also answers true.
  bool Release();

 private:
  friend class AssetCache;
  void Unregister();

  std::string m_name;
  std::string m_assetBundleName;
  bool m_persistent;
  std::int64_t m_createdTimestamp;
  std::int64_t m_lastRequestTimestamp;
  AssetRef m_assetObject;
  std::int32_t m_referencedCount = 0;
  BundleReference m_bundleReference;
};

struct ObjectRequester {
  ObjectCallback callback;
  CallbackData callbackData;
};

class CacheRequest {
 public:
  // Both stamps the current time.
  explicit CacheRequest(bool persistent);

  bool persistent = false;  // the flag the finished asset gets
  std::int64_t createdTimestamp;
  std::int64_t lastRequestTimestamp;

  void AddRequester(ObjectCallback callback, CallbackData callbackData);
  // Withdraws the last caller with an equal callback and the same datum; false when there is none.
  bool RemoveRequester(const ObjectCallback& callback, const CallbackData& callbackData);
  bool HasRequester() const { return !m_requesters.empty(); }

  // Each calls every caller once, in the order they joined; a caller that throws is logged and the others are
  // still called. A request answers only once: later calls do nothing.
  void OnLoadSucceeded(const std::string& name, const AssetRef& asset);
  void OnLoadFailed(const std::string& name);
  bool DidSucceed() const { return m_complete && m_success; }
  bool DidFail() const { return m_complete && !m_success; }
  bool isComplete() const { return m_complete; }
  // Complete and failed, with no caller called.
  void Cancel();

 private:
  void CallBack(const std::string& name, const AssetRef& asset);

  std::vector<ObjectRequester> m_requesters;
  bool m_complete = false;
  bool m_success = false;
};

class AssetCache {
 public:
  // A bundle name without a cache makes each of these do nothing and answer none or false.
  static std::shared_ptr<CachedAsset> Find(const std::string& assetBundleName, const std::string& assetName);
  static bool HasItem(const std::string& assetBundleName, const std::string& assetName);
  static void SetItemPersistent(const std::string& assetBundleName, const std::string& assetName,
                                bool persistent);
  // An item of a name already cached is refused with a warning; the first stays, and the bundle reference
  // that came with the second is given back.
  static void Add(std::shared_ptr<CachedAsset> item);
  static void Add(const std::string& assetBundleName, const std::string& assetName, bool persistent,
                  AssetRef assetObject, BundleReference bundleReference = {});

  static std::shared_ptr<CacheRequest> GetRequest(const std::string& assetBundleName,
                                                  const std::string& assetName);
  static bool HasRequest(const std::string& assetBundleName, const std::string& assetName);
  static void AddRequest(const std::string& assetBundleName, const std::string& assetName,
                         std::shared_ptr<CacheRequest> request);
  // Drops the request without calling its callers.
  static bool RemoveRequest(const std::string& assetBundleName, const std::string& assetName);
  // Withdraws one caller; the request goes too when it has no caller left. True when a caller was withdrawn.
  static bool RemoveRequest(const std::string& assetBundleName, const std::string& assetName,
                            const ObjectCallback& callback, const CallbackData& callbackData);

  // Clears one key: the item (unloaded, its bundle reference given back) and the request (cancelled).
  static void ClearItem(const std::string& assetBundleName, const std::string& assetName);
  static void ClearItems(const std::string& assetBundleName, const std::vector<std::string>& names);
  // Every item of the bundle whose name is not kept, persistent ones too; requests stay.
  static void ClearItems(const std::string& assetBundleName, const std::set<std::string>* excludeSet);
  static void ClearCache(const std::string& assetBundleName, bool clearPersistent);
  // Every cache, then the clear time is stamped.
  static void ClearAllCaches(bool clearPersistent);
  static void ClearAllCachesSince(std::int64_t since, bool clearPersistent);
  // The keys last requested from start to end, both included; nothing when end is before start.
  static void ClearAllCachesBetween(std::int64_t start, std::int64_t end, bool clearPersistent);
  // Everything, held or not, whatever the flags; no caller is called. Then the clear time is stamped.
  static void ForceClearAllCaches();
  static void ClearAllCachesFailedRequests();
  static std::int64_t GetCacheClearTime();

  // Counts of what is cached (diagnostics and tests).
  static std::size_t ItemCount();
  static std::size_t RequestCount();

 private:
  friend class CachedAsset;
  // False when the key had neither item nor request (logged at Info).
  static bool ClearKey(const std::string& assetBundleName, const std::string& assetName);
};

}  // namespace Quillon
