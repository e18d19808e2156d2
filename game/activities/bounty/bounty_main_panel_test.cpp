// The bounty lobby as a member sees it: teammates only in open slots, the counts and the cost of one fight
// as the server confirms them, the slot menu's request, the deploy with its first-time dot, and the leave.
#include "game/activities/bounty/bounty_main_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "game/activities/bounty/testing/bounty_test.h"
#include "game/battle/battle_deploy_module.h"
#include "game/config/conf_month_card.h"
#include "game/scene/role_head_info.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/core/bootcamp.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The tests feed server messages in through Deliver, let a frame or two pass and then read the
// widgets back, so they cover the whole way from message to display.
class BountyMainPanelTest : public testing::BountyTest {
 protected:
  // The placeholder makes the count visible in the label, so "Fights: 2" proves that the number
  // was passed on.
  BountyMainPanelTest() { Texts({{"UI_BountyMain_3", "Fights: {0}"}}); }
  // The deploy module is a shared instance that outlives the fixture, so a deploy begun in one
  // test must be stopped before the next.
  ~BountyMainPanelTest() override { BattleDeployModule::Instance().ForceStop(); }

  // Each slot row as "mate <id>", "open" or "closed".
  std::vector<std::string> Slots() {
    std::vector<std::string> slots;
    auto* view = Shown<BountyMainPanel>();
    if (!view) return slots;
    view->m_teamList->Foreach<BountyMainTeamItem>([&slots](BountyMainTeamItem* row) {
      // Inactive rows do not count, which matters when a case shows fewer slots than the one
      // before it.
      if (!row->gameObject()->activeSelf()) return;
      const auto& data = row->Data();
      if (data.info) {
        // The widget checks sit in the reader, so each test that compares Slots() also checks that
        // the row's objects agree with its data.
        EXPECT_TRUE(row->m_teammate->gameObject()->activeSelf());
        slots.push_back("mate " + std::to_string(data.info->dHumanBase()->humanId()));
      } else {
        EXPECT_EQ(row->m_waitJoinGo->activeSelf(), data.isEnableJoin);
        EXPECT_EQ(row->m_forbidJoinGo->activeSelf(), !data.isEnableJoin);
        slots.push_back(data.isEnableJoin ? "open" : "closed");
      }
    });
    return slots;
  }
  std::string Text(const char* name) { return Widget<engine::ui::Text>("BountyMainPanel", name)->text(); }
  // An object of the row of slot `slot`.
  engine::GameObject* InSlot(int slot, const char* object) {
    engine::GameObject* found = nullptr;
    Shown<BountyMainPanel>()->m_teamList->Foreach<BountyMainTeamItem>([&](BountyMainTeamItem* row) {
      // Slots are numbered from 1 here, as in the flags, while idx starts at 0: slot 2 is the row
      // with idx 1.
      if (row->idx == slot - 1) found = FindNamed(row->transform(), object);
    });
    return found;
  }
  // False means that the object was not found or that the click did not land on it. The frame lets
  // the effects of the press run before the caller looks.
  bool PressInSlot(int slot, const char* object) {
    engine::GameObject* found = InSlot(slot, object);
    const bool pressed = found && engine::ui::UiInput::Click(found);
    Frames(1);
    return pressed;
  }
};

TEST_F(BountyMainPanelTest, TeammatesTakeOnlyTheOpenSlotsOneToThree) {
  struct Case {
    // The first flag belongs to the player's own place, so each case expects one slot fewer than
    // it has flags.
    std::vector<bool> flags;
    std::vector<std::int64_t> members;
    std::vector<std::string> slots;
  };
  // The second case lists the player last, which shows that the place in the member list does not
  // decide who is skipped.
  const Case cases[] = {
      {{true, true, false, true}, {kOwnId, kMate, kMate2}, {"mate 7001", "closed", "mate 7002"}},
      {{true, true, true, true}, {kMate, kOwnId}, {"mate 7001", "open", "open"}},
      {{true, false, true, true}, {kOwnId, kMate, kMate2}, {"closed", "mate 7001", "mate 7002"}},
      {{true, true}, {kOwnId, kMate}, {"mate 7001"}},
      // More teammates than open slots: the last gets no row.
      {{true, true, false, false}, {kOwnId, kMate, kMate2}, {"mate 7001", "closed", "closed"}},
  };
  // The panel is opened once, so the cases reach the rows through team changes and must each
  // replace what the last one left.
  OpenAndShow("BountyMainPanel");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    Deliver(BountyTeam(c.members, c.flags));
    Frames(1);
    EXPECT_THAT(Slots(), ElementsAreArray(c.slots));
  }
  // The player has not left in these teams, so the close button shows in place of the left mark.
  EXPECT_TRUE(Showing("BountyMainPanel", "m_closeBtn"));
  EXPECT_FALSE(Showing("BountyMainPanel", "goLeaved"));
}

