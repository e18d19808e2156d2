// The union contest as the server pushes it: the regular and final schedules, the progress boxes, the
// rank-reward flags, the player's best damage, the latest can-fight pushes and the last fight's end. Every
// phase is read from the server clock when asked (A <= now < B); nothing about time is cached.
//
//   SCUnionContestConfInfo (4402)        the regular schedule
//   SCUnionContestFinalConfInfo (4404)   the final schedule
//   SCUnionContestInfo (4422)            the progress boxes, whole
//   SCUnionContestPlanChange (4430)      a box's drawIndexMax (entry added when missing)
//   SCUnionContestDraw (4412)            refused: its tip. Else drawIndex, GetProducePanel, event 165
//   SCUnionContestRankAwardDrawChange (4434)  flags merged by contest (whole into an empty list)
//   SCUnionContestDrawRank (4414)        refused: its tip. Else the flag off, GetProducePanel, event 166
//   SCUnionContestFinalDraw (4416)       refused: its tip. Else the flag off, GetProducePanel, event 167
//   SCUnionContestMyHurtMax (4424)       the best damage, whole
//   SCUnionContestCanFightChange (4432)  kept, only the latest
//   SCUnionContestFinalChallenge (4426)  the per-leg flags, whole
//   SCUnionContestEnter (4406)           refused: its tip
//   SCUnionContestFightEnd (4428)        kept for the result screen; sysMsg 0 also sets the best damage
//   GameCenter_IsReconnected             the notices' previous check forgotten
//
// Once a second: dots 62 + i (a box to claim, a rank reward, or open, fightable and not fought yet), 67
// (the final's rank reward) and 68 (a leg to enter); then the countdown notices 52020 to 52024 over the
// interval since the previous check, the first check after start or a reconnect only recording the time.
//
// Only the first five regular contests and final legs count: dots and deploy kinds exist for no more.
// Before a schedule arrives every contest reads as not started. Reset (relogin) drops the schedules and
// the lists; the last fight's end and the deploy's contest stay. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "protocol/social/union_contest.msg.h"

namespace game {

class UnionContestModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "UnionContestModule";
  static constexpr int kMaxContests = 5;
  static constexpr std::int32_t kFirstDeployKind = 11;
  static constexpr std::int32_t kFightOverMsg = 42006;
  static constexpr std::int32_t kNotBegunMsg = 42008;
  static constexpr std::int32_t kLockedMsg = 42009;
  static constexpr std::int32_t kOpenNotice = 52020;
  static constexpr std::int32_t kCloseCountdownNotice = 52021;
  static constexpr std::int32_t kFinalCountdownNotice = 52022;
  static constexpr std::int32_t kFinalStartNotice = 52023;
  static constexpr std::int32_t kLegStartNotice = 52024;
  // Seconds before a contest closes and before the final starts, largest first.
  static constexpr std::array<std::int32_t, 11> m_regularSystemNoticeTimeArr = {
      10800, 7200, 3600, 1800, 1200, 600, 300, 240, 180, 120, 60};
  static constexpr std::array<std::int32_t, 18> m_finalSystemNoticeTimeArr = {
      36000, 32400, 28800, 25200, 21600, 18000, 14400, 10800, 7200,
      3600,  1800,  1200,  600,   300,   240,   180,   120,   60};

  static UnionContestModule& Instance() { return engine::Singleton<UnionContestModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void UpdatePerSec() override;
  void ResetSingleton();

  // The regular contests that count (at most five), and one of them; none out of range.
  int RegularCount() const;
  const pb::DUnionContestConfInfo* Regular(int index) const;
  bool IsRegularContestStarted(int index) const;
  bool IsRegularContesting(int index) const;
  bool IsRegularCanChallenge(int index) const;
  bool IsRegularContestingAndCanChallenge(int index) const;
  // The last started contest of the opening-ordered schedule, -1 (and sn 0) for none.
  int GetLatestRegularContest(std::int32_t& contestSn) const;
  std::int32_t GetRegularContestSnByIndex(int index) const;
  bool IsRegularContest(std::int32_t contestSn) const { return contestSn != GetFinalContestSn(); }
  std::int64_t GetMaxHurtByContestSn(std::int32_t contestSn) const;
  std::int32_t GetRegularAwardLevel(std::int32_t contestSn, std::int32_t& maxAwardLevel) const;
  bool CanAcceptRegularRankAward(int index) const;
  bool CanAcceptFinalRankAward() const;

  const std::shared_ptr<pb::DUnionContestFinalConfInfo>& FinalInfo() const { return m_finalInfo; }
  std::int32_t GetFinalContestSn() const { return m_finalInfo ? m_finalInfo->contestSn() : 0; }
  // The final legs that count (at most five), and one of them; none out of range.
  int FinalLegCount() const;
  const pb::DFinalInfo* FinalLeg(int index) const;
  bool IsFinalContestStarted(int index) const;
  bool IsFinalPreparing(int index) const;
  bool IsFinalContesting(int index) const;
  bool IsFinalContestChecking(int index) const;
  bool IsFinalCanChallenge(int index) const;
  bool IsFinalCanChallenge() const;
  int GetFinalContestingStageIndex() const;

  bool IsUnionContestUnlock() const;
  // Tip 42009 without a union whose level holds the contest, 42008 before the first contest opened, else
  // the contest screen on the final's tab (1) once the final has started, the regular's (0) before.
  void OpenContestPanel() const;
  // The deploy of regular contest or final leg contestIndex: its stage, kind 11 + index, the stage's map.
  void StartContestDeploy(bool isRegular, int contestIndex);
  // The deploy screen's challenge: 4405 while the contest or leg deployed for is open, else tip 42006;
  // the previous fight's end is forgotten either way.
  void StartContestFight();

  const std::shared_ptr<pb::SCUnionContestFightEnd>& FightEndMsg() const { return m_fightEndMsg; }
  bool HasReceiveFightEndMsg() const { return m_fightEndMsg != nullptr; }
  bool isRegularDeploy() const { return m_isRegularDeploy; }
  int contestIndex() const { return m_contestIndex; }

  void RefreshRedPoints() const;
  void UpdateSystemNotice();

 private:
  void OnDraw(const pb::SCUnionContestDraw& msg);
  void OnDrawRank(const pb::SCUnionContestDrawRank& msg);
  void OnFinalDraw(const pb::SCUnionContestFinalDraw& msg);
  void OnFightEnd(const std::shared_ptr<pb::SCUnionContestFightEnd>& msg);
  void UpdateRegularNotices(std::int64_t now) const;
  void UpdateFinalNotices(std::int64_t now) const;

  std::shared_ptr<pb::SCUnionContestConfInfo> m_regularInfoList;
  std::shared_ptr<pb::DUnionContestFinalConfInfo> m_finalInfo;
  pb::SCUnionContestInfo m_regularAwardInfoList;
  pb::SCUnionContestRankAwardDrawChange m_rankAwardStatusList;
  pb::SCUnionContestMyHurtMax m_maxHurtList;
  std::shared_ptr<pb::SCUnionContestCanFightChange> m_regularCanChallengeMsg;
  std::shared_ptr<pb::SCUnionContestFinalChallenge> m_finalChallengeList;
  bool m_isRegularDeploy = false;
  int m_contestIndex = 0;
  std::shared_ptr<pb::SCUnionContestFightEnd> m_fightEndMsg;
  std::int64_t m_lastServerTime = 0;  // ms; 0: no check yet
};

}  // namespace game
