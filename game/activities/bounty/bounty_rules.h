// What a member's bounty counts cost and allow, shared by the lobby and the setting screen.
//
//   CurrentBounty()          the ConfBounty row of the current team's teamPlaySN; none without one
//   MinRewardTimes()         1 + the free multiples of the player's month card (kind 2)
//   MaxFightTimes(bounty)    maxChallengeNum + the month card's extra fights (kind 3)
//   CostOf(bounty, f, r)     f × r × consumeAct action points; "bountyMultipleCostGlodNum" × f × (r − min)
//                            gold, never below 0
//   CanPay(cost)             the player holds both amounts
#pragma once

#include <cstdint>
#include <memory>

namespace game {

class ConfBounty;

struct BountyCost {
  std::int64_t act = 0;
  std::int64_t gold = 0;
};

class BountyRules {
 public:
  static std::shared_ptr<const ConfBounty> CurrentBounty();
  static std::int32_t MinRewardTimes();
  static std::int32_t MaxFightTimes(const ConfBounty& bounty);
  static BountyCost CostOf(const ConfBounty& bounty, std::int32_t fightTimes, std::int32_t rewardTimes);
  static bool CanPay(const BountyCost& cost);
};

}  // namespace game
