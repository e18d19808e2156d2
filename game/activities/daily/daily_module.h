// The daily and weekly active tasks and their boxes as the game server reports them, with the active value
// of each period, which the client sums itself (addActive × drawNum over the period's tasks).
//
//   SCActiveInfo (4002)        each record by sn (others stay); Last of both periods from activeDaily and
//                              activeWeek; both values recomputed (no overlay) with 160 and 161; both dots;
//                              Daily_InfoChange (159)
//   SCActiveInfoChange (4008)  each record by sn, reported to the fight result (Daily 2 or Weekly 3, finished
//                              by the uncapped rule); both dots; 159. The active values wait for 4006 or 4002
//   SCActiveFinish (4006)      sysMsg: its tip only. Else the held record's drawNum, the task's period
//                              recomputed with 160 or 161 and its dot; a gain of 1 or more plays on the
//                              reward overlay
//   SCActiveAward (4004)       sysMsg: its tip only. Else the rewards popup, Last of the period (1 daily,
//                              any other weekly) with 160 or 161, its dot
//
// Dots: DailyReward (71) and WeeklyReward (72), each on while a box of its period is open or else a task is
// ready. A record or reply whose task has no row counts for nothing. Reset (relogin) drops the records and
// the cached maxima and keeps the Last and Curr values until the next 4002. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/first_stored_map.h"

namespace pb {
class DActiveInfo;
class DProduce;
class SCActiveAward;
class SCActiveFinish;
class SCActiveInfo;
class SCActiveInfoChange;
}  // namespace pb

namespace game {

class ConfActive;
class ConfActiveProject;

class DailyModule final : public BaseModule {
 public:
  using Record = std::shared_ptr<pb::DActiveInfo>;
  static constexpr std::int32_t kDaily = 1;
  static constexpr std::int32_t kWeekly = 2;

  static constexpr std::string_view kName = "DailyModule";
  static DailyModule& Instance() { return engine::Singleton<DailyModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  // The records by task sn, daily and weekly together, in the order their tasks first came.
  const FirstStoredMap<std::int32_t, Record>& DailyInfoDict() const { return m_dailyInfoDict; }
  Record Find(std::int32_t sn) const { return m_dailyInfoDict.Find(sn); }

  std::int32_t LastDailyActiveValue() const { return m_lastDaily; }
  std::int32_t LastWeeklyActiveValue() const { return m_lastWeekly; }
  std::int32_t CurrDailyActiveValue() const { return m_currDaily; }
  std::int32_t CurrWeeklyActiveValue() const { return m_currWeekly; }
  // The highest box threshold of the period; 0 when the period has no box with a positive one.
  std::int32_t MaxDailyActiveValue() const;
  std::int32_t MaxWeeklyActiveValue() const;
  // The values of a period: 1 daily, any other weekly.
  std::int32_t Last(std::int32_t type) const { return type == kDaily ? m_lastDaily : m_lastWeekly; }
  std::int32_t Curr(std::int32_t type) const { return type == kDaily ? m_currDaily : m_currWeekly; }
  std::int32_t Max(std::int32_t type) const {
    return type == kDaily ? MaxDailyActiveValue() : MaxWeeklyActiveValue();
  }

  // The claim rules of a task record with its row, shared by the task rows.
  static bool IsReady(const pb::DActiveInfo& record, const ConfActiveProject& task);
  static bool IsFullyClaimed(const pb::DActiveInfo& record, const ConfActiveProject& task);
  // What the fight result counts as finished: fully claimed, or num - drawNum >= canNum without the cap.
  static bool IsFinishedForFight(const pb::DActiveInfo& record, const ConfActiveProject& task);
  // A box of the period is claimed at or below Last, open above Last up to Curr.
  bool IsBoxClaimed(const ConfActive& box) const;
  bool IsBoxOpen(const ConfActive& box) const;

  void RecalculateDailyAcitve(std::int32_t type, bool showActivityChange);
  void RefreshRedPointStatus(std::int32_t type) const;
  bool VerifyTreasureBoxStatus(std::int32_t type) const;
  bool VerifyDailyInfoStatus(std::int32_t type) const;
  // The rewards of one box, as items; empty without its row.
  static std::vector<std::shared_ptr<pb::DProduce>> GetProduceListByActiveSnAndValue(std::int32_t sn,
                                                                                     std::int32_t needValue);

 private:
  void OnSCActiveInfo(const pb::SCActiveInfo& msg);
  void OnSCActiveInfoChange(const pb::SCActiveInfoChange& msg);
  void OnSCActiveFinish(const pb::SCActiveFinish& msg);
  void OnSCActiveAward(const pb::SCActiveAward& msg);
  void SetCurr(std::int32_t type, std::int32_t value);

  FirstStoredMap<std::int32_t, Record> m_dailyInfoDict;
  mutable std::int32_t m_maxDailyActive = 0;
  mutable std::int32_t m_maxWeeklyActive = 0;
  std::int32_t m_lastDaily = 0;
  std::int32_t m_lastWeekly = 0;
  std::int32_t m_currDaily = 0;
  std::int32_t m_currWeekly = 0;
};

}  // namespace game
