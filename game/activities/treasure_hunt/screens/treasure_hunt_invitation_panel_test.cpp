// Dig invitations: the single one's dialog at once, the latest level's dialog or the other, accepting on
// the dig map or from another team, refusing; the invite screen's rows, marks and locks.
#include "game/activities/treasure_hunt/screens/treasure_hunt_invitation_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/activities/bounty/bounty_invitation_panel.h"
#include "game/activities/treasure_hunt/screens/testing/hunt_screens_test.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/fight/team.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kInvitationScreen = "TreasureHuntInvitationPanel";

// Builds the invitations a server would deliver and reads back the joins the client sent, as short
// strings that can be compared.
class InvitationPanelTest : public testing::HuntScreensTest {
 protected:
  static std::shared_ptr<pb::SCTeamInvite> Invite(std::int64_t from,
                                                  pb::ETeamPlay play = pb::ETeamPlay::ETP_Dig,
                                                  std::int32_t level = kHunt) {
    auto msg = std::make_shared<pb::SCTeamInvite>();
    auto team = std::make_shared<pb::DTeam>();
    team->setETeamPlay(play);
    // The team id carries the inviter, so a join to "T-7001" proves that the invitation of player
    // 7001 was the one accepted.
    team->setTeamID("T-" + std::to_string(from));
    team->setTeamPlaySN(level);
    msg->setDTeam(team);
    msg->setHumanId(from);
    msg->setName("Player " + std::to_string(from));
    return msg;
  }
  // The default of 0 serves the tests that expect no join. The " invited" suffix shows that the
  // join was marked as coming from an invitation.
  std::vector<std::string> Joined(std::size_t expected = 0) {
    std::vector<std::string> teams;
    for (const auto& join : Sent<pb::CSTeamJoin>(expected))
      teams.push_back(join->dTeam()->teamID() + (join->isInvite() ? " invited" : ""));
    return teams;
  }
};

TEST_F(InvitationPanelTest, OneDigAndOneBountyInvitationOpenTheDigDialogAtOnce) {
  // The bounty invitation makes two in the module's list, so the dialog opens at once only if the
  // screen counts dig invitations alone.
  Deliver(Invite(kMate2, pb::ETeamPlay::ETP_Bounty));
  Deliver(Invite(kMate));
  OpenAndShow(kInvitationScreen);
  Frames(2);
  EXPECT_FALSE(Opened(kInvitationScreen));
  // Level 1 is the player's latest: 41009 with the inviter and the map.
  EXPECT_THAT(DialogText(), HasSubstr("msg 41009"));
  Answer();
  // The player is in no team, so the join goes out without waiting for a leave.
  EXPECT_THAT(Joined(1), ElementsAre("T-7001 invited"));
  ASSERT_EQ(team.InvitationList().size(), 1u);
  EXPECT_EQ(team.InvitationList()[0]->humanId(), kMate2);
}

TEST_F(InvitationPanelTest, AnotherLevelsDialogRefusedDropsTheInvitation) {
  // Level 2 unlocks at stage 3 and is not the player's latest, which selects the other dialog.
  Deliver(Invite(kMate, pb::ETeamPlay::ETP_Dig, 2));
  OpenAndShow(kInvitationScreen);
  EXPECT_THAT(DialogText(), HasSubstr("msg 41022"));
  Frames(2);
  ASSERT_TRUE(Click("DialogPanel", "m_cancelBtn"));
  Frames(2);
  EXPECT_THAT(team.InvitationList(), IsEmpty());
  EXPECT_THAT(Joined(), IsEmpty());
}

TEST_F(InvitationPanelTest, AcceptingOnTheDigMapKeepsTheInvitation) {
  // EnterHunt passes true for the task map; false puts the player on the dig map, where accepting
  // is refused.
  hunt.Enter(kHunt, false);
  Frames(4);
  Deliver(Invite(kMate));
  OpenAndShow(kInvitationScreen);
  Answer();
  EXPECT_EQ(ShownTip(), "msg 41021");
  EXPECT_EQ(team.InvitationList().size(), 1u);
}

TEST_F(InvitationPanelTest, AcceptingFromAnotherTeamLeavesThenJoinsThoughTheScreenClosed) {
  // The inviter, 7001, is not in this team, so accepting asks whether to leave it instead of
  // reporting a shared team.
  Deliver(DigTeam({{kOwnId, true}, {7003}}));
  Deliver(Invite(kMate));
  // A second invitation keeps the screen from opening a dialog by itself, so the test can press a
  // row.
  Deliver(Invite(kMate2));
  OpenAndShow(kInvitationScreen);
  BountyInvitationItem* first = nullptr;
  Shown<TreasureHuntInvitationPanel>()->m_list->Foreach<BountyInvitationItem>(
      [&first](BountyInvitationItem* row) {
        // Rows follow arrival order, so the first one belongs to kMate.
        if (!first) first = row;
      });
  ASSERT_NE(first, nullptr);
  EXPECT_THAT(first->m_text->text(), HasSubstr("msg 41009"));
  Picture("treasure_hunt", "TreasureHuntInvitation");
  ASSERT_TRUE(engine::ui::UiInput::Click(first->m_btn->gameObject()));
  Answer();
  EXPECT_THAT(DialogText(), HasSubstr("msg 36006"));
  // It left the list already, whatever comes of 36006.
  EXPECT_EQ(team.InvitationList().size(), 1u);
  Answer();
  EXPECT_FALSE(Opened(kInvitationScreen));
  EXPECT_EQ(Sent<pb::CSTeamLeave>().size(), 1u);
  // The leave is only requested so far; joining before the server confirms it would break the
  // order this test guards.
  EXPECT_THAT(Joined(), IsEmpty());
  auto left = std::make_shared<pb::SCTeamLeave>();
  // The leave has to name the player's own id, as it stands for the server's confirmation that the
  // player is out. The held join then goes out although the screen is closed.
  left->setHumanId(kOwnId);
  Deliver(left);
  Frames(2);
  EXPECT_THAT(Joined(1), ElementsAre("T-7001 invited"));
}

