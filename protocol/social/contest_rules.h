// Rules that the union contest's records carry themselves: how a pushed change or a reply merges into
// the lists held from the last full message, and the phases that the schedules' times mark. Times are
// server milliseconds; a phase from A to B holds while A <= time < B.
//
// | message                           | merges into the held    | how                                |
// |-----------------------------------|-------------------------|------------------------------------|
// | SCUnionContestFightEnd            | SCUnionContestMyHurtMax | hurtMax; sysMsg 0 only             |
// | SCUnionContestPlanChange          | SCUnionContestInfo      | drawIndexMax                       |
// | SCUnionContestDraw                | SCUnionContestInfo      | drawIndex = index; sysMsg 0 only   |
// | SCUnionContestRankAwardDrawChange | the held 4434           | isCanDraw; whole when none is held |
// | SCUnionContestDrawRank            | the held 4434           | isCanDraw false; sysMsg 0 only     |
// | SCUnionContestFinalDraw           | the held 4434           | isCanDraw false; sysMsg 0 only     |
//
// An entry is added for a contest that has none; a value the message leaves unset changes nothing.
// Every held entry of the contest changes, so that a list holding one twice reads alike either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "protocol/social/contest_rank.msg.h"
#include "protocol/social/union_contest.msg.h"

namespace pb::contest {

void Merge(SCUnionContestMyHurtMax& held, const SCUnionContestFightEnd& fightEnd);
void Merge(SCUnionContestInfo& held, const SCUnionContestPlanChange& change);
void Merge(SCUnionContestInfo& held, const SCUnionContestDraw& draw);
void Merge(SCUnionContestRankAwardDrawChange& held, const SCUnionContestRankAwardDrawChange& change);
void Merge(SCUnionContestRankAwardDrawChange& held, const SCUnionContestDrawRank& drawRank);
void Merge(SCUnionContestRankAwardDrawChange& held, const SCUnionContestFinalDraw& finalDraw);

// The held entry of a contest, or null.
const DUnionContestMyHurtMax* Find(const SCUnionContestMyHurtMax& held, std::int32_t contestSn);
const DUnionContestAwardInfo* Find(const SCUnionContestInfo& held, std::int32_t contestSn);
const DRankAwardDraw* Find(const SCUnionContestRankAwardDrawChange& held, std::int32_t contestSn);

// A regular contest is open from timeOpen to timeClose and counts as started from timeOpen.
bool IsOpen(const DUnionContestConfInfo& contest, std::int64_t now);
bool HasStarted(const DUnionContestConfInfo& contest, std::int64_t now);
// Open, and not closed to the player by the latest 4432 when that names this contest.
bool CanFight(const DUnionContestConfInfo& contest, const SCUnionContestCanFightChange* latest,
              std::int64_t now);

enum class FinalStagePhase { NotStarted, Preparing, Entry, Settling, Ranked };
// Read from the latest mark reached, so a stage with every time unset is ranked from time 0 on.
FinalStagePhase PhaseAt(const DFinalInfo& stage, std::int64_t now);
// Open for entry, and not closed to the player by the latest 4426: its flag at `stageIndex`, where a
// list without that flag closes the stage.
bool CanFight(const DFinalInfo& stage, std::size_t stageIndex, const SCUnionContestFinalChallenge* latest,
              std::int64_t now);
// The final is announced from timeShowOpen up to and including timeShowClose.
bool IsAnnounced(const DUnionContestFinalConfInfo& schedule, std::int64_t now);

// A progress reward is claimable while drawIndex < drawIndexMax; a contest without an entry has none.
bool CanClaimProgress(const DUnionContestAwardInfo* award);
// The level of the next progress reward: drawIndex + 1, capped at the table's last level.
std::int32_t NextProgressLevel(std::int32_t drawIndex, std::int32_t lastLevel);
// A union's score in a stage of the final (0-based); none when missing or below 1.
std::optional<std::int32_t> StageScore(const DContestFinal& row, std::size_t stageIndex);

}  // namespace pb::contest
