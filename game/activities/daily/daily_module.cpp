/*
 * Keeps the daily and weekly task records in step with the server and works out the active values,
 * box states and dots from them. Server messages enter through the handlers, which update the
 * records or the Last values first and only then broadcast and refresh the dots, because listeners
 * and dot checks read that state back. Curr is summed from the records, while Last comes from the
 * server; a box's state follows from comparing its threshold with both.
 */
#include "game/activities/daily/daily_module.h"

#include <algorithm>

#include "game/battle/battle_module.h"
#include "game/config/conf_active.h"
#include "game/config/conf_active_project.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/get_booty_panel.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/active.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

GameEvent ActiveChangeEvent(std::int32_t type) {
  return type == DailyModule::kDaily ? GameEvent::Daily_DailyActiveChange
                                     : GameEvent::Daily_WeeklyActiveChange;
}

// In the box table sn is the period, not a unique id, so several rows share it and needValue tells
// them apart.
std::int32_t HighestThreshold(std::int32_t period) {
  std::int32_t highest = 0;
  for (const auto& box : ConfActive::array()) {
    if (box->sn() == period) highest = std::max(highest, box->needValue());
  }
  return highest;
}

}  // namespace

void DailyModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCActiveInfo,
                    On<pb::SCActiveInfo>(this, [this](const auto& msg) { OnSCActiveInfo(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCActiveInfoChange, On<pb::SCActiveInfoChange>(this, [this](const auto& msg) {
                      OnSCActiveInfoChange(*msg);
                    }));
  EHandler().RegMsg(pb::MsgDef::SCActiveFinish,
                    On<pb::SCActiveFinish>(this, [this](const auto& msg) { OnSCActiveFinish(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCActiveAward,
                    On<pb::SCActiveAward>(this, [this](const auto& msg) { OnSCActiveAward(*msg); }));
}

void DailyModule::Reset() {
  BaseModule::Reset();
  m_dailyInfoDict.Clear();
  m_maxDailyActive = 0;
  m_maxWeeklyActive = 0;
}

// Reset leaves the Last and Curr values standing, so they are cleared separately here.
void DailyModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
  m_lastDaily = m_lastWeekly = m_currDaily = m_currWeekly = 0;
}

std::int32_t DailyModule::MaxDailyActiveValue() const {
  // Zero means not computed yet. A period without a positive threshold is therefore scanned again
  // at each call.
  if (m_maxDailyActive == 0) m_maxDailyActive = HighestThreshold(kDaily);
  return m_maxDailyActive;
}

std::int32_t DailyModule::MaxWeeklyActiveValue() const {
  if (m_maxWeeklyActive == 0) m_maxWeeklyActive = HighestThreshold(kWeekly);
  return m_maxWeeklyActive;
}

// Progress beyond maxNum earns no further claims. With canNum 2 and maxNum 6, num 9 and drawNum 4
// leave 6 - 4 = 2, which is ready; drawNum 5 leaves 1, which is not.
bool DailyModule::IsReady(const pb::DActiveInfo& record, const ConfActiveProject& task) {
  return std::min(record.num(), task.maxNum()) - record.drawNum() >= task.canNum();
}

bool DailyModule::IsFullyClaimed(const pb::DActiveInfo& record, const ConfActiveProject& task) {
  return record.drawNum() >= task.maxNum();
}

// With the same canNum 2 and maxNum 6, num 9 and drawNum 5 give 9 - 5 = 4, finished here although
// IsReady says no.
bool DailyModule::IsFinishedForFight(const pb::DActiveInfo& record, const ConfActiveProject& task) {
  return IsFullyClaimed(record, task) || record.num() - record.drawNum() >= task.canNum();
}

// Last is a single mark for the whole period, so raising it to 40 also makes the lower boxes
// claimed.
bool DailyModule::IsBoxClaimed(const ConfActive& box) const { return Last(box.sn()) >= box.needValue(); }

// With Last 20 and Curr 45, a box at 40 is open, one at 20 is already claimed and one at 60 is not
// reached.
bool DailyModule::IsBoxOpen(const ConfActive& box) const {
  return Last(box.sn()) < box.needValue() && box.needValue() <= Curr(box.sn());
}

void DailyModule::SetCurr(std::int32_t type, std::int32_t value) {
  (type == kDaily ? m_currDaily : m_currWeekly) = value;
}

// Sums from scratch instead of adding a gain, so a repeated reply cannot count twice. A task worth
// 5 that goes from drawNum 2 to 4 lifts the sum from 10 to 20, and the overlay gets 10.
void DailyModule::RecalculateDailyAcitve(std::int32_t type, bool showActivityChange) {
  std::int32_t sum = 0;
  for (const auto& [sn, record] : m_dailyInfoDict) {
    const auto task = ConfActiveProject::Get(sn);
    if (task && record && task->type() == type) sum += task->addActive() * record->drawNum();
  }
  // The old value must be read before SetCurr overwrites it, and the event must follow SetCurr so
  // that listeners see the new sum.
  const std::int32_t old = Curr(type);
  SetCurr(type, sum);
  Messenger::Broadcast(ActiveChangeEvent(type));
  RefreshRedPointStatus(type);
  if (showActivityChange && sum - old >= 1) {
    PanelManager::Instance().Open(PanelRegistry::Find("GetBootyPanel"),
                                  GetBootyCtrl::PanelData{GetBootyCtrl::PanelDataType::Activity, sum - old});
  }
}

void DailyModule::RefreshRedPointStatus(std::int32_t type) const {
  const bool show = VerifyTreasureBoxStatus(type) || VerifyDailyInfoStatus(type);
  RedPointManager::Instance().UpdateStatus(
      type == kDaily ? RedPointType::DailyReward : RedPointType::WeeklyReward, show, 0);
}

bool DailyModule::VerifyTreasureBoxStatus(std::int32_t type) const {
  const std::int32_t period = type == kDaily ? kDaily : kWeekly;
  return std::any_of(ConfActive::array().begin(), ConfActive::array().end(),
                     [&](const auto& box) { return box->sn() == period && IsBoxOpen(*box); });
}

bool DailyModule::VerifyDailyInfoStatus(std::int32_t type) const {
  return std::any_of(m_dailyInfoDict.begin(), m_dailyInfoDict.end(), [type](const auto& entry) {
    const auto task = ConfActiveProject::Get(entry.first);
    return task && entry.second && task->type() == type && IsReady(*entry.second, *task);
  });
}

std::vector<std::shared_ptr<pb::DProduce>> DailyModule::GetProduceListByActiveSnAndValue(
    std::int32_t sn, std::int32_t needValue) {
  std::vector<std::shared_ptr<pb::DProduce>> produces;
  // A box is looked up by period and exact threshold together.
  const auto box = ConfActive::Get(sn, needValue);
  if (!box) return produces;
  for (const auto& group : box->confActivesub()) {
    auto produce = std::make_shared<pb::DProduce>();
    produce->setSn(group.itemSn());
    produce->setNum(group.itemNum());
    produces.push_back(std::move(produce));
  }
  return produces;
}

void DailyModule::OnSCActiveInfo(const pb::SCActiveInfo& msg) {
  for (const Record& record : msg.dActiveInfo()) {
    if (record) m_dailyInfoDict.Store(record->sn(), record);
  }
  // Both Last values must be in place before the recalculations, since these refresh the dots and
  // an open box is judged against Last.
  m_lastDaily = msg.activeDaily();
  m_lastWeekly = msg.activeWeek();
  RecalculateDailyAcitve(kDaily, false);
  RecalculateDailyAcitve(kWeekly, false);
  Messenger::Broadcast(GameEvent::Daily_InfoChange);
}

void DailyModule::OnSCActiveInfoChange(const pb::SCActiveInfoChange& msg) {
  for (const Record& record : msg.dActiveInfo()) {
    if (!record) continue;
    m_dailyInfoDict.Store(record->sn(), record);
    const auto task = ConfActiveProject::Get(record->sn());
    if (!task) continue;
    // Reported for each record that has a table row, finished or not; the flag carries the
    // difference.
    BattleModule::Instance().AddUpdateMod(
        task->type() == kDaily ? BattleModule::UpdateModType::Daily : BattleModule::UpdateModType::Weekly,
        record->sn(), IsFinishedForFight(*record, *task));
  }
  RefreshRedPointStatus(kDaily);
  RefreshRedPointStatus(kWeekly);
  Messenger::Broadcast(GameEvent::Daily_InfoChange);
}

void DailyModule::OnSCActiveFinish(const pb::SCActiveFinish& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  const auto task = ConfActiveProject::Get(msg.sn());
  if (!task) return;
  // The reply carries the new total, not an increment. A task that is not held is not added, but
  // its period is still recomputed.
  if (const Record held = m_dailyInfoDict.Find(msg.sn())) held->setDrawNum(msg.drawNum());
  RecalculateDailyAcitve(task->type(), true);
}

void DailyModule::OnSCActiveAward(const pb::SCActiveAward& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  PanelManager::Instance().Open(PanelRegistry::Find("GetProducePanel"), msg.drops());
  // Maps the reply's type to one of the two periods, so the event, the dot and Last agree on it.
  const std::int32_t type = static_cast<std::int32_t>(msg.type()) == kDaily ? kDaily : kWeekly;
  (type == kDaily ? m_lastDaily : m_lastWeekly) = msg.needValue();
  Messenger::Broadcast(ActiveChangeEvent(type));
  RefreshRedPointStatus(type);
}

}  // namespace game
