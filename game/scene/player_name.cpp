/*
 * Fills a name plate from an entity and keeps it on the node it follows. The text is taken once,
 * in Init, so a later change of name shows only after another Init.
 */
#include "game/scene/player_name.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/widgets.h"
#include "game/scene/base_entity.h"
#include "game/scene/ui_stage_module.h"

namespace game {

engine::ui::Text* PlayerName::txtName() const {
  engine::Transform* label = transform()->Find("txtName");
  return label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

void PlayerName::Init(BaseEntity* entity, engine::Transform* followTrans) {
  m_entity = entity ? entity->weak_from_this() : std::weak_ptr<BaseEntity>();
  m_followTrans = followTrans;
  if (engine::ui::Text* label = txtName(); label && entity) {
    // A player's name is what the player typed: shown as it stands, never read as markup.
    label->setSupportRichText(false);
    label->setText(entity->Name());
  }
  // Placed at once, without waiting for the first LateUpdate.
  UpdatePosition();
}

void PlayerName::UpdatePosition() {
  engine::Transform* follow = m_followTrans.Get();
  // With one of these missing the plate stays where it last stood.
  if (!UIStageModule::Instance().StageCanvas() || !follow || !engine::Camera::main()) return;
  transform()->setPosition(follow->position());
}

void PlayerName::Show(bool visible) {
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(visible);
}

}  // namespace game
