/*
 * Turns server messages into scheduled notices and, on each update, moves the due ones into the
 * two display queues. A trigger naming a template and an operator record carrying its own data
 * meet in Schedule, which stores the notice beside its next show time. UpdateNotices compares
 * those times with the server clock, and AddNotice queues the notice, tells the listeners and
 * passes the text to chat. The schedule and the queues share one notice object, so withdrawing an
 * id has to clear all three lists.
 */
#include "game/social/notice/notice_module.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/social/chat/chat_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::string_view kNoticePanel = "NoticePanel";

std::int64_t Now() { return TimeManager::Instance().ServerTime(); }

// An endTime of zero or less means no end. The bound is exclusive: with endTime 4'600'000 the
// notice has ended at 4'600'000 itself.
bool EndedAt(const pb::DNotice& notice, std::int64_t now) {
  return notice.endTime() > 0 && now >= notice.endTime();
}

// Windows without an end show once each, at their timestamps.
bool WindowsShowOnce(const pb::DNotice& notice) {
  return !notice.timeInfo().empty() && notice.endTime() <= 0;
}

// A copy that shares nothing with the original.
std::shared_ptr<pb::DNotice> DeepCopy(const pb::DNotice& notice) {
  auto copy = std::make_shared<pb::DNotice>();
  copy->UpdateDNotice(notice);
  // The windows are held by pointer, so each gets an object of its own; through a shared one,
  // ScheduleOf would zero the interval of the notice it was given.
  for (auto& window : copy->timeInfo()) {
    if (!window) continue;
    auto own = std::make_shared<pb::DNoticeTimeInfo>();
    own->UpdateDNoticeTimeInfo(*window);
    window = std::move(own);
  }
  return copy;
}

// The timing the schedule is made from: the notice's own, but windows that show once lose their intervals.
pb::NoticeSchedule ScheduleOf(const pb::DNotice& notice) {
  if (!WindowsShowOnce(notice)) return pb::NoticeSchedule(notice);
  const std::shared_ptr<pb::DNotice> once = DeepCopy(notice);
  for (auto& window : once->timeInfo()) {
    if (window) window->setIntervalTimeSec(0);
  }
  return pb::NoticeSchedule(*once);
}

}  // namespace

void NoticeModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCNoticeInfo, On<pb::SCNoticeInfo>(this, [this](const auto& msg) {
                   m_noticeInfos.clear();
                   for (const auto& info : msg->info()) {
                     if (info) m_noticeInfos[info->sn()] = info;
                   }
                 }));
  handler.RegMsg(pb::MsgDef::SCNoticeMsg, On<pb::SCNoticeMsg>(this, [this](const auto& msg) {
                   AddSystemNotice(msg->sn(), msg->nowTime(), msg->parameter());
                 }));
  handler.RegMsg(pb::MsgDef::SCGMNoticeMsg, On<pb::SCGMNoticeMsg>(this, [this](const auto& msg) {
                   for (const auto& info : msg->info()) {
                     if (!info) continue;
                     // Removal must come first, or it would delete the notice just scheduled. When
                     // one message holds two records of the same id, the later one therefore wins.
                     RemoveNotice(info->id());
                     if (!pb::WithdrawsOnly(*info)) Schedule(info);
                   }
                 }));
}

void NoticeModule::Reset() {
  BaseModule::Reset();
  m_noticeInfos.clear();
  m_allNoticeList.clear();
  m_systemNoticeList.clear();
  m_businessNoticeList.clear();
}

void NoticeModule::Update() {
  BaseModule::Update();
  UpdateNotices();
}

void NoticeModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
}

void NoticeModule::AddSystemNotice(std::int32_t sn, std::int64_t nowTime,
                                   std::vector<std::string> parameter) {
  const auto found = m_noticeInfos.find(sn);
  if (found == m_noticeInfos.end()) return;
  // The time and text are written into a copy because later triggers start from the same template.
  // The copy keeps the template's id, so withdrawing that id reaches it too.
  std::shared_ptr<pb::DNotice> notice = DeepCopy(*found->second);
  notice->setNowTime(nowTime);
  if (!parameter.empty()) notice->setContent(CommonUtils::GetLocContent(notice->content(), parameter));
  Schedule(std::move(notice));
}

