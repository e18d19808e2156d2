// Bounty invitations and the friend picker: the single invitation's dialog at once, the acceptance's tests
// and its leave-then-join, and the picker's rows, countdowns, locks and send.
#include "game/activities/bounty/bounty_invitation_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/bounty/testing/bounty_test.h"
#include "game/player/player_hooks.h"
#include "game/social/friends/friend_module.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Adds the friend module and a way to deliver invitations to the bounty fixture; the picker's
// tests below build on it too.
class BountyInvitationPanelTest : public testing::BountyTest {
 protected:
  BountyInvitationPanelTest() {
    UsePlatform(2);
    friends.Init();
  }
  ~BountyInvitationPanelTest() override {
    // The friend module and the hooks are shared by the whole process. A hunt hook left set would
    // make later tests refuse every invitation.
    friends.DeInit();
    PlayerHooks::Get().treasureHunt.isEnter = nullptr;
  }

  static std::shared_ptr<pb::SCTeamInvite> Invite(std::int64_t from,
                                                  pb::ETeamPlay play = pb::ETeamPlay::ETP_Bounty) {
    auto msg = std::make_shared<pb::SCTeamInvite>();
    auto team = std::make_shared<pb::DTeam>();
    team->setETeamPlay(play);
    // The team's id is made from the inviter's, so a join tells which invitation it came from:
    // 7001 gives "T-7001".
    team->setTeamID("T-" + std::to_string(from));
    team->setTeamPlaySN(kBounty);
    msg->setDTeam(team);
    msg->setHumanId(from);
    msg->setName("Player " + std::to_string(from));
    return msg;
  }
  // Presses the dialog's OK (of a one- or two-button dialog).
  void Answer() {
    Frames(2);
    // The two kinds of dialog name their OK button differently, so the one on show is pressed.
    const char* ok = Showing("DialogPanel", "m_okBtn") ? "m_okBtn" : "m_confirmBtn";
    ASSERT_TRUE(Click("DialogPanel", ok)) << DialogText();
    // Gives a follow-up dialog or tip time to appear, so that Answer can be called twice in a row.
    Frames(2);
  }
  // The joins sent, once `expected` of them have come.
  std::vector<std::string> Joined(std::size_t expected = 0) {
    std::vector<std::string> teams;
    for (const auto& join : Sent<pb::CSTeamJoin>(expected))
      teams.push_back(join->dTeam()->teamID() + (join->isInvite() ? " invited" : ""));
    return teams;
  }

  FriendModule& friends = FriendModule::Instance();
};

TEST_F(BountyInvitationPanelTest, OneInvitationShowsItsDialogAtOnceAndAcceptingWithoutATeamJoins) {
  Deliver(Invite(kMate));
  // Two invitations are waiting but only one is for a bounty, so the dialog must still come up at
  // once.
  Deliver(Invite(kMate2, pb::ETeamPlay::ETP_Dig));
  OpenAndShow("BountyInvitationPanel");
  Frames(2);
  EXPECT_FALSE(Opened("BountyInvitationPanel"));
  EXPECT_THAT(DialogText(), HasSubstr("msg 36001"));
  Answer();
  EXPECT_THAT(Joined(1), ElementsAre("T-7001 invited"));
  // The dig invitation stays for its own screen.
  ASSERT_EQ(team.InvitationList().size(), 1u);
  EXPECT_EQ(team.InvitationList()[0]->humanId(), kMate2);
}

TEST_F(BountyInvitationPanelTest, AcceptingInTheTreasureHuntOrWithTheInviterAsTeammateJoinsNothing) {
  PlayerHooks::Get().treasureHunt.isEnter = [] { return true; };
  Deliver(Invite(kMate));
  OpenAndShow("BountyInvitationPanel");
  Answer();
  EXPECT_EQ(ShownTip(), "msg 36009");
  // The refused invitation must remain, as the second half opens the screen again without
  // delivering another.
  EXPECT_EQ(team.InvitationList().size(), 1u);

  PlayerHooks::Get().treasureHunt.isEnter = nullptr;
  // Now the inviter is a teammate. This refusal, unlike the hunt's, uses the invitation up.
  Deliver(BountyTeam({kOwnId, kMate}, {true, true}));
  OpenAndShow("BountyInvitationPanel");
  Answer();
  EXPECT_EQ(ShownTip(), "msg 36007");
  EXPECT_THAT(team.InvitationList(), IsEmpty());
  EXPECT_THAT(Joined(), IsEmpty());
}

