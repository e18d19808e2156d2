/*
 * Creates the two models from their player rows, registers them with the world and passes changes
 * of look, light and drag on to them. CreateEntities comes first, since it finds the scene's
 * places that the lights use and fills the two slots. A slot can stay empty, so the methods that
 * use a model test for it and do nothing without one.
 */
#include "game/shell/screens/create_role_models.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/transform.h"
#include "game/config/conf_player.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/scene_module.h"
#include "game/scene/show_entity.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/create_role_info.h"
#include "protocol/core/role_records.msg.h"

namespace game {

namespace {

// The same order as in entity(): male 0, female 1. The two must agree, or changes would reach the
// other sex's model.
constexpr std::size_t Index(bool isMale) { return isMale ? 0 : 1; }

}  // namespace

void CreateRoleModels::CreateEntities(const std::string& animCtrlName) {
  // Takes out an earlier pair first, so that repeated calls do not leave more than two models in
  // the world.
  RemoveEntities();
  m_createRoleInfo = SceneModule::Instance().GetSceneComponent<CreateRoleInfo>(kSceneName);
  if (!m_createRoleInfo) {
    GameLog::Logic().Error("CreateRole: the scene \"{0}\" has no places for the models", kSceneName);
    return;
  }
  for (bool isMale : {true, false}) {
    // Body 1 is the male, body 2 the female.
    const auto player = ConfPlayer::Get(isMale ? 1 : 2);
    if (!player) {
      GameLog::Logic().Error("CreateRole: no player row {0}", isMale ? 1 : 2);
      // The other sex is still created; this one's slot stays empty.
      continue;
    }
    auto model = std::make_shared<pb::DModel>();
    model->setModelSn(player->modelSn());
    auto entity = std::make_shared<ShowEntity>();
    entity->Init(model, player->sn(), isMale ? m_createRoleInfo->maleTrans : m_createRoleInfo->femaleTrans,
                 true);
    entity->SetAnimatorController(animCtrlName, true);
    WorldModule::Instance().AddEntity(entity);
    m_entities[Index(isMale)] = std::move(entity);
  }
}

void CreateRoleModels::RemoveEntities() {
  for (auto& entity : m_entities) {
    if (entity) WorldModule::Instance().RemoveEntity(entity.get());
    entity.reset();
  }
  // The drag points at a model's transform, so it lets go when the models are released. The drag
  // component itself is remembered for the next pair.
  if (m_dragRotate) m_dragRotate->model = nullptr;
  m_createRoleInfo = nullptr;
}

// An empty slot counts as loaded. Without the scene's component both are empty and the answer is
// true, so a screen waiting on this is not held up.
bool CreateRoleModels::IsAllAssetLoaded() const {
  for (const auto& entity : m_entities)
    if (entity && !entity->IsAllAssetLoaded()) return false;
  return true;
}

void CreateRoleModels::ChangeSkin(bool isMale, std::int32_t skinSn) {
  if (ShowEntity* model = entity(isMale)) model->SkinMgr().ChangeSkin(skinSn);
}

void CreateRoleModels::ChangeBodyPart(bool isMale, EntitySkinType part, std::int32_t bodyPartSn) {
  if (ShowEntity* model = entity(isMale)) model->ChangeSkin(part, bodyPartSn);
}

void CreateRoleModels::ShowCap(bool show) {
  for (const auto& entity : m_entities)
    if (entity) entity->SkinMgr().ShowSkin(EntitySkinType::Cap, show);
}

void CreateRoleModels::ResetRotation() {
  for (const auto& entity : m_entities)
    if (entity) entity->ResetRotation();
}

void CreateRoleModels::ShowLights(bool isMale) {
  if (!m_createRoleInfo) return;
  if (m_createRoleInfo->m_maleLightGo) m_createRoleInfo->m_maleLightGo->SetActive(isMale);
  if (m_createRoleInfo->m_femaleLightGo) m_createRoleInfo->m_femaleLightGo->SetActive(!isMale);
}

// When the sex has no model the drag gets null and no longer turns the previous one.
void CreateRoleModels::SetDragModel(bool isMale) {
  if (!m_dragRotate) return;
  ShowEntity* model = entity(isMale);
  m_dragRotate->model = model ? model->transform() : nullptr;
}

engine::Transform* CreateRoleModels::CameraTransform() const {
  auto* camera = SceneModule::Instance().GetSceneComponent<engine::Camera>(kSceneName);
  return camera ? camera->transform() : nullptr;
}

}  // namespace game
