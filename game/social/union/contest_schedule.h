// The union contest's schedules as the union hall reads them, kept from the server's pushes until the
// contest's own module answers these questions: the regular contests (4402), the final (4404) and which
// final legs the player may still enter (4426). Phases come from the records' times (contest_rules.h).
//
//   IsFinalContestStarted(r)    the server time has reached leg r's timePrepare
//   IsFinalCanChallenge(r)      leg r's entry window is open and the latest 4426 does not close it
//   GetFinalContestingStageIndex()   the first leg whose entry window is open, -1 for none
//   OpenContestPanel()          the contest module's own opening when it is there; else tip 42009 without a
//                               union whose level holds the contest, 42008 before the first regular contest,
//                               then the contest screen on its final tab (1) once the final has begun, else 0
//   StartContestDeploy(false, r)     the deploy of final leg r: its stage, deploy kind 11 + r, its own map
#pragma once

#include <cstdint>
#include <memory>

#include "protocol/social/union_contest.msg.h"

namespace game {

class EventHandler;

class ContestSchedule {
 public:
  static constexpr std::int32_t kLockedMsg = 42009;
  static constexpr std::int32_t kNotBegunMsg = 42008;
  static constexpr std::int32_t kFirstContestDeployKind = 11;

  void Register(EventHandler& handler, const void* owner);
  void Reset();

  const std::shared_ptr<pb::DUnionContestFinalConfInfo>& FinalInfo() const { return m_finalInfo; }
  bool IsFinalContestStarted(int index) const;
  bool IsFinalCanChallenge(int index) const;
  int GetFinalContestingStageIndex() const;
  void OpenContestPanel() const;
  void StartContestDeploy(bool isRegular, int contestIndex) const;

 private:
  const pb::DFinalInfo* Leg(int index) const;

  std::shared_ptr<pb::SCUnionContestConfInfo> m_regular;
  std::shared_ptr<pb::DUnionContestFinalConfInfo> m_finalInfo;
  std::shared_ptr<pb::SCUnionContestFinalChallenge> m_finalChallenge;
};

}  // namespace game
