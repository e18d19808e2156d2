// What the target screens read off the module's records: a target's progress text, whether its
// prerequisite is claimed, the phase's claim count and progress, the entry's choice of target, and the
// phase's rewards added up for the preview.
//
//   progress text    progressParamType 0: the format with what is left (needValue − targetValue); 1: with
//                    "{value}/{need}"; any other: the format as it stands
//   prerequisite     none (prepositionSn 0), not held, or held and claimed
//   progress         claimed ÷ (records − 1), the award target not in the divisor, clamped to 0..1; 0 with
//                    no ordinary target
//   entry's target   in map order, in progress, planType not 0, prerequisite claimed: the highest
//                    showPriority, the earliest on a tie
//   preview          items summed per sn, one card entry per card reward, other award types skipped; cards
//                    first by the quality of their star-0 row (higher first), then items by their order
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pb {
class DProduce;
class DTargetInfo;
}  // namespace pb

namespace game {

class ConfTargetAchievement;

namespace target_rules {

bool IsPlanAward(const pb::DTargetInfo& record);
std::string ProgressText(const pb::DTargetInfo& record, const ConfTargetAchievement& row);
bool IsPreTargetAchieve(const ConfTargetAchievement& row);

struct Claims {
  int claimed = 0;
  int total = 0;
};
Claims CountClaims();
float TotalProgress(Claims claims);

// None when no target qualifies.
std::shared_ptr<pb::DTargetInfo> NotFinishedTarget();
std::vector<std::shared_ptr<pb::DProduce>> PreviewRewards();

}  // namespace target_rules
}  // namespace game
