// The arena screens' rules, apart from their widgets: the ladder's arenas, the fight-start banner, the final
// win's rank group and shortcut, the rank texts and the pass times on the UTC+8 clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pb {
class DProduce;
}

namespace game::arena {

// The ladder's arenas around the current one c: c + 10 down to max(1, c - 10).
std::vector<std::int32_t> LadderArenas(std::int32_t current);

// The banner of stage stageIdx of an arena of stageNum stages, out of bannerCount: the stage's own, the last
// one for the final stage; -1 for a single-stage arena (no banner).
int BannerIndex(std::int32_t stageNum, std::int32_t stageIdx, int bannerCount);

// The final win's rank group.
enum class RankChange { NotInRank, Unchanged, Changed };
RankChange RankChangeOf(std::int32_t rankFrom, std::int32_t rankTo);

// The final win's shortcut: the lottery when the reward holds enough of item 10020, else the assistant
// orders when it holds enough of item 14.
enum class Shortcut { None, Lottery, AssistantOrder };
Shortcut ShortcutOf(const std::vector<std::shared_ptr<pb::DProduce>>& produces);
inline constexpr std::int32_t kLotteryItemSn = 10020;
inline constexpr std::int32_t kAssistantOrderItemSn = 14;

// A list row's rank label for ranks above 3 and 0: "{0}." or "{arenaRankMaxNum}+.".
std::string RowRankText(std::int32_t rank);
// The sprite of ranks 1 to 3.
std::string RankSprite(std::int32_t rank);

// A server time on the UTC+8 clock in a custom pattern ("yyyy.MM.dd", "HH:mm:ss").
std::string PassTime(std::int64_t serverTime, std::string_view pattern);

}  // namespace game::arena
