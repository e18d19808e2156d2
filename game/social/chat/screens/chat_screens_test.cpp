// The chat window and the chat bar on the sample content's templates, pressed through the UI's input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/preferences.h"
#include "framework/input/touch_input.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/social/chat/chat_install.h"
#include "game/social/chat/chat_module.h"
#include "game/social/chat/screens/chat_box_panel.h"
#include "game/social/chat/screens/chat_panel.h"
#include "game/social/chat/screens/chat_screens_install.h"
#include "game/social/chat/screens/chat_text.h"
#include "game/social/friends/friend_module.h"
#include "game/social/friends/friends_install.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game {
namespace {

using pb::EChannel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t kOwnId = 4'000'000'001;
constexpr std::int64_t kKai = 5'000'000'123;
constexpr std::int64_t kMia = 5'000'000'124;
constexpr std::int64_t kNow = 1'767'225'600'000;

std::string FriendRecord(std::int64_t roleId, const std::string& name, int online, int requestType = 0) {
  return R"({"friend_role_id":)" + std::to_string(roleId) + R"(,"friend_account_id":9,"friend_name":")" +
         name + R"(","is_online":)" + std::to_string(online) + R"(,"request_type":)" +
         std::to_string(requestType) + R"(,"request_id":)" + std::to_string(roleId) + "}";
}

std::string Friends(const std::vector<std::string>& records) {
  std::string list;
  for (const std::string& record : records) list += (list.empty() ? "" : ",") + record;
  return R"({"retcode":0,"friends":[)" + list + "]}";
}

std::shared_ptr<pb::DChat> Line(EChannel type, const std::string& content, std::int64_t time,
                                std::int64_t sender = 0, std::int32_t uuid = 1) {
  auto line = std::make_shared<pb::DChat>();
  line->setType(type);
  line->setContent(content);
  line->setTime(time);
  line->setUuid(uuid);
  if (sender != 0) {
    auto base = std::make_shared<pb::DHumanBase>();
    base->setHumanId(sender);
    base->setName("Player " + std::to_string(sender % 1000));
    line->setDHumanBase(base);
  } else {
    line->setIsSystem(true);
  }
  return line;
}

std::shared_ptr<pb::SCChat> Lines(std::vector<std::shared_ptr<pb::DChat>> lines) {
  auto msg = std::make_shared<pb::SCChat>();
  msg->chat() = std::move(lines);
  return msg;
}

std::shared_ptr<pb::SCBroData> Partner(std::int64_t humanId) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(humanId);
  base->setName("Partner");
  auto bro = std::make_shared<pb::DBro>();
  bro->setDHumanBase(base);
  auto msg = std::make_shared<pb::SCBroData>();
  msg->setDBro(bro);
  return msg;
}

class ChatScreensTest : public testing::WidgetsTest {
 protected:
  explicit ChatScreensTest(const std::vector<std::string>& standIns = {"AddFriendPanel"})
      : WidgetsTest(standIns) {
    UsePlatform(0);
    InstallChat();
    InstallFriends();
    InstallChatScreens();
    chat.Init();
    friends.Init();
    auto snapshot = testing::Snapshot(kOwnId);
    snapshot->dHuman()->setTownId(1);
    Deliver(snapshot);
    TimeManager::Instance().SetServerTime(kNow);
    centre.Reply("/Friend", Friends({FriendRecord(kKai, "Kai", 0), FriendRecord(kMia, "Mia", 1)}));
  }
  ~ChatScreensTest() override {
    PlayerHooks::Get().faction.unionId = {};
    friends.DeInit();
    chat.DeInit();
  }

