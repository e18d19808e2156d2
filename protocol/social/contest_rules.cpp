/*
 * Folds pushed changes and replies into the contest lists the caller holds, and answers questions
 * about those lists and the contest schedules. The Merge overloads first drop messages that must
 * not count, then go through shared helpers that match entries by contestSn; the Find overloads
 * read the result back. The remaining functions are pure checks on the records and the time passed
 * in. No state is kept here: the held messages belong to the caller.
 */
#include "protocol/social/contest_rules.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace pb::contest {

namespace {

// Calls change(entry) on every entry of the contest, after adding one when there is none.
template <class Record, class Change>
void ChangeEntries(std::vector<std::shared_ptr<Record>>& entries, std::int32_t contestSn, Change change) {
  bool found = false;
  for (const auto& entry : entries) {
    if (entry && entry->contestSn() == contestSn) {
      change(*entry);
      found = true;
    }
  }
  // From here the contest has no entry. The new one carries only contestSn before change runs, so
  // members that change does not set remain unset.
  if (found) return;
  auto added = std::make_shared<Record>();
  added->setContestSn(contestSn);
  change(*added);
  entries.push_back(std::move(added));
}

// Returns the first match, which is enough because ChangeEntries keeps duplicates alike. The
// pointer is borrowed from the list's shared pointer, so it is good only while something still
// owns that entry.
template <class Record>
const Record* FindEntry(const std::vector<std::shared_ptr<Record>>& entries, std::int32_t contestSn) {
  for (const auto& entry : entries) {
    if (entry && entry->contestSn() == contestSn) return entry.get();
  }
  return nullptr;
}

// A successful claim closes the rank reward of the contest; one without an entry was never open.
void CloseRankAward(SCUnionContestRankAwardDrawChange& held, std::int32_t contestSn) {
  for (const auto& entry : held.dRankAwardDraw()) {
    if (entry && entry->contestSn() == contestSn) entry->setIsCanDraw(false);
  }
}

}  // namespace

void Merge(SCUnionContestMyHurtMax& held, const SCUnionContestFightEnd& fightEnd) {
  // Without the second test, a message lacking hurtMax would overwrite the held best with the
  // member's default, or add an entry for it.
  if (fightEnd.sysMsg() != 0 || !fightEnd.hurtMaxSpecified()) return;
  ChangeEntries(held.info(), fightEnd.contestSn(),
                [&](DUnionContestMyHurtMax& entry) { entry.setHurtMax(fightEnd.hurtMax()); });
}

void Merge(SCUnionContestInfo& held, const SCUnionContestPlanChange& change) {
  if (!change.drawIndexMaxSpecified()) return;
  ChangeEntries(held.info(), change.contestSn(),
                [&](DUnionContestAwardInfo& entry) { entry.setDrawIndexMax(change.drawIndexMax()); });
}

void Merge(SCUnionContestInfo& held, const SCUnionContestDraw& draw) {
  if (draw.sysMsg() != 0 || !draw.indexSpecified()) return;
  ChangeEntries(held.info(), draw.contestSn(),
                [&](DUnionContestAwardInfo& entry) { entry.setDrawIndex(draw.index()); });
}

void Merge(SCUnionContestRankAwardDrawChange& held, const SCUnionContestRankAwardDrawChange& change) {
  // The copy takes over the shared pointers, so held and change then refer to the same entries,
  // and a later claim that clears a flag is visible through both.
  if (held.dRankAwardDraw().empty()) {
    held.dRankAwardDraw() = change.dRankAwardDraw();
    return;
  }
  for (const auto& received : change.dRankAwardDraw()) {
    if (!received) continue;
    bool found = false;
    for (const auto& entry : held.dRankAwardDraw()) {
      if (entry && entry->contestSn() == received->contestSn()) {
        entry->setIsCanDraw(received->isCanDraw());
        found = true;
      }
    }
    // Once appended, the entry is found by a later duplicate in the same change, which then sets
    // its flag instead of adding a second entry.
    if (!found) held.dRankAwardDraw().push_back(received);
  }
}

