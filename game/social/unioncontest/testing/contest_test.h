// Test fixture of the union contest: the shared cells' fixture with the player in union 7 (level 1 holds the
// contest, level 2 does not), the union unlocked, the notice store holding a template per countdown notice
// ("52021:{0}|{1}", the others with as many parameters as they take), the contest module and the union module
// live, and the schedules made from one time base.
//
//   class ContestModuleTest : public game::testing::ContestTest {};
//   TEST_F(ContestModuleTest, ...) { Schedules(); At(Open(0) + 1); ... Sent<pb::CSUnionContestEnter>(); }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/config/conf_union_level.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/social/notice/notice_module.h"
#include "game/social/union/faction_module.h"
#include "game/social/unioncontest/union_contest_module.h"
#include "protocol/core/player.msg.h"
#include "protocol/social/contest_rank.msg.h"
#include "protocol/social/notice.msg.h"
#include "protocol/social/union.msg.h"
#include "protocol/social/union_contest.msg.h"

namespace game::testing {

class ContestTest : public WidgetsTest {
 protected:
  static constexpr std::int64_t kSelf = 1001;
  static constexpr std::int32_t kOwn = 7;
  static constexpr std::int64_t kBase = 1'800'000'000'000;  // ms
  static constexpr std::int64_t kHour = 3'600'000;
  static constexpr std::int32_t kFinalSn = 900;

  explicit ContestTest(std::vector<std::string> standIns = {"GetProducePanel",
                                                            "UnionContest.UnionContestPanel", "NoticePanel"})
      : WidgetsTest(standIns) {
    LoadTable<ConfUnionLevel>("UnionLevel", R"([{"sn": 1, "maxRole": 20, "contest": true},
                                                {"sn": 2, "maxRole": 20, "contest": false}])");
    SysMsgRows::Numbered(2, {"Yes", "No"});
    At(kBase - 100 * kHour);
    Deliver(Snapshot(kSelf, 2));
    Deliver(UnlockAll(kSelf, {{pb::EMod::ModUnion, 0}}));
    faction.Init();
    notices.Init();
    contest.Init();
    static constexpr const char* kPlaceholders[] = {":{0}", ":{0}|{1}", ":{0}", "", ":{0}"};
    auto templates = std::make_shared<pb::SCNoticeInfo>();
    for (std::int32_t sn = 52020; sn <= 52024; ++sn) {
      auto notice = std::make_shared<pb::DNotice>();
      notice->setSn(sn);
      notice->setId(sn);
      notice->setType(NoticeModule::kSystemType);
      notice->setPriority(1);
      notice->setContent(std::to_string(sn) + kPlaceholders[sn - 52020]);
      templates->info().push_back(notice);
    }
    Deliver(templates);
  }
  ~ContestTest() override {
    contest.Reset();
    contest.DeInit();
    notices.Reset();
    notices.DeInit();
    faction.Reset();
    faction.DeInit();
  }

  static void At(std::int64_t serverTime) { TimeManager::Instance().SetServerTime(serverTime); }

  // The player's union at that level.
  void JoinUnion(std::int32_t level = 1) {
    auto info = std::make_shared<pb::SCUnionInfo>();
    info->setMyUnionId(kOwn);
    auto own = std::make_shared<pb::DUnion>();
    own->setUnionId(kOwn);
    own->setName("Lions");
    own->setLevel(level);
    info->dUnion().push_back(own);
    Deliver(info);
  }

  // Regular contest i (sn 100 + i, stage 500 + i) opens at kBase + 10 h × i and closes 8 h later; final leg r
  // (stage 600 + r) prepares at kBase + 60 h + 4 h × r, takes entries an hour later, settles after another
  // and is ranked an hour after that.
  static std::int64_t Open(int i) { return kBase + 10 * kHour * i; }
  static std::int64_t Close(int i) { return Open(i) + 8 * kHour; }
  static std::int64_t Prepare(int r) { return kBase + 60 * kHour + 4 * kHour * r; }
  static std::int64_t Enter(int r) { return Prepare(r) + kHour; }
  static std::int64_t Fight(int r) { return Enter(r) + kHour; }
  static std::int64_t Rank(int r) { return Fight(r) + kHour; }

  void Schedules(int regular = 3, int legs = 3) {
    auto conf = std::make_shared<pb::SCUnionContestConfInfo>();
    for (int i = 0; i < regular; ++i) {
      auto c = std::make_shared<pb::DUnionContestConfInfo>();
      c->setContestSn(100 + i);
      c->setStageSn(500 + i);
      c->setTimeOpen(Open(i));
      c->setTimeClose(Close(i));
      conf->dInfo().push_back(c);
    }
    Deliver(conf);
    auto final = std::make_shared<pb::SCUnionContestFinalConfInfo>();
    auto info = std::make_shared<pb::DUnionContestFinalConfInfo>();
    info->setContestSn(kFinalSn);
    for (int r = 0; r < legs; ++r) {
      auto leg = std::make_shared<pb::DFinalInfo>();
      leg->setStageSn(600 + r);
      leg->setTimePrepare(Prepare(r));
      leg->setTimeEnter(Enter(r));
      leg->setTimeFight(Fight(r));
      leg->setTimeRank(Rank(r));
      info->dFinalInfo().push_back(leg);
    }
    final->setDInfo(info);
    Deliver(final);
  }

  static std::shared_ptr<pb::SCUnionContestFightEnd> FightEnd(std::int32_t contestSn, std::int64_t hurtNow,
                                                              std::int64_t hurtMax, std::int32_t sysMsg = 0,
                                                              std::int32_t contestIdx = 1) {
    auto end = std::make_shared<pb::SCUnionContestFightEnd>();
    end->setSysMsg(sysMsg);
    end->setContestSn(contestSn);
    end->setHurtNow(hurtNow);
    end->setHurtMax(hurtMax);
    end->setContestIdx(contestIdx);
    return end;
  }

  // The countdown notices raised since the last call, as their filled texts.
  std::vector<std::string> Raised() {
    notices.UpdateNotices();
    std::vector<std::string> texts;
    for (const auto& notice : notices.SystemNoticeList()) texts.push_back(notice->content());
    notices.SystemNoticeList().clear();
    return texts;
  }

  FactionModule& faction = FactionModule::Instance();
  NoticeModule& notices = NoticeModule::Instance();
  UnionContestModule& contest = UnionContestModule::Instance();
};

}  // namespace game::testing
