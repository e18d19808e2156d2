// The mail box against the local peer in one process, on a standing clock: the peer's box at login counted
// and ordered, delete-all asking for the one mail with nothing left to read or take, a mail read and its
// attachments taken, and a mail that arrives once the peer's clock has moved on a minute; the scripted
// social pushes of the login, each once the clock reaches it; the scripted team pushes (a member away, one
// gone, the player kicked) reaching the team module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/social/mail/mail_module.h"
#include "game/social/mail/mail_panels.h"
#include "game/social/team/team_module.h"
#include "protocol/fight/team.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/friend.msg.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class MailDevPeerTest : public testing::WidgetsTest {
 protected:
  MailDevPeerTest() : peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    // The shipped state pushes nothing unasked: a friend's request is scripted here.
    peer.state().Set(
        "/social/pushes",
        nlohmann::json::array(
            {{{"afterSeconds", 3}, {"message", "SCFriendStatus"}, {"members", {{"eFriendType", 1}}}}}));
    testing::LoadTable<ConfLanguages>("Languages", SampleTable("Languages"));
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    mail.Init();
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this] { return mail.allMails().size() == 3; }));
  }
  ~MailDevPeerTest() override { mail.DeInit(); }

  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& held : mail.allMails()) ids.push_back(held->id());
    return ids;
  }
  std::shared_ptr<pb::DMail> Held(const std::string& id) const {
    for (const auto& held : mail.allMails()) {
      if (held->id() == id) return held;
    }
    return nullptr;
  }
  std::vector<std::string> StoredIds() {
    std::vector<std::string> ids;
    for (const auto& stored : peer.state().Get("/social/mails")) ids.push_back(stored.value("id", ""));
    return ids;
  }

  devpeer::DevPeer peer;
  MailModule& mail = MailModule::Instance();
};

TEST_F(MailDevPeerTest, TheBoxAtLoginIsCountedAndDeleteAllKeepsWhatStillNeedsTheReader) {
  EXPECT_EQ(mail.GetUnReadMailCount(), 2);  // unread, and read with attachments waiting
  OpenAndShow("MailPanel");
  EXPECT_THAT(Ids(), ElementsAre("welcome", "arena", "notice"));
  Picture("social_devpeer", "box");

  auto* view = static_cast<MailPanel*>(Loaded("MailPanel"));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->btnDeleteAll, nullptr);
  ASSERT_TRUE(engine::ui::UiInput::Click(view->btnDeleteAll->gameObject()));
  ASSERT_TRUE(PumpUntil([this] { return mail.allMails().size() == 2; }));
  Frames(2);
  EXPECT_THAT(Ids(), ElementsAre("welcome", "arena"));
  EXPECT_THAT(StoredIds(), ElementsAre("welcome", "arena", "late"));  // the late one still on its way
}

TEST_F(MailDevPeerTest, AMailIsReadAndTakenAndALateOneArrivesOnThePeersClock) {
  OpenAndShow("MailDetailPanel", Held("welcome"));
  ASSERT_TRUE(PumpUntil([this] { return Held("welcome")->read(); }));
  auto* view = static_cast<MailDetailPanel*>(Loaded("MailDetailPanel"));
  ASSERT_NE(view, nullptr);
  Picture("social_devpeer", "detail");
  ASSERT_TRUE(engine::ui::UiInput::Click(view->btnAction->gameObject()));
  ASSERT_TRUE(PumpUntil([] { return !Opened("MailDetailPanel"); }));
  EXPECT_TRUE(peer.state().Get("/social/mails/0/pickup").get<bool>());
  EXPECT_EQ(mail.GetUnReadMailCount(), 1);

  PumpFor(std::chrono::milliseconds(30));
  EXPECT_EQ(mail.allMails().size(), 3u);  // the late mail waits for the clock
  peer.clock().Advance(std::chrono::minutes(1));
  ASSERT_TRUE(PumpUntil([this] { return mail.allMails().size() == 4; }));
  ASSERT_NE(Held("late"), nullptr);
  EXPECT_EQ(mail.GetUnReadMailCount(), 2);
}

TEST_F(MailDevPeerTest, TheScriptedSocialPushesWaitForThePeersClock) {
  std::vector<MsgHandler::Message> heard;
  const engine::ScopedConnection listening = MsgHandler::Reg(
      pb::MsgDef::SCFriendStatus,
      MsgHandler::Callback::Bind(&heard, [&heard](const MsgHandler::Message& m) { heard.push_back(m); }));
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_TRUE(heard.empty());
  peer.clock().Advance(std::chrono::seconds(3));
  ASSERT_TRUE(PumpUntil([&heard] { return heard.size() == 1; }));
  EXPECT_EQ(MsgHandler::As<pb::SCFriendStatus>(heard[0])->eFriendType(), pb::EFriend::FriendApply);
}

