// The target achievements and the bonus events against the local peer in one process, on the sample content
// and a peer clock that stands still: the login's pushes fill both modules; a press of a finished target's
// claim comes back as the reward popup and the peer's change; the event wall lists the peer's events with the
// ended one over, and the peer's later use count marks a used-up one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/activities/daily/target_achievement_module.h"
#include "game/activities/daily/target_achievement_panels.h"
#include "game/activities/pass_and_offers/activity_daily_module.h"
#include "game/activities/pass_and_offers/activity_entry_panel.h"
#include "game/config/conf_activity_daily_entry.h"
#include "game/config/conf_target_achievement.h"
#include "game/config/testing/load_table.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/cards/target.msg.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"
#include "tools/devpeer/peer_clock.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using Kind = pb::EActivityDaily;

constexpr std::int64_t kPeerStart = 1'767'225'600'000;

devpeer::DevPeer::Options StillClock() {
  devpeer::DevPeer::Options options;
  options.clock = {.startMs = kPeerStart, .rate = 0};
  return options;
}

bool On(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
bool On(const engine::Component* widget) { return widget && On(widget->gameObject()); }

class TargetsDevPeerTest : public testing::WidgetsTest {
 protected:
  TargetsDevPeerTest() : WidgetsTest({"ItemTipsPanel"}), peer(ShippedScript(), StillClock()) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    testing::LoadTable<ConfTargetAchievement>("TargetAchievement", SampleTable("TargetAchievement"));
    testing::LoadTable<ConfActivityDailyEntry>("ActivityDailyEntry", SampleTable("ActivityDailyEntry"));
    targets.Init();
    events.Init();
    TimeManager::Instance().SetServerTime(kPeerStart);
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this] { return targets.AchievementDict().size() == 6 && events.ActivityDailyDict().size() == 3; }));
  }
  ~TargetsDevPeerTest() override {
    events.DeInit();
    targets.DeInit();
  }

  std::vector<TargetAchievementItem*> Rows() {
    std::vector<TargetAchievementItem*> rows;
    Shown<TargetAchievementPanel>()->m_list->Foreach<TargetAchievementItem>(
        [&rows](TargetAchievementItem* row) { rows.push_back(row); });
    return rows;
  }
  std::vector<std::string> WallRows() {
    std::vector<std::string> rows;
    Shown<ActivityEntryPanel>()->m_list->Foreach<ActivityEntryItem>([&rows](ActivityEntryItem* row) {
      rows.push_back(row->m_titleLb->text() + (On(row->m_overGo) ? " over" : ""));
    });
    return rows;
  }

  devpeer::DevPeer peer;
  TargetAchievementModule& targets = TargetAchievementModule::Instance();
  ActivityDailyModule& events = ActivityDailyModule::Instance();
};

TEST_F(TargetsDevPeerTest, AClaimPressedOnThePhaseScreenComesBackAsThePopupAndThePeersChange) {
  EXPECT_EQ(targets.Phase(), 1);
  targets.OpenPanel(false);
  Frames(4);
  ASSERT_NE(Shown<TargetAchievementPanel>(), nullptr);
  EXPECT_EQ(Shown<TargetAchievementPanel>()->m_progressLb->text(), "40%");
  // The first target is finished; the sub-target after it waits for its claim.
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_FALSE(On(rows[1]->m_progressLb));
  ASSERT_TRUE(engine::ui::UiInput::Click(rows[0]->m_rewardBtn->gameObject()));

  ASSERT_TRUE(PumpUntil([this] {
    return targets.GetAchievementBySn(8701)->eTargetStatus() == pb::ETargetStatus::TStatusDraw;
  }));
  Frames(4);
  EXPECT_TRUE(Opened("GetProducePanel"));
  rows = Rows();
  EXPECT_TRUE(On(rows[0]->m_achieveGo));
  EXPECT_TRUE(On(rows[1]->m_progressLb));
  EXPECT_EQ(Shown<TargetAchievementPanel>()->m_progressLb->text(), "60%");
  EXPECT_EQ(peer.state().Get("/targets/records/1/eTargetStatus"), 2);
}

TEST_F(TargetsDevPeerTest, TheWallListsThePeersEventsAndTheLaterUseCountMarksTheUsedUpOne) {
  EXPECT_EQ(events.GetLeftActivityValue(Kind::EAD_DigFreeNum), 3);
  OpenAndShow("ActivityEntryPanel");
  ASSERT_NE(Shown<ActivityEntryPanel>(), nullptr);
  // The two of order 15 in the peer's order, then the ended one (titles as their keys: no language table).
  EXPECT_THAT(WallRows(), ElementsAre("ActivityDailyEntry_title_8701", "ActivityDailyEntry_title_1",
                                      "ActivityDailyEntry_title_2 over"));
  Manager().Close(Type("ActivityEntryPanel"), false);
  Frames(2);

  peer.clock().Advance(std::chrono::seconds(21));
  ASSERT_TRUE(PumpUntil([this] { return events.GetLeftActivityValue(Kind::EAD_DigFreeNum) == 0; }));
  OpenAndShow("ActivityEntryPanel");
  EXPECT_THAT(WallRows(), ElementsAre("ActivityDailyEntry_title_8701 over", "ActivityDailyEntry_title_1",
                                      "ActivityDailyEntry_title_2 over"));
}

}  // namespace
}  // namespace game