  // The window, shown once the friends have come.
  ChatBoxCtrl* Window(std::any data = {}) {
    Open("ChatBoxPanel", std::move(data));
    EXPECT_TRUE(PumpUntil([] { return Shown<ChatBoxPanel>() && Shown<ChatBoxPanel>()->Visible(); }));
    Frames(2);
    return CtrlOf<ChatBoxCtrl, ChatBoxPanel>();
  }
  static std::vector<std::string> Channels(const ChatBoxCtrl& window) {
    std::vector<std::string> rows;
    for (const auto& row : window.channels())
      rows.push_back(std::to_string(static_cast<int>(row.type)) +
                     (row.humanId ? ":" + std::to_string(row.humanId) : ""));
    return rows;
  }
  static void Swipe(engine::Vector2 from, engine::Vector2 to) {
    using Quillon::TouchInput;
    TouchInput::OnSwipeStart(0, from, from, TouchInput::SwipeType::None, 0, engine::Vector2(0, 0));
    TouchInput::OnSwipeEnd(0, from, to, TouchInput::SwipeType::Other, 0, to - from);
  }
  static void TypeText(const std::string& text) {
    auto* input = Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg");
    ASSERT_NE(input, nullptr);
    input->Type(text);
  }
  static std::string Typed() { return Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg")->text(); }

  ChatModule& chat = ChatModule::Instance();
  FriendModule& friends = FriendModule::Instance();
};

TEST_F(ChatScreensTest, TheChannelListLeavesOutAComputerPartnerAndTheFriendWhoIsThePartner) {
  PlayerHooks::Get().faction.unionId = [] { return 7; };
  Deliver(Partner(-5));  // a computer partner
  ChatBoxCtrl* window = Window();
  ASSERT_NE(window, nullptr);

  // Online friends first among the friends; the union from its hook.
  EXPECT_THAT(Channels(*window),
              ElementsAre("9", "7", "0", "6:" + std::to_string(kMia), "6:" + std::to_string(kKai)));
  Picture("chat_screens", "channel_list");

  Deliver(Partner(kKai));
  Deliver(std::make_shared<pb::SCFriendStatus>());  // any friend push reloads the friends
  ASSERT_TRUE(PumpUntil([&] {
    return window->channels().size() == 5 && window->channels()[0].type == EChannel::ChannelCPBro;
  }));
  EXPECT_THAT(Channels(*window),
              ElementsAre("5:" + std::to_string(kKai), "9", "7", "0", "6:" + std::to_string(kMia)));

  // The friend manager, opened with true.
  Manager().Close(Type("ChatBoxPanel"), false);
  Frames(2);
  Window(true);
  EXPECT_TRUE(Showing("ChatBoxPanel", "goManager"));
  Picture("chat_screens", "friend_manager");

  // Opening on a friend who is not listed stays on the list.
  Manager().Close(Type("ChatBoxPanel"), false);
  Frames(2);
  window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelFriend), 42});
  EXPECT_FALSE(window->shownChannel());
  EXPECT_TRUE(Showing("ChatBoxPanel", "goList"));
}

TEST_F(ChatScreensTest, TypingIsCutOnReachingTheLimitAndSendingRefusesOnlyWhatIsAbove) {
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "chatLengthMax", "value": "12"}])");
  const int max = 12;
  Deliver(Lines({Line(EChannel::ChannelTown, "hello", kNow, kKai)}));
  ChatBoxCtrl* window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), kOwnId});
  ASSERT_TRUE(window && window->shownChannel());
  const std::string below(max - 1, 'a');
  TypeText(below);
  EXPECT_EQ(Typed(), below);
  EXPECT_EQ(Tip(), "");
  TypeText("\xF0\x9F\x98\x80");  // beyond the basic plane it counts 4, and goes whole
  EXPECT_EQ(Typed(), below);
  TypeText("b");  // exactly the limit: cut as well, so the field stays below it
  EXPECT_EQ(Typed(), below);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(17503));

  // A text over the limit that got in some other way is refused and kept; one at the limit goes.
  Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg")->setText(std::string(max + 1, 'c'));
  EXPECT_TRUE(Click("ChatBoxPanel", "btnSend"));
  EXPECT_EQ(Typed(), std::string(max + 1, 'c'));
  Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg")->setText(std::string(max, 'd'));
  EXPECT_TRUE(Click("ChatBoxPanel", "btnSend"));
  EXPECT_EQ(Typed(), "");
  const auto sent = Sent<pb::CSChat>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->content(), std::string(max, 'd'));
  EXPECT_EQ(sent[0]->type(), EChannel::ChannelTown);
}

TEST_F(ChatScreensTest, WithAutoCloseAnEmojiIsSentAsItsLineAndTheWindowCloses) {
  Deliver(Lines({Line(EChannel::ChannelTown, "hello", kNow, kKai)}));
  ChatBoxCtrl* window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), kOwnId});
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Click("ChatBoxPanel", "tglAutoClose"));
  EXPECT_EQ(engine::Preferences::Instance().GetInt(ChatBoxPanel::kAutoCloseKey), 1);
  ASSERT_TRUE(Click("ChatBoxPanel", "btnEmojiOpen"));
  Frames(1);
  ASSERT_TRUE(Click("ChatBoxPanel", "emoji_2"));
  const auto sent = Sent<pb::CSChat>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->content(), "<size=80><sprite=2>");
  Frames(3);
  EXPECT_FALSE(Opened("ChatBoxPanel"));
  EXPECT_FALSE(chat.curChatItemData);
}

