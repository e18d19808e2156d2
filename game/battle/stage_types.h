// A fight's stage type as the battle keeps it (the server's number, `BattleModule::StageType`) against the
// kinds the server names.
#pragma once

#include <cstdint>

#include "protocol/fight/fight.msg.h"

namespace game {

constexpr bool IsStageType(std::int32_t stageType, pb::EStageType kind) {
  return stageType == static_cast<std::int32_t>(kind);
}

// The main line's four kinds, from a small stage to a chapter's.
constexpr bool IsChapterStage(std::int32_t stageType) {
  return stageType >= static_cast<std::int32_t>(pb::EStageType::STSmall) &&
         stageType <= static_cast<std::int32_t>(pb::EStageType::STChapter);
}

}  // namespace game
