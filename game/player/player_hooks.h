// What the player module asks of the modules above it (the card store, the boot camp, the tutorial, the
// battle, the arena, chat, the home, mail and season-pass dots, and the places resource links lead to): each
// room fills its entries when the client is composed, tests fake them. An entry left empty does nothing,
// answers false or an empty queue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/hook_inventory.h"

namespace pb {
class DCardInfo;
class DItem;
class DModInfo;
class DUnionMember;
}  // namespace pb

namespace game {

struct PlayerHooks {
  using Action = std::function<void()>;

  static PlayerHooks& Get();

  struct {
    // CardModule.UpdateMyCard: the owned cards of a snapshot.
    std::function<void(const std::vector<std::shared_ptr<pb::DCardInfo>>& cards)> updateMyCard;
    // Another role's snapshot came: the card store drops what a relogin keeps.
    Action forgetRole;
  } cardModule;
  struct {
    std::function<bool()> isActive;
    Action requestNewbieInfo, requestRealTimeRank, requestYesterdayRank, requestStageProgressRate;
  } bootCamp;
  struct {
    // GuideManager.NewUnlockMod: the unlocks the tutorial has still to show, in its order.
    std::function<std::vector<std::shared_ptr<pb::DModInfo>>()> newUnlockMod;
    std::function<bool()> isInGuide;  // a tutorial guide plays
  } guide;
  struct {
    std::function<bool()> isChallenge;        // BattleModule.IsChallenge
    std::function<bool()> active;             // a battle scene runs
    std::function<bool()> isInMainLineStage;  // active in a main-line stage
    Action stopFight;
    // Asks for the idle place fight of the current stage; true when the request left.
    std::function<bool(bool needRetCurFight)> enterPlaceFight;
    // BattleModule.StageMonsterType: 0 no fight, 1 the idle place fight, 2 a challenge.
    std::function<int()> stageMonsterType;
  } battle;
  struct {
    // EquipModule.bodyEquips: the worn pieces (a full set is 10).
    std::function<std::vector<std::shared_ptr<pb::DItem>>()> bodyEquips;
  } equip;
  struct {
    std::function<void(std::int32_t channel)> clearMsg;  // ChatModule.ClearMsg(EChannel)
  } chat;
  // Where the resource links lead outside the player's own screens.
  struct {
    std::function<bool()> isEnter;  // TreasureHuntModule.IsEnter
  } treasureHunt;
  struct {
    std::function<std::int32_t()> unionId;  // FactionModule.UnionId, 0 when in none
    // FactionModule.GetMember: that role's entry in the player's union, or none.
    std::function<std::shared_ptr<pb::DUnionMember>(std::int64_t roleId)> getMember;
    Action openContestPanel;  // UnionContestModule.OpenContestPanel
  } faction;
  struct {
    // InteractiveSceneModule.MoveToSceneItem without an arrival action, by SceneItem.ItemType.
    std::function<void(std::int32_t itemType)> moveToSceneItem;
  } scene;
  struct {
    Action requestArenaInfo;
  } arena;
  // The dots that read the new-content flags back.
  struct {
    Action refreshShopStatus, refreshCommerceOrderStatus;
    // HomeModule.HomeInfo.meHomeLv; none before the home data came.
    std::function<std::optional<int>()> homeLevel;
  } home;
  struct {
    Action refreshMailStatus;
  } mail;
  struct {
    Action refreshNewStatus;
  } passport;

  void Reset() { *this = PlayerHooks{}; }
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(cardModule.updateMyCard);
    CLIENT_HOOK(cardModule.forgetRole);
    CLIENT_HOOK(bootCamp.isActive);
    CLIENT_HOOK(bootCamp.requestNewbieInfo);
    CLIENT_HOOK(bootCamp.requestRealTimeRank);
    CLIENT_HOOK(bootCamp.requestYesterdayRank);
    CLIENT_HOOK(bootCamp.requestStageProgressRate);
    CLIENT_HOOK(guide.newUnlockMod);
    CLIENT_HOOK(guide.isInGuide);
    CLIENT_HOOK(battle.isChallenge);
    CLIENT_HOOK(battle.active);
    CLIENT_HOOK(battle.isInMainLineStage);
    CLIENT_HOOK(battle.stopFight);
    CLIENT_HOOK(battle.enterPlaceFight);
    CLIENT_HOOK(battle.stageMonsterType);
    CLIENT_HOOK(equip.bodyEquips);
    CLIENT_HOOK(chat.clearMsg);
    CLIENT_HOOK(treasureHunt.isEnter);
    CLIENT_HOOK(faction.unionId);
    CLIENT_HOOK(faction.getMember);
    CLIENT_HOOK(faction.openContestPanel);
    CLIENT_HOOK(scene.moveToSceneItem);
    CLIENT_HOOK(arena.requestArenaInfo);
    CLIENT_HOOK(home.refreshShopStatus);
    CLIENT_HOOK(home.refreshCommerceOrderStatus);
    CLIENT_HOOK(home.homeLevel);
    CLIENT_HOOK(mail.refreshMailStatus);
    CLIENT_HOOK(passport.refreshNewStatus);
  }
};

// Runs an entry that may be empty.
inline void RunHook(const PlayerHooks::Action& action) {
  if (action) action();
}

}  // namespace game
