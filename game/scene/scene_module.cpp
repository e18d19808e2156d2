#include "game/scene/scene_module.h"

#include <algorithm>
#include <functional>

#include "engine/singleton.h"
#include "engine/world.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_loader.h"
#include "game/config/conf_map.h"
#include "game/ui/panels/asset_loader_ex.h"

namespace game {

namespace {

std::string BundleOf(const std::string& sceneName) {
  return AssetLoaderEx::GetBundleName(sceneName, BundleType::Scene);
}

engine::Scene* EngineScene(const std::string& sceneName) {
  engine::World* world = engine::World::Current();
  return world ? world->GetSceneByName(sceneName) : nullptr;
}

}  // namespace

SceneModule& SceneModule::Instance() { return engine::Singleton<SceneModule>::Instance(); }

void SceneModule::Update() {
  BaseModule::Update();
  UpdateSceneInfos();
}

void SceneModule::UpdateSceneInfos() {
  for (Entry& entry : m_scenesDict) {
    if (entry.info) continue;
    engine::Scene* scene = EngineScene(entry.name);
    if (!scene || !scene->isLoaded()) continue;
    entry.info = SceneInfo::CreateScene(entry.name);
    ShowScene(entry.name, false);
    return;
  }
}

engine::Routine SceneModule::LoadScene(std::string sceneName) {
  if (sceneName.empty()) co_return;
  if (!FindEntry(sceneName)) {
    m_scenesDict.push_back(Entry{sceneName, nullptr});
    Quillon::AssetLoader::LoadLevel(BundleOf(sceneName), sceneName, true);
  }
  if (Find(sceneName)) co_return;
  std::function<bool()> loaded = [this, sceneName] { return Find(sceneName) != nullptr; };
  co_await engine::WaitUntil(loaded);
}

void SceneModule::ShowScene(const std::string& sceneName, bool visible) {
  if (SceneInfo* info = Find(sceneName)) info->Show(visible);
}

void SceneModule::UnloadScene(const std::string& sceneName) {
  auto found = std::find_if(m_scenesDict.begin(), m_scenesDict.end(),
                            [&](const Entry& entry) { return entry.name == sceneName; });
  if (sceneName.empty() || found == m_scenesDict.end()) return;
  if (found->info) found->info->Show(false);
  m_scenesDict.erase(found);
  Unload(sceneName);
}

bool SceneModule::IsSceneLoaded(const std::string& sceneName) const {
  return std::any_of(m_scenesDict.begin(), m_scenesDict.end(),
                     [&](const Entry& entry) { return entry.name == sceneName; });
}

void SceneModule::ClearAllScene() {
  if (engine::Scene* root = EngineScene(kRootSceneName)) engine::World::Require().SetActiveScene(root);
  std::vector<Entry> scenes;
  scenes.swap(m_scenesDict);
  for (const Entry& entry : scenes) Unload(entry.name);
  m_mainSceneName.clear();
}

void SceneModule::Unload(const std::string& sceneName) {
  // A scene still loading has no engine scene yet; dropping its cached level lets a later request load it
  // again.
  if (engine::Scene* scene = EngineScene(sceneName)) engine::World::Require().UnloadScene(scene);
  Quillon::AssetCache::ClearItem(BundleOf(sceneName), sceneName);
}

engine::GameObject* SceneModule::GetSceneRoot(const std::string& sceneName) const {
  const SceneInfo* info = Find(sceneName);
  return info ? info->GetFirstRoot() : nullptr;
}

void SceneModule::SetSceneTargetTransform(const std::string& sceneName, engine::Transform* target) {
  if (SceneInfo* info = Find(sceneName)) info->SetCameraTarget(target);
}

void SceneModule::EnablePostProcessing(bool enable) {
  for (const Entry& entry : m_scenesDict) {
    if (entry.info) entry.info->EnablePostProcessing(enable);
  }
}

SceneInfo* SceneModule::Find(std::string_view sceneName) const {
  if (sceneName.empty()) return nullptr;
  for (const Entry& entry : m_scenesDict) {
    if (entry.name == sceneName) return entry.info.get();
  }
  return nullptr;
}

SceneModule::Entry* SceneModule::FindEntry(std::string_view sceneName) {
  for (Entry& entry : m_scenesDict) {
    if (entry.name == sceneName) return &entry;
  }
  return nullptr;
}

}  // namespace game
