// The module that owns every additively loaded 3D scene: the current map's scene, earlier maps kept for a
// quick return, and the private scenes of screens with a model stage. A scene is named by its asset in a
// Scene bundle (a map's ConfMap.asset).
//
// Maps:
//   LoadScene(mapSn, kind, clearPanels)   no row: "找不到地图Sn:{0}" and nothing changes. Else the map is
//                          left (screens cleared when asked, the deploy stopped, the battle stopped when
//                          leaving a fight map, the old scene hidden, paths and sounds dropped) and a map
//                          routine replaces any running one (the loading screen stays up):
//                            ceiling 0.3  load and show the scene; a failed load ends here, logged, with
//                                         the loading screen hidden
//                            ceiling 0.9  the map's paths; its type's entry routine (SceneHooks), fight maps
//                                         the battle's; the music; the map's standard screens
//                            ceiling 1    waits for the asset loads in flight; then the cache trim (a kind
//                                         of m_needCacheMapSet keeps its last map; the current map is never
//                                         unloaded; a scene leaves with the last list naming it), the idle
//                                         clear, Scene_WillHideLoading, a frame, the loading screen hidden
// Scenes by name:
//   LoadScene(name)        a routine: asks the asset loader for the level once, completes when the scene's
//                          record exists, or when the scene is forgotten (its load failed, or it was
//                          unloaded)
//   (each Update)          at most one requested scene whose engine scene has loaded gets its record, and
//                          is hidden: whoever needs it shown shows it
//   IsSceneLoaded          true from the request on, also while loading
//   GetSceneComponent<T>   the first T in the scene, inactive objects too; none for an empty or unknown
//                          name and while the scene is still loading
//   UnloadScene(name)      hidden, unloaded, its bundle's cached level dropped, forgotten
//   ClearAllScene          (relogin) "Main" active again; every scene unloaded and forgotten, the cache lists
//                          emptied
//   EnableShadow, EnablePostProcessing   every scene whose load has completed
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine.h"
#include "game/scene/map_types.h"
#include "game/scene/scene_info.h"
#include "game/scene/scene_path.h"
#include "game/shell/core/base_module.h"

namespace engine {
class GameObject;
}

namespace game {

class ConfMap;

class SceneModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "SceneModule";
  static constexpr const char* kRootSceneName = "Main";
  static SceneModule& Instance();
  std::string_view Name() const override { return kName; }

  void Init() override;
  void Update() override;

  // Maps.
  void LoadScene(int mapSn, CacheMapType cacheMapType, bool clearPanels);
  // The current map's row; none before the first map.
  const std::shared_ptr<const ConfMap>& CfgMap() const { return m_cfgMap; }
  const std::string& MainSceneName() const { return m_mainSceneName; }
  bool IsLoadingMap() const;
  const std::vector<std::string>& CacheMaps(CacheMapType kind) const;

  // Scenes by name.
  engine::Routine LoadScene(std::string sceneName);
  void ShowScene(const std::string& sceneName, bool visible);
  void UnloadScene(const std::string& sceneName);
  bool IsSceneLoaded(const std::string& sceneName) const;
  bool IsSceneLoaded(int mapSn) const;
  void ClearAllScene();

  template <class T>
  T* GetSceneComponent(const std::string& sceneName) const {
    const SceneInfo* info = Find(sceneName);
    return info ? info->GetComponent<T>() : nullptr;
  }
  template <class T>
  std::vector<T*> GetSceneComponents(const std::string& sceneName) const {
    const SceneInfo* info = Find(sceneName);
    return info ? info->GetComponents<T>() : std::vector<T*>{};
  }
  engine::GameObject* GetSceneRoot(const std::string& sceneName) const;
  void SetSceneTargetTransform(const std::string& sceneName, engine::Transform* target);
  void EnableShadow(bool enable);
  void EnablePostProcessing(bool enable);

  // The current map's paths.
  ScenePath* GetScenePath(ScenePathType type) const;
  ScenePath* GetScenePath(int pathId) const;

  // The idle clear after a map entry, step by step in its order.
  void ClearCaches();
  static std::vector<std::string> ClearCacheSteps();

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<SceneInfo> info;  // none while loading
  };

  // The completed record of a scene, or none.
  SceneInfo* Find(std::string_view sceneName) const;
  Entry* FindEntry(std::string_view sceneName);
  void UpdateSceneInfos();
  void Forget(std::string_view sceneName);
  static void Unload(const std::string& sceneName);

  void OnLeaveScene(bool clearPanels);
  engine::Routine WaitForSceneLoaded();
  engine::Routine EnterScene();
  engine::Routine EnterBattleScene();
  static engine::Routine WaitForLoadAssetFinish();
  void InitScenePaths(const std::string& sceneName);
  void OnEnterScene();
  void OnEnterBattleScene();
  void RemoveSurplusCacheMap();
  bool IsCached(const std::string& sceneName) const;

  std::vector<Entry> m_scenesDict;  // in request order
  engine::RoutineHandle m_loadingSceneCoroutine;
  std::map<ScenePathType, engine::WeakRef<ScenePath>> m_scenePathDict;
  std::map<int, engine::WeakRef<ScenePath>> m_scenePathDictById;
  std::map<CacheMapType, std::vector<std::string>> m_cacheMapDict;
  std::set<CacheMapType> m_needCacheMapSet;
  bool m_clearPanels = false;
  std::shared_ptr<const ConfMap> m_cfgMap;
  std::string m_mainSceneName;
};

}  // namespace game
