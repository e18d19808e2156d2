// What the player module asks of the modules above it (the card store, the boot camp, the tutorial, the
// battle, the arena, the home, mail and season-pass dots): each room fills its entries when the client is
// composed, tests fake them. An entry left empty does nothing, answers false or an empty queue.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace pb {
class DCardInfo;
class DModInfo;
}  // namespace pb

namespace game {

struct PlayerHooks {
  using Action = std::function<void()>;

  static PlayerHooks& Get();

  struct {
    // CardModule.UpdateMyCard: the owned cards of a snapshot.
    std::function<void(const std::vector<std::shared_ptr<pb::DCardInfo>>& cards)> updateMyCard;
  } cardModule;
  struct {
    std::function<bool()> isActive;
    Action requestNewbieInfo, requestRealTimeRank, requestYesterdayRank, requestStageProgressRate;
  } bootCamp;
  struct {
    // GuideManager.NewUnlockMod: the unlocks the tutorial has still to show, in its order.
    std::function<std::vector<std::shared_ptr<pb::DModInfo>>()> newUnlockMod;
  } guide;
  struct {
    std::function<bool()> isChallenge;  // BattleModule.IsChallenge
  } battle;
  struct {
    Action requestArenaInfo;
  } arena;
  // The dots that read the new-content flags back.
  struct {
    Action refreshShopStatus, refreshCommerceOrderStatus;
  } home;
  struct {
    Action refreshMailStatus;
  } mail;
  struct {
    Action refreshNewStatus;
  } passport;

  void Reset() { *this = PlayerHooks{}; }
};

// Runs an entry that may be empty.
inline void RunHook(const PlayerHooks::Action& action) {
  if (action) action();
}

}  // namespace game
