/*
 * Drives the team module from both ends: messages are delivered as if the game server had sent
 * them, and account-centre requests get prepared replies. The checks then look at the held team,
 * the packets sent back, the tips and the Team_Leave events. Waits are advanced by calling
 * UpdateInviteFriendInfo with chosen times, so the results do not depend on real time. The numbers
 * are exact in binary floating point, which makes a wait end at precisely 0.
 */
#include "game/social/team/team_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/battle/battle_hooks.h"
#include "game/config/conf_param.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/social/chat/chat_module.h"
#include "game/social/chat/testing/social_test.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using pb::EMemberStatus;
using pb::ETeamPlay;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t kMate = 7001;

std::shared_ptr<pb::DMemberInfo> Member(std::int64_t id, bool leader = false) {
  auto member = std::make_shared<pb::DMemberInfo>();
  member->setDHumanBase(testing::HumanBase(id));
  member->setIsLeader(leader);
  return member;
}

// Builds the message for a whole team: the first id becomes the leader, and each id gets both a
// member and a position, so removal can be checked in both lists. The result code is left unset,
// which the module accepts as success. The password is a text that the first test searches for in
// the log.
std::shared_ptr<pb::SCTeamInfo> Team(ETeamPlay play, std::vector<std::int64_t> members) {
  auto data = std::make_shared<pb::DTeamData>();
  auto info = std::make_shared<pb::DTeamInfo>();
  auto team = std::make_shared<pb::DTeam>();
  team->setETeamPlay(play);
  team->setTeamID("T-9");
  team->setTeamSN(9);
  team->setTeamPlaySN(3);
  team->setTeamSrvSn(2);
  team->setTeamSrvIdx(1);
  info->setDTeam(team);
  info->setTeamPWD("hunter2");
  data->setDTeamInfo(info);
  for (const std::int64_t id : members) {
    data->dMemberInfo().push_back(Member(id, id == members.front()));
    auto pos = std::make_shared<pb::DHumanPos>();
    pos->setId(id);
    data->dHumanPos().push_back(pos);
  }
  auto msg = std::make_shared<pb::SCTeamInfo>();
  msg->setDTeamData(data);
  return msg;
}

retFriend Friend(std::int64_t accountId, std::int64_t roleId) {
  retFriend record;
  record.friend_account_id = accountId;
  record.friend_role_id = roleId;
  return record;
}

// The team module on the social fixture, with a wait of 2.5 s per invitation.
class TeamModuleTest : public testing::SocialTest {
 protected:
  // The texts give each failure its own wording, so a tip shows which branch was taken. The wait
  // length is in the table before a test invites anyone, because the module reads it at that
  // moment.
  TeamModuleTest() {
    Texts({{"UI_BountyModule_1", "invite failed"},
           {"UI_BountyModule_2", "cannot invite"},
           {"UI_BountyModule_3", "invite refused {0}"},
           {"UI_BountyModule_4", "create failed"},
           {"UI_BountyModule_5", "create refused {0}"}});
    testing::LoadTable<ConfParam>("Param", R"([{"sn": "bountyFriendWaitTime", "value": "2.5"}])");
    chat.Init();
    team.Init();
    // Records the arguments of Team_Leave, since by then the team itself can no longer be asked
    // for its play.
    leaving = Messenger::AddListener(GameEvent::Team_Leave, MessengerCallback<ETeamPlay, bool>::Bind(
                                                                this, [this](ETeamPlay play, bool left) {
                                                                  leaves.emplace_back(play, left);
                                                                }));
  }
  ~TeamModuleTest() override {
    team.DeInit();
    chat.DeInit();
    // Removes the humanInfo entry that the login test installs, so it does not carry over into
    // another test.
    BattleHooks::Get() = BattleHooks{};
  }

  // The announcements in the order sent: true when an invitation goes out, false when the last
  // wait has ended.
  std::vector<bool> BountyInvites() {
    std::vector<bool> invites;
    for (const auto& msg : Sent<pb::CSTeamBountyInviteFriends>(pb::MsgDef::CSTeamBountyInviteFriends))
      invites.push_back(msg->isInvite());
    return invites;
  }

