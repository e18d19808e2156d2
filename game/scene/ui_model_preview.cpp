/*
 * Keeps a single display entity alive for a screen. Start drops the old entity and makes a new
 * one, Show then begins its load and registers it with the world, and the load callback hands the
 * new model's transform to the drag rotator.
 */
#include "game/scene/ui_model_preview.h"

#include <utility>

#include "game/scene/drag_rotate.h"
#include "game/scene/ui_show_entity.h"
#include "game/scene/world_module.h"
#include "protocol/core/player_records.msg.h"

namespace game {

UIShowEntity& UIModelPreview::Start(DragRotate* rotate) {
  Release(true);
  m_rotate = rotate;
  m_entity = std::make_shared<UIShowEntity>();
  // Connected before the caller runs Init, so no load can finish unheard. The rotator is looked up
  // only when the model arrives, as it may be gone by then.
  m_loaded =
      m_entity->AssetLoadedCallback.Add(engine::Callback<void(BaseEntity*)>::Bind(this, [this](BaseEntity*) {
        if (DragRotate* turner = m_rotate.Get(); turner && m_entity) turner->model = m_entity->transform();
      }));
  return *m_entity;
}

void UIModelPreview::Show(std::shared_ptr<const pb::DModel> model, std::int32_t playerSn, RenderImage* image,
                          const std::string& animCtrlName, DragRotate* rotate) {
  UIShowEntity& entity = Start(rotate);
  entity.Init(std::move(model), playerSn, image, BundleType::Character);
  entity.SetAnimatorController(animCtrlName, true);
  WorldModule::Instance().AddEntity(m_entity);
}

void UIModelPreview::Show(const std::string& modelName, RenderImage* image, DragRotate* rotate) {
  Start(rotate).Init(modelName, image, BundleType::Character);
  WorldModule::Instance().AddEntity(m_entity);
}

void UIModelPreview::Release(bool immediately) {
  // Disconnected first, so a model that arrives while its removal is still queued no longer
  // reaches the rotator.
  m_loaded = {};
  if (!m_entity) return;
  if (immediately) {
    WorldModule::Instance().RemoveEntityImmediate(m_entity.get());
  } else {
    WorldModule::Instance().RemoveEntity(m_entity.get());
  }
  m_entity = nullptr;
}

}  // namespace game
