// The hunt's main screen on the task map: the team block with its heads, the procedure's buttons as the
// team changes, steering for a member, the loot over the heads, the task's buttons, and leaving with and
// without a team.
#include "game/activities/treasure_hunt/screens/treasure_hunt_main_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/activities/treasure_hunt/screens/testing/hunt_screens_test.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_screen_hooks.h"
#include "game/config/conf_weapon_base.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/player/player_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/weapon_records.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/fight/team.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kMainScreen = "TreasureHuntMainPanel";

// Widgets are named by the text of their field, so renaming a field in the panel also means
// changing the strings here; the compiler does not catch a stale one.
class MainPanelTest : public testing::HuntScreensTest {
 protected:
  // The team arrives before the screen opens, so the first drawing already has it; null delivers
  // nothing and stands for a player without a team. The ASSERT ends only this helper, not the
  // calling test, which runs on after a failed opening.
  void ShowWith(std::shared_ptr<pb::SCTeamInfo> team) {
    EnterHunt();
    if (team) Deliver(std::move(team));
    OpenAndShow(kMainScreen);
    ASSERT_TRUE(Opened(kMainScreen));
  }
  // The cells are collected anew on each call, in list order, so an index is a slot position and
  // no pointer is carried over a team change.
  std::vector<TreasureHuntTeamMemberHeadItem*> Heads() {
    std::vector<TreasureHuntTeamMemberHeadItem*> heads;
    Shown<TreasureHuntMainPanel>()->m_teamMemberList->Foreach<TreasureHuntTeamMemberHeadItem>(
        [&heads](TreasureHuntTeamMemberHeadItem* head) { heads.push_back(head); });
    return heads;
  }
  // An empty slot has no member info and is written as 0, which keeps its position visible: a team
  // of two reads as two ids and then 0, 0.
  std::vector<std::int64_t> HeadIds() {
    std::vector<std::int64_t> ids;
    for (auto* head : Heads()) ids.push_back(head->Info() ? head->Info()->dHumanBase()->humanId() : 0);
    return ids;
  }
  // Joins the names of all visible procedure buttons. Comparing with one name therefore also
  // proves the other two hidden, and an empty string means that none shows.
  std::string Procedure() {
    std::string shown;
    for (const char* button : {"m_gotoCreateTeamBtn", "m_gotoAcceptTaskBtn", "m_gotoDigMapBtn"}) {
      if (Showing(kMainScreen, button)) shown += button;
    }
    return shown;
  }
};

TEST_F(MainPanelTest, TheTeamBlockAndTheProcedureFollowTheTeam) {
  ShowWith(nullptr);
  EXPECT_FALSE(Showing(kMainScreen, "m_teamGo"));
  EXPECT_FALSE(Showing(kMainScreen, "m_digDropActivityTipsGo"));
  EXPECT_FALSE(Showing(kMainScreen, "m_digDropActivityBtn"));
  EXPECT_EQ(Procedure(), "m_gotoCreateTeamBtn");
  EXPECT_TRUE(Showing(kMainScreen, "m_playCtrl"));

  // A team of two: the leader first, the member, two empty slots; the leader waits for the member.
  Deliver(DigTeam({{kMate}, {kOwnId, true}}, 2));
  // The message lists the mate first and the own player, who leads, second, so this order shows
  // that the leader is moved to the front.
  EXPECT_THAT(HeadIds(), ElementsAre(kOwnId, kMate, 0, 0));
  EXPECT_EQ(TextOf(kMainScreen, "m_teamTimesLb"), "x2");
  EXPECT_EQ(Procedure(), "");
  // Only the mate's status differs from the message before, so the accept button appears because
  // of the member's readiness alone.
  Deliver(DigTeam({{kMate, false, pb::EMemberStatus::EMS_Ready}, {kOwnId, true}}, 2));
  EXPECT_EQ(Procedure(), "m_gotoAcceptTaskBtn");
  EXPECT_TRUE(Heads()[1]->m_readyGo->activeSelf());
  EXPECT_TRUE(Showing(kMainScreen, "m_myTeamBtn"));
  Picture("treasure_hunt", "TreasureMain");

  // A member follows the leader: no joystick until the site is entered.
  Deliver(DigTeam({{kMate, true}, {kOwnId}}, 2));
  EXPECT_FALSE(Showing(kMainScreen, "m_playCtrl"));
  EXPECT_EQ(Procedure(), "");
}

