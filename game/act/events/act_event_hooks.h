// What the act events reach of the fighters and of the act preview stage, whose owners fill these entries
// from their install functions. An empty entry reads as none (false, nothing done).
//
//   InGame()              the battle's entries are filled (the battle module exists): fighters, not preview
//   PlayerOf(entity)      a player fighter itself, a card hero fighter's master; none otherwise or outside
//   the
//                         game
//   HeroOf(entity)        the entity when it is a card hero fighter
//   IsOtherPlayersInBounty(owner)  in a team bounty stage, the owner's player is not the local player: what
//                         other players' skills do stays off the local player's camera and screen
//   Owner(event)          the owner of the event's act, or none
//   Entity(object)        the entity whose model root the object is (its EntityProxy), or none
//   Random(min, max)      a uniform number between both bounds, both included; tests set `random`
//
// The preview entries take the act owner's object and answer for the preview fighter that its FighterProxy
// names; an object that is no preview fighter reads as none.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/hook_inventory.h"
#include "protocol/fight/fight.msg.h"

namespace engine {
class GameObject;
}

namespace game {

class ActEvent;
class BaseEntity;
class EntitySkinMgr;
class EntityTransformMgr;

struct ActEventHooks {
  using Fighters = std::set<BaseEntity*>;

  static ActEventHooks& Get();

  // None: the process's generator.
  std::function<float(float min, float max)> random;

  struct {
    std::function<BaseEntity*(BaseEntity& fighter)> playerOf;
    std::function<bool(BaseEntity& fighter)> isHero;
    std::function<bool(const BaseEntity& player)> isMainPlayer;
    // BattleModule's fighter-wide switches; `except` keeps its fighters as they are.
    std::function<void(bool hide)> hideAllFightersName;
    std::function<void(bool hide, const Fighters& except)> hideAllFightersSkillShow;
    std::function<void(bool hide, const Fighters& except)> hideAllFightersInBattle;
    std::function<void(bool hide, const Fighters& except, pb::EPosType attacker, int skillSn)>
        hideAllFightersHurtNum;
    // PlayerEntity.IsInSkillSpecialMode.
    std::function<void(BaseEntity& player, bool special)> setSkillSpecialMode;
    // PlayerEntity / HeroEntity.IsHideWeaponInAct.
    std::function<void(BaseEntity& fighter, bool hide)> setHideWeaponInAct;
  } battle;

  struct Preview {
    std::function<std::optional<bool>(engine::GameObject& owner)> visible;
    std::function<void(engine::GameObject& owner, bool visible)> setVisible;
    std::function<EntitySkinMgr*(engine::GameObject& owner)> skinMgr;
    std::function<EntityTransformMgr*(engine::GameObject& owner)> transformMgr;
    // A preview player's weapon hidden or shown, a preview hero's flag set or cleared: which of the two
    // the owner is, and the player's sex; none for no preview fighter of either kind.
    struct WeaponHolder {
      bool isHero = false;
      bool isMale = true;
    };
    std::function<std::optional<WeaponHolder>(engine::GameObject& owner, bool hide)> hideWeaponInAct;
    // The preview fighter's speech bubble, shown with the text; none for no preview fighter.
    std::function<engine::GameObject*(engine::GameObject& owner, const std::string& content)> talkBubble;
  } preview;

  static bool InGame() { return static_cast<bool>(Get().battle.playerOf); }
  static engine::GameObject* Owner(const ActEvent& event);
  static BaseEntity* Entity(engine::GameObject* object);
  static float Random(float min, float max);
  static BaseEntity* PlayerOf(BaseEntity* entity);
  static BaseEntity* HeroOf(BaseEntity* entity);
  static bool IsMainPlayer(const BaseEntity& player);
  static bool IsBountyStage();
  static bool IsOtherPlayersInBounty(engine::GameObject* owner);
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(random);
    CLIENT_HOOK(battle.playerOf);
    CLIENT_HOOK(battle.isHero);
    CLIENT_HOOK(battle.isMainPlayer);
    CLIENT_HOOK(battle.hideAllFightersName);
    CLIENT_HOOK(battle.hideAllFightersSkillShow);
    CLIENT_HOOK(battle.hideAllFightersInBattle);
    CLIENT_HOOK(battle.hideAllFightersHurtNum);
    CLIENT_HOOK(battle.setSkillSpecialMode);
    CLIENT_HOOK(battle.setHideWeaponInAct);
    CLIENT_HOOK(preview.visible);
    CLIENT_HOOK(preview.setVisible);
    CLIENT_HOOK(preview.skinMgr);
    CLIENT_HOOK(preview.transformMgr);
    CLIENT_HOOK(preview.hideWeaponInAct);
    CLIENT_HOOK(preview.talkBubble);
  }
};

}  // namespace game
