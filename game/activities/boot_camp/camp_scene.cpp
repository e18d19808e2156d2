/*
 * Stands camp members at their places on a scene and keeps a name plate over each loaded model. An
 * entity is given its record and a seat's transform; once its model is loaded it takes a pooled
 * plate, which follows the head bind point until the unloading gives it back. The plate refers to
 * its entity and to the followed transform weakly, so it keeps neither alive.
 */
#include "game/activities/boot_camp/camp_scene.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "game/activities/boot_camp/boot_camp_main_panels.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/config/conf_player.h"
#include "game/player/player_module.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game {

// A missing parent or an out-of-range position falls back to a coarser place: with three seats, 0
// to 2 give a child, while -1 and 3 give the parent. A camp with no transform of its own gives
// null.
engine::Transform* CampInfo::ChildOf(const char* parentName, int pos) const {
  engine::Transform* parent = transform() ? transform()->Find(parentName) : nullptr;
  if (!parent) return transform();
  if (pos < 0 || pos >= parent->childCount()) return parent;
  return parent->GetChild(pos);
}

engine::Transform* CampInfo::GetTransformByPos(int pos) const { return ChildOf("Seats", pos); }

engine::Transform* CampInfo::GetHorseTransformByPos(int pos) const { return ChildOf("Horses", pos); }

// Unlike seats and horses this has no fallback: a camp without the child gives null, which the
// caller must check.
engine::Transform* CampInfo::CameraTargetTrans() const {
  return transform() ? transform()->Find("CameraTarget") : nullptr;
}

void CampPlayerEntity::Init(std::shared_ptr<pb::DNewbieHumanBase> human,
                            engine::Transform* positionInfoTrans) {
  m_human = std::move(human);
  const auto base = m_human ? m_human->dHumanBase() : nullptr;
  // The name is set before the loading starts, because OnLoadedAsset takes the plate under it, and
  // before the return below, so a member without a model still has one.
  setName(base ? base->name() : std::string());
  if (!m_human || !m_human->dModel() || !base) return;
  // The record's copy keeps the member's own model; the one loaded is the player kind's.
  auto model = std::make_shared<pb::DModel>();
  model->UpdateDModel(*m_human->dModel());
  // Without a ConfPlayer entry the copy keeps the model number it came with.
  if (const auto player = ConfPlayer::Get(base->playerSn())) model->setModelSn(player->modelSn());
  ShowEntity::Init(std::move(model), base->playerSn(), positionInfoTrans, false);
}

// The base runs first, so that the model's t_head can be looked up for the plate.
void CampPlayerEntity::OnLoadedAsset() {
  ShowEntity::OnLoadedAsset();
  CampPlayerName* plate =
      UIStageModule::Instance().TakeWidget<CampPlayerName>(UIStageModule::kCampPlayerName, Name());
  m_playerName = plate;
  if (plate) plate->Init(this, GetBindPointTransform("t_head"));
}

// Undoes the loading in reverse: the plate goes back before the base unloads, and the reference is
// cleared so that playerName() cannot give a plate the pool may have lent to another member.
void CampPlayerEntity::OnUnloadedAsset(bool isDeInit) {
  UIStageModule::GiveBack(m_playerName.Get());
  m_playerName = {};
  ShowEntity::OnUnloadedAsset(isDeInit);
}

namespace {

engine::ui::Text* PlateLabel(const engine::Transform* plate, const char* name) {
  engine::Transform* label = plate->Find(name);
  return label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

engine::ui::Text* CampPlayerName::nameLb() const { return PlateLabel(transform(), "m_nameLb"); }

engine::ui::Text* CampPlayerName::progressLb() const { return PlateLabel(transform(), "m_progressLb"); }

void CampPlayerName::Init(CampPlayerEntity* entity, engine::Transform* followTrans) {
  // The entity must already be owned by a shared_ptr, since shared_from_this relies on that owner.
  m_entity = entity ? std::static_pointer_cast<CampPlayerEntity>(entity->shared_from_this())
                    : std::weak_ptr<CampPlayerEntity>();
  m_followTrans = followTrans;
  if (engine::ui::Text* label = nameLb(); label && entity) {
    // A member's name is what the member typed: shown as it stands, never read as markup.
    label->setSupportRichText(false);
    label->setText(entity->Name());
    const auto& human = entity->Human();
    // A record without a base counts as another member's. The colour is set in both cases because
    // a pooled plate may still carry the previous member's.
    const bool own =
        human && human->dHumanBase() && human->dHumanBase()->humanId() == PlayerModule::Instance().HumanId();
    if (const auto color = CommonUtils::ParseHtmlColor(own ? kOwnNameColor : kNameColor))
      label->setColor(*color);
  }
  RefreshProgress();
  UpdatePosition();
}

// LateUpdate only moves the plate, so a changed passStageSn shows after another call of this. With
// the entity gone, the text stays as it is.
void CampPlayerName::RefreshProgress() {
  const std::shared_ptr<CampPlayerEntity> entity = m_entity.lock();
  const auto& human = entity ? entity->Human() : nullptr;
  engine::ui::Text* label = progressLb();
  if (!label || !human) return;
  label->setText(PercentText(BootCampModule::Instance().GetStageProgress(human->passStageSn())));
}

void CampPlayerName::UpdatePosition() {
  engine::Transform* follow = m_followTrans.Get();
  engine::ui::Canvas* canvas = UIStageModule::Instance().StageCanvas();
  // With the followed transform, the canvas or the main camera missing, the plate keeps its last
  // position for this frame.
  if (!follow || !canvas || !engine::Camera::main()) return;
  CommonUtils::TransformPositionToCanvas(engine::ui::RectTransform::Of(gameObject()), canvas,
                                         follow->position());
}

void RegisterCampSceneKinds() {
  engine::ui::UiTemplate::RegisterKind("campplayername",
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<CampPlayerName>();
                                       });
  engine::ui::UiTemplate::RegisterKind("campinfo",
                                       [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
                                         ApplyScenePose(object, node);
                                         object.AddComponent<CampInfo>();
                                       });
}

}  // namespace game
