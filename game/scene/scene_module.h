// The module that owns every additively loaded 3D scene: the map's scene and the private scenes of screens
// with a model stage ("Role selection", "Createrole"). A scene is named by its asset in a Scene bundle.
//
//   LoadScene(name)        a routine: asks the asset loader for the level once, completes when the scene's
//                          record exists (at once when it does; an empty name completes at once)
//   (each Update)          at most one requested scene whose engine scene has loaded gets its record, and
//                          is hidden: whoever needs it shown shows it
//   IsSceneLoaded          true from the request on, also while loading
//   GetSceneComponent<T>   the first T in the scene, inactive objects too; none for an empty or unknown
//                          name and while the scene is still loading
//   UnloadScene(name)      hidden, unloaded, its bundle's cached level dropped, forgotten
//   ClearAllScene          (relogin) "Main" active again; every scene unloaded and forgotten
//   EnablePostProcessing   every scene whose load has completed
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine.h"
#include "game/scene/scene_info.h"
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

  void Update() override;

  engine::Routine LoadScene(std::string sceneName);
  void ShowScene(const std::string& sceneName, bool visible);
  void UnloadScene(const std::string& sceneName);
  bool IsSceneLoaded(const std::string& sceneName) const;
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
  void EnablePostProcessing(bool enable);

  // The current map's row; none before the first map.
  const std::shared_ptr<const ConfMap>& CfgMap() const { return m_cfgMap; }
  const std::string& MainSceneName() const { return m_mainSceneName; }

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<SceneInfo> info;  // none while loading
  };

  // The completed record of a scene, or none.
  SceneInfo* Find(std::string_view sceneName) const;
  Entry* FindEntry(std::string_view sceneName);
  void UpdateSceneInfos();
  static void Unload(const std::string& sceneName);

  std::vector<Entry> m_scenesDict;  // in request order
  std::shared_ptr<const ConfMap> m_cfgMap;
  std::string m_mainSceneName;
};

}  // namespace game
