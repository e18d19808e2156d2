// Users counted per loaded resource (a texture, an animator controller): the first user takes one reference
// on the resource's cached asset, the last one to let go stamps it idle, and a clean gives back the
// reference of every resource idle for longer than the clean time. The loads are persistent items of the
// asset cache, so only this table decides their release.
//
//   Load / LoadAsync of a T        counted, unstamped; the first time, one asset reference taken
//   of anything else, or failed    nothing counted; LoadAsync does not call back
//   Destroy                        one user less; at 0, stamped idle
//   Clean                          idle for more than 180 s: reference given back, entry gone
//   Clear (relogin)                every reference given back, every entry and stamp gone
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/assets/asset_loader.h"
#include "framework/assets/instance_cache.h"
#include "game/ui/panels/clean_timer.h"

namespace game {

template <class T>
class CountedAssets {
 public:
  static constexpr float kCleanTime = 180.0f;
  using Loaded = std::function<void(const std::shared_ptr<T>& resource)>;

  std::shared_ptr<T> Load(const std::string& bundleName, const std::string& assetName) {
    Quillon::AssetRef asset = Quillon::AssetLoader::LoadAsset(bundleName, assetName, true);
    std::shared_ptr<T> resource = asset ? asset->As<T>() : nullptr;
    Add(asset, resource);
    return resource;
  }

  // The table must outlive the load (the loaders keep theirs for the process).
  void LoadAsync(const std::string& bundleName, const std::string& assetName, Loaded callback) {
    auto request = std::make_shared<Request>(Request{this, std::move(callback)});
    Quillon::AssetLoader::LoadAssetAsync(bundleName, assetName, Quillon::ObjectCallback(&OnLoaded), request,
                                         true);
  }

  void Destroy(const T* resource) {
    Entry* entry = Find(resource);
    if (!entry || entry->count == 0) return;
    if (--entry->count == 0) m_cleanTimer.AddObject(resource);
  }

  void Clean() {
    m_cleanTimer.Clean([this](CleanTimer::Key key) {
      std::erase_if(m_entries, [key](Entry& entry) {
        if (entry.resource.get() != key) return false;
        Quillon::InstanceCache::Release(entry.asset.get());
        return true;
      });
    });
  }

  // Relogin: nothing may stay counted or referenced once the caches are cleared behind it.
  void Clear() {
    for (Entry& entry : m_entries) Quillon::InstanceCache::Release(entry.asset.get());
    m_entries.clear();
    m_cleanTimer.Clear();
  }

  // Users of a resource; -1 when it has no entry.
  int Count(const T* resource) const {
    for (const Entry& entry : m_entries) {
      if (entry.resource.get() == resource) return entry.count;
    }
    return -1;
  }
  bool IsIdle(const T* resource) const { return m_cleanTimer.Contains(resource); }
  std::size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    std::shared_ptr<T> resource;
    Quillon::AssetRef asset;  // kept so its reference can be given back even after the cache let it go
    std::int32_t count = 0;
  };
  struct Request {
    CountedAssets* table;
    Loaded callback;
  };

  static void OnLoaded(const std::string&, const Quillon::AssetRef& asset,
                       const Quillon::CallbackData& data) {
    auto request = std::static_pointer_cast<Request>(data);
    std::shared_ptr<T> resource = asset ? asset->As<T>() : nullptr;
    if (!resource) return;
    request->table->Add(asset, resource);
    if (request->callback) request->callback(resource);
  }

  Entry* Find(const T* resource) {
    for (Entry& entry : m_entries) {
      if (entry.resource.get() == resource) return &entry;
    }
    return nullptr;
  }

  void Add(const Quillon::AssetRef& asset, const std::shared_ptr<T>& resource) {
    if (!resource) return;
    Entry* entry = Find(resource.get());
    if (!entry) {
      Quillon::InstanceCache::Retain(asset.get());
      entry = &m_entries.emplace_back(Entry{resource, asset, 0});
    }
    ++entry->count;
    m_cleanTimer.RemoveObject(resource.get());
  }

  std::vector<Entry> m_entries;
  CleanTimer m_cleanTimer{kCleanTime};
};

}  // namespace game
