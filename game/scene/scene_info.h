// The scene module's record of one loaded scene: its root objects, the game camera and post-processing,
// the shadow rig and the lights found under them, and the look-ups of components inside it.
//
//   CreateScene(name)     none when the engine has no loaded scene of that name; the camera (first game
//                         camera under the roots, inactive ones too) stops drawing "NotRenderGround" and
//                         "UI"; the first shadow rig takes the shared shadow map; every light under active
//                         objects is recorded with its own shadow mode; post-processing follows the player's
//                         setting
//   Show(visible)         every root that still exists; a shown scene becomes the active one
//   EnableShadow(on)      the rig; each recorded light back to its own mode, or to none
//   GetComponent<T>       root by root, the first T under it, inactive objects included
//   Create3DUICamera      the overlay camera under the scene camera, made once
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/media/light.h"
#include "engine/object.h"
#include "game/scene/game_camera.h"
#include "game/scene/shadow_setting.h"

namespace engine {
class Light;
class PostProcessLayer;
class Scene;
}  // namespace engine

namespace game {

class SceneInfo {
 public:
  static std::unique_ptr<SceneInfo> CreateScene(const std::string& sceneName);

  const std::string& Name() const { return m_name; }
  void Show(bool visible);
  bool IsVisible() const { return m_isVisible; }
  void EnableShadow(bool enable);
  void EnablePostProcessing(bool enable);
  void SetCameraTarget(engine::Transform* target);
  void SetShadowTarget(engine::Transform* target);
  // The camera stops drawing "NotRenderGround" and "UI" (again).
  void InitCamera();
  // Once per camera: a child "UICamera3D" drawing only "UI3D" over the scene (its settings, depth only,
  // one depth step above), its field of view kept to the scene camera's by the battle overlay's hook.
  void Create3DUICamera();
  GameCamera* Camera() const { return m_camera.Get(); }

  engine::GameObject* GetFirstRoot() const;
  template <class T>
  T* GetComponent() const {
    for (const auto& root : m_rootGoList) {
      if (engine::GameObject* alive = root.Get()) {
        if (T* found = alive->GetComponentInChildren<T>(true)) return found;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& root : m_rootGoList) {
      if (engine::GameObject* alive = root.Get()) {
        for (T* component : alive->GetComponentsInChildren<T>(true)) found.push_back(component);
      }
    }
    return found;
  }

 private:
  void InitScene();

  std::string m_name;
  engine::Scene* m_activeScene = nullptr;
  std::vector<engine::WeakRef<engine::GameObject>> m_rootGoList;
  engine::WeakRef<GameCamera> m_camera;
  engine::WeakRef<engine::PostProcessLayer> m_postProcessing;
  engine::WeakRef<ShadowSetting> m_shadowSetting;
  std::vector<std::pair<engine::WeakRef<engine::Light>, engine::LightShadows>> m_lightShadows;
  bool m_isVisible = true;
};

}  // namespace game
