/*
 * Teaches the template system to turn named kinds into battle components. Each registered lambda
 * runs for a node of its kind and adds its component to the object given. The plain widget kinds
 * read nothing from the node, while the hurt number entry, zone and camera kinds also take
 * settings from its attributes. The zone and both camera kinds apply the node's scene pose before
 * adding their component.
 */
#include "game/battle/battle_kinds.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "game/battle/battle_deploy_camera_param.h"
#include "game/battle/battle_zone.h"
#include "game/battle/battle_zone_camera_param.h"
#include "game/battle/hp_bar.h"
#include "game/battle/hurt_num_tips.h"
#include "game/battle/skill_info_items.h"
#include "game/battle/skill_timeline.h"
#include "game/config/loc_text.h"
#include "game/scene/scene_kinds.h"

namespace game {

namespace {

// Builds a new controller on every call because the length differs by template node: with
// length=0.8 the three text states get 0.8, while Idle stays at 1.
std::shared_ptr<engine::AnimatorController> EntryController(float length) {
  auto controller = std::make_shared<engine::AnimatorController>("HurtNumInfo");
  controller->AddLayer("Base")
      .AddState("Idle", 1, true)
      .AddState(HurtNumInfo::kNormalAnim, length)
      .AddState(HurtNumInfo::kCritAnim, length)
      .AddState(HurtNumInfo::kTopAnim, length);
  return controller;
}

}  // namespace

void RegisterBattleTemplateKinds() {
  using engine::ui::TemplateNode;
  using engine::ui::UiTemplate;
  UiTemplate::RegisterKind(
      "hpbar", [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<HpBar>(); });
  UiTemplate::RegisterKind("hurtnumtips", [](engine::GameObject& object, const TemplateNode&) {
    object.AddComponent<HurtNumTips>();
  });
  UiTemplate::RegisterKind("cardskillinfo", [](engine::GameObject& object, const TemplateNode&) {
    object.AddComponent<CardSkillInfo>();
  });
  UiTemplate::RegisterKind("monsterskillinfo", [](engine::GameObject& object, const TemplateNode&) {
    object.AddComponent<MonsterSkillInfo>();
  });
  UiTemplate::RegisterKind("skilltimeline", [](engine::GameObject& object, const TemplateNode&) {
    object.AddComponent<SkillTimeline>();
  });
  UiTemplate::RegisterKind("hurtnuminfo", [](engine::GameObject& object, const TemplateNode& node) {
    // The animator gets its controller before HurtNumInfo is added, so both are in place from the
    // moment that component exists.
    object.AddComponent<engine::Animator>()->setRuntimeAnimatorController(
        EntryController(node.GetFloat("length", 1)));
    object.AddComponent<HurtNumInfo>();
  });
  UiTemplate::RegisterKind("battlezone", [](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    auto* zone = object.AddComponent<BattleZone>();
    // An absent key gives an empty list without reaching the split. A value such as "a|b" gives
    // two names, and their order matters because the position stands for the team size.
    auto names = [&node](const char* key) {
      return node.Has(key) ? LocText::SplitList(node.Get(key)) : std::vector<std::string>{};
    };
    zone->names.friendPrepare = names("friendprepare");
    zone->names.friendBattle = names("friendbattle");
    zone->names.enemyPrepare = names("enemyprepare");
    zone->names.enemyBattle = names("enemybattle");
    zone->names.cameraParam = node.Get("camera");
  });
  UiTemplate::RegisterKind("battlezonecamera", [](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    auto* setting = object.AddComponent<BattleZoneCameraParam>();
    // The fallback is the value the new component already holds, so its class keeps the defaults
    // in one place. A node with only pitch=30 changes the pitch and leaves duration and offset as
    // they were.
    setting->m_duration = node.GetFloat("duration", setting->m_duration);
    setting->m_pitchAngle = node.GetFloat("pitch", setting->m_pitchAngle);
    setting->m_offset = TemplateVector(node, "offset").value_or(setting->m_offset);
  });
  UiTemplate::RegisterKind("deploycamera", [](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    auto* move = object.AddComponent<BattleDeployCameraParam>();
    // As with the zone camera, each attribute left out keeps the component's own default.
    move->m_duration = node.GetFloat("duration", move->m_duration);
    move->m_startDistance = node.GetFloat("startdistance", move->m_startDistance);
    move->m_endDistance = node.GetFloat("enddistance", move->m_endDistance);
    move->m_startPitchAngle = node.GetFloat("startpitch", move->m_startPitchAngle);
    move->m_endPitchAngle = node.GetFloat("endpitch", move->m_endPitchAngle);
  });
}

}  // namespace game