TEST_F(ChatScreensTest, OnlyASwipeWiderThan230PixelsAndThanTallLeaves) {
  struct Case {
    const char* name;
    engine::Vector2 from, to;
    bool leaves;
  };
  const Case cases[] = {
      {"exactly 230", {500, 300}, {270, 300}, false},
      {"taller than wide", {500, 300}, {200, 650}, false},
      {"231 to the left", {500, 300}, {269, 300}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window();
    Swipe(c.from, c.to);
    Frames(3);
    EXPECT_EQ(Opened("ChatBoxPanel"), !c.leaves);
    Manager().Close(Type("ChatBoxPanel"), false);
    Frames(2);
  }
  // To the right in a channel goes back to the list.
  ChatBoxCtrl* window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelSystem), 0});
  ASSERT_TRUE(window->shownChannel());
  Swipe({100, 300}, {400, 300});
  EXPECT_FALSE(window->shownChannel());
  EXPECT_TRUE(Opened("ChatBoxPanel"));
}

TEST_F(ChatScreensTest, TheSystemViewListsTheLocalLinesWhileServerLinesOnlyCount) {
  Deliver(Lines({Line(EChannel::ChannelSystem, "from the server", kNow)}));
  chat.AddSysMsg("a local notice");
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelSystem), 1);
  Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelSystem), 0});
  std::vector<std::string> shown;
  Shown<ChatBoxPanel>()->lstMessages->Foreach<ChatItem>([&shown](ChatItem* row) {
    shown.push_back(FindNamedWidget<engine::ui::Text>(row->transform(), "txtSystem")->text());
  });
  EXPECT_THAT(shown, ElementsAre("a local notice"));
  Picture("chat_screens", "message_view");
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelSystem), 0);  // read once shown
  EXPECT_FALSE(Showing("ChatBoxPanel", "goInput"));
}

TEST(ChatTextTest, APlayersMarkupShowsAsWrittenButTheEmojiLine) {
  pb::DChat line;
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(kKai);
  line.setDHumanBase(base);
  struct Case {
    std::string content, shown;
  };
  const Case cases[] = {{"<color=red>hi</color>", "&lt;color=red&gt;hi&lt;/color&gt;"},
                        {"<size=80><sprite=12>", "<size=80><sprite=12>"},
                        {"<size=80><sprite=1 tint=1>", "&lt;size=80&gt;&lt;sprite=1 tint=1&gt;"}};
  for (const Case& c : cases) {
    line.setContent(c.content);
    EXPECT_EQ(chat_text::Shown(line), c.shown) << c.content;
  }
  FriendChatLine friendLine;
  friendLine.content = "<b>x</b>";
  EXPECT_EQ(chat_text::Shown(friendLine), "&lt;b&gt;x&lt;/b&gt;");
  friendLine.is_sys = 1;
  EXPECT_EQ(chat_text::Shown(friendLine), "<b>x</b>");
  EXPECT_EQ(chat_text::CountOf("a\xE4\xBD\xA0\xF0\x9F\x98\x80"), 1 + 2 + 4);
  EXPECT_EQ(chat_text::CutLastCharacter("a\xF0\x9F\x98\x80"), "a");
}

