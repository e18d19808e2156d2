/*
 * Looks up a plate's transform, keeps a weak reference to it and projects its position onto the
 * stage canvas. The search sits in Update and the following in LateUpdate, so a plate found in a
 * frame is followed in that frame.
 */
#include "game/scene/auto_position_by_scene_item_name.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/text/scene_object_utils.h"

namespace game {

void AutoPositionBySceneItemName::FindPlate() {
  engine::Component* plate = nullptr;
  if (itemType == SceneItemType::Indoor) {
    // The hook may be unset; the reference then stays empty and Update asks again.
    if (const auto& own = SceneHooks::Get().home.selfHouseItemName) plate = own();
  } else {
    plate = UIStageModule::Instance().GetSceneItemName(static_cast<int>(itemType));
  }
  m_followTrans = plate ? plate->transform() : nullptr;
}

void AutoPositionBySceneItemName::Update() {
  if (!m_followTrans) FindPlate();
}

void AutoPositionBySceneItemName::LateUpdate() {
  engine::Transform* follow = m_followTrans.Get();
  if (!follow) return;
  SceneObjectUtils::TransformPositionToCanvas(engine::ui::RectTransform::Of(gameObject()),
                                              UIStageModule::Instance().StageCanvas(), follow->position());
}

}  // namespace game
