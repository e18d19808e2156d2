/*
 * Decides which links the fight fail screen offers. Choose walks the link table, keeps the rows
 * that Passes accepts, orders them by priority and cuts the list. Passes maps a row's type to a
 * test: usually an unlocked feature plus a measure of the player's state within the row's bounds,
 * sometimes a red point, an offer or nothing more. Measures owned by other modules come through
 * FightEndScreenHooks, where an unfilled entry reads as zero or none.
 */
#include "game/battle/screens/fight_fail_links.h"

#include <algorithm>
#include <cstdint>

#include "engine/hook_call.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/config/conf_dig.h"
#include "game/config/conf_fight_fail_link.h"
#include "game/config/conf_item.h"
#include "game/config/conf_weapon_base.h"
#include "game/player/player_module.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/cards/permit.msg.h"

namespace game {

using engine::AskHook;

namespace {

constexpr std::int32_t kLotteryTicketSn = 10020;

// Both bounds are inclusive: a row from 1 to 5 takes 1 and 5 but not 0 or 6.
bool InRange(const ConfFightFailLink& row, std::int64_t value) {
  return row.minValue() <= value && value <= row.maxValue();
}

bool Unlocked(pb::EMod mod) { return PlayerModule::Instance().HasFun(mod, true); }

std::int32_t LeftToday(pb::EDailyResetType type) {
  std::int32_t used = 0;
  return PlayerModule::Instance().GetLeftDailyValue(type, used);
}

std::int64_t DigsAffordable() {
  std::int64_t digs = LeftToday(pb::EDailyResetType::DigFreeNum);
  const auto dig = AskHook(FightEndScreenHooks::Get().links.latestUnlockDig);
  // The division counts whole digs only: 3 free digs, 2500 coins and a cost of 1000 give 3 + 2 =
  // 5. A zero cost is skipped because it would divide by zero, leaving just the free digs.
  if (dig && dig->costCoinOnce() != 0) digs += CommonUtils::GetMoney(pb::EMoney::Coin) / dig->costCoinOnce();
  return digs;
}

// An offer of the row's kind that the player has not been awarded yet.
bool HasOpenOffer(std::int32_t kind) {
  const std::int64_t now = TimeManager::Instance().ServerTime();
  const auto& offers = PlayerModule::Instance().Pay().PayActivityInfos();
  return std::any_of(offers.begin(), offers.end(), [&](const auto& offer) {
    if (!offer || offer->eAward() != pb::EAward::AwardNot) return false;
    const bool firstPay = offer->type() == pb::EPayType::PayFirst;
    // Kinds 1 and 3 share show type 1 and are split by whether the offer is a first payment. Kind
    // 1 ignores the closing time, while kinds 2 and 3 need it still ahead.
    switch (kind) {
      case 1:
        return offer->showType() == 1 && firstPay;
      case 2:
        return offer->showType() == 2 && offer->closeTime() > now;
      case 3:
        return offer->showType() == 1 && !firstPay && offer->closeTime() > now;
      default:
        return false;
    }
  });
}

bool PassNotBought() {
  const auto pass = AskHook(FightEndScreenHooks::Get().links.passportInfo);
  // Without pass information the answer is no, so the link is not offered.
  return pass && pass->ePermit() == pb::EPermit::EPNone;
}

std::int64_t MinutesSinceIdleReward() {
  // Server time is in milliseconds and the last reward time in seconds, hence the division. The
  // result rounds down: 125 seconds since the reward give 2 minutes.
  const std::int64_t nowSeconds = TimeManager::Instance().ServerTime() / 1000;
  return (nowSeconds - PlayerModule::Instance().PreGetRewardTime()) / 60;
}

std::int64_t GoodBagEquips() {
  const auto sns = AskHook(FightEndScreenHooks::Get().links.bagEquipItemSns);
  // Entries are counted one by one, so two copies of an item add two; an sn without an item row
  // adds none.
  return std::count_if(sns.begin(), sns.end(), [](std::int32_t sn) {
    const auto item = ConfItem::Get(sn);
    return item && item->quality() > 3;
  });
}

std::int64_t GoodBagWeapons() {
  const auto sns = AskHook(FightEndScreenHooks::Get().links.bagWeaponSns);
  return std::count_if(sns.begin(), sns.end(), [](std::int32_t sn) {
    const auto weapon = ConfWeaponBase::Get(sn);
    return weapon && weapon->quality() > 1;
  });
}

bool Red(RedPointType type) { return RedPointManager::Instance().IsShowRed(type); }

}  // namespace

bool FightFailLinks::Passes(const ConfFightFailLink& row) {
  const auto& links = FightEndScreenHooks::Get().links;
  switch (row.type()) {
    // In the cases with an unlock test it stands first, so a locked feature fails before its
    // measure or hook is asked.
    case 1:
      return Unlocked(pb::EMod::ModStageBuyEarnings) &&
             InRange(row, LeftToday(pb::EDailyResetType::BuyStageEarningsNum));
    case 2:
      return Unlocked(pb::EMod::ModBounty) && InRange(row, CommonUtils::GetMoney(pb::EMoney::Act));
    case 3:
      return Unlocked(pb::EMod::ModCardLottery) && InRange(row, CommonUtils::GetItemNum(kLotteryTicketSn));
    case 4:
      return Unlocked(pb::EMod::ModTeamDig) && InRange(row, DigsAffordable());
    case 5:
      // Here minValue is the kind of offer to look for, not a lower bound, and maxValue is not
      // read.
      return Unlocked(pb::EMod::ModRecharge) && HasOpenOffer(row.minValue());
    case 6:
      return Unlocked(pb::EMod::ModPermit) && PassNotBought();
    case 7:
      return Unlocked(pb::EMod::ModRecharge);
    case 8:
      return Unlocked(pb::EMod::ModBuyCoin) && InRange(row, LeftToday(pb::EDailyResetType::CoinBuyNum));
    case 9:
      return Unlocked(pb::EMod::ModBuyAct) && InRange(row, LeftToday(pb::EDailyResetType::ActBuyNum));
    case 10:
      return InRange(row, MinutesSinceIdleReward());
    case 11:
      return Unlocked(pb::EMod::ModEquip) && InRange(row, GoodBagEquips());
    case 12:
      return Unlocked(pb::EMod::ModWeaponIntensify) && InRange(row, GoodBagWeapons());
    case 13:
      return Unlocked(pb::EMod::ModWeaponAmmo) && InRange(row, AskHook(links.weaponAmmoCanMagazineTimes));
    case 14:
      return Unlocked(pb::EMod::ModHome) && AskHook(links.homeCanUpgrade);
    case 15:
      return Unlocked(pb::EMod::ModHome) && Red(RedPointType::HomeSuite);
    case 16:
      return Unlocked(pb::EMod::ModHomeOrderAppoint) &&
             InRange(row, LeftToday(pb::EDailyResetType::HomeOrderAppointBuyNum));
    case 17:
      return Unlocked(pb::EMod::ModPromote) && Red(RedPointType::Honour);
    case 18:
      return Unlocked(pb::EMod::ModClothing) && Red(RedPointType::Clothing);
    case 19:
      // A missing boss record counts as 0 times, so it passes only a row whose range includes 0.
      return Unlocked(pb::EMod::ModUnion) && InRange(row, AskHook(links.unionBossMyTimes).value_or(0));
    case 20:
      return Unlocked(pb::EMod::ModHomeOrderAppoint) &&
             InRange(row, CommonUtils::GetMoney(pb::EMoney::Money14));
    case kSetUpAgainType:
      // Passes whatever the player's state, so only the cut in Choose can drop such a row.
      return true;
    default:
      return false;
  }
}

std::vector<FightFailLinks::Row> FightFailLinks::Choose() {
  std::vector<Row> chosen;
  for (const Row& row : ConfFightFailLink::array()) {
    if (row && Passes(*row)) chosen.push_back(row);
  }
  // Lower priority values come first, and the stable sort keeps table order among equals: rows
  // with priorities 20, 10, 10 come out as second, third, first.
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const Row& a, const Row& b) { return a->priority() < b->priority(); });
  // The cut must follow the sort, so that the rows lost are those with the highest priority values
  // and not merely the last in the table.
  if (chosen.size() > kMaxLinks) chosen.resize(kMaxLinks);
  return chosen;
}

}  // namespace game
