#include "game/social/notice/notice_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "game/player/testing/player_screens_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/social/chat/chat_module.h"
#include "game/social/chat/testing/social_test.h"
#include "game/social/notice/notice_install.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// nowTime, endTime and the window timestamps are server milliseconds, while the delay and the
// intervals are seconds: nowTime 100'000 with delayTime 5 shows at 105'000. Left at its defaults,
// a timing gives one show that is already due in the tests using it.
struct Timing {
  std::int64_t nowTime = 0;
  std::int32_t delayTime = 0;
  std::int32_t cycleNumbers = 0;
  std::int32_t intervalTime = 0;
  std::int64_t endTime = 0;
  std::vector<std::pair<std::int64_t, std::int32_t>> windows = {};  // timestamp, intervalTimeSec
};

// Defaults to an ordinary system notice: priority 1 does not jump the queue, as 0 would. Empty
// content makes an operator record that only withdraws its id.
std::shared_ptr<pb::DNotice> Notice(std::int32_t id, std::string content, const Timing& timing = {},
                                    std::int32_t priority = 1,
                                    std::int32_t type = NoticeModule::kSystemType) {
  auto notice = std::make_shared<pb::DNotice>();
  notice->setId(id);
  // One number serves as the template key and as the removal key, so a trigger for sn 5 and an
  // operator record with id 5 concern the same notice.
  notice->setSn(id);
  notice->setContent(std::move(content));
  notice->setPriority(priority);
  notice->setType(type);
  notice->setNowTime(timing.nowTime);
  notice->setDelayTime(timing.delayTime);
  notice->setCycleNumbers(timing.cycleNumbers);
  notice->setIntervalTime(timing.intervalTime);
  notice->setEndTime(timing.endTime);
  for (const auto& [timestamp, interval] : timing.windows) {
    auto window = std::make_shared<pb::DNoticeTimeInfo>();
    window->setTimestamp(timestamp);
    window->setIntervalTimeSec(interval);
    notice->timeInfo().push_back(window);
  }
  return notice;
}

std::shared_ptr<pb::SCGMNoticeMsg> Operator(std::vector<std::shared_ptr<pb::DNotice>> notices) {
  auto msg = std::make_shared<pb::SCGMNoticeMsg>();
  msg->info() = std::move(notices);
  return msg;
}

std::shared_ptr<pb::SCNoticeInfo> Templates(std::vector<std::shared_ptr<pb::DNotice>> notices) {
  auto msg = std::make_shared<pb::SCNoticeInfo>();
  msg->info() = std::move(notices);
  return msg;
}

std::shared_ptr<pb::SCNoticeMsg> Trigger(std::int32_t sn, std::int64_t nowTime,
                                         std::vector<std::string> parameter = {}) {
  auto msg = std::make_shared<pb::SCNoticeMsg>();
  msg->setSn(sn);
  msg->setNowTime(nowTime);
  msg->parameter() = std::move(parameter);
  return msg;
}

std::vector<std::string> Contents(const NoticeModule::NoticeQueue& queue) {
  std::vector<std::string> contents;
  for (const auto& notice : queue) contents.push_back(notice->content());
  return contents;
}

class NoticeModuleTest : public testing::SocialTest {
 protected:
  NoticeModuleTest() {
    InstallNotice();
    // A stand-in in place of the real banner, which would take the queued notices; the one the screens'
    // fixture preloaded goes.
    banner.emplace(std::vector<std::string>{"NoticePanel"});
    Manager().Destory(Type("Notice"));
    Frames(1);
    notice.Init();
    chat.Init();
    updates = Messenger::AddListener(
        GameEvent::Notice_UpdateNotice,
        MessengerCallback<std::int32_t, bool>::Bind(this, [this](std::int32_t type, bool immediate) {
          // The event is sent from inside UpdateNotices, so the clock read here is the time at
          // which the show was queued.
          shows.push_back(TimeManager::Instance().ServerTime());
          queued.push_back({type, immediate});
        }));
    removals = Messenger::AddListener(
        GameEvent::Notice_RemoveNotice,
        MessengerCallback<std::int32_t>::Bind(this, [this](std::int32_t id) { removed.push_back(id); }));
  }
  ~NoticeModuleTest() override {
    // Both modules are singletons that outlive the fixture, so what Init set up has to be undone
    // before the next test.
    chat.DeInit();
    notice.DeInit();
  }

  static void At(std::int64_t serverTime) { TimeManager::Instance().SetServerTime(serverTime); }

