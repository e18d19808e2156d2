/*
 * Plays the binding of a guest from the server's message to the final tip, against an account
 * centre that records posts and gives scripted replies. The fixture sets up a player with account
 * 11 and code "device-id"; the tests then drive the dialog and the sign-in, or call RequestBind
 * directly, and compare posts, tip, channel and account code. Replies have to be scripted before
 * the request they answer, and panels and posts take frames to appear, hence the pumping.
 */
#include "game/shell/screens/account_binding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/player/player_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/screens/testing/login_test.h"
#include "protocol/core/system.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The empty roleList sends the flow on to the second post, where aid 77 becomes newAid.
constexpr const char* kNoRoles = R"({"retcode":0,"aid":77,"channel":1,"roleList":[]})";

class AccountBindingTest : public testing::LoginTest {
 protected:
  AccountBindingTest() {
    PlayerModule::Instance().Init();
    // Character data must be present, or OnPlatformLogined drops the sign-in. The id and code are
    // set afterwards, so they are the values the tests start from.
    testing::DeliverPlayerSnapshot();
    PlayerModule::Instance().setAccountID(11);
    PlayerModule::Instance().setAccountCode("device-id");
  }
  ~AccountBindingTest() override { PlayerModule::Instance().DeInit(); }

  static void ServerAsksToBind() {
    auto message = std::make_shared<pb::SCSysMsg>();
    message->setSysMsgId(AccountBinding::kBindAccountMsg);
    MsgHandler::Call(pb::MsgDef::SCSysMsg, message);
  }
  // The request's dialog, answered with "Bind": the account login screen in its bind mode.
  void ChooseToBind() {
    ASSERT_TRUE(PumpUntil([this] { return !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "Bind | Bind this guest account?");
    // "Bind" sits on the cancel button; confirming this dialog would log the player out.
    ASSERT_TRUE(Click("DialogPanel", "m_cancelBtn"));
    ASSERT_TRUE(PumpUntil([] { return Opened("AccountLoginPanel"); }));
  }
  static void SignedInAs(const std::string& code) { Messenger::Broadcast(GameEvent::Account_Login, code); }
};

TEST_F(AccountBindingTest, OnlyAGuestOutsideTheAccountLoginScreenIsAsked) {
  for (int channel : {1, 2}) {
    PlatformModel::Instance().setChannel(channel);
    ServerAsksToBind();
    // A dialog needs frames to open, so an immediate check would pass even if one were on its way.
    Frames(5);
    EXPECT_EQ(DialogText(), "") << channel;
  }
  PlatformModel::Instance().setChannel(0);
  Open("AccountLoginPanel");
  ASSERT_TRUE(PumpUntil([] { return Opened("AccountLoginPanel"); }));
  ServerAsksToBind();
  Frames(5);
  EXPECT_EQ(DialogText(), "");
  EXPECT_FALSE(AccountBinding::Instance().waitingForSignIn());
}

TEST_F(AccountBindingTest, TwoRequestsBeforeTheSignInBindOnce) {
  Reply("/server", {kNoRoles});
  Reply("/server/bindAccount", {R"({"retcode":0})"});
  ServerAsksToBind();
  ServerAsksToBind();
  ChooseToBind();
  SignedInAs("neo");
  ASSERT_TRUE(PumpPosts(2));
  // PumpPosts returns once two posts are there. The further frames give a surplus post time to
  // show; a second listener would have started the flow twice.
  Frames(5);
  const std::vector<testing::RecordingAccountCentre::Request> posted = Posted();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].path, "/server");
  EXPECT_THAT(posted[0].Keys(), ElementsAre("code", "mac", "source", "channel", "ver", "token", "isLogin"));
  EXPECT_EQ(posted[0]["code"], "neo");
  EXPECT_EQ(posted[1].path, "/server/bindAccount");
  EXPECT_EQ(posted[1]["newAid"], "77");
  EXPECT_EQ(posted[1]["oldAid"], "11");
  EXPECT_EQ(PlatformModel::Instance().Channel(), 1);
  EXPECT_EQ(PlayerModule::Instance().AccountCode(), "neo");
  EXPECT_EQ(Tip(), "UI_GameSetting_14");
}

// The settings screen and the server's request may both hear one sign-in.
TEST_F(AccountBindingTest, ASignInHeardTwiceBindsOnce) {
  Reply("/server", {kNoRoles});
  Reply("/server/bindAccount", {R"({"retcode":0})"});
  AccountBinding::Instance().RequestBind("neo");
  // No frame runs between the two calls, so they share a frame count and the second is dropped.
  AccountBinding::Instance().RequestBind("neo");
  ASSERT_TRUE(PumpPosts(2));
  Frames(5);
  EXPECT_EQ(Posted().size(), 2u);
  EXPECT_EQ(PlatformModel::Instance().Channel(), 1);
}

TEST_F(AccountBindingTest, AFailedBindingLeavesTheAccountAsItWas) {
  struct Row {
    std::vector<std::string> account, bind;
    std::size_t posts;
    const char* tip;
  };
  // A non-empty role list stops the flow after one post. The last row scripts no bind reply, which
  // ends as "ERROR" and a tip without a code, while code 9 is appended to the tip.
  for (const Row& row :
       {Row{{R"({"retcode":0,"aid":78,"roleList":[{"gm_account_role_id":5}]})"}, {}, 1, "UI_GameSetting_13"},
        Row{{kNoRoles}, {R"({"retcode":5213})"}, 2, "UI_GameSetting_13"},
        Row{{kNoRoles}, {R"({"retcode":9})"}, 2, "UI_GameSetting_159"},
        Row{{kNoRoles}, {}, 2, "UI_GameSetting_15"}}) {
    SCOPED_TRACE(row.tip);
    Reply("/server", row.account);
    Reply("/server/bindAccount", row.bind);
    // Posts add up over the rows, so each row counts from the total it found.
    const std::size_t posted = Posted().size();
    PlatformModel::Instance().setChannel(0);
    ServerAsksToBind();
    ChooseToBind();
    SignedInAs("neo");
    ASSERT_TRUE(PumpPosts(posted + row.posts));
    Frames(5);
    EXPECT_EQ(Posted().size(), posted + row.posts);
    EXPECT_EQ(Tip(), row.tip);
    EXPECT_EQ(PlatformModel::Instance().Channel(), 0);
    EXPECT_EQ(PlayerModule::Instance().AccountCode(), "device-id");
    // An account login screen left open would make the next row's message be ignored, and an old
    // tip could be taken for the new one.
    Manager().Close(Type("AccountLoginPanel"), false);
    Manager().Close(Type("TipsPanel"), false);
    Frames(2);
  }
}

}  // namespace
}  // namespace game