// Stores the notice with its first show time, or drops it when it has ended or has no show left.
// With shows at 105'000, 165'000 and 225'000 and a clock of 200'000, an earlier show is found due,
// so the first time stays 200'000. Even a show due now waits for UpdateNotices; nothing is queued
// here.
void NoticeModule::Schedule(std::shared_ptr<pb::DNotice> notice) {
  const std::int64_t now = Now();
  if (EndedAt(*notice, now)) return;
  pb::NoticeSchedule schedule = ScheduleOf(*notice);
  std::int64_t first = now;
  // A show already passed comes at once, but for windows that show once.
  if (WindowsShowOnce(*notice) || !schedule.DueBetween(std::numeric_limits<std::int64_t>::min(), now)) {
    const auto next = schedule.NextShow(now);
    if (!next) return;
    first = *next;
  }
  m_allNoticeList.push_back({std::move(notice), std::move(schedule), first});
}

void NoticeModule::RemoveNotice(std::int32_t id) {
  const auto hasId = [id](const std::shared_ptr<pb::DNotice>& notice) { return notice->id() == id; };
  std::erase_if(m_allNoticeList, [&](const Notice& scheduled) { return hasId(scheduled.dNotice); });
  std::erase_if(m_systemNoticeList, hasId);
  std::erase_if(m_businessNoticeList, hasId);
  // Sent after the lists are cleared, so a listener that takes its next notice from a queue cannot
  // pick the withdrawn one. It goes out even when nothing had that id.
  Messenger::Broadcast(GameEvent::Notice_RemoveNotice, id);
}

void NoticeModule::UpdateNotices() {
  if (m_allNoticeList.empty()) return;
  const std::int64_t now = Now();
  // The due ones are taken first: queueing tells listeners, which may change the schedule.
  std::vector<std::shared_ptr<pb::DNotice>> due;
  for (std::size_t i = 0; i < m_allNoticeList.size();) {
    Notice& scheduled = m_allNoticeList[i];
    if (now < scheduled.nextTriggerTime) {
      ++i;
      continue;
    }
    if (!EndedAt(*scheduled.dNotice, now)) due.push_back(scheduled.dNotice);
    // Asking from now + 1 leaves out the show just handled and folds missed ones into one: a clock
    // jumping past 105'000, 165'000 and 225'000 queues the notice once. The test against the
    // maximum keeps now + 1 from overflowing.
    const auto next =
        now == std::numeric_limits<std::int64_t>::max() ? std::nullopt : scheduled.schedule.NextShow(now + 1);
    if (next && !EndedAt(*scheduled.dNotice, *next)) {
      scheduled.nextTriggerTime = *next;
      ++i;
    } else {
      // Erasing moves the next entry into slot i, so the index stays where it is.
      m_allNoticeList.erase(m_allNoticeList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (const auto& notice : due) AddNotice(QueueOf(notice->type()), notice);
}

void NoticeModule::AddNotice(NoticeQueue& queue, const std::shared_ptr<pb::DNotice>& notice) {
  const std::int32_t priority = notice->priority();
  auto at = queue.begin();
  if (priority != 0) {
    // One past the last of a priority at most this one's: equal ones keep their arrival order.
    const auto last = std::find_if(queue.rbegin(), queue.rend(),
                                   [priority](const auto& queued) { return queued->priority() <= priority; });
    // When no queued priority is low enough, base() of rend is the beginning. A 1 arriving at the
    // queue 0, 2 stops at the 0 and goes between them.
    at = last.base();
  }
  queue.insert(at, notice);
  // The notice has to be in the queue before this call, since the banner takes from the queue's
  // head inside it. The caller's pointer keeps the notice alive for the chat line below even if it
  // has been taken.
  Messenger::Broadcast(GameEvent::Notice_UpdateNotice, notice->type(), priority == 0);
  if (const PanelType panel = PanelRegistry::Find(kNoticePanel);
      panel && !PanelManager::Instance().IsPanelOpen(panel)) {
    PanelManager::Instance().Open(panel);
  }
  ChatModule::Instance().AddSysMsg(notice->content());
}

std::vector<std::int64_t> NoticeModule::NextTriggerTimes() const {
  std::vector<std::int64_t> times;
  for (const Notice& scheduled : m_allNoticeList) times.push_back(scheduled.nextTriggerTime);
  return times;
}

}  // namespace game