TEST_F(BountyInvitationPanelTest, AcceptingInAnotherChallengeFightKeepsItButABountysOwnFightJoins) {
  RunBattle();
  Deliver(FightEntry(13));
  // Makes sure the fight really is a challenge, without which the refusal below would prove
  // nothing.
  ASSERT_TRUE(BattleModule::Instance().IsChallenge());
  Deliver(Invite(kMate));
  OpenAndShow("BountyInvitationPanel");
  Answer();
  EXPECT_EQ(ShownTip(), "msg 36008");
  EXPECT_EQ(team.InvitationList().size(), 1u);
  EXPECT_THAT(Joined(), IsEmpty());

  // In a bounty's fight the invitation is taken.
  Deliver(FightEntry(12));
  // Confirms that the second fight has the bounty's stage type; the invitation refused above is
  // then accepted.
  ASSERT_EQ(BattleModule::Instance().StageType(), 301);
  OpenAndShow("BountyInvitationPanel");
  Answer();
  EXPECT_THAT(Joined(1), ElementsAre("T-7001 invited"));
  EXPECT_THAT(team.InvitationList(), IsEmpty());
}

TEST_F(BountyInvitationPanelTest, AcceptingInAnotherBountyTeamLeavesFirstAndJoinsOnTheBountysEnd) {
  // Neither inviter below is in this team, so accepting leads to the question about leaving and
  // not to the tip about a teammate.
  Deliver(BountyTeam({kOwnId, kMate}, {true, true}));
  Deliver(Invite(kMate2));
  Deliver(Invite(7003));
  OpenAndShow("BountyInvitationPanel");
  // Two invitations: the list; a row pressed shows its dialog and closes the screen.
  BountyInvitationItem* first = nullptr;
  // Takes the first row, which is kMate2's because the list keeps the order of arrival.
  Shown<BountyInvitationPanel>()->m_list->Foreach<BountyInvitationItem>([&first](BountyInvitationItem* row) {
    if (!first) first = row;
  });
  EXPECT_EQ(first->m_text->text(), "msg 36001");
  Picture("bounty", "BountyInvitation");
  ASSERT_TRUE(engine::ui::UiInput::Click(first->m_btn->gameObject()));
  Answer();
  EXPECT_THAT(DialogText(), HasSubstr("msg 36006"));
  // The invitation left the list already, whatever comes of 36006.
  EXPECT_EQ(team.InvitationList().size(), 1u);
  // The second OK answers 36006: the leave goes out, while the join has to wait until the team is
  // really gone.
  Answer();
  EXPECT_EQ(Sent<pb::CSTeamLeave>().size(), 1u);
  EXPECT_THAT(Joined(), IsEmpty());
  // The team goes (SCTeamLeave of the player): the bounty ends, and the held join goes out.
  auto left = std::make_shared<pb::SCTeamLeave>();
  // The player's own id makes this the player's leave and not a teammate's.
  left->setHumanId(kOwnId);
  Deliver(left);
  Frames(2);
  EXPECT_THAT(Joined(1), ElementsAre("T-7002 invited"));
}

TEST_F(BountyInvitationPanelTest, AJoinHeldForADigTeamGoesWhenThatTeamIsLeft) {
  Deliver(BountyTeam({kOwnId, kMate}, {true, true}, pb::ETeamPlay::ETP_Dig));
  Deliver(Invite(kMate2));
  OpenAndShow("BountyInvitationPanel");
  Answer();
  // The first answer accepts the invitation, the second agrees to leave the dig team.
  Answer();
  ASSERT_EQ(Sent<pb::CSTeamLeave>().size(), 1u);
  auto left = std::make_shared<pb::SCTeamLeave>();
  left->setHumanId(kOwnId);
  Deliver(left);
  Frames(2);
  // The same leave message as in the bounty case, but the join can only come from Team_Leave here,
  // since a dig team raises no Bounty_Leave.
  EXPECT_THAT(Joined(1), ElementsAre("T-7002 invited"));
}

class BountyInviteFriendPanelTest : public BountyInvitationPanelTest {
 protected:
  // The picker opened with that flag once the friends (Kai online and a camp mate, Mia offline) and the
  // camp mates (Kai, Lin, the player) have come.
  void OpenPicker(bool invite) {
    // The reply is laid down before the screen is opened, as opening it is what asks for the
    // friends.
    centre.Reply("/Friend", R"({"retcode":0,"friends":[
        {"friend_role_id": 7001, "friend_account_id": 11, "friend_name": "Kai", "is_online": 1, "max_stage": 5},
        {"friend_role_id": 7005, "friend_account_id": 15, "friend_name": "Mia", "is_online": 0, "max_stage": 5}]})");
    Open("BountyInviteFriendPanel", std::make_pair(kBounty, invite));
    Frames(4);
    // The mates have not been sent yet, so the screen must stay shut whatever has become of the
    // friend list.
    EXPECT_FALSE(Opened("BountyInviteFriendPanel"));
    auto online = std::make_shared<pb::SCNewbieOnline>();
    // Lin's stage of 0 is what locks her row later. The player is among the mates to show that the
    // picker leaves them out.
    for (const auto& [id, stage] :
         std::vector<std::pair<std::int64_t, int>>{{kMate, 5}, {kMate2, 0}, {kOwnId, 5}}) {
      auto mate = std::make_shared<pb::DNewbieOnline>();
      mate->setDHumanBase(testing::HumanBase(id));
      // Kai's mate record is named "x", so a row reading "Kai" proves that the friend's name was
      // preferred.
      mate->dHumanBase()->setName(id == kMate2 ? "Lin" : "x");
      mate->setPassStageSn(stage);
      online->dNewbieOnline().push_back(mate);
    }
    Deliver(online);
    // The friend list comes as a web reply in its own time, so this waits for the screen and not
    // for a fixed number of frames.
    ASSERT_TRUE(PumpUntil([] { return Opened("BountyInviteFriendPanel"); }));
    Frames(4);
  }
  std::vector<BountyFriendItem*> Rows() {
    std::vector<BountyFriendItem*> rows;
    Shown<BountyInviteFriendPanel>()->m_friendList->Foreach<BountyFriendItem>([&rows](BountyFriendItem* row) {
      // Only the rows on show are returned, so the indexes used by the tests match the visible
      // order.
      if (row->gameObject()->activeSelf()) rows.push_back(row);
    });
    return rows;
  }
};

