// The event wall as a player opens it on the sample template: its rows in the entries' order (ties in the
// module's), the time left, the dot and the over mark, and a tap that goes where the entry leads.
#include "game/activities/pass_and_offers/activity_entry_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/activities/pass_and_offers/activity_daily_install.h"
#include "game/activities/pass_and_offers/activity_daily_module.h"
#include "game/config/conf_activity_daily_entry.h"
#include "game/config/conf_resource_get.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/activity.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
namespace t = testing;
using Kind = pb::EActivityDaily;

// Server times and durations here are in milliseconds, so kHour is one hour.
constexpr std::int64_t kPlayerId = 7001;
constexpr std::int64_t kHour = 3'600'000;

// A missing object counts as off, and only the object's own active flag is read.
bool On(const engine::GameObject* object) { return object && object->activeSelf(); }

// The fixture loads the entry tables and starts the event module, and each test then delivers its
// own events before opening the wall.
class ActivityWallTest : public t::WidgetsTest {
 protected:
  ActivityWallTest() {
    InstallActivityDaily();
    // Entries 1 and 3 share order 20 so that a tie can be checked, and entry 2 with order 10 has
    // to come before both although its sn lies between theirs.
    t::LoadTable<ConfActivityDailyEntry>("ActivityDailyEntry", R"([
      {"sn": 1, "title": "Digs", "desc": "More digs", "pic": "pic_1", "resourceSn": 50, "order": 20},
      {"sn": 2, "title": "Orders", "desc": "Double orders", "pic": "pic_2", "resourceSn": 50, "order": 10},
      {"sn": 3, "title": "Arena", "desc": "Arena rewards", "pic": "pic_3", "resourceSn": 50, "order": 20}])");
    t::LoadTable<ConfResourceGet>("ResourceGet", R"([{"sn": 50, "index": 1, "type": 1, "typePar": 2}])");
    module.Init();
    Deliver(t::Snapshot(kPlayerId, 10));
  }
  // The module is a singleton that outlives the fixture, so the Init of the constructor is undone
  // here before the next test starts it again.
  ~ActivityWallTest() override { module.DeInit(); }

  // endsIn counts from the present server time: -kHour makes an event that ended an hour ago. With
  // numLimit 2 and useValue 2 the event is used up; the defaults of 0 stand for an event without a
  // limit.
  static std::shared_ptr<pb::DActivityDaily> Event(Kind kind, std::int32_t entry, std::int64_t endsIn,
                                                   std::int32_t numLimit = 0, std::int32_t useValue = 0) {
    auto event = std::make_shared<pb::DActivityDaily>();
    event->setEActivityDaily(kind);
    event->setConfActivityDailyEntrySn(entry);
    event->setTmEnd(TimeManager::Instance().ServerTime() + endsIn);
    event->setNumLimit(numLimit);
    event->setUseValue(useValue);
    return event;
  }
  // The pointers belong to the wall's list, so they are read only while the wall is shown; the tap
  // test takes its row before the click and none after it.
  std::vector<ActivityEntryItem*> Rows() {
    std::vector<ActivityEntryItem*> rows;
    Shown<ActivityEntryPanel>()->m_list->Foreach<ActivityEntryItem>(
        [&rows](ActivityEntryItem* row) { rows.push_back(row); });
    return rows;
  }

  // Bound before the constructor's body runs, which is why Init can be called through it there.
  ActivityDailyModule& module = ActivityDailyModule::Instance();
  // The main screen on the stage tab, and where the entry leads from it.
  t::StandInScreens leadsTo{{"MainUIPanel", "ChapterMapPanel"}};
};

TEST_F(ActivityWallTest, RowsFollowTheEntriesOrderAndShowTimeDotAndOverMark) {
  auto events = std::make_shared<pb::SCActivityDaily>();
  // Arena is delivered ahead of the week event, both with order 20, so Arena has to stay first;
  // sorting ties by entry sn would put Digs before it. Entry 2 is used by two events, which gives
  // two rows with the same title.
  events->dActivityDaily() = {
      Event(Kind::EAD_ArenaMultiple, 3, 2 * kHour), Event(Kind::EAD_ActiveDailyMultiple, 2, -kHour),
      Event(Kind::EAD_ActiveWeekMultiple, 1, kHour, 2, 2), Event(Kind::EAD_UnionBossMultiple, 2, kHour)};
  Deliver(events);
  // Both dots are switched on, yet only the running boss event may show one: the ended daily event
  // is expected without it.
  for (RedPointType dot : {RedPointType::DailyReward, RedPointType::UnionBossTimes})
    RedPointManager::Instance().UpdateStatus(dot, true, 0);
  OpenAndShow("ActivityEntryPanel");
  ASSERT_NE(Shown<ActivityEntryPanel>(), nullptr);

  // Title, dot and over mark are joined into one string per row, so a single comparison checks the
  // order and the marks together.
  std::vector<std::string> rows;
  for (ActivityEntryItem* row : Rows()) {
    rows.push_back(row->m_titleLb->text() + (On(row->m_redGo) ? " lit" : "") +
                   (On(row->m_overGo) ? " over" : ""));
  }
  // Order 10 twice (the ended daily event first, as the module holds it first), then order 20 twice.
  EXPECT_THAT(rows, ElementsAre("Orders over", "Orders lit", "Arena", "Digs over"));
  // The daily event ended an hour ago, and its row shows the text for 0 instead of a negative
  // time.
  EXPECT_EQ(Rows()[0]->m_timeLb->text(),
            LocText::GetLocString("Code_ActivityEntry_1", CommonUtils::TimeToDisplay(0, true)));
  EXPECT_EQ(Rows()[2]->m_timeLb->text(),
            LocText::GetLocString("Code_ActivityEntry_1", CommonUtils::TimeToDisplay(2 * kHour, true)));
  EXPECT_EQ(Rows()[2]->m_img->sprite(), "pic_3");
}

TEST_F(ActivityWallTest, ATapGoesWhereTheEntryLeadsAndClosesTheWall) {
  auto events = std::make_shared<pb::SCActivityDaily>();
  events->dActivityDaily() = {Event(Kind::EAD_DigFreeNum, 1, kHour)};
  Deliver(events);
  OpenAndShow("MainUIPanel");
  // The tab is chosen before the tap because the screen the entry leads to is expected on top of
  // the main screen in this state.
  player.setMainUIselectedIdx(2);
  OpenAndShow("ActivityEntryPanel");
  ASSERT_EQ(Rows().size(), 1u);
  ASSERT_TRUE(engine::ui::UiInput::Click(Rows()[0]->m_itemBtn->gameObject()));
  // Closing the wall and opening the target take some frames, so the screens are checked only
  // after these have run.
  Frames(4);
  EXPECT_FALSE(Opened("ActivityEntryPanel"));
  EXPECT_THAT(ShownNames(), ElementsAre("MainUIPanel", "ChapterMapPanel"));
}

}  // namespace
}  // namespace game
