/*
 * Compares, sends and looks up deploy groups, keeping no state of its own. The senders queue a
 * packet and return without waiting for an answer. The lookups pick their source by the group's
 * kind, and a missing hook, owner or group gives null, which callers must expect.
 */
#include "game/battle/fight_deploy_utils.h"

#include <algorithm>
#include <cstddef>

#include "engine/singleton.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/deploy_hooks.h"
#include "game/player/player_module.h"
#include "game/shell/link/connect_api.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game {

DeployHooks& DeployHooks::Get() { return engine::Singleton<DeployHooks>::Instance(); }

bool FightDeployUtils::IsDeployChange(const pb::DCardDeploy* old, const pb::DCardDeploy& now) {
  if (!old || old->weaponSn() != now.weaponSn()) return true;
  // A list shorter than the other holds empty slots at its end: a card placed beyond it is a change.
  const auto& before = old->cardSns();
  const auto& after = now.cardSns();
  // {5, 7} against {5, 7, 0} is no change, while {5, 7} against {5, 7, 9} differs at i = 2, where
  // the missing slot reads as 0.
  const std::size_t length = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < length; ++i) {
    const std::int32_t was = i < before.size() ? before[i] : 0;
    const std::int32_t is = i < after.size() ? after[i] : 0;
    if (was != is) return true;
  }
  return false;
}

void FightDeployUtils::SendCardDeploy(std::int64_t id, std::shared_ptr<pb::DCardDeploy> group) {
  auto request = std::make_shared<pb::CSCardDeploy>();
  request->setId(id);
  request->setDCardDeploy(std::move(group));
  ConnectAPI::QueuePacket(request);
}

void FightDeployUtils::SendActivityFightDeploy(pb::EActivity activity) {
  auto request = std::make_shared<pb::CSActivityFightDeploy>();
  request->setEActivity(activity);
  ConnectAPI::QueuePacket(request);
}

// The index matters for arena kinds alone, where it is passed on as the opponent's page.
std::shared_ptr<pb::DCardDeploy> FightDeployUtils::GetBroDeploy(pb::ECardDeploy kind, int index) {
  if (kind == pb::ECardDeploy::activChallenge) {
    const auto& activityBro = BattleHooks::Get().player.activityBro;
    // The local bro keeps its owner alive while the raw pointer is searched; the returned group is
    // shared and can outlive it.
    const auto bro = activityBro ? activityBro() : nullptr;
    return GetBroDeploy(bro.get(), kind);
  }
  if (IsArena(kind)) {
    const auto& getNpc = DeployHooks::Get().arena.getNpc;
    const auto npc = getNpc ? getNpc(index) : nullptr;
    return GetBroDeploy(npc.get(), kind);
  }
  PlayerModule& player = PlayerModule::Instance();
  return player.BroInfo() ? player.GetBroCardDeploy(kind) : nullptr;
}

std::shared_ptr<pb::DCardDeploy> FightDeployUtils::GetBroDeploy(const pb::DBro* dBro, pb::ECardDeploy kind) {
  if (!dBro) return nullptr;
  for (const auto& group : dBro->dCardDeploy()) {
    // Null entries are skipped, and the first group of the kind wins if there are several.
    if (group && group->eCardDeploy() == kind) return group;
  }
  return nullptr;
}

bool FightDeployUtils::IsArena(pb::ECardDeploy kind) {
  // A range test on the enum's order: a kind numbered between arena1 and arena3 would count as
  // arena too.
  return kind >= pb::ECardDeploy::arena1 && kind <= pb::ECardDeploy::arena3;
}

}  // namespace game