TEST_F(MainPanelTest, WithTheTaskRunningTheHeadsOpenNoMenuAndTheAutoSwitchesShow) {
  // With the task not yet running the same click opens the menu. This is the state that the later
  // checks must see change.
  ShowWith(DigTeam({{kOwnId, true}, {kMate, false, pb::EMemberStatus::EMS_Ready}}));
  ASSERT_TRUE(engine::ui::UiInput::Click(Heads()[1]->m_headBtn->gameObject()));
  EXPECT_TRUE(Heads()[1]->m_menuGo->activeSelf());

  auto started = DigTeam({{kOwnId, true}, {kMate, false, pb::EMemberStatus::EMS_Start}});
  started->dTeamData()->dTeamInfo()->setETeamStatus(pb::ETeamStatus::ETS_Start);
  Deliver(started);
  // The running team status is delivered before the event, because the event makes the screen
  // redraw its buttons from the team's state at that moment.
  Messenger::Broadcast(GameEvent::TreasureHunt_TaskReady);
  Frames(2);
  EXPECT_FALSE(Heads()[1]->m_menuGo->activeSelf());
  // The check above shows that the event closed an open menu; this second click shows that the
  // head also refuses to open it again while the task runs. The button itself still accepts the
  // click.
  ASSERT_TRUE(engine::ui::UiInput::Click(Heads()[1]->m_headBtn->gameObject()));
  EXPECT_FALSE(Heads()[1]->m_menuGo->activeSelf());
  EXPECT_FALSE(Showing(kMainScreen, "m_myTeamBtn"));
  EXPECT_TRUE(Showing(kMainScreen, "m_autoReadyToggle"));
  EXPECT_TRUE(Showing(kMainScreen, "m_autoDigTgl"));
  EXPECT_EQ(Procedure(), "m_gotoDigMapBtn");
}

TEST_F(MainPanelTest, APropertyChangeOfThePlayerRedrawsItsOwnHead) {
  ShowWith(DigTeam({{kOwnId, true}, {kMate}}));
  const auto name = [this](std::size_t head) {
    return FindNamedWidget<engine::ui::Text>(Heads()[head]->transform(), "txtName")->text();
  };
  const std::string mateName = name(1);
  // The name is written straight into the player's data, which notifies nobody, so the head keeps
  // its old text until a message arrives.
  PlayerModule::Instance().humanInfo()->dHumanBase()->setName("Renamed");
  EXPECT_NE(name(0), "Renamed");  // drawn before the change
  // The property record is left empty: the message's arrival triggers the redraw, and the new name
  // comes from the player's data.
  auto change = std::make_shared<pb::SCPropInfoChange>();
  change->setProp(std::make_shared<pb::DProp>());
  Deliver(change);
  EXPECT_EQ(name(0), "Renamed");
  EXPECT_EQ(name(1), mateName);
}

TEST_F(MainPanelTest, TheOwnBoxShowsItsBestFiveOverTheOwnHeadForThreeSeconds) {
  testing::LoadTable<ConfWeaponBase>("WeaponBase",
                                     R"([{"sn": 301, "quality": 3}, {"sn": 201, "quality": 2}])");
  ShowWith(DigTeam({{kOwnId, true}, {kMate}}));
  auto box = std::make_shared<pb::SCTeamDigBox>();
  box->setDSelfDigBox(std::make_shared<pb::DSelfDigBox>());
  // The cut to five comes before the sorting: 10, 60, 30, 20, 50 are kept and then ordered by
  // score. Sorting first would have given 99, 60, 50, 30, 20.
  for (std::int32_t score : {10, 60, 30, 20, 50, 99}) {
    auto weapon = std::make_shared<pb::DWeaponInfo>();
    weapon->setWeaponSn(301);
    weapon->setScore(score);
    box->dSelfDigBox()->dWeaponInfo().push_back(weapon);
  }
  auto mates = std::make_shared<pb::DTeamDigBox>();
  mates->setHumanId(kMate);
  auto low = std::make_shared<pb::DWeaponInfo>();
  // This weapon has quality 2 in the table above. It still appears over the mate's head, since the
  // quality 3 condition applies to the own box only.
  low->setWeaponSn(201);
  low->setScore(5);
  mates->dWeaponInfo().push_back(low);
  box->dTeamDigBox().push_back(mates);
  Messenger::Broadcast(GameEvent::TreasureHunt_Pickup, std::shared_ptr<const pb::SCTeamDigBox>(box));
  Frames(1);
  const auto shown = [](TreasureHuntTeamMemberHeadItem* head) {
    std::vector<std::int32_t> scores;
    head->m_dropList->Foreach<WeaponItem>([&scores](WeaponItem* cell) {
      scores.push_back(cell->Info()->score());
      EXPECT_FALSE(cell->showDetail());
    });
    return scores;
  };
  // The sixth weapon (99) came after the first five.
  EXPECT_THAT(shown(Heads()[0]), ElementsAre(60, 50, 30, 20, 10));
  EXPECT_THAT(shown(Heads()[1]), ElementsAre(5));
  EXPECT_TRUE(Heads()[0]->m_dropListGo->activeSelf());
  // Twenty frames of 0.1 s make 2 s, inside the 3 s of m_showDropTime; the twelve below bring it
  // to 3.2 s, past the end. Both checks keep clear of the exact limit, where summed float steps
  // could fall on either side.
  Frames(20, 0.1f);
  EXPECT_TRUE(Heads()[0]->m_dropListGo->activeSelf());
  Frames(12, 0.1f);
  EXPECT_FALSE(Heads()[0]->m_dropListGo->activeSelf());
}

