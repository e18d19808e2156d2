/*
 * Works out the hunt's prices, checks, dialog texts and orderings from the arguments alone.
 * RefundQueue is the one part with state, pairing the waiting refunds with a set of the digSn
 * values seen. Products of 32-bit counts and prices are widened to 64 bits before multiplying.
 */
#include "game/activities/treasure_hunt/dig_rules.h"

#include <algorithm>

namespace game {

std::int64_t CostCoin(std::int32_t teamTimes, std::int32_t digNum, std::int32_t freeLeft,
                      std::int32_t costCoinOnce, bool isHelp) {
  if (isHelp) return 0;
  // With 3 digs needed and 9 free the difference is -6, and the clamp stops it from becoming a
  // negative price.
  const std::int64_t paid = std::max<std::int64_t>(0, std::int64_t{teamTimes} * digNum - freeLeft);
  return paid * costCoinOnce;
}

std::int64_t CostGold(std::int32_t rewardTimes, std::int32_t digNum, std::int32_t goldPerTimes) {
  return std::int64_t{rewardTimes} * digNum * goldPerTimes;
}

bool CanDigForTimes(std::int32_t n, std::int32_t freeLeft, bool funUnlocked, UnlockedDigPrice latest,
                    std::int64_t coins) {
  if (!funUnlocked) return false;
  const std::int64_t paid = std::int64_t{n} - freeLeft;
  // Checked before the price, so digs covered by the free ones pass even with no unlocked hunt.
  if (paid < 1) return true;
  if (!latest.exists) return false;
  return coins >= paid * latest.costCoinOnce;
}

int LatestUnlockIndex(const std::vector<std::int32_t>& unlockStageSns, std::int32_t curAwardRepSn) {
  for (int i = 0; i < static_cast<int>(unlockStageSns.size()); ++i) {
    if (unlockStageSns[i] > curAwardRepSn) return i - 1;
  }
  return static_cast<int>(unlockStageSns.size()) - 1;
}

bool ShowDigRedDot(std::int32_t freeLeft, bool funUnlocked, UnlockedDigPrice latest, std::int64_t coins) {
  if (freeLeft >= 1 && funUnlocked) return true;
  return latest.exists && coins >= std::int64_t{10} * latest.costCoinOnce;
}

RefundDialogText RefundDialog(const DigRefund& r) {
  const std::string num = std::to_string(r.num);
  if (r.coin != 0 && r.gold != 0) return {41017, {num, std::to_string(r.coin), std::to_string(r.gold)}};
  if (r.coin != 0) return {41015, {num, std::to_string(r.coin)}};
  if (r.gold != 0) return {41016, {num, std::to_string(r.gold)}};
  return {41014, {num}};
}

bool RefundQueue::Push(const DigRefund& refund) {
  // Pop leaves m_seen alone, so a digSn sent again after its dialog is still turned away.
  if (!m_seen.insert(refund.digSn).second) return false;
  m_waiting.push_back(refund);
  return true;
}

void SortResultLines(std::vector<ResultLine>& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const ResultLine& a, const ResultLine& b) {
    if (a.isWeapon != b.isWeapon) return a.isWeapon;
    if (a.quality != b.quality) return a.quality > b.quality;
    // Two items of equal quality compare false both ways, and the stable sort then keeps their
    // arrival order.
    return a.isWeapon && a.type < b.type;
  });
}

DigSyncState ReadDigSync(const std::vector<DigSyncSite>& sites, int siteCount) {
  DigSyncState state;
  for (const DigSyncSite& s : sites) {
    // A site the loaded map does not have is ignored.
    if (s.site < 0 || s.site >= siteCount) continue;
    state.hasDigged.emplace_back(s.site, s.eDigSite == 3);
    // Overwritten by each later entered site, so the last in the list wins.
    if (s.eDigSite == 2) state.enteredSite = s.site;
  }
  return state;
}

}  // namespace game
