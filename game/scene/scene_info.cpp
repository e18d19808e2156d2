/*
 * Collects what the scene module needs from a loaded scene in one walk over its roots, then
 * switches those parts on request. The objects belong to the engine and may be destroyed at any
 * time, so they are held as weak references and checked before each use. The setters therefore do
 * nothing for a part that was not found or has gone.
 */
#include "game/scene/scene_info.h"

#include "engine/media/camera.h"
#include "engine/media/layer_mask.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "game/scene/game_camera.h"
#include "game/scene/scene_hooks.h"
#include "game/shell/core/game_const.h"
#include "game/shell/outside/game_setting_manager.h"

namespace game {

std::unique_ptr<SceneInfo> SceneInfo::CreateScene(const std::string& sceneName) {
  engine::World* world = engine::World::Current();
  engine::Scene* scene = world ? world->GetSceneByName(sceneName) : nullptr;
  if (!scene) return nullptr;
  auto info = std::make_unique<SceneInfo>();
  info->m_name = sceneName;
  info->m_activeScene = scene;
  // Needs m_activeScene, so it runs after the fields are filled.
  info->InitScene();
  return info;
}

void SceneInfo::InitScene() {
  for (engine::GameObject* root : m_activeScene->GetRootGameObjects()) {
    m_rootGoList.emplace_back(root);
    if (!m_camera) {
      if (GameCamera* camera = root->GetComponentInChildren<GameCamera>(true)) {
        m_camera = camera;
        InitCamera();
        // Looked up on the camera's own object only; a layer elsewhere in the scene is not picked
        // up.
        m_postProcessing = camera->GetComponent<engine::PostProcessLayer>();
      }
    }
    if (!m_shadowSetting) m_shadowSetting = root->GetComponentInChildren<ShadowSetting>(true);
    // Each light's mode is stored before EnableShadow can change it, so a light that had no
    // shadows stays without them when shadows are turned back on.
    for (engine::Light* light : root->GetComponentsInChildren<engine::Light>(false))
      m_lightShadows.emplace_back(light, light->shadows);
  }
  if (ShadowSetting* rig = m_shadowSetting.Get()) rig->InitShadowmap();
  // Comes after the walk because it acts on the camera and layer found there.
  EnablePostProcessing(GameSettingManager::Instance().PostProcessing());
}

void SceneInfo::InitCamera() {
  GameCamera* camera = m_camera.Get();
  auto* view = camera ? camera->GetComponent<engine::Camera>() : nullptr;
  if (view)
    view->setCullingMask(view->cullingMask() & ~engine::LayerMask::GetMask({"NotRenderGround", "UI"}));
}

void SceneInfo::Create3DUICamera() {
  constexpr const char* kName = "UICamera3D";
  GameCamera* camera = m_camera.Get();
  auto* view = camera ? camera->GetComponent<engine::Camera>() : nullptr;
  // The child's name is the marker that the overlay exists, so renaming it would let a second call
  // create another.
  if (!view || view->transform()->Find(kName)) return;
  engine::GameObject* overlay = engine::GameObject::Create(kName);
  overlay->transform()->SetParent(view->transform(), false);
  auto* overlayView = overlay->AddComponent<engine::Camera>();
  // Copied first, because the settings below must replace the scene camera's values.
  overlayView->CopyFrom(*view);
  overlayView->setClearFlags(engine::CameraClearFlags::Depth);
  overlayView->setCullingMask(engine::LayerMask::GetMask({GameLayerMask::UI3D}));
  overlayView->setDepth(view->depth() + 1);
  if (const auto& match = SceneHooks::Get().battle.addMatchCameraParam) match(*overlay, *view);
}

void SceneInfo::Show(bool visible) {
  m_isVisible = visible;
  for (const auto& root : m_rootGoList) {
    if (engine::GameObject* alive = root.Get()) alive->SetActive(visible);
  }
  if (!visible) return;
  engine::World* world = engine::World::Current();
  if (!world) return;
  // The scene may have gone with its objects (an unload outside the module).
  for (const auto& scene : world->scenes()) {
    // The stored pointer is only compared, not dereferenced, until the world's list confirms that
    // the scene still exists.
    if (scene.get() == m_activeScene) world->SetActiveScene(m_activeScene);
  }
}

void SceneInfo::EnablePostProcessing(bool enable) {
  if (engine::PostProcessLayer* layer = m_postProcessing.Get()) layer->setEnabled(enable);
  // Enabling leaves the depth mode as it is; only disabling clears it on the scene camera.
  if (enable) return;
  if (GameCamera* camera = m_camera.Get()) {
    if (auto* view = camera->GetComponent<engine::Camera>())
      view->setDepthTextureMode(engine::DepthTextureMode::None);
  }
}

void SceneInfo::SetCameraTarget(engine::Transform* target) {
  if (GameCamera* camera = m_camera.Get()) camera->SetTargetTransform(target);
}

void SceneInfo::SetShadowTarget(engine::Transform* target) {
  if (ShadowSetting* rig = m_shadowSetting.Get()) rig->SetTargetTransform(target);
}

void SceneInfo::EnableShadow(bool enable) {
  if (ShadowSetting* rig = m_shadowSetting.Get()) rig->SetEnableShadow(enable);
  for (const auto& [light, shadows] : m_lightShadows) {
    if (engine::Light* alive = light.Get()) alive->shadows = enable ? shadows : engine::LightShadows::None;
  }
}

engine::GameObject* SceneInfo::GetFirstRoot() const {
  for (const auto& root : m_rootGoList) {
    // Destroyed roots are skipped, so the result can change over time and is null once none is
    // left.
    if (engine::GameObject* alive = root.Get()) return alive;
  }
  return nullptr;
}

}  // namespace game
