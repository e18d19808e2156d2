#include "game/activities/boot_camp/camp_scene.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_template.h"
#include "game/config/conf_player.h"
#include "game/scene/scene_kinds.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game {

engine::Transform* CampInfo::ChildOf(const char* parentName, int pos) const {
  engine::Transform* parent = transform() ? transform()->Find(parentName) : nullptr;
  if (!parent) return transform();
  if (pos < 0 || pos >= parent->childCount()) return parent;
  return parent->GetChild(pos);
}

engine::Transform* CampInfo::GetTransformByPos(int pos) const { return ChildOf("Seats", pos); }

engine::Transform* CampInfo::GetHorseTransformByPos(int pos) const { return ChildOf("Horses", pos); }

engine::Transform* CampInfo::CameraTargetTrans() const {
  return transform() ? transform()->Find("CameraTarget") : nullptr;
}

void CampPlayerEntity::Init(std::shared_ptr<pb::DNewbieHumanBase> human,
                            engine::Transform* positionInfoTrans) {
  m_human = std::move(human);
  const auto base = m_human ? m_human->dHumanBase() : nullptr;
  setName(base ? base->name() : std::string());
  if (!m_human || !m_human->dModel() || !base) return;
  // The record's copy keeps the member's own model; the one loaded is the player kind's.
  auto model = std::make_shared<pb::DModel>();
  model->UpdateDModel(*m_human->dModel());
  if (const auto player = ConfPlayer::Get(base->playerSn())) model->setModelSn(player->modelSn());
  ShowEntity::Init(std::move(model), base->playerSn(), positionInfoTrans, false);
}

void RegisterCampSceneKinds() {
  engine::ui::UiTemplate::RegisterKind("campinfo",
                                       [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
                                         ApplyScenePose(object, node);
                                         object.AddComponent<CampInfo>();
                                       });
}

}  // namespace game
