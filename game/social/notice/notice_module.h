// The system notices: the server's templates, every notice instance scheduled on the server clock, and the
// two display queues the banner takes from.
//
//   SCNoticeInfo (2302)    the templates replaced by sn (a later duplicate wins); scheduled and queued
//                          notices stay
//   SCNoticeMsg (2306)     AddSystemNotice(sn, nowTime, parameter)
//   SCGMNoticeMsg (2304)   per record: RemoveNotice(id), then the record scheduled unless its content is
//                          empty
//   AddSystemNotice        a copy of the template (none: nothing), nowTime set, the text filled with the
//                          parameters when there are any, scheduled
//   a show comes due       queued (type 1 the system queue, else the other): priority 0 at the head, else
//                          after the last of a priority at most its own; Notice_UpdateNotice(type,
//                          priority == 0), NoticePanel opened unless it is, the text into the chat's
//                          system lines
//   RemoveNotice(id)       every scheduled and queued notice of that id; Notice_RemoveNotice(id)
//
// Show times come from pb::NoticeSchedule, one next show at a time. A notice scheduled late shows its most
// recent due show at once and goes on with the later ones; nothing shows at or after a set endTime, so a
// notice that has ended is not queued at all. A notice with time windows and no end shows each window
// once, at its timestamp, and a window already passed never: without an end the windows' intervals would
// repeat for ever. Reset (relogin) empties the templates, the schedule and both queues. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "protocol/social/notice.msg.h"
#include "protocol/social/notice_schedule.h"

namespace game {

class NoticeModule final : public BaseModule {
 public:
  using NoticeQueue = std::deque<std::shared_ptr<pb::DNotice>>;

  static constexpr std::string_view kName = "NoticeModule";
  static constexpr std::int32_t kSystemType = 1;

  static NoticeModule& Instance() { return engine::Singleton<NoticeModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void Update() override;
  void ResetSingleton();

  // Raises the template `sn` as a notice raised at nowTime (server ms); an unknown sn does nothing.
  void AddSystemNotice(std::int32_t sn, std::int64_t nowTime, std::vector<std::string> parameter);
  void RemoveNotice(std::int32_t id);
  // Queues every notice whose show has come; each frame.
  void UpdateNotices();

  // The display queues; the banner takes from their heads.
  NoticeQueue& SystemNoticeList() { return m_systemNoticeList; }
  NoticeQueue& BusinessNoticeList() { return m_businessNoticeList; }
  NoticeQueue& QueueOf(std::int32_t type) {
    return type == kSystemType ? m_systemNoticeList : m_businessNoticeList;
  }

  const std::map<std::int32_t, std::shared_ptr<pb::DNotice>>& noticeInfos() const { return m_noticeInfos; }
  // The next show of each scheduled instance, in the order they were scheduled.
  std::vector<std::int64_t> NextTriggerTimes() const;

 private:
  struct Notice {
    std::shared_ptr<pb::DNotice> dNotice;
    pb::NoticeSchedule schedule;
    std::int64_t nextTriggerTime;
  };

  void Schedule(std::shared_ptr<pb::DNotice> notice);
  void AddNotice(NoticeQueue& queue, const std::shared_ptr<pb::DNotice>& notice);

  std::map<std::int32_t, std::shared_ptr<pb::DNotice>> m_noticeInfos;
  std::vector<Notice> m_allNoticeList;
  NoticeQueue m_systemNoticeList;
  NoticeQueue m_businessNoticeList;
};

}  // namespace game
