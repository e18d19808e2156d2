/*
 * Works out which bounty the team is on, how many fights and free multiples a member has, and what
 * a choice costs. The month card enters through one lookup that yields 0 without a card, so its
 * bonuses are simply added. A choice is priced with CostOf and the result handed to CanPay;
 * nothing here changes state.
 */
#include "game/activities/bounty/bounty_rules.h"

#include <algorithm>

#include "game/config/conf_bounty.h"
#include "game/config/conf_month_card.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/shell/text/common_utils.h"
#include "game/social/team/team_module.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game {

namespace {

// The value of the player's month-card benefit of that kind; 0 without a card or a row.
std::int32_t MonthCardValue(pb::EMonthCard benefit) {
  const auto& info = PlayerModule::Instance().Pay().MonthCardInfo();
  // Missing card info becomes kind 0, which the next line treats as no card.
  const std::int32_t kind = info ? static_cast<std::int32_t>(info->ePlayer()) : 0;
  if (kind <= 0) return 0;
  const auto row = ConfMonthCard::Get(kind, static_cast<std::int32_t>(benefit));
  return row ? row->value() : 0;
}

}  // namespace

std::shared_ptr<const ConfBounty> BountyRules::CurrentBounty() {
  const auto& team = TeamModule::Instance().MyTeamData();
  const auto& info = team ? team->dTeamInfo() : nullptr;
  return info && info->dTeam() ? ConfBounty::Get(info->dTeam()->teamPlaySN()) : nullptr;
}

std::int32_t BountyRules::MinRewardTimes() {
  return 1 + MonthCardValue(pb::EMonthCard::MCBountyGratisMultiple);
}

std::int32_t BountyRules::MaxFightTimes(const ConfBounty& bounty) {
  return bounty.maxChallengeNum() + MonthCardValue(pb::EMonthCard::MCBountyNumMax);
}

BountyCost BountyRules::CostOf(const ConfBounty& bounty, std::int32_t fightTimes, std::int32_t rewardTimes) {
  const std::int64_t perMultiple = ParamConfig::GetValue<std::int32_t>(ParamKey::bountyMultipleCostGlodNum);
  const std::int64_t paidMultiples = std::max<std::int64_t>(rewardTimes - MinRewardTimes(), 0);
  // Widening fightTimes first keeps the whole product in 64 bits. With 10 action points, 30 gold
  // and a least multiple of 1, 3 fights at multiple 5 cost 3 × 5 × 10 = 150 and 30 × 3 × 4 = 360.
  return {std::int64_t{fightTimes} * rewardTimes * bounty.consumeAct(),
          perMultiple * fightTimes * paidMultiples};
}

bool BountyRules::CanPay(const BountyCost& cost) {
  return CommonUtils::GetMoney(pb::EMoney::Act) >= cost.act &&
         CommonUtils::GetMoney(pb::EMoney::Gold) >= cost.gold;
}

}  // namespace game
