// The treasure hunt's rules that read no scene: dig prices, the affordability check, the last unlocked
// hunt, the red dot, the refund dialog and its queue, the result's order and a dig state's sites.
//
//   CostCoin          0 for a helper; else max(0, teamTimes * digNum - free) * costCoinOnce
//   CanDigForTimes    false while the function is locked; true when n - free < 1; else the coins of the
//                     last unlocked hunt's price (false without one)
//   LatestUnlockIndex the row before the first locked row (rows after it never count); -1 if the first is
//   RefundDialog      41017 (num, coin, gold), 41015 (num, coin), 41016 (num, gold), 41014 (num)
//   RefundQueue       refunds in arrival order, one per digSn, each handed out once
//   SortResultLines   weapons first; weapons by quality down then type up; items by quality down
//   ReadDigSync       sites in range only: finished flags, the last entered site (-1 if none)
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace game {

std::int64_t CostCoin(std::int32_t teamTimes, std::int32_t digNum, std::int32_t freeLeft,
                      std::int32_t costCoinOnce, bool isHelp);
std::int64_t CostGold(std::int32_t rewardTimes, std::int32_t digNum, std::int32_t goldPerTimes);

struct UnlockedDigPrice {
  bool exists = false;
  std::int32_t costCoinOnce = 0;
};
bool CanDigForTimes(std::int32_t n, std::int32_t freeLeft, bool funUnlocked, UnlockedDigPrice latest,
                    std::int64_t coins);
int LatestUnlockIndex(const std::vector<std::int32_t>& unlockStageSns, std::int32_t curAwardRepSn);
bool ShowDigRedDot(std::int32_t freeLeft, bool funUnlocked, UnlockedDigPrice latest, std::int64_t coins);

struct DigRefund {
  std::int32_t digSn = 0;
  std::int32_t num = 0;
  std::int32_t coin = 0;
  std::int32_t gold = 0;
};
struct RefundDialogText {
  int msgSn = 0;
  std::vector<std::string> pars;
};
RefundDialogText RefundDialog(const DigRefund& refund);

class RefundQueue {
 public:
  // False for a digSn already queued or handed out: a refund is shown once.
  bool Push(const DigRefund& refund);
  bool Empty() const { return m_waiting.empty(); }
  const DigRefund& Front() const { return m_waiting.front(); }
  void Pop() { m_waiting.pop_front(); }

 private:
  std::deque<DigRefund> m_waiting;
  std::set<std::int32_t> m_seen;
};

struct ResultLine {
  bool isWeapon = false;
  std::int32_t sn = 0;
  std::int32_t quality = 0;
  std::int32_t type = 0;  // weapons only
  std::int32_t count = 0;
};
void SortResultLines(std::vector<ResultLine>& lines);

struct DigSyncSite {
  std::int32_t site = 0;
  int eDigSite = 0;  // 1 none, 2 entered, 3 finished
};
struct DigSyncState {
  std::vector<std::pair<int, bool>> hasDigged;  // in-range sites with their finished flag, in order
  int enteredSite = -1;
};
DigSyncState ReadDigSync(const std::vector<DigSyncSite>& sites, int siteCount);

}  // namespace game