  ChatModule& chat = ChatModule::Instance();
  TeamModule& team = TeamModule::Instance();
  std::vector<std::pair<ETeamPlay, bool>> leaves;
  engine::ScopedConnection leaving;
};

TEST_F(TeamModuleTest, CreateTeamPostsEachInviteeBehindABarAndAnnouncesThemWhenTheTeamComes) {
  centre.Reply("/Team/createTeam", R"({"retcode":0})");
  team.CreateTeam(5, {Friend(11, 21), Friend(12, 22)}, {});
  // Checked before the reply is let in: the wait begins with the call, not with the centre's
  // answer.
  EXPECT_EQ(team.IsInvited(21), 2.5f);
  Answered();
  team.CreateTeam(6, {}, {});
  Answered();

  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/Team/createTeam");
  // The player's own aid and rid come ahead of the keys that CreateTeam passes.
  EXPECT_THAT(requests[0].Keys(),
              ElementsAre("aid", "rid", "bountySn", "inviteFriendAids", "inviteFriendRids"));
  EXPECT_EQ(requests[0]["rid"], std::to_string(kOwnId));
  EXPECT_EQ(requests[0]["inviteFriendAids"], "|11|12");
  EXPECT_EQ(requests[0]["inviteFriendRids"], "|21|22");
  EXPECT_EQ(requests[1]["inviteFriendAids"], "");

  // The second call had no invitee: the team record announces nothing.
  Deliver(Team(ETeamPlay::ETP_Bounty, {kOwnId}));
  EXPECT_THAT(BountyInvites(), IsEmpty());
  EXPECT_TRUE(team.SelfIsLeader());
  EXPECT_FALSE(m_log.Text().find("hunter2") != std::string::npos);
}

// Follows two overlapping waits of 2.5 s. Role 21 is at 1.5 when 22 starts; the next 1.5 s brings
// 21 to 0 and 22 to 1.0, and one more second ends 22.
TEST_F(TeamModuleTest, TheLastWaitRunningOutTellsTheServerOnce) {
  Deliver(Team(ETeamPlay::ETP_Bounty, {kOwnId}));
  centre.Reply("/Team/InviteFriend", R"({"retcode":0})");
  ASSERT_TRUE(team.InviteFriend(Friend(11, 21)));
  EXPECT_FALSE(team.InviteFriend(Friend(11, 21)));  // still waiting: no second request
  team.UpdateInviteFriendInfo(1.0f);
  ASSERT_TRUE(team.InviteFriend(Friend(12, 22)));
  Answered();
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_THAT(Requests()[0].Keys(), ElementsAre("aid", "rid", "teamPlay", "playSn", "teamId", "teamServerSn",
                                                "teamSrvIdx", "inviteFriendAid", "inviteFriendRid"));
  EXPECT_EQ(Requests()[0]["teamId"], "T-9");

  team.UpdateInviteFriendInfo(1.5f);  // 21 runs out, 22 still waits
  EXPECT_FALSE(team.IsInvited(21));
  team.UpdateInviteFriendInfo(1.0f);
  // No wait is left, so this step returns at once; the single false in the list below shows that
  // the end is reported once.
  team.UpdateInviteFriendInfo(1.0f);
  EXPECT_THAT(BountyInvites(), ElementsAre(true, true, false));
  EXPECT_TRUE(team.InviteFriend(Friend(11, 21)));  // may be asked again
}

TEST_F(TeamModuleTest, AFailedInvitationEndsItsWaitAsIfItRanOut) {
  Deliver(Team(ETeamPlay::ETP_Bounty, {kOwnId}));
  struct Case {
    const char* name;
    testing::RecordingAccountCentre::Answer answer;
    std::string tip;
  };
  // The three cases cover the three ways to fail: a code with a text of its own, another code that
  // is filled into the general text, and a reply with HTTP status 500. Role 21 can be invited
  // again in the next case because the failure has ended its wait.
  for (const Case& c : {Case{"config", {200, R"({"retcode":5214})"}, "cannot invite"},
                        Case{"other", {200, R"({"retcode":7})"}, "invite refused 7"},
                        Case{"transport", {500, ""}, "invite failed"}}) {
    SCOPED_TRACE(c.name);
    centre.Reply("/Team/InviteFriend", std::vector<testing::RecordingAccountCentre::Answer>{c.answer});
    ASSERT_TRUE(team.InviteFriend(Friend(11, 21)));
    Answered();
    EXPECT_EQ(Tip(), c.tip);
    EXPECT_FALSE(Manager().showWaiting());
    EXPECT_FALSE(team.IsInvited(21));
    EXPECT_THAT(BountyInvites().back(), false);
  }
  // Each round adds a true for the invitation and a false for its end, as the one failed wait was
  // also the last.
  EXPECT_THAT(BountyInvites(), ElementsAre(true, false, true, false, true, false));
}

