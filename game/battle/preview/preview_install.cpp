/*
 * Routes the act events' hooks to the preview stage's fighters. Nearly every entry takes the game
 * object an act runs on, finds its fighter through FighterOf and forwards the call, while hits go
 * straight to the stage. The hooks capture nothing and look the stage up on each call, so they can
 * be installed before a stage exists and need no renewal when one comes or goes.
 */
#include "game/battle/preview/preview_install.h"

#include <optional>
#include <string>

#include "engine/game_object.h"
#include "game/act/act_event_utils.h"
#include "game/act/events/act_event_hooks.h"
#include "game/act/events/act_hurt_report.h"
#include "game/battle/preview/act_debugger.h"
#include "game/battle/preview/preview_fighter.h"

namespace game {
namespace {

// The preview fighter of a model while a stage exists, or none.
ActDebugger::Fighter* FighterOf(engine::GameObject* object) {
  // The stage test comes first, so a model that still carries a proxy answers none once the stage
  // is gone.
  if (!object || !ActDebugger::ActDebugger::Instance()) return nullptr;
  const auto* proxy = object->GetComponent<ActDebugger::FighterProxy>();
  return proxy ? proxy->Owner() : nullptr;
}

}  // namespace

void InstallActPreview() {
  ActEventUtils::SetPreviewFighterResolver(
      [](engine::GameObject* root, std::string_view bindName) -> engine::Transform* {
        ActDebugger::Fighter* fighter = FighterOf(root);
        return fighter ? fighter->GetBindPointTransform(std::string(bindName)) : nullptr;
      });
  ActHurtReport::Get().preview = [](const ActHurtRecord& record, const ConfSkill& skill) {
    if (auto* stage = ActDebugger::ActDebugger::Instance(); stage && record)
      stage->OnFighterHurt(*record, &skill);
  };
  auto& preview = ActEventHooks::Get().preview;
  preview.visible = [](engine::GameObject& owner) -> std::optional<bool> {
    ActDebugger::Fighter* fighter = FighterOf(&owner);
    // None means the object is no preview fighter, which a caller can tell from false, a fighter
    // that is hidden.
    return fighter ? std::optional(fighter->Visible()) : std::nullopt;
  };
  preview.setVisible = [](engine::GameObject& owner, bool visible) {
    if (ActDebugger::Fighter* fighter = FighterOf(&owner)) fighter->setVisible(visible);
  };
  preview.skinMgr = [](engine::GameObject& owner) -> EntitySkinMgr* {
    ActDebugger::Fighter* fighter = FighterOf(&owner);
    return fighter ? &fighter->SkinMgr() : nullptr;
  };
  preview.transformMgr = [](engine::GameObject& owner) -> EntityTransformMgr* {
    ActDebugger::Fighter* fighter = FighterOf(&owner);
    return fighter ? &fighter->TransformMgr() : nullptr;
  };
  using WeaponHolder = ActEventHooks::Preview::WeaponHolder;
  preview.hideWeaponInAct = [](engine::GameObject& owner, bool hide) -> std::optional<WeaponHolder> {
    ActDebugger::Fighter* fighter = FighterOf(&owner);
    // A null fighter or a monster fails both casts and ends as none. The holder's first flag is
    // true for a hero and false for a player; the second carries the player's sex and is fixed at
    // true for a hero.
    if (auto* hero = dynamic_cast<ActDebugger::Hero*>(fighter)) {
      hero->setIsHideWeaponInAct(hide);
      return WeaponHolder{true, true};
    }
    auto* player = dynamic_cast<ActDebugger::Player*>(fighter);
    if (!player) return std::nullopt;
    player->ShowWeapon(!hide);
    return WeaponHolder{false, player->IsMale};
  };
  preview.talkBubble = [](engine::GameObject& owner, const std::string& content) -> engine::GameObject* {
    ActDebugger::Fighter* fighter = FighterOf(&owner);
    return fighter ? fighter->AddTalkBubble(content) : nullptr;
  };
}

}  // namespace game
