/*
 * Switches the game between maps and keeps the list of scenes that are loading or loaded. A switch
 * leaves the old map at once, then a routine requests the new scene, waits for its record, shows
 * it, runs the entry steps for the map's type, trims old maps and hides the loading screen. An
 * entry in m_scenesDict without a record is a scene still loading; Update makes the records, so it
 * has to run each frame or the routine waits on. m_cacheMapDict lists visited maps by kind and
 * decides which scenes outlive their visit.
 */
#include "game/scene/scene_module.h"

#include <algorithm>
#include <functional>

#include "engine/bundle/asset_bundle.h"
#include "engine/hook_call.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_loader.h"
#include "game/act/act_mgr.h"
#include "game/config/conf_map.h"
#include "game/scene/scene_hooks.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/audio_manager.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/loaders/texture_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/popups/popup_panels.h"

namespace game {

using engine::AskHook;
using engine::RunHook;

namespace {

// Loading and unloading both take the bundle name from here, so a level is dropped from the cache
// under the name it was loaded by.
std::string BundleOf(const std::string& sceneName) {
  return AssetLoaderEx::GetBundleName(sceneName, BundleType::Scene);
}

engine::Scene* EngineScene(const std::string& sceneName) {
  engine::World* world = engine::World::Current();
  return world ? world->GetSceneByName(sceneName) : nullptr;
}

void ShowLoading(bool visible, float ceiling) {
  if (const auto& show = ShellSeams::Get().sceneLoading.show) show(visible, ceiling);
}

// Screens of other features open by their class name; one not built yet is left out.
void OpenPanel(std::string_view className) {
  // A hook that is set takes over completely: the registry is not asked, even for a class it
  // knows.
  if (const auto& open = SceneHooks::Get().openPanel) return open(className);
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Open(type);
}

struct ClearStep {
  const char* name;
  void (*run)();
};

// The idle clear, in its order: each owner destroys what has been idle for more than 180 s; then what no one
// holds any more, and the script host's garbage.
constexpr ClearStep kClearSteps[] = {
    {"ActMgr.Clean", [] { ActMgr::Instance().Clean(); }},
    {"PanelManager.Clean", [] { PanelManager::Instance().Clean(); }},
    {"AnimationLoader.Clean", [] { AnimationLoader::Clean(); }},
    {"TextureLoader.Clean", [] { TextureLoader::Clean(); }},
    {"PrefabLoader.Clean", [] { PrefabLoader::Clean(); }},
    {"ImageLoader.Clean", [] { ImageLoader::Clean(); }},
    {"AssetCache.ClearAllCaches", [] { Quillon::AssetCache::ClearAllCaches(false); }},
    {"UnloadUnusedAssets", [] { engine::AssetBundle::UnloadUnusedAssets(); }},
    {"LuaMgr.FullGc", [] { RunHook(ShellSeams::Get().luaMgr.fullGc); }},
};

}  // namespace

SceneHooks& SceneHooks::Get() { return engine::Singleton<SceneHooks>::Instance(); }

SceneModule& SceneModule::Instance() { return engine::Singleton<SceneModule>::Instance(); }

void SceneModule::Init() {
  BaseModule::Init();
  // These kinds keep one map loaded after it is left; a kind not in the set, such as Other, keeps
  // none.
  m_needCacheMapSet = {CacheMapType::HomeOutdoor, CacheMapType::RewardHall, CacheMapType::Faction,
                       CacheMapType::MainPlace};
}

void SceneModule::Update() {
  BaseModule::Update();
  UpdateSceneInfos();
}

// Gives at most one loaded scene its record per call, in the order of request, which spreads the
// cost of several scenes over frames. A scene that is not loaded yet is passed over, so it does
// not hold up those behind it. New records start hidden; the map routine shows its own scene
// later.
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

// ---- Maps

void SceneModule::LoadScene(int mapSn, CacheMapType cacheMapType, bool clearPanels) {
  std::shared_ptr<const ConfMap> map = ConfMap::Get(mapSn);
  if (!map) {
    GameLog::Logic().Error("找不到地图Sn:{0}", mapSn);
    return;
  }
  m_clearPanels = clearPanels;
  // The name is added on every visit, even if it is listed already, so the front is the oldest
  // visit: entering the home twice gives Home, Home.
  m_cacheMapDict[cacheMapType].push_back(map->asset());
  // Has to come before m_cfgMap is replaced, because the type of the old map decides whether a
  // battle is stopped.
  OnLeaveScene(clearPanels);
  m_cfgMap = std::move(map);
  engine::RoutineScheduler& routines = *engine::RoutineScheduler::Current();
  // Without this the older routine would go on beside the new one and hide the loading screen in
  // the middle of the new load.
  if (m_loadingSceneCoroutine) routines.Stop(m_loadingSceneCoroutine);
  m_loadingSceneCoroutine = routines.Start(nullptr, WaitForSceneLoaded());
}

bool SceneModule::IsLoadingMap() const {
  engine::RoutineScheduler* routines = engine::RoutineScheduler::Current();
  // The handle alone is not enough: the scheduler is asked too, so a routine that has ended does
  // not count as loading.
  return m_loadingSceneCoroutine && routines && routines->IsRunning(m_loadingSceneCoroutine);
}

const std::vector<std::string>& SceneModule::CacheMaps(CacheMapType kind) const {
  static const std::vector<std::string> kNone;
  auto found = m_cacheMapDict.find(kind);
  return found == m_cacheMapDict.end() ? kNone : found->second;
}

void SceneModule::OnLeaveScene(bool clearPanels) {
  SceneHooks& hooks = SceneHooks::Get();
  if (clearPanels) PanelManager::Instance().Clear(false, false);
  RunHook(hooks.battle.forceStopDeploy);
  if (m_cfgMap && MapType::IsFight(m_cfgMap->type())) RunHook(hooks.battle.stop);
  if (!m_mainSceneName.empty()) ShowScene(m_mainSceneName, false);
  m_scenePathDict.clear();
  m_scenePathDictById.clear();
  RunHook(ShellSeams::Get().soundManager.clear);
}

// It reads m_cfgMap and m_mainSceneName again after its waits. That works because a new switch
// stops this routine, so it never resumes with another map's values.
engine::Routine SceneModule::WaitForSceneLoaded() {
  ShowLoading(true, 0.3f);
  m_mainSceneName = m_cfgMap->asset();
  co_await LoadScene(m_mainSceneName);
  if (!Find(m_mainSceneName)) {
    // The scene's bundle load failed (and forgot the scene): no map to enter.
    GameLog::Logic().Error("Scene {0} of map {1} did not load", m_mainSceneName, m_cfgMap->sn());
    ShowLoading(false, 1);
    m_loadingSceneCoroutine = {};
    co_return;
  }
  ShowScene(m_mainSceneName, true);

  ShowLoading(true, 0.9f);
  // The paths are registered before the entry steps, so those can already look them up.
  InitScenePaths(m_mainSceneName);
  co_await EnterScene();

  ShowLoading(true, 1);
  co_await WaitForLoadAssetFinish();

  // The trim runs before the caches are cleared, so that the scenes it drops have given up their
  // cached levels by then. It also needs m_mainSceneName to be the new map, or that map could be
  // unloaded.
  RemoveSurplusCacheMap();
  ClearCaches();
  Messenger::Broadcast(GameEvent::Scene_WillHideLoading);
  // Leaves listeners of the event a frame to act while the loading screen still covers the view.
  co_await engine::NextFrame();

  ShowLoading(false, 1);
  if (PanelManager::Instance().IsPanelOpen<MaskPanel>()) PopupManager::ShowMask(false, nullptr);
  m_loadingSceneCoroutine = {};
}

engine::Routine SceneModule::EnterScene() {
  GameLog::Logic().Debug("Enter Scene");
  const int type = m_cfgMap->type();
  // A fight type takes the battle entry and never consults the enterScene table; another type
  // without a routine there goes straight on to music and screens.
  if (MapType::IsFight(type)) {
    co_await EnterBattleScene();
  } else {
    const auto& routines = SceneHooks::Get().enterScene;
    auto found = routines.find(type);
    if (found != routines.end() && found->second) co_await found->second();
  }
  AudioManager::Instance().PlayMapBgm();
  OnEnterScene();
}

engine::Routine SceneModule::EnterBattleScene() {
  SceneHooks& hooks = SceneHooks::Get();
  RunHook(hooks.battle.createCameraTargetEntity);
  // What the camera target hook began to load is waited for here, before the battle starts.
  co_await WaitForLoadAssetFinish();
  RunHook(hooks.battle.start);
  if (GameManager::Instance().OfflineMode()) co_return;
  // The hook is looked up again at each check. Until the positions arrive the loading screen stays
  // up, and only a new switch ends the wait early.
  std::function<bool()> arrived = [] { return AskHook(SceneHooks::Get().battle.hasRecvBattlePos); };
  co_await engine::WaitUntil(arrived);
}

engine::Routine SceneModule::WaitForLoadAssetFinish() {
  if (!Quillon::AssetLoader::BeginProgress()) co_return;
  std::function<bool()> loading = [] { return Quillon::AssetLoader::CurrentProgress() < 1; };
  co_await engine::WaitWhile(loading);
}

void SceneModule::InitScenePaths(const std::string& sceneName) {
  for (ScenePath* path : GetSceneComponents<ScenePath>(sceneName)) {
    // A later path of the same type replaces an earlier one. The references are weak, so a path
    // destroyed with its scene reads as null.
    m_scenePathDict[path->m_pathType] = engine::WeakRef<ScenePath>(path);
    if (path->m_pathId > 0) m_scenePathDictById[path->m_pathId] = engine::WeakRef<ScenePath>(path);
  }
}

void SceneModule::OnEnterScene() {
  SceneHooks& hooks = SceneHooks::Get();
  const int type = m_cfgMap->type();
  if (MapType::IsFight(type)) {
    OnEnterBattleScene();
  } else if (type == MapType::TreasureHunt) {
    OpenPanel("RightFunPanel");
    OpenPanel("ChatPanel");
  } else if (type != MapType::BootCamp) {
    OpenPanel("MainUIPanel");
    OpenPanel("RightFunPanel");
    OpenPanel("ChatPanel");
  }
  if (AskHook(hooks.player.isCPRelieve)) RunHook(hooks.player.showCPRelieve);
}

void SceneModule::OnEnterBattleScene() {
  SceneHooks& hooks = SceneHooks::Get();
  // Offline play opens none of these screens, but the login and sync checks further down still
  // run.
  if (!GameManager::Instance().OfflineMode()) {
    const int stageType = hooks.battle.stageType ? hooks.battle.stageType() : 0;
    if (AskHook(hooks.battle.isChallenge)) {
      if (stageType == SceneStageType::STBounty) {
        OpenPanel("BountyMainPanel");
        OpenPanel("RightFunPanel");
      } else {
        OpenPanel("FightPanel");
        if (stageType == SceneStageType::STArena) OpenPanel("Arena.ArenaFightStartPanel");
      }
    } else {
      // A place stage: the player walks the place map from fight spot to fight spot.
      if (hooks.player.setMainUIselectedIdx) hooks.player.setMainUIselectedIdx(2);
      OpenPanel("MainUIPanel");
      OpenPanel("RightFunPanel");
      if (m_clearPanels && hooks.guide.checkUnlockMod) hooks.guide.checkUnlockMod(true);
    }
    OpenPanel("ChatPanel");
  }
  if (AskHook(hooks.player.isLogin)) {
    // Cleared at once, so the steps below run for the first fight map after a login and not for
    // the next.
    RunHook(hooks.player.clearIsLogin);
    RunHook(hooks.guide.checkNeedGuide);
    const int challenge = hooks.player.curChallengeSn ? hooks.player.curChallengeSn() : 0;
    if (challenge == 0 && hooks.openTargetAchievement) hooks.openTargetAchievement(true);
  }
  if (AskHook(hooks.player.needShowSyncInfo) && !AskHook(hooks.guide.isInGuide) &&
      !AskHook(hooks.guide.hasNewUnlockMod))
    OpenPanel("SynthesizedSuccessPanel");
}

bool SceneModule::IsCached(const std::string& sceneName) const {
  return std::any_of(m_cacheMapDict.begin(), m_cacheMapDict.end(), [&](const auto& kind) {
    return std::find(kind.second.begin(), kind.second.end(), sceneName) != kind.second.end();
  });
}

// Takes names off the front of each kind until its limit is met, and unloads a scene once no kind
// lists it. With the town current, Home, Home under a kind that keeps one becomes Home and stays
// loaded; Stage, Town under Other loses Stage, which is unloaded, and stops at Town.
void SceneModule::RemoveSurplusCacheMap() {
  for (auto& [kind, names] : m_cacheMapDict) {
    const std::size_t keep = m_needCacheMapSet.count(kind) ? 1 : 0;
    while (names.size() > keep) {
      // A copy, since the erase below destroys the listed string while its name is still needed.
      const std::string oldest = names.front();
      // Stops instead of skipping ahead: the current map is never removed, and names behind it
      // wait for a later trim.
      if (oldest == m_mainSceneName) break;
      names.erase(names.begin());
      if (!IsCached(oldest)) UnloadScene(oldest);
    }
  }
}

void SceneModule::ClearCaches() {
  for (const ClearStep& step : kClearSteps) step.run();
}

std::vector<std::string> SceneModule::ClearCacheSteps() {
  std::vector<std::string> names;
  for (const ClearStep& step : kClearSteps) names.emplace_back(step.name);
  return names;
}

// Null both for a type the map has no path of and for a path that has since been destroyed.
ScenePath* SceneModule::GetScenePath(ScenePathType type) const {
  auto found = m_scenePathDict.find(type);
  return found == m_scenePathDict.end() ? nullptr : found->second.Get();
}

ScenePath* SceneModule::GetScenePath(int pathId) const {
  auto found = m_scenePathDictById.find(pathId);
  return found == m_scenePathDictById.end() ? nullptr : found->second.Get();
}

// ---- Scenes by name

engine::Routine SceneModule::LoadScene(std::string sceneName) {
  if (sceneName.empty()) co_return;
  if (!FindEntry(sceneName)) {
    // The entry goes in before the load starts, so a second request meanwhile does not load the
    // level twice, and a failure reported at once finds an entry to remove. The callback handles
    // failure only; success is noticed by UpdateSceneInfos.
    m_scenesDict.push_back(Entry{sceneName, nullptr});
    Quillon::AssetLoader::LoadLevel(BundleOf(sceneName), sceneName, true,
                                    [sceneName](const engine::Result<>& outcome) {
                                      if (!outcome) Instance().Forget(sceneName);
                                    });
  }
  if (Find(sceneName)) co_return;
  // Until it has its record, or is forgotten (a failed load, an unload): a waiter never waits for ever on a
  // scene that will not come.
  std::function<bool()> settled = [this, sceneName] { return Find(sceneName) || !FindEntry(sceneName); };
  co_await engine::WaitUntil(settled);
}

void SceneModule::Forget(std::string_view sceneName) {
  // Only an entry without a record is removed, so a late failure cannot drop a loaded scene of the
  // same name.
  std::erase_if(m_scenesDict, [&](const Entry& entry) { return entry.name == sceneName && !entry.info; });
}

void SceneModule::ShowScene(const std::string& sceneName, bool visible) {
  if (SceneInfo* info = Find(sceneName)) info->Show(visible);
}

void SceneModule::UnloadScene(const std::string& sceneName) {
  auto found = std::find_if(m_scenesDict.begin(), m_scenesDict.end(),
                            [&](const Entry& entry) { return entry.name == sceneName; });
  if (sceneName.empty() || found == m_scenesDict.end()) return;
  if (found->info) found->info->Show(false);
  // Erasing the entry also releases any routine still waiting in LoadScene for this scene. The
  // argument must not refer to the entry's own name, which is destroyed here while sceneName is
  // still needed below.
  m_scenesDict.erase(found);
  Unload(sceneName);
}

// True from the request on, so a scene still loading counts as well; GetSceneRoot gives null until
// it has its record.
bool SceneModule::IsSceneLoaded(const std::string& sceneName) const {
  return std::any_of(m_scenesDict.begin(), m_scenesDict.end(),
                     [&](const Entry& entry) { return entry.name == sceneName; });
}

bool SceneModule::IsSceneLoaded(int mapSn) const {
  std::shared_ptr<const ConfMap> map = ConfMap::Get(mapSn);
  return map && IsSceneLoaded(map->asset());
}

void SceneModule::ClearAllScene() {
  if (engine::Scene* root = EngineScene(kRootSceneName)) engine::World::Require().SetActiveScene(root);
  std::vector<Entry> scenes;
  // The list is emptied before the first unload, so code that runs during the unloading finds no
  // scene here that is about to go.
  scenes.swap(m_scenesDict);
  for (const Entry& entry : scenes) Unload(entry.name);
  // A map routine still waiting for its scene then finds none, logs the failed load and hides the
  // loading screen. m_cfgMap is kept, so the next switch still leaves by the old map's type.
  m_mainSceneName.clear();
  m_cacheMapDict.clear();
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
  if (SceneInfo* info = Find(sceneName)) {
    info->SetCameraTarget(target);
    info->SetShadowTarget(target);
  }
}

void SceneModule::EnableShadow(bool enable) {
  for (const Entry& entry : m_scenesDict) {
    if (entry.info) entry.info->EnableShadow(enable);
  }
}

void SceneModule::EnablePostProcessing(bool enable) {
  for (const Entry& entry : m_scenesDict) {
    if (entry.info) entry.info->EnablePostProcessing(enable);
  }
}

// Null means either never requested or still loading; FindEntry tells the two apart.
SceneInfo* SceneModule::Find(std::string_view sceneName) const {
  if (sceneName.empty()) return nullptr;
  for (const Entry& entry : m_scenesDict) {
    if (entry.name == sceneName) return entry.info.get();
  }
  return nullptr;
}

// The pointer leads into a vector and holds only until an entry is added or removed.
SceneModule::Entry* SceneModule::FindEntry(std::string_view sceneName) {
  for (Entry& entry : m_scenesDict) {
    if (entry.name == sceneName) return &entry;
  }
  return nullptr;
}

}  // namespace game