  // Steps the server clock from one scheduled show to the next, a millisecond short of each first, until
  // nothing is scheduled; the shows are recorded at the times they came.
  void RunSchedule() {
    // Takes the shows already due at the starting time; the loop below only visits later ones.
    notice.UpdateNotices();
    // The limit turns a schedule that repeats without end into a failure instead of a hang.
    for (int step = 0; step < 50; ++step) {
      const std::vector<std::int64_t> next = notice.NextTriggerTimes();
      if (next.empty()) return;
      const std::int64_t at = *std::min_element(next.begin(), next.end());
      // A show that came too early would be recorded here with a time one millisecond short and
      // fail the comparison. The clock does not run backwards, because after a poll every
      // remaining time is at least now + 1.
      At(at - 1);
      notice.UpdateNotices();
      At(at);
      notice.UpdateNotices();
    }
    ADD_FAILURE() << "the schedule does not end";
  }

  NoticeModule& notice = NoticeModule::Instance();
  ChatModule& chat = ChatModule::Instance();
  std::optional<testing::StandInScreens> banner;
  std::vector<std::int64_t> shows;
  std::vector<std::pair<std::int32_t, bool>> queued;
  std::vector<std::int32_t> removed;
  // Members are destroyed in reverse order, so the connections go while the vectors their
  // callbacks write to still exist.
  engine::ScopedConnection updates;
  engine::ScopedConnection removals;
};

