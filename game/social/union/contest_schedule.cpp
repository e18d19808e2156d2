/*
 * Keeps the latest contest messages from the server and answers questions about them against the
 * server's clock. Register must run before anything can arrive; until then, and after Reset, the
 * queries answer as if there were no contest. The final's queries go through the stored legs,
 * while opening the screen and starting a deployment also use the regular contest's record.
 */
#include "game/social/union/contest_schedule.h"

#include "game/config/conf_union_level.h"
#include "game/player/player_hooks.h"
#include "game/player/typed_handler.h"
#include "game/scene/scene_hooks.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/event_handler.h"
#include "game/shell/link/time_manager.h"
#include "game/social/union/faction_module.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/msg_def.h"
#include "protocol/social/contest_rules.h"

namespace game {

namespace {

// Server time, so that a wrong clock on the device does not shift the contest's windows.
std::int64_t Now() { return TimeManager::Instance().ServerTime(); }

}  // namespace

void ContestSchedule::Register(EventHandler& handler, const void* owner) {
  handler.RegMsg(pb::MsgDef::SCUnionContestConfInfo,
                 On<pb::SCUnionContestConfInfo>(owner, [this](const auto& msg) { m_regular = msg; }));
  // Stores just the inner record, so a message without one clears the final's schedule.
  handler.RegMsg(
      pb::MsgDef::SCUnionContestFinalConfInfo,
      On<pb::SCUnionContestFinalConfInfo>(owner, [this](const auto& msg) { m_finalInfo = msg->dInfo(); }));
  handler.RegMsg(
      pb::MsgDef::SCUnionContestFinalChallenge,
      On<pb::SCUnionContestFinalChallenge>(owner, [this](const auto& msg) { m_finalChallenge = msg; }));
}

void ContestSchedule::Reset() {
  m_regular.reset();
  m_finalInfo.reset();
  m_finalChallenge.reset();
}

// Null for a missing schedule, an index out of range or an empty entry. The pointer belongs to
// m_finalInfo and must not be kept past the next schedule message or Reset.
const pb::DFinalInfo* ContestSchedule::Leg(int index) const {
  if (!m_finalInfo || index < 0 || static_cast<std::size_t>(index) >= m_finalInfo->dFinalInfo().size())
    return nullptr;
  return m_finalInfo->dFinalInfo()[static_cast<std::size_t>(index)].get();
}

// There is no upper limit: the answer stays true after the leg is over.
bool ContestSchedule::IsFinalContestStarted(int index) const {
  const pb::DFinalInfo* leg = Leg(index);
  return leg && Now() >= leg->timePrepare();
}

bool ContestSchedule::IsFinalCanChallenge(int index) const {
  const pb::DFinalInfo* leg = Leg(index);
  return leg && pb::contest::CanFight(*leg, static_cast<std::size_t>(index), m_finalChallenge.get(), Now());
}

// Empty entries are skipped but still counted, so the result is a valid index for the other
// queries.
int ContestSchedule::GetFinalContestingStageIndex() const {
  if (!m_finalInfo) return -1;
  for (std::size_t i = 0; i < m_finalInfo->dFinalInfo().size(); ++i) {
    const auto& leg = m_finalInfo->dFinalInfo()[i];
    if (leg && pb::contest::PhaseAt(*leg, Now()) == pb::contest::FinalStagePhase::Entry)
      return static_cast<int>(i);
  }
  return -1;
}

// A hook, when set, takes over completely and none of the checks below run. Otherwise the union's
// level is tested before the start time, so a player without a union gets the locked tip even when
// the contest has begun.
void ContestSchedule::OpenContestPanel() const {
  if (const auto& open = PlayerHooks::Get().faction.openContestPanel) return open();
  const auto& own = FactionModule::Instance().MyUnion();
  const auto level = own ? ConfUnionLevel::Get(own->level()) : nullptr;
  if (!level || !level->contest()) return PopupManager::ShowTips(kLockedMsg);
  // Only the first entry of the regular contest decides whether it has begun.
  const bool begun = m_regular && !m_regular->dInfo().empty() && m_regular->dInfo().front() &&
                     pb::contest::HasStarted(*m_regular->dInfo().front(), Now());
  if (!begun) return PopupManager::ShowTips(kNotBegunMsg);
  // The screen receives 1 once the first leg of the final has started, otherwise 0.
  widgets::OpenScreen("UnionContest.UnionContestPanel", std::int32_t{IsFinalContestStarted(0) ? 1 : 0});
}

// Regular contests and final legs differ only in where the stage number comes from. A missing
// record or an index out of range returns without a tip.
void ContestSchedule::StartContestDeploy(bool isRegular, int contestIndex) const {
  std::int32_t stageSn = 0;
  if (isRegular) {
    if (!m_regular || contestIndex < 0 || static_cast<std::size_t>(contestIndex) >= m_regular->dInfo().size())
      return;
    const auto& contest = m_regular->dInfo()[static_cast<std::size_t>(contestIndex)];
    if (!contest) return;
    stageSn = contest->stageSn();
  } else {
    const pb::DFinalInfo* leg = Leg(contestIndex);
    if (!leg) return;
    stageSn = leg->stageSn();
  }
  // The index is added to the first contest kind, so index 2 gives the kind two above it, for
  // regular and final alike.
  if (const auto& start = SceneHooks::Get().battle.startDeploy)
    start(stageSn, kFirstContestDeployKind + contestIndex, -1);
}

}  // namespace game