TEST_F(BountyMainPanelTest, TheCountsAndTheCostOfOneFightFollowTheServersAnswer) {
  Deliver(BountyTeam({kOwnId, kMate}, {true, true}));
  OpenAndShow("BountyMainPanel");
  // No times have been delivered yet, so the count is 0, the tip is up and the fill is empty.
  EXPECT_EQ(Text("m_fightTimeLb"), "Fights: 0");
  EXPECT_TRUE(Showing("BountyMainPanel", "goNotFightTimeTips"));
  EXPECT_EQ(Widget<engine::ui::Image>("BountyMainPanel", "imgFightTime")->fillAmount(), 0.0f);
  EXPECT_EQ(Text("m_mapNameLb"), "Forest bounty");

  // Two fights at multiple 1: the bar is filled to 2 of 3, and one fight costs 10 act and no gold.
  Deliver(Times(0, 1, 2));
  Frames(1);
  EXPECT_EQ(Text("m_fightTimeLb"), "Fights: 2");
  EXPECT_FALSE(Showing("BountyMainPanel", "goNotFightTimeTips"));
  EXPECT_FLOAT_EQ(Widget<engine::ui::Image>("BountyMainPanel", "imgFightTime")->fillAmount(), 2.0f / 3.0f);
  EXPECT_EQ(Text("txtActCost"), "10");
  EXPECT_EQ(Text("txtGoldCost"), "0");

  // A month card with one free multiple: of multiple 3 one is paid per fight.
  testing::LoadTable<ConfMonthCard>("MonthCard", R"([{"sn": 1, "monthCardType": 2, "value": 1}])");
  auto card = std::make_shared<pb::SCMonthCardInfo>();
  card->setEPlayer(pb::EPlayer::MonthCard);
  // The controller listens for team and times changes, not for the card, so the card has to arrive
  // before the times whose refresh works out the cost.
  Deliver(card);
  Deliver(Times(0, 3, 2));
  Frames(1);
  // The act grows with the multiple, 3 times 10, while the 30 gold pays for the one multiple that
  // is not free.
  EXPECT_EQ(Text("txtActCost"), "30");
  EXPECT_EQ(Text("txtGoldCost"), "30");
  Picture("bounty", "BountyMain");
}