// The bar, with the window standing in as a recorder of what it is opened with.
class ChatBarTest : public ChatScreensTest {
 protected:
  ChatBarTest() {
    Open("ChatPanel");
    EXPECT_TRUE(PumpUntil([] { return Shown<ChatPanel>() && Shown<ChatPanel>()->Visible(); }));
    Frames(2);
  }
  ChatCtrl& Bar() { return *CtrlOf<ChatCtrl, ChatPanel>(); }
  testing::StandInScreens window{{"ChatBoxPanel"}};
  std::vector<std::string> Drawn() {
    std::vector<std::string> names;
    Shown<ChatPanel>()->lstNotifies->Foreach<ChatNotifyItem>([&names](ChatNotifyItem* row) {
      if (row->gameObject()->activeSelf())
        names.push_back(FindNamedWidget<engine::ui::Text>(row->transform(), "txtContent")->text());
    });
    return names;
  }
  bool BubbleShows(const std::string& content) {
    bool shows = false;
    Shown<ChatPanel>()->lstNotifies->Foreach<ChatNotifyItem>([&](ChatNotifyItem* row) {
      if (FindNamedWidget<engine::ui::Text>(row->transform(), "txtContent")->text() == content)
        shows = FindNamed(row->transform(), "goBubble")->activeSelf();
    });
    return shows;
  }
  void TapNotice(const std::string& content) {
    Shown<ChatPanel>()->lstNotifies->Foreach<ChatNotifyItem>([&](ChatNotifyItem* row) {
      if (FindNamedWidget<engine::ui::Text>(row->transform(), "txtContent")->text() == content) {
        EXPECT_TRUE(engine::ui::UiInput::Click(FindNamed(row->transform(), "btnItem")));
      }
    });
    Frames(2);
  }
};

TEST_F(ChatBarTest, TwoNoticesAreDrawnAndATapRemovesOneOnlyWhenMoreThanTwoExist) {
  Deliver(Lines({Line(EChannel::ChannelTeam, "team", kNow, kKai, 1)}));
  Deliver(Lines({Line(EChannel::ChannelSystem, "system", kNow, 0, 2)}));
  Deliver(Lines({Line(EChannel::ChannelNewbie, "camp", kNow, kMia, 3)}));
  EXPECT_EQ(Bar().notifies().size(), 3u);
  EXPECT_THAT(Drawn(), ElementsAre("system", "camp"));
  Picture("chat_screens", "chat_bar");
  // The server's system line raised a notice, without a bubble (it has no sender).
  EXPECT_FALSE(BubbleShows("system"));
  EXPECT_TRUE(BubbleShows("camp"));

  TapNotice("camp");
  ASSERT_FALSE(testing::ShownScreens().empty());
  const auto opened = std::any_cast<ChatNotifyItemData>(testing::ShownScreens().back().data);
  EXPECT_EQ(opened.type, static_cast<std::int32_t>(EChannel::ChannelNewbie));
  EXPECT_EQ(opened.humanId, kMia);
  // The oldest comes back into view; with two left a tap keeps its notice, its count 0.
  EXPECT_THAT(Drawn(), ElementsAre("team", "system"));
  TapNotice("team");
  EXPECT_EQ(Bar().notifies().size(), 2u);
  EXPECT_EQ(Bar().notifies()[0]->unReadCount, 0);
}

TEST_F(ChatBarTest, StaleLinesCountButShowNoBubbleAndTheChannelOnShowRaisesNone) {
  // A line resent after login, 11 s old.
  Deliver(Lines({Line(EChannel::ChannelTown, "old news", kNow - 11'000, kKai, 1)}));
  EXPECT_FALSE(Showing("ChatPanel", "goTownBubble"));
  EXPECT_TRUE(Showing("ChatPanel", "goChatDot"));
  Deliver(Lines({Line(EChannel::ChannelTown, "fresh", kNow, kKai, 2)}));
  EXPECT_TRUE(Showing("ChatPanel", "goTownBubble"));
  EXPECT_EQ(Widget<engine::ui::Text>("ChatPanel", "txtTownMsg")->text(), "fresh");
  // Bubbles go after 8 s of real time.
  Frames(81, 0.1);
  EXPECT_FALSE(Showing("ChatPanel", "goTownBubble"));

  chat.curChatItemData = ShownChannel{EChannel::ChannelTeam, 0};
  Deliver(Lines({Line(EChannel::ChannelTeam, "seen", kNow, kKai, 3)}));
  EXPECT_THAT(Bar().notifies(), IsEmpty());
}

TEST_F(ChatBarTest, ANoticeDrawnFor300SecondsGoesEvenWhenOnlyTwoExist) {
  Deliver(Lines({Line(EChannel::ChannelTeam, "team", kNow, kKai, 1)}));
  Deliver(Lines({Line(EChannel::ChannelSystem, "system", kNow, 0, 2)}));
  for (int second = 0; second < 299; ++second) Frames(1, 1.0);
  EXPECT_EQ(Bar().notifies().size(), 2u);
  for (int second = 0; second < 3; ++second) Frames(1, 1.0);
  EXPECT_THAT(Bar().notifies(), IsEmpty());
}

}  // namespace
}  // namespace game