TEST_F(TeamModuleTest, MembersLeavingAndThePlayerKickedOut) {
  Deliver(Team(ETeamPlay::ETP_Dig, {kOwnId, kMate, 7002}));
  auto leave = std::make_shared<pb::SCTeamLeave>();
  leave->setHumanId(kMate);
  leave->setEMemberStatus(EMemberStatus::EMS_Leave);
  Deliver(leave);
  // With EMS_Leave the member is still found and only the status differs.
  ASSERT_NE(team.GetMember(kMate), nullptr);
  EXPECT_EQ(team.GetMember(kMate)->eMemberStatus(), EMemberStatus::EMS_Leave);

  leave = std::make_shared<pb::SCTeamLeave>();
  leave->setHumanId(7002);
  // Stands for a status other than EMS_Leave, which takes the member off the list.
  leave->setEMemberStatus(EMemberStatus::EMS_Start);
  Deliver(leave);
  EXPECT_EQ(team.GetMember(7002), nullptr);
  EXPECT_EQ(team.MyTeamData()->dHumanPos().size(), 2u);  // its slot went with it

  // Puts a line into the team channel first, so that the empty channel at the end is the result of
  // leaving and not its starting state.
  auto line = std::make_shared<pb::SCChat>();
  auto teamLine = std::make_shared<pb::DChat>();
  teamLine->setType(pb::EChannel::ChannelTeam);
  teamLine->setTime(5);
  line->chat().push_back(teamLine);
  Deliver(line);
  auto kick = std::make_shared<pb::SCTeamKickout>();
  kick->setHumanId(kOwnId);
  Deliver(kick);
  Frames(2);
  EXPECT_TRUE(Manager().IsPanelOpen(PanelRegistry::Find("DialogPanel")));
  EXPECT_FALSE(team.HasTeam());
  // The play is still reported although the team is gone. The flag is false because the player's
  // own status was not EMS_Leave: this was a kick.
  EXPECT_THAT(leaves, ElementsAre(std::pair{ETeamPlay::ETP_Dig, false}));
  EXPECT_TRUE(chat.GetChatByType(pb::EChannel::ChannelTeam).empty());
  EXPECT_EQ(chat.GetUnReadCount(pb::EChannel::ChannelTeam), 0);
}

TEST_F(TeamModuleTest, NoTeamAtLoginContinuesIntoTheInterruptedFight) {
  auto human = testing::Snapshot(kOwnId)->dHuman();
  human->setBattleKey("fight-1");
  // The battle takes the player's record from this hook; the battle key set on it is the one
  // expected in the re-entry packet.
  BattleHooks::Get().player.humanInfo = [human] { return human; };
  auto none = std::make_shared<pb::SCTeamInfo>();
  // Without a team and without the login flag the message does nothing; the same message with the
  // flag set leads into the fight.
  Deliver(none);
  EXPECT_THAT(Sent<pb::CSFightReenter>(pb::MsgDef::CSFightReenter), IsEmpty());
  none = std::make_shared<pb::SCTeamInfo>();
  none->setIsLogin(true);
  Deliver(none);
  const auto reentered = Sent<pb::CSFightReenter>(pb::MsgDef::CSFightReenter);
  ASSERT_EQ(reentered.size(), 1u);
  EXPECT_EQ(reentered[0]->battleKey(), "fight-1");

  // The refusal carries a full team on purpose: the result code is read first, so the team is not
  // stored and only the tip appears.
  auto refused = Team(ETeamPlay::ETP_Dig, {kOwnId});
  refused->setResultCode(41);
  Deliver(refused);
  EXPECT_FALSE(team.HasTeam());
  EXPECT_EQ(Tip(), "msg 41");
}

}  // namespace
}  // namespace game