void Merge(SCUnionContestRankAwardDrawChange& held, const SCUnionContestDrawRank& drawRank) {
  if (drawRank.sysMsg() == 0) CloseRankAward(held, drawRank.contestSn());
}

void Merge(SCUnionContestRankAwardDrawChange& held, const SCUnionContestFinalDraw& finalDraw) {
  if (finalDraw.sysMsg() == 0) CloseRankAward(held, finalDraw.contestSn());
}

const DUnionContestMyHurtMax* Find(const SCUnionContestMyHurtMax& held, std::int32_t contestSn) {
  return FindEntry(held.info(), contestSn);
}

const DUnionContestAwardInfo* Find(const SCUnionContestInfo& held, std::int32_t contestSn) {
  return FindEntry(held.info(), contestSn);
}

const DRankAwardDraw* Find(const SCUnionContestRankAwardDrawChange& held, std::int32_t contestSn) {
  return FindEntry(held.dRankAwardDraw(), contestSn);
}

bool IsOpen(const DUnionContestConfInfo& contest, std::int64_t now) {
  return contest.timeOpen() <= now && now < contest.timeClose();
}

bool HasStarted(const DUnionContestConfInfo& contest, std::int64_t now) { return contest.timeOpen() <= now; }

bool CanFight(const DUnionContestConfInfo& contest, const SCUnionContestCanFightChange* latest,
              std::int64_t now) {
  if (!IsOpen(contest, now)) return false;
  // Only a notice that names this contest can close it. With no notice, or one about another
  // contest, the opening times alone decide.
  return latest == nullptr || latest->contestSn() != contest.contestSn() || latest->isCanFight();
}

FinalStagePhase PhaseAt(const DFinalInfo& stage, std::int64_t now) {
  // Tested from the last mark backwards, so the first hit is the latest mark reached. With marks
  // at 100, 200, 300 and 400 and now at 250, the first two tests fail and the third returns Entry.
  // Reversing the order would report Preparing for every later time.
  if (now >= stage.timeRank()) return FinalStagePhase::Ranked;
  if (now >= stage.timeFight()) return FinalStagePhase::Settling;
  if (now >= stage.timeEnter()) return FinalStagePhase::Entry;
  if (now >= stage.timePrepare()) return FinalStagePhase::Preparing;
  return FinalStagePhase::NotStarted;
}

bool CanFight(const DFinalInfo& stage, std::size_t stageIndex, const SCUnionContestFinalChallenge* latest,
              std::int64_t now) {
  if (PhaseAt(stage, now) != FinalStagePhase::Entry) return false;
  if (latest == nullptr) return true;
  // The size test must come first, as it keeps the index within the list.
  return stageIndex < latest->challenge().size() && latest->challenge()[stageIndex];
}

bool IsAnnounced(const DUnionContestFinalConfInfo& schedule, std::int64_t now) {
  return schedule.timeShowOpen() <= now && now <= schedule.timeShowClose();
}

bool CanClaimProgress(const DUnionContestAwardInfo* award) {
  return award != nullptr && award->drawIndex() < award->drawIndexMax();
}

std::int32_t NextProgressLevel(std::int32_t drawIndex, std::int32_t lastLevel) {
  // Widened before adding, because drawIndex + 1 does not fit when drawIndex is the int32 maximum.
  // The minimum is never above lastLevel, so the cast back loses nothing.
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(drawIndex) + 1, lastLevel));
}

std::optional<std::int32_t> StageScore(const DContestFinal& row, std::size_t stageIndex) {
  if (stageIndex >= row.scores().size() || row.scores()[stageIndex] < 1) return std::nullopt;
  return row.scores()[stageIndex];
}

}  // namespace pb::contest