class InviteFriendPanelTest : public InvitationPanelTest {
 protected:
  // The invite screen once the friends (Kai online and a camp mate, Mia offline, Rex online below the
  // level's stage) and the online camp mates (Kai, Mia, Lin, the player) have come.
  void OpenInvite() {
    // Replaces the fixture's levels so that level 1 needs stage 2: Rex at stage 1 is locked, and
    // those at stage 5 are not.
    testing::LoadTable<ConfDig>("Dig",
                                R"([{"sn": 1, "mapName": "Meadow", "unlockStageSn": 2, "maxTimes": 5}])");
    EnterHunt();
    Deliver(DigTeam({{kOwnId, true}}));
    centre.Reply("/Friend", R"({"retcode":0,"friends":[
        {"friend_role_id": 7001, "friend_account_id": 11, "friend_name": "Kai", "is_online": 1, "max_stage": 5},
        {"friend_role_id": 7005, "friend_account_id": 15, "friend_name": "Mia", "is_online": 0, "max_stage": 5},
        {"friend_role_id": 7006, "friend_account_id": 16, "friend_name": "Rex", "is_online": 1, "max_stage": 1}]})");
    Open("TreasureHuntInviteFriendPanel");
    Frames(4);
    // Only the friend list can have come by now; the screen must still wait for the camp mates.
    EXPECT_FALSE(Opened("TreasureHuntInviteFriendPanel"));
    auto online = std::make_shared<pb::SCNewbieOnline>();
    // Mia is an offline friend and the last entry is the player: both have to be missing from the
    // rows although they are online mates.
    for (const auto& [id, stage] :
         std::vector<std::pair<std::int64_t, int>>{{kMate, 5}, {7005, 5}, {kMate2, 5}, {kOwnId, 5}}) {
      auto mate = std::make_shared<pb::DNewbieOnline>();
      mate->setDHumanBase(testing::HumanBase(id));
      mate->setPassStageSn(stage);
      online->dNewbieOnline().push_back(mate);
    }
    Deliver(online);
    ASSERT_TRUE(PumpUntil([] { return Opened("TreasureHuntInviteFriendPanel"); }));
    Frames(4);
  }
  std::vector<TreasureHuntInviteFriendItem*> Rows() {
    std::vector<TreasureHuntInviteFriendItem*> rows;
    Shown<TreasureHuntInviteFriendPanel>()->m_list->Foreach<TreasureHuntInviteFriendItem>(
        [&rows](TreasureHuntInviteFriendItem* row) { rows.push_back(row); });
    return rows;
  }
};

TEST_F(InviteFriendPanelTest, OnlineFriendsThenOtherMatesOnceEachAndTheLockedTip) {
  OpenInvite();
  const auto rows = Rows();
  // Kai (friend and mate), Rex (friend); then Lin (mate). Mia is offline as a friend; the player is left out.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0]->m_friendGo->activeSelf());
  EXPECT_TRUE(rows[0]->m_bootCampGo->activeSelf());
  // Rex has passed stage 1 of the required 2.
  EXPECT_TRUE(rows[1]->IsLocked());
  EXPECT_FALSE(rows[2]->m_friendGo->activeSelf());
  EXPECT_EQ(rows[2]->Data().candidate.mate->dHumanBase()->humanId(), kMate2);
  Picture("treasure_hunt", "TreasureHuntInviteFriend");

  // A locked person's button can still be pressed; the lock shows as a tip and sends no
  // invitation.
  ASSERT_TRUE(engine::ui::UiInput::Click(rows[1]->m_inviteBtn->gameObject()));
  EXPECT_EQ(ShownTip(), "msg 41008");
  // The reply is set before the press, so the request finds its answer ready.
  centre.Reply("/Team/InviteFriend", R"({"retcode":0})");
  ASSERT_TRUE(engine::ui::UiInput::Click(rows[0]->m_inviteBtn->gameObject()));
  Frames(1);
  EXPECT_TRUE(rows[0]->m_inviteGo->activeSelf());
  // The wait is 10 seconds by the fixture's "bountyFriendWaitTime". A frame has passed, but the
  // seconds left are rounded up, so 10 still shows.
  EXPECT_EQ(rows[0]->m_inviteTimeLb->text(), "10");
  EXPECT_FALSE(rows[0]->m_inviteBtn->gameObject()->activeSelf());
}

TEST_F(InviteFriendPanelTest, WithoutTheFriendListTheScreenDoesNotOpen) {
  EnterHunt();
  // A failed friend request must not count as arrived. The mates' message below sets its own flag,
  // so the missing friend list alone keeps the screen closed.
  centre.Reply("/Friend", R"({"retcode":1})");
  Open("TreasureHuntInviteFriendPanel");
  Deliver(std::make_shared<pb::SCNewbieOnline>());
  Frames(10);
  EXPECT_FALSE(Opened("TreasureHuntInviteFriendPanel"));
}

}  // namespace
}  // namespace game