// The player (1001) in a dig team with 2001 and 2002, and the peer's scripted pushes after the login: 2001
// steps away (5208 EMS_Leave) at 2 s, 2002 goes (5208 EMS_Start) at 4 s, the player is kicked (5260) at 6 s.
class TeamPushesDevPeerTest : public testing::WidgetsTest {
 protected:
  TeamPushesDevPeerTest() : peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    nlohmann::json members = nlohmann::json::array();
    nlohmann::json slots = nlohmann::json::array();
    for (const std::int64_t id : {kPlayer, kAway, kGone}) {
      members.push_back({{"dHumanBase", {{"humanId", id}, {"name", "Member"}}}, {"isLeader", id == kPlayer}});
      slots.push_back({{"id", id}, {"hpMax", 100}, {"hpCur", 100}});
    }
    peer.state().Set("/social/team",
                     {{"dTeamInfo", {{"dTeam", {{"teamID", "dig-1"}, {"teamSN", 7}, {"eTeamPlay", 2}}}}},
                      {"dMemberInfo", members},
                      {"dHumanPos", slots}});
    peer.state().Set(
        "/social/pushes",
        nlohmann::json::array({Push(2, "SCTeamLeave", {{"humanId", kAway}, {"eMemberStatus", 3}}),
                               Push(4, "SCTeamLeave", {{"humanId", kGone}, {"eMemberStatus", 2}}),
                               Push(6, "SCTeamKickout", {{"humanId", kPlayer}})}));
    testing::LoadTable<ConfLanguages>("Languages", SampleTable("Languages"));
    testing::LoadTable<ConfSysMsg>("SysMsg", SampleTable("SysMsg"));
    team.Init();
    leaving = Messenger::AddListener(GameEvent::Team_Leave,
                                     MessengerCallback<pb::ETeamPlay, bool>::Bind(
                                         this, [this](pb::ETeamPlay play, bool) { leftPlay = play; }));
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [] { return PlayerModule::Instance().humanInfo() != nullptr; }));
    // The login asks for the team itself. A second ask could be answered after the first push, and its
    // answer, the team as the peer keeps it, would undo the push.
    EXPECT_TRUE(PumpUntil([this] { return team.HasTeam(); }));
  }
  ~TeamPushesDevPeerTest() override { team.DeInit(); }

  static nlohmann::json Push(int afterSeconds, const char* message, nlohmann::json members) {
    return {{"afterSeconds", afterSeconds}, {"message", message}, {"members", std::move(members)}};
  }
  std::vector<std::int64_t> Slots() const {
    std::vector<std::int64_t> ids;
    for (const auto& slot : team.MyTeamData()->dHumanPos()) ids.push_back(slot->id());
    return ids;
  }

  static constexpr std::int64_t kPlayer = 1001;
  static constexpr std::int64_t kAway = 2001;
  static constexpr std::int64_t kGone = 2002;
  devpeer::DevPeer peer;
  TeamModule& team = TeamModule::Instance();
  std::optional<pb::ETeamPlay> leftPlay;
  engine::ScopedConnection leaving;
};

TEST_F(TeamPushesDevPeerTest, AMemberAwayStaysMarkedOneGoneLosesItsSlotAndTheKickedPlayerLeaves) {
  ASSERT_EQ(team.MyTeamData()->dMemberInfo().size(), 3u);
  peer.clock().Advance(std::chrono::seconds(2));
  ASSERT_TRUE(PumpUntil([this] {
    const auto away = team.GetMember(kAway);
    return away && away->eMemberStatus() == pb::EMemberStatus::EMS_Leave;
  }));
  EXPECT_EQ(team.MyTeamData()->dMemberInfo().size(), 3u);
  EXPECT_THAT(Slots(), ElementsAre(kPlayer, kAway, kGone));

  peer.clock().Advance(std::chrono::seconds(2));
  ASSERT_TRUE(PumpUntil([this] { return team.GetMember(kGone) == nullptr; }));
  EXPECT_NE(team.GetMember(kAway), nullptr);
  EXPECT_THAT(Slots(), ElementsAre(kPlayer, kAway));
  EXPECT_TRUE(DialogText().empty());

  peer.clock().Advance(std::chrono::seconds(2));
  ASSERT_TRUE(PumpUntil([this] { return !team.HasTeam(); }));
  Frames(3);
  EXPECT_EQ(leftPlay, pb::ETeamPlay::ETP_Dig);
  EXPECT_THAT(DialogText(), ::testing::HasSubstr(LocText::GetLocString("SysMsg_TeamKickedOut")));
}

}  // namespace
}  // namespace game
