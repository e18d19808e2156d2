/*
 * Loads an empty model on Init and, once it has arrived, hands its transform to SceneModule as the
 * main scene's target.
 */
#include "game/scene/camera_target_entity.h"

#include "game/scene/scene_module.h"

namespace game {

void CameraTargetEntity::Init() {
  BaseEntity::Init();
  LoadAsset(kAssetName, BundleType::Character, PrefabCategory::Player);
}

void CameraTargetEntity::OnLoadedAsset() {
  BaseEntity::OnLoadedAsset();
  SceneModule& scenes = SceneModule::Instance();
  scenes.SetSceneTargetTransform(scenes.MainSceneName(), transform());
}

}  // namespace game
