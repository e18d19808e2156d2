// The union boss screens' rules, apart from their widgets:
//
//   PercentText(v)            "12.34%": two decimals, as every boss and door progress is shown
//   FightDoors(row)           the door groups with a map (doorMapSn > 0); full progress is 100 per such door
//   ProgressOf(p, full)       the text, whether it shows (only short of full), the passed mark, the bar's
//   fill DamageShare(hp, max)      hp * 10000 / max in 64 bits, truncated; 0 for a door without hit points
//   DamageRows(boss, members) one row per human: the shares and fights of every door summed; every union
//                             member (applicants too) who did not fight, with nothing
//   RankPairs(pairs)          partner pairs by their summed share, largest first
//   DamageText(share)         "75.<size=22>00</size>%", or the no-damage text below 1
//   DoorDamageText(hp, max)   the door list's percentage of the door's hit points, in single precision
//   SortByDamage(members)     in place by the full 64-bit hit points, largest first
//   AllocationSuits(level)    every clothing the bosses of the union's level and those below drop, each once,
//                             in suits of four
//   LogWithHeaders(logs, now) the log sorted in place newest first, a time header (operatorHumanId 0,
//                             only time set) before each run of entries of the same relative time
//   Distribution(...)         which of the distribution screen's exchange, receive and sell controls show
//   FightRewards(result)      the drops, then item 11 with the money and item 12 with the experience
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/config/conf_union_boss.h"
#include "game/social/union/faction_module.h"
#include "protocol/core/reward.msg.h"
#include "protocol/social/union_boss.msg.h"
#include "protocol/social/union_boss_loot.msg.h"

namespace game::union_boss {

constexpr std::int32_t kMoneyItem = 11;
constexpr std::int32_t kExpItem = 12;
constexpr std::int32_t kUnionMoneyItem = 13;
constexpr std::int32_t kDamageDecimalsSize = 22;
constexpr int kSuitSize = 4;

std::string PercentText(double value);

int FightDoors(const ConfUnionBoss& row);

struct Progress {
  std::string text;
  bool textShown = false;
  bool passed = false;
  float fill = 0.0f;
};
Progress ProgressOf(float progress, float full);

std::int64_t DamageShare(std::int64_t hp, std::int64_t doorMax);

using DoorMembers = FactionModule::DoorMembers;
using Doors = std::vector<std::shared_ptr<pb::DUnionBossDoor>>;

// The door at `idx` of the list, its hit points summed over every monster; 0 outside the list.
std::int64_t DoorMaxHp(const Doors& doors, int idx);
DoorMembers DamageRows(const Doors& doors, const FactionModule::Members* members);
void RankPairs(std::vector<DoorMembers>& pairs);

std::string DamageText(std::int64_t share);
std::string DoorDamageText(std::int64_t hp, std::int64_t doorMax);
void SortByDamage(DoorMembers& members);

std::vector<std::vector<std::int32_t>> AllocationSuits(std::int32_t unionLevel);

using Logs = std::vector<std::shared_ptr<pb::DAllocationLog>>;
Logs LogWithHeaders(Logs& logs, std::int64_t now);

struct DistributionOffer {
  bool exchange = false;   // create a copy for the union: none in the pool, someone lacks it
  bool receive = false;    // a copy waits for the player
  bool sell = false;       // the sell button: nobody lacks it and the pool holds one
  bool sellGroup = false;  // the sell group with its price
};
// `need` counts the regular members only: an applicant lacking the item must not make the union pay for one.
DistributionOffer Distribution(int need, int inPool, bool mine, bool mayAllot);

std::vector<std::shared_ptr<pb::DProduce>> FightRewards(const pb::SCUnionBossFightResult& result);

}  // namespace game::union_boss
