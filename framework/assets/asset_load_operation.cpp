#include "framework/assets/asset_load_operation.h"

#include "engine/game_object.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_cache.h"
#include "framework/core/log.h"

namespace Quillon {

void AssetLoadOperation::OnFinished() {
  // Given back on every path but success, where the cached item takes it; for a bundle that never loaded
  // this releases the dependencies loaded for it.
  BundleReference bundleReference = std::move(m_bundleReference);
  const auto request = AssetCache::GetRequest(m_assetBundleName, m_assetName);
  // Cleared, withdrawn or completed meanwhile (a synchronous load): nobody waits for this load any more.
  if (!request || request->isComplete()) return;
  if (const AssetRef asset = GetAsset()) {
    AssetCache::RemoveRequest(m_assetBundleName, m_assetName);
    AssetCache::Add(m_assetBundleName, m_assetName, request->persistent, asset, std::move(bundleReference));
    request->OnLoadSucceeded(m_assetName, asset);
    return;
  }
  bundleReference.Reset();  // before the callers, who may load the bundle again
  request->OnLoadFailed(m_assetName);
  Log::MissingAssets().Error("Failed to load bundle for {0}. Should be in bundle {1}.", m_assetName,
                             m_assetBundleName);
}

bool AssetLoadFromBundleOperation::isDone() const {
  return !m_error.empty() || (m_request && m_request->isDone());
}

float AssetLoadFromBundleOperation::progress() const {
  if (!m_error.empty()) return 1.0f;
  return m_request ? m_request->progress() : 0.0f;
}

void AssetLoadFromBundleOperation::Update() {
  if (m_request) return;
  const auto loaded = AssetBundleManager::GetLoadedAssetBundle(m_assetBundleName);
  if (!loaded) m_error = loaded.error();  // which ends the operation
  const auto record = loaded ? loaded.value() : nullptr;
  if (!record || !record->assetBundle()) return;
  // An unknown name makes a request that fails on the next frame.
  m_request = record->assetBundle()->LoadAssetAsync(m_assetName);
}

AssetRef AssetLoadFromBundleOperation::GetAsset() {
  if (!m_asset && m_request && m_request->isDone()) m_asset = AssetObject::Make(m_request->asset());
  return m_asset;
}

void ManifestLoadOperation::OnFinished() {
  GetAsset();  // taken before the bundle goes
  m_bundleReference.Reset();
}

namespace {

// A level whose asset describes an object template gets a copy of the template as its root; any other level
// asset leaves the scene empty.
void FillLevel(engine::Scene& scene, engine::AssetBundle& bundle, const std::string& levelName) {
  auto asset = bundle.LoadAsset(levelName);
  if (!asset) return;
  const AssetRef level = AssetObject::Make(asset.value());
  engine::GameObject* levelTemplate = level ? level->gameObject() : nullptr;
  if (!levelTemplate) return;
  engine::World& world = engine::World::Require();
  engine::Scene* active = world.activeScene();
  world.SetActiveScene(&scene);
  engine::GameObject* root = engine::Object::Instantiate(levelTemplate);
  world.SetActiveScene(active);
  root->setName(levelTemplate->name());
  root->SetActive(true);
}

}  // namespace

void LevelLoadOperation::Update() {
  if (m_loaded) return;
  const auto loaded = AssetBundleManager::GetLoadedAssetBundle(m_assetBundleName);
  if (!loaded) m_error = loaded.error();  // which ends the operation
  const auto record = loaded ? loaded.value() : nullptr;
  if (!record || !record->assetBundle()) return;
  if (!record->assetBundle()->Contains(m_levelName)) {
    m_error = "Level " + m_levelName + " is not in bundle " + m_assetBundleName;
    return;
  }
  engine::Scene* scene = engine::World::Require().LoadScene(
      m_levelName, m_isAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
  FillLevel(*scene, *record->assetBundle(), m_levelName);
  m_loaded = true;
}

void LevelLoadOperation::OnFinished() {
  BundleReference bundleReference = std::move(m_bundleReference);
  if (m_error.empty()) {
    AssetCache::Add(m_assetBundleName, m_levelName, true, nullptr, std::move(bundleReference));
    if (m_onDone) m_onDone(engine::Result<>::Ok());
  } else {
    Log::Asset().Error("LevelLoadOperation - {0}", m_error);
    if (m_onDone) m_onDone(engine::Result<>::Failure(m_error));
  }
}

}  // namespace Quillon
