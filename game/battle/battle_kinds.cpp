#include "game/battle/battle_kinds.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "game/battle/hp_bar.h"
#include "game/battle/hurt_num_tips.h"
#include "game/battle/skill_info_items.h"

namespace game {

namespace {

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
  UiTemplate::RegisterKind("hurtnuminfo", [](engine::GameObject& object, const TemplateNode& node) {
    object.AddComponent<engine::Animator>()->setRuntimeAnimatorController(
        EntryController(node.GetFloat("length", 1)));
    object.AddComponent<HurtNumInfo>();
  });
}

}  // namespace game