TEST_F(NoticeModuleTest, ShowsComeAtTheScheduledTimesAndALateNoticeShowsItsDueShowAtOnce) {
  struct Case {
    const char* name;
    Timing timing;
    std::int64_t scheduledAt;
    std::vector<std::int64_t> shows;
  };
  const Timing triggered{.nowTime = 100'000, .delayTime = 5, .cycleNumbers = 3, .intervalTime = 60};
  // The triggered shows fall 5 s after 100'000 and then every 60 s: 105'000, 165'000, 225'000. At
  // 200'000 two have passed, and a single show at once stands for both. The window repeats every
  // 600 s from 1'000'000, so at 2'000'000 the show of 1'600'000 comes late, then 2'200'000 and so
  // on; the one at 4'600'000 meets endTime and is left out.
  const Case cases[] = {
      {"triggered, on time", triggered, 100'000, {105'000, 165'000, 225'000}},
      {"triggered, late", triggered, 200'000, {200'000, 225'000}},
      {"a single cycle",
       {.nowTime = 100'000, .delayTime = 5, .cycleNumbers = 1, .intervalTime = 60},
       100'000,
       {105'000}},
      {"no cycle count", {.nowTime = 100'000, .delayTime = 5, .intervalTime = 60}, 100'000, {105'000}},
      // The show at exactly endTime does not come.
      {"a window up to its end",
       {.endTime = 4'600'000, .windows = {{1'000'000, 600}}},
       2'000'000,
       {2'000'000, 2'200'000, 2'800'000, 3'400'000, 4'000'000}},
      {"ended already", {.endTime = 4'600'000, .windows = {{1'000'000, 600}}}, 4'600'000, {}},
      {"a triggered notice ended already",
       {.nowTime = 100'000, .cycleNumbers = 3, .intervalTime = 60, .endTime = 150'000},
       150'000,
       {}},
      // Without an end each window shows once, at its timestamp; a passed one never.
      {"windows without an end", {.windows = {{1'000'000, 600}, {5'000'000, 600}}}, 2'000'000, {5'000'000}},
      {"a window due now", {.windows = {{2'000'000, 600}}}, 2'000'000, {2'000'000}},
  };
  std::int32_t id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shows.clear();
    // The clock may go back between cases, as from 4'600'000 to 150'000. That works because
    // RunSchedule has left nothing scheduled from the case before.
    At(c.scheduledAt);
    Deliver(Operator({Notice(++id, "notice", c.timing)}));
    RunSchedule();
    EXPECT_THAT(shows, ElementsAreArray(c.shows));
  }
}

TEST_F(NoticeModuleTest, ATriggerRaisesACopyOfItsTemplateWithTheParametersFilledIn) {
  At(100'000);
  Deliver(Templates({Notice(7, "{0} won the arena", {.delayTime = 5}), Notice(8, "union contest")}));
  Deliver(Trigger(7, 100'000, {"Ann"}));
  Deliver(Trigger(9, 100'000));  // no such template
  Deliver(Trigger(8, 100'000));
  RunSchedule();
  // Both have priority 1, so the queue follows the order of the shows and not of the triggers:
  // template 7 was triggered first, but its delay of 5 s puts it after template 8.
  EXPECT_THAT(Contents(notice.SystemNoticeList()), ElementsAre("union contest", "Ann won the arena"));
  EXPECT_THAT(shows, ElementsAre(100'000, 105'000));
  // The template is untouched, and each shown text went into the chat's system lines.
  EXPECT_EQ(notice.noticeInfos().at(7)->content(), "{0} won the arena");
  ASSERT_EQ(chat.AllSysMsg().size(), 2u);
  EXPECT_EQ(chat.AllSysMsg()[1]->content(), "Ann won the arena");
  EXPECT_THAT(testing::StandInScreens::ShownNames(), ElementsAre("NoticePanel"));

  // Other modules raise their templates themselves; a new set replaces the old one whole.
  notice.AddSystemNotice(8, 110'000, {});
  Deliver(Templates({Notice(9, "new set")}));
  // Template 8 went with the old set, so this call does nothing. The copy raised before the new
  // set arrived is still scheduled and shows at 110'000, which is why the text appears once more
  // and not twice.
  notice.AddSystemNotice(8, 110'000, {});
  Deliver(Trigger(9, 110'000));
  At(110'000);
  notice.UpdateNotices();
  EXPECT_THAT(Contents(notice.SystemNoticeList()),
              ElementsAre("union contest", "Ann won the arena", "union contest", "new set"));
}

TEST_F(NoticeModuleTest, UrgentNoticesGoFirstNewestFirstAndEqualPrioritiesKeepTheirOrder) {
  At(1'000);
  Deliver(
      Operator({Notice(1, "2 first", {}, 2), Notice(2, "1", {}, 1), Notice(3, "2 second", {}, 2),
                Notice(4, "0 first", {}, 0), Notice(5, "0 second", {}, 0), Notice(6, "other", {}, 0, 3)}));
  notice.UpdateNotices();
  // Built up in delivery order: "2 first", then "1" before it, "2 second" at the end, and each
  // priority 0 at the head, which leaves the newer one in front. Type 3 goes to the business
  // queue, since only type 1 is a system notice.
  EXPECT_THAT(Contents(notice.SystemNoticeList()),
              ElementsAre("0 second", "0 first", "1", "2 first", "2 second"));
  EXPECT_THAT(Contents(notice.BusinessNoticeList()), ElementsAre("other"));
  // All six are due in the same poll and are queued in the order they were scheduled; the flag is
  // true just for priority 0.
  EXPECT_THAT(queued, ElementsAre(std::pair(1, false), std::pair(1, false), std::pair(1, false),
                                  std::pair(1, true), std::pair(1, true), std::pair(3, true)));
}

TEST_F(NoticeModuleTest, AnOperatorNoticeWithoutTextWithdrawsThatIdEverywhere) {
  At(1'000);
  Deliver(Templates({Notice(5, "templated", {.cycleNumbers = 2, .intervalTime = 60})}));
  Deliver(Operator({Notice(5, "queued", {.nowTime = 1'000, .cycleNumbers = 2, .intervalTime = 60}, 1, 2),
                    Notice(6, "kept")}));
  Deliver(Trigger(5, 1'000));  // the instance carries its template's id
  notice.UpdateNotices();
  // Id 5 is scheduled twice, by the operator record and by the trigger, each with a second show 60
  // s after 1'000. Id 6 had a single show and has left the schedule.
  ASSERT_THAT(notice.NextTriggerTimes(), ElementsAre(61'000, 61'000));
  Deliver(Operator({Notice(5, "")}));
  EXPECT_THAT(Contents(notice.SystemNoticeList()), ElementsAre("kept"));
  EXPECT_THAT(notice.BusinessNoticeList(), IsEmpty());
  EXPECT_THAT(notice.NextTriggerTimes(), IsEmpty());
  // The first 5 and 6 come from the earlier operator message, because each record withdraws its id
  // before it is scheduled, even when nothing has that id yet. The trigger withdraws nothing.
  EXPECT_THAT(removed, ElementsAre(5, 6, 5));

  // A record with text replaces the one of its id.
  Deliver(Operator({Notice(6, "replaced", {.nowTime = 1'000, .delayTime = 10})}));
  // The queued "kept" has gone with its id, and the replacement is not due until 1'000 plus 10 s.
  EXPECT_THAT(notice.SystemNoticeList(), IsEmpty());
  EXPECT_THAT(notice.NextTriggerTimes(), ElementsAre(11'000));

  // Called while a show at 11'000 is still pending, so the check below sees the schedule emptied
  // and not merely run out.
  notice.Reset();
  EXPECT_THAT(notice.NextTriggerTimes(), IsEmpty());
  EXPECT_THAT(notice.noticeInfos(), IsEmpty());
}

}  // namespace
}  // namespace game
