// The chat window against the local peer in one process: a friend's conversation sent through the peer's
// "Friend/addChat" and fetched back, a town line sent as CSChat and answered by the peer's SCChat, and a
// friend deleted through "Friend/cancelRequest" after the dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/conf_languages.h"
#include "game/config/conf_param.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/chat/chat_module.h"
#include "game/social/chat/screens/chat_box_panel.h"
#include "game/social/friends/friend_module.h"
#include "game/ui/panels/ui_services.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using pb::EChannel;

constexpr std::int64_t kPeersKai = 5'000'000'123;  // a friend of the shipped state, above 32 bits

class ChatWindowDevPeerTest : public testing::WidgetsTest {
 protected:
  ChatWindowDevPeerTest() : WidgetsTest({"AddFriendPanel"}), peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    testing::LoadTable<ConfLanguages>("Languages", SampleTable("Languages"));
    testing::LoadTable<ConfParam>("Param", SampleTable("Param"));
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(Centre()));
    chat.Init();
    friends.Init();
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [] { return PlayerModule::Instance().humanInfo() != nullptr; }))
        << m_log.Text();
    // The friend lines waiting at the centre come with the login; they are fetched once here.
    chat.RefreshFriendChat();
    EXPECT_TRUE(PumpUntil([this] { return !chat.GetFriendChats(kPeersKai).empty(); })) << m_log.Text();
  }
  ~ChatWindowDevPeerTest() override {
    friends.DeInit();
    chat.DeInit();
  }

  std::string Centre() const { return "http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"; }
  ChatBoxCtrl* Window(std::any data) {
    Open("ChatBoxPanel", std::move(data));
    EXPECT_TRUE(PumpUntil([] { return Shown<ChatBoxPanel>() && Shown<ChatBoxPanel>()->Visible(); }))
        << m_log.Text();
    Frames(2);
    return CtrlOf<ChatBoxCtrl, ChatBoxPanel>();
  }
  void Settle() {
    EXPECT_TRUE(PumpUntil([] { return NetWorkUtils::Pending() == 0; }));
    Frames(3);
  }
  // The texts of the message view's rows, "<" for others' lines, ">" for the player's own.
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    Shown<ChatBoxPanel>()->lstMessages->Foreach<ChatItem>([&rows](ChatItem* row) {
      if (!row->gameObject()->activeSelf()) return;
      for (const char* side : {"goLeft", "goRight"}) {
        engine::GameObject* go = FindNamed(row->transform(), side);
        if (go && go->activeSelf())
          rows.push_back(std::string(side == std::string("goLeft") ? "< " : "> ") +
                         FindNamedWidget<engine::ui::Text>(go->transform(), "txtContent")->text());
      }
    });
    return rows;
  }

  devpeer::DevPeer peer;
  ChatModule& chat = ChatModule::Instance();
  FriendModule& friends = FriendModule::Instance();
};

TEST_F(ChatWindowDevPeerTest, AFriendLineGoesThroughTheCentreAndComesBackInTheConversation) {
  ChatBoxCtrl* window =
      Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelFriend), kPeersKai});
  ASSERT_TRUE(window && window->shownChannel()) << m_log.Text();
  EXPECT_THAT(Rows(), ::testing::ElementsAre("< Hello there"));

  Enter("ChatBoxPanel", "ifMsg", "See you at the bounty");
  ASSERT_TRUE(Click("ChatBoxPanel", "btnSend"));
  EXPECT_EQ(Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg")->text(), "");
  ASSERT_TRUE(PumpUntil([this] { return chat.GetFriendChats(kPeersKai).size() == 2; })) << m_log.Text();
  Settle();
  EXPECT_THAT(Rows(), ::testing::ElementsAre("< Hello there", "> See you at the bounty"));
  // The centre kept the line for the friend; the fetch emptied its waiting lines.
  EXPECT_EQ(chat.GetFriendChats(kPeersKai).back().sender_id, 1001);
  EXPECT_EQ(peer.state().Get("/social/chats"), nlohmann::json::array());

  // Once the centre no longer counts Kai a friend, a line is refused with the centre's code; the field is
  // emptied all the same.
  peer.state().Set("/social/friends", nlohmann::json::array());
  Enter("ChatBoxPanel", "ifMsg", "Still there?");
  ASSERT_TRUE(Click("ChatBoxPanel", "btnSend"));
  Settle();
  EXPECT_EQ(Tip(), LocText::GetLocString("UI_ChatBox_19", "5201"));
  EXPECT_EQ(Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg")->text(), "");
  EXPECT_EQ(chat.GetFriendChats(kPeersKai).size(), 2u);
}

TEST_F(ChatWindowDevPeerTest, ATownLineIsSentToTheGameServerAndShownWhenItComesBack) {
  // The peer places the player in no town; the town channel is listed for a player in one.
  PlayerModule::Instance().humanInfo()->setTownId(1);
  Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), 1001});
  Enter("ChatBoxPanel", "ifMsg", "<b>Hi</b> all");
  ASSERT_TRUE(Click("ChatBoxPanel", "btnSend"));
  ASSERT_TRUE(PumpUntil([this] { return !chat.GetChatByType(EChannel::ChannelTown).empty(); }))
      << m_log.Text();
  Frames(3);
  // The player's own line, on the right, its markup shown as written.
  EXPECT_THAT(Rows(), ::testing::ElementsAre("> &lt;b&gt;Hi&lt;/b&gt; all"));
}

TEST_F(ChatWindowDevPeerTest, AFriendDeletedAfterTheDialogLeavesTheList) {
  ChatBoxCtrl* window = Window(std::any());
  auto friendRows = [window] {
    int rows = 0;
    for (const auto& row : window->channels()) rows += row.type == EChannel::ChannelFriend;
    return rows;
  };
  ASSERT_EQ(friendRows(), 1) << m_log.Text();
  ChatChannelItem* kai = nullptr;
  Shown<ChatBoxPanel>()->lstChannels->Foreach<ChatChannelItem>([&kai](ChatChannelItem* row) {
    if (row->gameObject()->activeSelf() && row->data() && row->data()->humanId == kPeersKai) kai = row;
  });
  ASSERT_NE(kai, nullptr);
  ASSERT_TRUE(engine::ui::UiInput::Click(FindNamed(kai->transform(), "btnDelete")));
  Frames(3);
  ASSERT_TRUE(Showing("DialogPanel", "m_confirmBtn"));
  ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
  ASSERT_TRUE(PumpUntil([&friendRows] { return friendRows() == 0; })) << m_log.Text();
  EXPECT_EQ(Tip(), LocText::GetLocString("UI_ChatBox_21"));
  EXPECT_TRUE(peer.state().Get("/social/friends").size() == 1);  // Mia's open request stays
}

}  // namespace
}  // namespace game
