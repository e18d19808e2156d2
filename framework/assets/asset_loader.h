// The one entry point of asset loads: by bundle name and asset name, synchronously or asynchronously, cached,
// with progress over the pending loads. The component drives the bundle manager once per frame; the loads are
// static. Main thread only.
//
// When an asynchronous caller hears back:
//   a name is empty                        at once, with none
//   the asset is cached                    at once, with the object
//   its earlier request failed             at once, with none
//   a request is pending                   later, with its result, in the order the callers joined
//   nothing recorded                       later, from the per-frame update (next frame at the earliest)
//   a synchronous load of it succeeds      inside that load, with its object
//   the key is cleared or the caller withdrawn before that     never
// Each caller hears back at most once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/result.h"
#include "framework/assets/asset_object.h"
#include "framework/assets/load_operation.h"

namespace Quillon {

class AssetLoader : public engine::Component {
 public:
  static AssetLoader* Get() { return s_instance; }

  // Always false: bundles are always loaded from their files.
  static bool SimulateAssetBundleInEditor() { return false; }

  static AssetRef LoadAsset(const std::string& assetBundleName, const std::string& assetName,
                            bool persistent);
  static void LoadAssetAsync(const std::string& assetBundleName, const std::string& assetName,
                             const ObjectCallback& callback, const CallbackData& callbackData,
                             bool persistent);
  // Every asset of the bundle, by file name without folder and extension, with no callback. The bundle keeps
  // one more reference until it is unloaded by name or cleaned up.
  static void LoadAllAssetAsync(const std::string& assetBundleName, bool persistent);
  // Loads the bundle asynchronously, then the scene named by the level (an asset of the bundle whose file
  // name without extension it is). A persistent level record without object is cached once it is loaded.
  // onDone hears how the load ended: good, or why it ended without its scene (logged as well).
  static void LoadLevel(const std::string& assetBundleName, const std::string& levelName, bool isAdditive,
                        std::function<void(const engine::Result<>&)> onDone = {});

  // A request is recorded, pending or failed.
  static bool IsAssetLoading(const std::string& assetBundleName, const std::string& assetName);
  static bool HasAssetBundle(const std::string& assetBundleName);
  static bool HasAsset(const std::string& assetBundleName, const std::string& assetName);
  // Not remapped.
  static std::shared_ptr<engine::AssetBundle> GetAssetBundle(const std::string& assetBundleName);

  // Captures the pending operations; false, keeping the earlier capture, when nothing is pending.
  static bool BeginProgress();
  // The mean over the captured operations: 1 for one finished and gone from the pending list, else 0.99 of
  // its progress. 0 with nothing captured.
  static float CurrentProgress();
  static void EndProgress();

  // Everything cached and every bundle, gone.
  static void Clearup();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnApplicationQuit();

  static AssetLoader* s_instance;
};

// A progress window over the operations that start between BeginCapture and EndCapture.
class AssetProgress {
 public:
  void BeginCapture();
  // True when the window holds any operation.
  bool EndCapture();
  float progress() const;
  // True when every operation of the window has finished and left the pending list.
  bool isDone() const;
  void Clear();

 private:
  std::vector<std::shared_ptr<LoadOperation>> m_operations;
  std::size_t m_captureStart = 0;
};

}  // namespace Quillon