TEST_F(BountyInviteFriendPanelTest, OnlineFriendsThenTheOtherMatesAndTheSendNeedsATick) {
  OpenPicker(false);
  const auto rows = Rows();
  // Two rows are left of five records: Kai's two make one, Mia is offline and the player is
  // dropped.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->m_nameLb->text(), "Kai");
  EXPECT_TRUE(rows[0]->goIsFriend->activeSelf());
  EXPECT_TRUE(rows[0]->goBootCamp->activeSelf());
  EXPECT_EQ(rows[1]->m_nameLb->text(), "Lin");
  EXPECT_FALSE(rows[1]->goIsFriend->activeSelf());
  EXPECT_TRUE(Showing("BountyInviteFriendPanel", "m_sendBtn"));
  Picture("bounty", "BountyInviteFriend");

  ASSERT_TRUE(Click("BountyInviteFriendPanel", "m_sendBtn"));
  EXPECT_EQ(ShownTip(), "msg 36000");
  // The failed send must leave the screen open, so the player can still tick someone.
  EXPECT_TRUE(Opened("BountyInviteFriendPanel"));
  // Lin has not reached the bounty's stage: the tick is taken back.
  ASSERT_TRUE(engine::ui::UiInput::Click(rows[1]->m_selectToggle->gameObject()));
  EXPECT_EQ(ShownTip(), "msg 36005");
  // The tip alone is not enough: a tick left on would send Lin along with Kai.
  EXPECT_FALSE(rows[1]->IsSelected());

  centre.Reply("/Team/createTeam", R"({"retcode":0})");
  ASSERT_TRUE(engine::ui::UiInput::Click(rows[0]->m_selectToggle->gameObject()));
  ASSERT_TRUE(Click("BountyInviteFriendPanel", "m_sendBtn"));
  ASSERT_TRUE(PumpUntil(
      [this] { return !centre.Requests().empty() && centre.Requests().back().path == "/Team/createTeam"; }));
  // Only Kai's id is sent, and once, though he is a camp mate as well.
  EXPECT_EQ(centre.Requests().back()["inviteFriendRids"], "|7001");
  Frames(2);
  EXPECT_FALSE(Opened("BountyInviteFriendPanel"));
}

TEST_F(BountyInviteFriendPanelTest, AnInvitationCountsDownOnItsRowUntilTheInviteButtonReturns) {
  // A wait that is not a whole number shows the rounding: 9.2 s must read "10" at first.
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "bountyFriendWaitTime", "value": "9.2"}])");
  // Has the test's loop run TeamModule's update each frame while the invitation waits.
  loop.AddFrameService([this] { team.Update(); });
  // The player is alone in the team, so Kai's row offers the invitation and not the teammate's
  // mark.
  Deliver(BountyTeam({kOwnId}, {true, true}));
  OpenPicker(true);
  EXPECT_FALSE(Showing("BountyInviteFriendPanel", "m_sendBtn"));
  BountyFriendItem* kai = Rows()[0];
  centre.Reply("/Team/InviteFriend", R"({"retcode":0})");
  ASSERT_TRUE(engine::ui::UiInput::Click(kai->m_inviteBtn->gameObject()));
  // One frame is enough, as the row redraws its state on each.
  Frames(1);
  EXPECT_TRUE(kai->m_inviteGo->activeSelf());
  EXPECT_EQ(kai->m_inviteTimeLb->text(), "10");
  EXPECT_FALSE(kai->m_inviteBtn->gameObject()->activeSelf());
  // 50 frames of 0.2 s are 10 s, past the 9.2 s wait.
  Frames(50, 0.2);
  EXPECT_FALSE(kai->m_inviteGo->activeSelf());
  EXPECT_TRUE(kai->m_inviteBtn->gameObject()->activeSelf());
  // Lin is locked: no invitation.
  ASSERT_TRUE(engine::ui::UiInput::Click(Rows()[1]->m_inviteBtn->gameObject()));
  EXPECT_EQ(ShownTip(), "msg 36005");
}

}  // namespace
}  // namespace game
