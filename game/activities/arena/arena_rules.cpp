/*
 * Works out what the arena screens show from plain numbers and reward lists, keeping no state
 * between calls. The ladder, banner and rank-change rules depend on their arguments alone. The
 * shortcut and the label for rank 0 also read ParamConfig at the time of the call, so their
 * answers follow the loaded parameter table.
 */
#include "game/activities/arena/arena_rules.h"

#include <algorithm>

#include "framework/core/culture.h"
#include "framework/core/date_format.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/reward.msg.h"

namespace game::arena {

namespace {

constexpr std::int32_t kLadderReach = 10;

// Gives the num of the first entry with this sn; further entries with the same sn are not added
// up. Null entries are skipped, and no match counts as 0.
std::int64_t CountOf(const std::vector<std::shared_ptr<pb::DProduce>>& produces, std::int32_t sn) {
  for (const auto& produce : produces)
    if (produce && produce->sn() == sn) return produce->num();
  return 0;
}

}  // namespace

std::vector<std::int32_t> LadderArenas(std::int32_t current) {
  std::vector<std::int32_t> arenas;
  for (std::int32_t n = current + kLadderReach; n >= std::max(1, current - kLadderReach); --n)
    arenas.push_back(n);
  return arenas;
}

int BannerIndex(std::int32_t stageNum, std::int32_t stageIdx, int bannerCount) {
  // An empty banner list must leave here, because std::clamp below needs an upper bound that is
  // not under its lower one.
  if (stageNum == 1 || bannerCount <= 0) return -1;
  // With 3 stages and 4 banners, index 1 gives banner 1 but index 2, the final stage, gives banner
  // 3.
  if (stageIdx + 1 == stageNum) return bannerCount - 1;
  return std::clamp(stageIdx, 0, bannerCount - 1);
}

RankChange RankChangeOf(std::int32_t rankFrom, std::int32_t rankTo) {
  // Tested before the equality below, which would otherwise report 0 to 0 as Unchanged.
  if (rankFrom == 0 && rankTo == 0) return RankChange::NotInRank;
  return rankFrom == rankTo ? RankChange::Unchanged : RankChange::Changed;
}

Shortcut ShortcutOf(const std::vector<std::shared_ptr<pb::DProduce>>& produces) {
  if (CountOf(produces, kLotteryItemSn) >=
      ParamConfig::GetValue<std::int32_t>(ParamKey::gotoCardLotteryValue))
    return Shortcut::Lottery;
  if (CountOf(produces, kAssistantOrderItemSn) >=
      ParamConfig::GetValue<std::int32_t>(ParamKey::gotoAssistantOrderValue))
    return Shortcut::AssistantOrder;
  return Shortcut::None;
}

std::string RowRankText(std::int32_t rank) {
  if (rank == 0) return ParamConfig::GetValue<std::string>(ParamKey::arenaRankMaxNum).value_or("") + "+.";
  return std::to_string(rank) + ".";
}

// The suffix counts from 0: rank 1 gives "rank_img_0010" and rank 3 "rank_img_0012".
std::string RankSprite(std::int32_t rank) { return "rank_img_001" + std::to_string(rank - 1); }

std::string PassTime(std::int64_t serverTime, std::string_view pattern) {
  return Quillon::FormatCalendarTime(CommonUtils::ConvertLongToDateTime(serverTime), pattern,
                                     Quillon::CultureInfo::InvariantCulture());
}

}  // namespace game::arena