TEST_F(BountyMainPanelTest, AnEmptySlotsMenuSendsTheFlagsWithThatSlotInverted) {
  // Slot 1 is taken, slot 2 open and slot 3 closed, so each kind of row is present at once.
  Deliver(BountyTeam({kOwnId, kMate}, {true, true, true, false}));
  OpenAndShow("BountyMainPanel");
  // A teammate's slot has no menu.
  PressInSlot(1, "m_btn");
  // The press itself is not asserted, as a teammate's button is not interactable; what counts is
  // that no menu opened.
  EXPECT_FALSE(InSlot(1, "m_menuGo")->activeSelf());
  ASSERT_TRUE(PressInSlot(2, "m_btn"));
  EXPECT_TRUE(InSlot(2, "m_menuGo")->activeSelf());
  EXPECT_TRUE(InSlot(2, "m_inviteBtn")->activeSelf());
  EXPECT_EQ(InSlot(2, "m_allowJoinLb")->GetComponent<engine::ui::Text>()->text(), "msg 36004");
  ASSERT_TRUE(PressInSlot(2, "m_allowJoinBtn"));
  // The menu closes on the press itself, before any answer.
  EXPECT_FALSE(InSlot(2, "m_menuGo")->activeSelf());
  ASSERT_TRUE(PressInSlot(3, "m_btn"));
  EXPECT_FALSE(InSlot(3, "m_inviteBtn")->activeSelf());
  EXPECT_EQ(InSlot(3, "m_allowJoinLb")->GetComponent<engine::ui::Text>()->text(), "msg 36003");
  ASSERT_TRUE(PressInSlot(3, "m_allowJoinBtn"));
  const auto sent = Sent<pb::CSTeamBountyEnableJoin>(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_THAT(sent[0]->isEnableJoin(), ElementsAre(true, true, false, false));
  // The first request has not changed the team yet, so slot 2 is still open in this list and only
  // slot 3 is inverted.
  EXPECT_THAT(sent[1]->isEnableJoin(), ElementsAre(true, true, true, true));
  // The rows wait for the answer.
  EXPECT_THAT(Slots(), ElementsAre("mate 7001", "open", "closed"));
  auto answer = std::make_shared<pb::SCTeamBountyEnableJoin>();
  answer->isEnableJoin() = {true, true, false, false};
  Deliver(answer);
  Frames(1);
  EXPECT_THAT(Slots(), ElementsAre("mate 7001", "closed", "closed"));

  // An open slot's invite opens the friend picker in invite mode, which first asks for its players.
  ASSERT_TRUE(PressInSlot(2, "m_btn"));
  // Slot 2 was closed by the last answer and has to be opened again first, because the menu offers
  // the invite only on an open slot.
  ASSERT_TRUE(PressInSlot(2, "m_allowJoinBtn"));
  answer->isEnableJoin() = {true, true, true, false};
  Deliver(answer);
  Frames(1);
  ASSERT_TRUE(PressInSlot(2, "m_btn"));
  ASSERT_TRUE(PressInSlot(2, "m_inviteBtn"));
  Frames(2);
  EXPECT_FALSE(InSlot(2, "m_menuGo")->activeSelf());
  // Waiting is the expected state here: the picker's CSNewbieOnline request gets no answer in this
  // test.
  EXPECT_TRUE(Manager().IsWaitingShow(Type("BountyInviteFriendPanel")));
  EXPECT_EQ(Sent<pb::CSNewbieOnline>().size(), 1u);
}

TEST_F(BountyMainPanelTest, TheDeployStartsTheBountysStageAndTheDotGoesForGood) {
  Deliver(BountyTeam({kOwnId}, {true, true}));
  OpenAndShow("BountyMainPanel");
  EXPECT_TRUE(Showing("BountyMainPanel", "m_deployRedGo"));
  ASSERT_TRUE(Click("BountyMainPanel", "m_deployBtn"));
  Frames(1);
  // The stage is the number that FightStage cuts from the first stage entry of the test's bounty.
  EXPECT_EQ(BattleDeployModule::Instance().StageSn(), 12);
  EXPECT_EQ(BattleDeployModule::Instance().DeployType(), pb::ECardDeploy::bounty);
  // The stored mark is checked besides the dot, since the mark is what keeps the dot away at the
  // next show.
  EXPECT_EQ(engine::Preferences::Instance().GetInt(BountyMainPanel::kDeployMark), 1);
  EXPECT_FALSE(Showing("BountyMainPanel", "m_deployRedGo"));
}

TEST_F(BountyMainPanelTest, LeavingAsksFirstAndThenSendsTheLeave) {
  Deliver(BountyTeam({kOwnId}, {true, true}));
  OpenAndShow("BountyMainPanel");
  ASSERT_TRUE(Click("BountyMainPanel", "m_closeBtn"));
  Frames(2);
  EXPECT_THAT(DialogText(), ::testing::HasSubstr("msg 36002"));
  // The leave is queued by the dialog's OK callback, not by the close button.
  ASSERT_TRUE(Click("DialogPanel", "m_okBtn"));
  EXPECT_EQ(Sent<pb::CSTeamLeave>().size(), 1u);
}

TEST_F(BountyMainPanelTest, LeaveTakesThePlayerToTheHallAndDestroysTheLobbyBeforeItAnnouncesTheLeave) {
  int halls = 0;
  // Counting the calls, instead of noting that one came, makes a second trip to the hall fail the
  // test.
  BountyHooks::Get().showHall = [&halls] { ++halls; };
  Deliver(BountyTeam({kOwnId}, {true, true}));
  OpenAndShow("BountyMainPanel");
  // Starts as false, so the test also fails when the leave is not announced at all.
  bool mainGoneWhenHeard = false;
  // Declared after the flag that its handler captures by reference, so the connection is destroyed
  // first.
  engine::ScopedConnection leaveHeard =
      Messenger::AddListener(GameEvent::Bounty_Leave, MessengerCallback<>::Bind(this, [&mainGoneWhenHeard] {
                               mainGoneWhenHeard = Loaded("BountyMainPanel") == nullptr;
                             }));
  bounty.Leave();
  Frames(2);
  EXPECT_TRUE(mainGoneWhenHeard);
  EXPECT_EQ(halls, 1);
  EXPECT_EQ(Loaded("BountyMainPanel"), nullptr);
}

TEST_F(BountyMainPanelTest, TheWaitHintShowsWhileTheTeamFightsWithoutThePlayer) {
  RunBattle();
  const auto started = [](pb::EMemberStatus own) {
    auto msg = BountyTeam({kOwnId, kMate}, {true, true, true, true});
    msg->dTeamData()->dTeamInfo()->setETeamStatus(pb::ETeamStatus::ETS_Start);
    // The player is the first member because kOwnId heads the list above.
    msg->dTeamData()->dMemberInfo()[0]->setEMemberStatus(own);
    return msg;
  };
  // The team has started while the player is only ready, which is the state the hint is for.
  Deliver(started(pb::EMemberStatus::EMS_Ready));
  OpenAndShow("BountyMainPanel");
  EXPECT_TRUE(Shown<BountyMainPanel>()->m_waitBountyFightTipsGo->activeSelf());
  // The player fights with the team now: the next change takes the hint away.
  Deliver(started(pb::EMemberStatus::EMS_Start));
  Frames(1);
  EXPECT_FALSE(Shown<BountyMainPanel>()->m_waitBountyFightTipsGo->activeSelf());
}

}  // namespace
}  // namespace game