TEST_F(MainPanelTest, LeavingWithoutATeamLeavesAtOnceInATeamAfterTheLeave) {
  ShowWith(DigTeam({{kOwnId, true}}));
  Press(kMainScreen, "m_closeBtn");
  EXPECT_THAT(DialogText(), HasSubstr("msg 41000"));
  Answer();
  EXPECT_EQ(Sent<pb::CSTeamLeave>().size(), 1u);
  // Confirming only sends the request. The hunt goes on until the answer carrying the own player's
  // id arrives.
  EXPECT_TRUE(hunt.IsEnterHunt());
  auto left = std::make_shared<pb::SCTeamLeave>();
  left->setHumanId(kOwnId);
  Deliver(left);
  Frames(2);
  EXPECT_FALSE(hunt.IsEnterHunt());

  ShowWith(nullptr);
  Press(kMainScreen, "m_closeBtn");
  Answer();
  EXPECT_FALSE(hunt.IsEnterHunt());
  // The sent messages add up over the test, so the count of 1 is still the request from the first
  // half; the second leaving sent none.
  EXPECT_EQ(Sent<pb::CSTeamLeave>(0).size(), 1u);
}

TEST_F(MainPanelTest, TheBadgesShowWhatIsLeftOfTodaysFreeDigsAndDropBonus) {
  FreeDigs(10);
  TreasureHuntScreenHooks::Get().digDropBonusLeft = [] { return 3; };
  ShowWith(nullptr);
  EXPECT_EQ(TextOf(kMainScreen, "m_freeNumLb"), "10");
  EXPECT_EQ(TextOf(kMainScreen, "m_digDropActivityLeftTimesLb"), "3");
  Press(kMainScreen, "m_freeNumBtn");
  EXPECT_TRUE(Showing(kMainScreen, "m_freeNumTipsGo"));
  Press(kMainScreen, "m_freeNumCloseBtn");
  EXPECT_FALSE(Showing(kMainScreen, "m_freeNumTipsGo"));
  // Nothing left: no badge.
  TreasureHuntScreenHooks::Get().digDropBonusLeft = nullptr;
  FreeDigs(0);
  // The badges are filled when the screen is shown, so it is closed and opened again to pick up
  // the new numbers.
  Manager().Close(Type(kMainScreen), false);
  Frames(2);
  OpenAndShow(kMainScreen);
  EXPECT_FALSE(Showing(kMainScreen, "m_freeNumBtn"));
  EXPECT_FALSE(Showing(kMainScreen, "m_digDropActivityBtn"));
}

TEST_F(MainPanelTest, TheHideOthersButtonHidesAndShowsThePlayersOutsideTheTeamAndItsIconsFollow) {
  ShowWith(nullptr);
  EXPECT_TRUE(Showing(kMainScreen, "m_hideOtherPlayersGo"));
  EXPECT_FALSE(Showing(kMainScreen, "m_showOtherPlayersGo"));
  Press(kMainScreen, "m_hideOtherPlayers");
  // The hidden state is kept by the hunt, not by the panel; the two icons mirror it, and exactly
  // one of them shows.
  EXPECT_TRUE(hunt.IsHideOtherPlayer());
  EXPECT_FALSE(Showing(kMainScreen, "m_hideOtherPlayersGo"));
  EXPECT_TRUE(Showing(kMainScreen, "m_showOtherPlayersGo"));
  Press(kMainScreen, "m_hideOtherPlayers");
  EXPECT_FALSE(hunt.IsHideOtherPlayer());
  EXPECT_TRUE(Showing(kMainScreen, "m_hideOtherPlayersGo"));
  EXPECT_FALSE(Showing(kMainScreen, "m_showOtherPlayersGo"));
}

TEST_F(MainPanelTest, LeavingTheDigMapWithoutATeamReturnsToTheTaskMap) {
  // Enters the dig map directly, which ShowWith cannot do, as it goes through the task map.
  hunt.Enter(kHunt, false);
  Frames(4);
  OpenAndShow(kMainScreen);
  EXPECT_TRUE(Showing(kMainScreen, "m_smallMapBtn"));
  Press(kMainScreen, "m_closeBtn");
  EXPECT_THAT(DialogText(), HasSubstr("msg 41001"));
  Answer();
  // Three seconds of frames leave time for the change of map before the position is checked.
  Frames(30, 0.1f);
  EXPECT_TRUE(hunt.IsEnterHunt());
  EXPECT_TRUE(hunt.IsInTaskMap());
  EXPECT_EQ(Sent<pb::CSTeamLeave>(0).size(), 0u);
}

}  // namespace
}  // namespace game
