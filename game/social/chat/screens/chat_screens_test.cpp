// The chat window and the chat bar on the sample content's templates, pressed through the UI's input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/preferences.h"
#include "engine/ui/rect_transform.h"
#include "framework/input/touch_input.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/testing/battle_messages.h"
#include "game/config/conf_chat_emoji.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_test_data.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/social/chat/chat_install.h"
#include "game/social/chat/chat_module.h"
#include "game/social/chat/screens/chat_box_panel.h"
#include "game/social/chat/screens/chat_panel.h"
#include "game/social/chat/screens/chat_screens_install.h"
#include "game/social/chat/screens/chat_text.h"
#include "game/social/friends/friend_module.h"
#include "game/social/friends/friends_install.h"
#include "game/social/team/team_module.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game {
namespace {

using pb::EChannel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The ids lie beyond the signed 32-bit range (2,147,483,647), so an id squeezed into an int on its
// way would no longer compare equal.
constexpr std::int64_t kOwnId = 4'000'000'001;
constexpr std::int64_t kKai = 5'000'000'123;
constexpr std::int64_t kMia = 5'000'000'124;
// Milliseconds, and a whole number of seconds, so the division by 1000 for friend lines loses
// nothing.
constexpr std::int64_t kNow = 1'767'225'600'000;

// One friend as the account centre's JSON. The name goes in unescaped, so it must be valid inside
// a JSON string. A request type of 0 makes a friend, 1 or 2 an applicant. The record ends in its
// closing brace, which lets a test insert a further field just before it.
std::string FriendRecord(std::int64_t roleId, const std::string& name, int online, int requestType = 0) {
  return R"({"friend_role_id":)" + std::to_string(roleId) + R"(,"friend_account_id":9,"friend_name":")" +
         name + R"(","is_online":)" + std::to_string(online) + R"(,"request_type":)" +
         std::to_string(requestType) + R"(,"request_id":)" + std::to_string(roleId) + "}";
}

// The centre's whole answer to "/Friend". Commas go between records, so an empty vector still
// gives a valid empty list.
std::string Friends(const std::vector<std::string>& records) {
  std::string list;
  for (const std::string& record : records) list += (list.empty() ? "" : ",") + record;
  return R"({"retcode":0,"friends":[)" + list + "]}";
}

// A chat line as the server sends it. A sender of 0 gives a system line without a human base;
// otherwise the name comes from the id's last three digits, so kKai (5,000,000,123) speaks as
// "Player 123".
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

// Lines passed together arrive in one push. Tests that want a notice from several channels deliver
// one push per line instead.
std::shared_ptr<pb::SCChat> Lines(std::vector<std::shared_ptr<pb::DChat>> lines) {
  auto msg = std::make_shared<pb::SCChat>();
  msg->chat() = std::move(lines);
  return msg;
}

// The push that sets the player's partner; a negative id stands for a computer partner.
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

// Brings up the chat and friend modules with the real chat screens, a player with the id kOwnId
// and two friends, Kai offline and Mia online. Tests feed it server pushes through Deliver and
// account centre answers through centre.Reply, then read what the widgets show.
class ChatScreensTest : public testing::WidgetsTest {
 protected:
  explicit ChatScreensTest(const std::vector<std::string>& standIns = {"AddFriendPanel"})
      : WidgetsTest(standIns) {
    UsePlatform(0);
    InstallChat();
    InstallFriends();
    InstallChatScreens();
    // The modules are initialised before the snapshot is delivered, so they are there to hear it
    // and the pushes after it.
    chat.Init();
    friends.Init();
    auto snapshot = testing::Snapshot(kOwnId);
    snapshot->dHuman()->setTownId(1);
    Deliver(snapshot);
    // Ages are taken against the server's clock. With it at kNow, a line stamped kNow - 11'000 is
    // 11 s old.
    TimeManager::Instance().SetServerTime(kNow);
    // This prepares the answer; the friends arrive once something asks for them, so tests that
    // need them have to wait.
    centre.Reply("/Friend", Friends({FriendRecord(kKai, "Kai", 0), FriendRecord(kMia, "Mia", 1)}));
  }
  ~ChatScreensTest() override {
    engine::Device::Reset();  // the device's facts outlive the other singletons
    // The union hook is set by single tests and is global, so it is emptied here or the next test
    // would start in a union.
    PlayerHooks::Get().faction.unionId = {};
    friends.DeInit();
    chat.DeInit();
  }

  // The window, shown once the friends have come.
  ChatBoxCtrl* Window(std::any data = {}) {
    // The data chooses the view: empty gives the channel list, a ChatNotifyItemData gives that
    // conversation, and true gives the friend manager.
    Open("ChatBoxPanel", std::move(data));
    // Showing takes some frames, so it is pumped for rather than read at once. A failed EXPECT
    // does not stop the test, which is why several callers check the returned controller before
    // using it.
    EXPECT_TRUE(PumpUntil([] { return Shown<ChatBoxPanel>() && Shown<ChatBoxPanel>()->Visible(); }));
    Frames(2);
    return CtrlOf<ChatBoxCtrl, ChatBoxPanel>();
  }
  // The list as short strings: the channel's number, then ":" and the human id when there is one.
  // The town reads "7", Mia's row "6:5000000124".
  static std::vector<std::string> Channels(const ChatBoxCtrl& window) {
    std::vector<std::string> rows;
    for (const auto& row : window.channels())
      rows.push_back(std::to_string(static_cast<int>(row.type)) +
                     (row.humanId ? ":" + std::to_string(row.humanId) : ""));
    return rows;
  }
  // Sends the start and end of a one-finger swipe straight to the touch input. The last argument
  // is the way travelled, so from (500, 300) to (270, 300) is (-230, 0).
  static void Swipe(engine::Vector2 from, engine::Vector2 to) {
    using Quillon::TouchInput;
    TouchInput::OnSwipeStart(0, from, from, TouchInput::SwipeType::None, 0, engine::Vector2(0, 0));
    TouchInput::OnSwipeEnd(0, from, to, TouchInput::SwipeType::Other, 0, to - from);
  }
  // Types as a player would, so the length limit applies; setText puts a text in around that
  // limit. ASSERT_NE leaves just this helper, not the calling test.
  static void TypeText(const std::string& text) {
    auto* input = Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg");
    ASSERT_NE(input, nullptr);
    input->Type(text);
  }
  // Needs the window to be loaded: the field is used without a null check.
  static std::string Typed() { return Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg")->text(); }

  // Singletons that live on from test to test, hence the DeInit calls in the destructor. As member
  // initialisers they are bound before the constructor's body uses them.
  ChatModule& chat = ChatModule::Instance();
  FriendModule& friends = FriendModule::Instance();
};

// The message rows as read: "left", "right" or "system", the text, and the time when it shows.
std::vector<std::string> MessageRows(const ChatBoxPanel& window) {
  std::vector<std::string> rows;
  window.lstMessages->Foreach<ChatItem>([&rows](ChatItem* row) {
    // The list keeps rows it does not need at the moment as inactive objects; their old texts must
    // not count as messages.
    if (!row->gameObject()->activeSelf()) return;
    engine::Transform* at = row->transform();
    std::string read;
    if (FindNamed(at, "goSystem")->activeSelf()) {
      read = "system " + FindNamedWidget<engine::ui::Text>(at, "txtSystem")->text();
    } else {
      const bool own = FindNamed(at, "goRight")->activeSelf();
      // Both halves of a row hold a "txtContent", so the search starts below the half that shows.
      // Searching from the row itself could read the hidden one.
      read = std::string(own ? "right " : "left ") +
             FindNamedWidget<engine::ui::Text>(FindNamed(at, own ? "goRight" : "goLeft")->transform(),
                                               "txtContent")
                 ->text();
    }
    // A row hides its time when it would read the same as the one before, so a missing " @" is
    // part of what tests check.
    if (FindNamed(at, "txtTime")->activeSelf())
      read += " @" + FindNamedWidget<engine::ui::Text>(at, "txtTime")->text();
    rows.push_back(read);
  });
  return rows;
}

TEST_F(ChatScreensTest, TheChannelListLeavesOutAComputerPartnerAndTheFriendWhoIsThePartner) {
  // Any id other than none will do: it is what brings the union row, the "9" below, into the list.
  PlayerHooks::Get().faction.unionId = [] { return 7; };
  Deliver(Partner(-5));  // a computer partner
  // The rows' pictures come from the atlas by name, through the image loader.
  ShellSeams::Get().imageLoader.loadSpriteAsync = [](const std::string& name, engine::ui::Image* image) {
    // Keeps the requested name as the sprite, so the test can tell which picture a row asked for
    // without loading one.
    image->setSprite("atlas:" + name);
  };
  ChatBoxCtrl* window = Window();
  ASSERT_NE(window, nullptr);
  std::vector<std::string> pictures;
  Shown<ChatBoxPanel>()->lstChannels->Foreach<ChatChannelItem>([&pictures](ChatChannelItem* row) {
    // Friend rows have their "goChannel" part hidden and drop out here, leaving the union, the
    // town and the system channel.
    if (row->gameObject()->activeSelf() && FindNamed(row->transform(), "goChannel")->activeSelf())
      pictures.push_back(FindNamedWidget<engine::ui::Image>(row->transform(), "imgChannel")->sprite());
  });
  EXPECT_THAT(pictures, ElementsAre("atlas:faction_chat", "atlas:town", "atlas:notic"));

  // Online friends first among the friends; the union from its hook.
  EXPECT_THAT(Channels(*window),
              ElementsAre("9", "7", "0", "6:" + std::to_string(kMia), "6:" + std::to_string(kKai)));
  Picture("chat_screens", "channel_list");

  Deliver(Partner(kKai));
  Deliver(std::make_shared<pb::SCFriendStatus>());  // any friend push reloads the friends
  // The size alone would not show that the reload is done: there were five rows before, and Kai
  // moving from a friend row to the partner row leaves five. The first row's type tells the two
  // states apart.
  ASSERT_TRUE(PumpUntil([&] {
    return window->channels().size() == 5 && window->channels()[0].type == EChannel::ChannelCPBro;
  }));
  EXPECT_THAT(Channels(*window),
              ElementsAre("5:" + std::to_string(kKai), "9", "7", "0", "6:" + std::to_string(kMia)));

  // The friend manager, opened with true: an applicant's words show as written.
  Manager().Close(Type("ChatBoxPanel"), false);
  Frames(2);
  std::string application = FriendRecord(77, "Leo", 0, 1);
  // Position size() - 1 is just before the closing brace, so the new field lands inside the
  // record.
  application.insert(application.size() - 1, R"(,"request_content":"<b>add me</b>")");
  centre.Reply("/Friend", Friends({FriendRecord(kKai, "Kai", 0), FriendRecord(kMia, "Mia", 1), application}));
  Window(true);
  EXPECT_TRUE(Showing("ChatBoxPanel", "goManager"));
  std::vector<std::string> applications;
  Shown<ChatBoxPanel>()->lstNotifies->Foreach<UIListItem>([&applications](UIListItem* row) {
    if (row->gameObject()->activeSelf())
      applications.push_back(FindNamedWidget<engine::ui::Text>(row->transform(), "txtContent")->text());
  });
  EXPECT_THAT(applications, ElementsAre("&lt;b&gt;add me&lt;/b&gt;"));
  Picture("chat_screens", "friend_manager");

  // Opening on a friend who is not listed stays on the list.
  Manager().Close(Type("ChatBoxPanel"), false);
  Frames(2);
  // No friend has the id 42, so there is no conversation to show and shownChannel stays empty.
  window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelFriend), 42});
  EXPECT_FALSE(window->shownChannel());
  EXPECT_TRUE(Showing("ChatBoxPanel", "goList"));
}

TEST_F(ChatScreensTest, EachRowsRedDotFollowsItsOwnChannelOrFriend) {
  Window();
  // The row's red dot: its number, or "-" when hidden.
  auto dot = [](EChannel type, std::int64_t humanId = 0) {
    // Starts as "no row", so a row that is missing altogether is not mistaken for one with a
    // hidden dot.
    std::string read = "no row";
    Shown<ChatBoxPanel>()->lstChannels->Foreach<ChatChannelItem>([&](ChatChannelItem* row) {
      // A row may be active without data, so data() is checked before it is read.
      if (!row->gameObject()->activeSelf() || !row->data() || row->data()->type != type ||
          row->data()->humanId != humanId)
        return;
      read = FindNamed(row->transform(), "goRed")->activeSelf()
                 ? FindNamedWidget<engine::ui::Text>(row->transform(), "txtRed")->text()
                 : "-";
    });
    return read;
  };
  ASSERT_EQ(dot(EChannel::ChannelTown), "-");
  // Two lines from two senders in one push count separately, so the dot reads 2.
  Deliver(Lines({Line(EChannel::ChannelTown, "one", kNow - 1, kKai, 1),
                 Line(EChannel::ChannelTown, "two", kNow, kMia, 2)}));
  EXPECT_EQ(dot(EChannel::ChannelTown), "2");
  EXPECT_EQ(dot(EChannel::ChannelSystem), "-");
  // No frame is run between this and the check: the dot has to follow the count at once, not at
  // the next redraw.
  chat.ClearUnRead(EChannel::ChannelTown);
  EXPECT_EQ(dot(EChannel::ChannelTown), "-");

  // Friend counts are kept per friend. Kai's two must leave Mia's row without a dot although both
  // rows belong to the same channel type.
  chat.AddFriendUnRead(kKai);
  chat.AddFriendUnRead(kKai);
  EXPECT_EQ(dot(EChannel::ChannelFriend, kKai), "2");
  EXPECT_EQ(dot(EChannel::ChannelFriend, kMia), "-");
  chat.ClearFriendUnRead(kKai);
  EXPECT_EQ(dot(EChannel::ChannelFriend, kKai), "-");
}

// The two limits differ by one. With a maximum of 12, typing holds the field at 11, while sending
// accepts 12 and refuses 13.
TEST_F(ChatScreensTest, TypingIsCutOnReachingTheLimitAndSendingRefusesOnlyWhatIsAbove) {
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "chatLengthMax", "value": "12"}])");
  const int max = 12;
  Deliver(Lines({Line(EChannel::ChannelTown, "hello", kNow, kKai)}));
  ChatBoxCtrl* window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), kOwnId});
  ASSERT_TRUE(window && window->shownChannel());
  // 11 characters, one below the limit, the longest text that typing leaves alone.
  const std::string below(max - 1, 'a');
  TypeText(below);
  EXPECT_EQ(Typed(), below);
  EXPECT_EQ(Tip(), "");
  // 11 + 4 = 15 passes the limit. The cut must take the four bytes together: dropping bytes one by
  // one until the count fits would leave a broken character behind.
  TypeText("\xF0\x9F\x98\x80");  // beyond the basic plane it counts 4, and goes whole
  EXPECT_EQ(Typed(), below);
  TypeText("b");  // exactly the limit: cut as well, so the field stays below it
  EXPECT_EQ(Typed(), below);
  // The tip's text is looked up by the same message number the window uses, so the check does not
  // depend on its wording.
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(17503));

  // A text over the limit that got in some other way is refused and kept; one at the limit goes.
  Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg")->setText(std::string(max + 1, 'c'));
  EXPECT_TRUE(Click("ChatBoxPanel", "btnSend"));
  EXPECT_EQ(Typed(), std::string(max + 1, 'c'));
  Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg")->setText(std::string(max, 'd'));
  EXPECT_TRUE(Click("ChatBoxPanel", "btnSend"));
  EXPECT_EQ(Typed(), "");
  // Exactly one message went out, which also proves that the refused text of 13 was not sent.
  const auto sent = Sent<pb::CSChat>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->content(), std::string(max, 'd'));
  EXPECT_EQ(sent[0]->type(), EChannel::ChannelTown);
}

TEST_F(ChatScreensTest, WithAutoCloseAnEmojiIsSentAsItsLineAndTheWindowCloses) {
  testing::LoadTable<ConfChatEmoji>("ChatEmoji", R"([{"sn": 1, "emoCode": "[a]", "emoRes": "emoji_a"},
      {"sn": 2, "emoCode": "[b]", "emoRes": "emoji_b"}, {"sn": 7, "emoCode": "[c]", "emoRes": "emoji_c"}])");
  // The table knows emoji 7 but not 99, so the two lines take the two different ways of being
  // drawn.
  Deliver(Lines({Line(EChannel::ChannelTown, "<size=80><sprite=7>", kNow, kKai, 1),
                 Line(EChannel::ChannelTown, "<size=80><sprite=99>", kNow, kKai, 2)}));
  ChatBoxCtrl* window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), kOwnId});
  ASSERT_NE(window, nullptr);
  // A known emoji's line shows its picture; an unknown one stays with the sprite label.
  std::vector<std::string> rows;
  Shown<ChatBoxPanel>()->lstMessages->Foreach<ChatItem>([&rows](ChatItem* row) {
    if (!row->gameObject()->activeSelf()) return;
    engine::Transform* left = FindNamed(row->transform(), "goLeft")->transform();
    // The picture, the sprite label and the plain text are checked independently. A row that
    // showed two of them at once would add two entries and fail the comparison.
    auto* picture = FindNamedWidget<engine::ui::Image>(left, "imgEmoji");
    if (picture->gameObject()->activeSelf()) rows.push_back("picture " + picture->sprite());
    if (FindNamed(left, "txtSprite")->activeSelf())
      rows.push_back("label " + FindNamedWidget<engine::ui::Text>(left, "txtSprite")->text());
    if (FindNamed(left, "txtContent")->activeSelf()) rows.push_back("plain");
  });
  EXPECT_THAT(rows, ElementsAre("picture emoji_c", "label <size=80><sprite=99>"));
  ASSERT_TRUE(Click("ChatBoxPanel", "tglAutoClose"));
  // The choice goes into the preferences, where it outlasts the window.
  EXPECT_EQ(engine::Preferences::Instance().GetInt(ChatBoxPanel::kAutoCloseKey), 1);
  ASSERT_TRUE(Click("ChatBoxPanel", "btnEmojiOpen"));
  Frames(1);
  // The picker has a button per emoji of the table, showing its picture.
  auto* seventh = Shown<ChatBoxPanel>()->FindObject("emoji_7");
  ASSERT_NE(seventh, nullptr);
  EXPECT_EQ(FindNamedWidget<engine::ui::Image>(seventh->transform(), "imgEmoji")->sprite(), "emoji_c");
  // Three emojis but four children: the list holds one object more than its buttons.
  EXPECT_EQ(Shown<ChatBoxPanel>()->FindObject("lstEmoji")->transform()->children().size(), 4u);
  Picture("chat_screens", "emoji_picker");
  ASSERT_TRUE(Click("ChatBoxPanel", "emoji_2"));
  const auto sent = Sent<pb::CSChat>();
  ASSERT_EQ(sent.size(), 1u);
  // An emoji travels as an ordinary line of this exact form, with the emoji's sn as the sprite
  // number. No text has to be typed and btnSend is not pressed.
  EXPECT_EQ(sent[0]->content(), "<size=80><sprite=2>");
  Frames(3);
  EXPECT_FALSE(Opened("ChatBoxPanel"));
  // Closing must also forget the shown channel. Otherwise the bar would go on treating it as being
  // read and raise no notices for it.
  EXPECT_FALSE(chat.curChatItemData);
}

// The width must exceed 230 and also the height. 500 - 270 is exactly 230 and stays; 300 wide by
// 350 tall stays; 500 - 269 = 231 with no height leaves.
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
    // Closes the window for the cases that stayed, so that the next one opens it afresh.
    Manager().Close(Type("ChatBoxPanel"), false);
    Frames(2);
  }
  // To the right in a channel goes back to the list.
  ChatBoxCtrl* window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelSystem), 0});
  ASSERT_TRUE(window->shownChannel());
  // 300 to the right, wide enough to count. From a conversation this goes one step back and leaves
  // the window open, and it happens without a frame in between.
  Swipe({100, 300}, {400, 300});
  EXPECT_FALSE(window->shownChannel());
  EXPECT_TRUE(Opened("ChatBoxPanel"));
}

TEST_F(ChatScreensTest, TheSystemViewListsTheLocalLinesWhileServerLinesOnlyCount) {
  Deliver(Lines({Line(EChannel::ChannelSystem, "from the server", kNow)}));
  chat.AddSysMsg("a local notice");
  // One of two: the server's line counts as unread, the local notice does not.
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelSystem), 1);
  Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelSystem), 0});
  std::vector<std::string> shown;
  // Inactive rows are not skipped here, so the server's line must not have a row at all, not even
  // a hidden one.
  Shown<ChatBoxPanel>()->lstMessages->Foreach<ChatItem>([&shown](ChatItem* row) {
    shown.push_back(FindNamedWidget<engine::ui::Text>(row->transform(), "txtSystem")->text());
  });
  EXPECT_THAT(shown, ElementsAre("a local notice"));
  Picture("chat_screens", "message_view");
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelSystem), 0);  // read once shown
  // The system channel cannot be written to, so the input goes away with it.
  EXPECT_FALSE(Showing("ChatBoxPanel", "goInput"));
  // A local notice arriving while the view shows joins it.
  chat.AddSysMsg("a second notice");
  // The second notice has no time of its own because it would read the same as the first one's.
  EXPECT_THAT(MessageRows(*Shown<ChatBoxPanel>()),
              ElementsAre("system a local notice @" + ChatModule::ShowTime(0), "system a second notice"));
}

// A normalized position of 0 is the end of the list, where the newest line stands.
TEST_F(ChatScreensTest, ANewLineScrollsToTheEndOnlyWhenTheReaderWasThere) {
  Deliver(Lines({Line(EChannel::ChannelTown, "first", kNow, kKai, 1)}));
  Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), kOwnId});
  engine::ui::ScrollRect* scroll = Shown<ChatBoxPanel>()->scrMessages;
  ASSERT_NE(scroll, nullptr);
  // The position settles over frames, so some are run before it is read here and after each new
  // line.
  Frames(3, 0.05f);
  EXPECT_EQ(scroll->normalizedPosition().y, 0);  // opened at the newest line

  // Scrolled up to read: a new line leaves the view where it is.
  scroll->setNormalizedPosition(engine::Vector2(0, 0.5f));
  Deliver(Lines({Line(EChannel::ChannelTown, "second", kNow, kMia, 2)}));
  Frames(3, 0.05f);
  EXPECT_EQ(scroll->normalizedPosition().y, 0.5f);
  // Near enough the end counts as at it: the next line is followed.
  scroll->setNormalizedPosition(engine::Vector2(0, 0.01f));
  Deliver(Lines({Line(EChannel::ChannelTown, "third", kNow, kMia, 3)}));
  Frames(3, 0.05f);
  EXPECT_EQ(scroll->normalizedPosition().y, 0);
  // The line that arrived while the reader was scrolled up was added all the same; it just did not
  // move the view.
  EXPECT_EQ(Shown<ChatBoxPanel>()->lstMessages->Count(), 3);
}

TEST_F(ChatScreensTest, RowsStandBySenderAndTellTheirTimeOnlyWhenItChanges) {
  constexpr std::int64_t kHour = 3'600'000;
  // ShowTime takes an age in milliseconds. The expected texts come from the same function, so the
  // test does not tie itself to their wording.
  const std::string threeHours = ChatModule::ShowTime(3 * kHour);
  const std::string justNow = ChatModule::ShowTime(0);
  // Two pairs of lines with equal ages: the second line of each pair repeats the shown time and so
  // has none. The third has no sender and becomes a system row.
  Deliver(Lines({Line(EChannel::ChannelTown, "morning", kNow - 3 * kHour, kKai, 1),
                 Line(EChannel::ChannelTown, "hi Kai", kNow - 3 * kHour, kOwnId, 2),
                 Line(EChannel::ChannelTown, "the gates open", kNow, 0, 3),
                 Line(EChannel::ChannelTown, "coming", kNow, kMia, 4)}));
  Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), kOwnId});
  EXPECT_THAT(MessageRows(*Shown<ChatBoxPanel>()),
              ElementsAre("left morning @" + threeHours, "right hi Kai", "system the gates open @" + justNow,
                          "left coming"));

  // A friend conversation: the friend's lines, the player's own and the centre's own notes.
  auto friendLine = [](std::int64_t sender, const std::string& text, std::int64_t ageMs, int sys = 0) {
    FriendChatLine line;
    line.friend_role_id = kKai;
    line.sender_id = sender;
    line.content = text;
    // Friend lines carry seconds, channel lines milliseconds. Three hours back is 1,767,225,600 -
    // 10,800 = 1,767,214,800.
    line.send_time = (kNow - ageMs) / 1000;
    // The flag makes it a system row; the sender id of 0 alone is not what friend lines are told
    // apart by.
    line.is_sys = sys;
    return line;
  };
  chat.AddFriendChat(friendLine(kKai, "ready?", 3 * kHour), false);
  chat.AddFriendChat(friendLine(kOwnId, "yes", 0), false);
  chat.AddFriendChat(friendLine(0, "Kai is your friend now", 0, 1), false);
  // The town is still on show, so the window is closed first and then opened with the friend as
  // its data.
  Manager().Close(Type("ChatBoxPanel"), false);
  Frames(2);
  Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelFriend), kKai});
  EXPECT_THAT(
      MessageRows(*Shown<ChatBoxPanel>()),
      ElementsAre("left ready? @" + threeHours, "right yes @" + justNow, "system Kai is your friend now"));
}

// Two counts are kept, a total for the friend channel and one per friend. An open friend
// conversation clears the total whoever wrote, but Mia's own count stays, so her row still tells
// of the line.
TEST_F(ChatScreensTest, AnOpenConversationClearsTheFriendTotalWhoeverWritesButKeepsTheOthersOwnCount) {
  Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelFriend), kKai});
  FriendChatLine line;
  line.friend_role_id = kMia;
  line.sender_id = kMia;
  line.content = "are you there?";
  line.send_time = kNow / 1000;
  // Storing a line, counting it and announcing it are separate steps here: this call,
  // AddFriendUnRead and the broadcast of Chat_FriendChange.
  chat.AddFriendChat(line, false);
  chat.AddFriendUnRead(kMia);
  ASSERT_EQ(chat.GetUnReadCount(EChannel::ChannelFriend), 1);
  Messenger::Broadcast(GameEvent::Chat_FriendChange, kMia);
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelFriend), 0);
  EXPECT_EQ(chat.GetFriendUnRead(kMia), 1);
  // Kai's conversation stays on show.
  EXPECT_THAT(MessageRows(*Shown<ChatBoxPanel>()), IsEmpty());
}

TEST_F(ChatScreensTest, TheCentresRefusalsOfAFriendLineAndOfADeletionAreTippedByCode) {
  std::string rows;
  for (int key = 17; key <= 23; ++key) {
    const std::string sn = "UI_ChatBox_" + std::to_string(key);
    // Each text is its own key followed by a place for an argument. A tip therefore shows both
    // which key was chosen and which code was filled in.
    rows += std::string(rows.empty() ? "" : ",") + R"({"sn": ")" + sn + R"(", "enUS": ")" + sn + R"( {0}"})";
  }
  testing::LoadTable<ConfLanguages>("Languages", "[" + rows + "]");
  // Leaves ample room for "hi", so that the length limit plays no part in these refusals.
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "chatLengthMax", "value": "40"}])");
  struct Case {
    const char* name;
    testing::RecordingAccountCentre::Answer answer;
    std::string sendTip, deleteTip;
  };
  // The three ways to fail: an answer that is not a success, the code 5213 with texts of its own,
  // and any other code, here 7, which is put into the tip's text.
  const Case cases[] = {
      {"no answer",
       {500, ""},
       LocText::GetLocString("UI_ChatBox_17"),
       LocText::GetLocString("UI_ChatBox_20")},
      {"no longer friends",
       {200, R"({"retcode":5213})"},
       LocText::GetLocString("UI_ChatBox_18"),
       LocText::GetLocString("UI_ChatBox_22")},
      {"another code",
       {200, R"({"retcode":7})"},
       LocText::GetLocString("UI_ChatBox_19", "7"),
       LocText::GetLocString("UI_ChatBox_23", "7")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sending and deleting ask different addresses but get the same answer, so one pass checks
    // both tips.
    centre.Reply("/Friend/addChat", {c.answer});
    centre.Reply("/Friend/cancelRequest", {c.answer});
    ChatBoxCtrl* window =
        Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelFriend), kKai});
    ASSERT_TRUE(window && window->shownChannel());
    TypeText("hi");
    ASSERT_TRUE(Click("ChatBoxPanel", "btnSend"));
    EXPECT_EQ(Typed(), "");  // emptied whatever the answer
    // The answer comes later, so the tip is waited for. The send and delete tips differ within a
    // case, so a leftover tip cannot satisfy the later wait.
    EXPECT_TRUE(PumpUntil([&c] { return Tip() == c.sendTip; })) << Tip();

    ASSERT_TRUE(Click("ChatBoxPanel", "btnBack"));
    ChatChannelItem* kai = nullptr;
    Shown<ChatBoxPanel>()->lstChannels->Foreach<ChatChannelItem>([&kai](ChatChannelItem* row) {
      // The row is found by its data, not by its place, since the order of the list depends on who
      // is online.
      if (row->gameObject()->activeSelf() && row->data() && row->data()->humanId == kKai) kai = row;
    });
    ASSERT_NE(kai, nullptr);
    ASSERT_TRUE(engine::ui::UiInput::Click(FindNamed(kai->transform(), "btnDelete")));
    Frames(2);
    // A deletion is confirmed in a dialog first; the request goes out after the yes.
    ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
    EXPECT_TRUE(PumpUntil([&c] { return Tip() == c.deleteTip; })) << Tip();
    Manager().Close(Type("ChatBoxPanel"), false);
    Frames(2);
  }
}

TEST_F(ChatScreensTest, TheFrameRisesOverTheKeyboardWhileTypingAndRestsAfter) {
  struct Case {
    const char* name;
    engine::RuntimePlatform platform;
    int screenHeight;
    float lift;
  };
  // Off the phones the keyboard's height is not known: 750,000 / the screen's height, at most the screen.
  // On Android the visible display is the whole screen here, so nothing lifts.
  const Case cases[] = {{"desktop, 1500 px", engine::RuntimePlatform::LinuxPlayer, 1500, 500},
                        {"desktop, 600 px", engine::RuntimePlatform::LinuxPlayer, 600, 600},
                        {"android", engine::RuntimePlatform::Android, 1500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the current facts and changes two of them, so the rest of the device stays as
    // the fixture set it up.
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.platform = c.platform;
    facts.screenHeight = c.screenHeight;
    engine::Device::Set(facts);
    Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), kOwnId});
    auto* frame = engine::ui::RectTransform::Of(Shown<ChatBoxPanel>()->goFrame);
    ASSERT_NE(frame, nullptr);
    // The resting place is noted before the field gets the focus; both the lifted and the restored
    // position are measured from it.
    const engine::Vector2 rest = frame->anchoredPosition();
    ASSERT_TRUE(Click("ChatBoxPanel", "ifMsg"));
    Frames(2);
    EXPECT_EQ(frame->anchoredPosition().x, rest.x);
    // The lift is subtracted from y, while x has to stay as it was.
    EXPECT_EQ(frame->anchoredPosition().y, rest.y - c.lift);
    // The end of the edit alone has to bring the frame down again, without the window being
    // closed.
    Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg")->EndEdit();
    Frames(1);
    EXPECT_EQ(frame->anchoredPosition().y, rest.y);
    Manager().Close(Type("ChatBoxPanel"), false);
    Frames(2);
  }
}

TEST_F(ChatScreensTest, OnTheIPhoneEndingAnEditWithTextGivesTheFieldTheFocusAgain) {
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.platform = engine::RuntimePlatform::IPhonePlayer;
  engine::Device::Set(facts);
  Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), kOwnId});
  auto* field = Widget<engine::ui::InputField>("ChatBoxPanel", "ifMsg");
  ASSERT_NE(field, nullptr);
  // The empty round comes first: after the round with text the field holds "hi" and has the focus,
  // which would spoil a round that expects neither.
  for (const bool withText : {false, true}) {
    SCOPED_TRACE(withText ? "with text" : "empty");
    ASSERT_TRUE(Click("ChatBoxPanel", "ifMsg"));
    if (withText) field->Type("hi");
    field->EndEdit();
    Frames(1);
    EXPECT_EQ(field->isFocused(), withText);
  }
  Manager().Close(Type("ChatBoxPanel"), false);
  Frames(2);
}

// Needs no screens, so it runs without the fixture. Players' text has its angle brackets escaped;
// a line in the exact emoji form is let through, as the label needs its tags.
TEST(ChatTextTest, APlayersMarkupShowsAsWrittenButTheEmojiLine) {
  pb::DChat line;
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(kKai);
  line.setDHumanBase(base);
  struct Case {
    std::string content, shown;
  };
  // The last case resembles an emoji line but has a further attribute in the sprite tag. That is
  // enough to have the whole line escaped, so the form cannot be used to carry other markup.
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
  // The same content with the system flag set keeps its markup: escaping is for what players
  // write.
  friendLine.is_sys = 1;
  EXPECT_EQ(chat_text::Shown(friendLine), "<b>x</b>");
  // One byte counts 1, a three-byte character 2 and a four-byte one 4, together 7. The count is
  // neither the number of bytes (8) nor of characters (3).
  EXPECT_EQ(chat_text::CountOf("a\xE4\xBD\xA0\xF0\x9F\x98\x80"), 1 + 2 + 4);
  // The last character goes as a whole, here four bytes at once.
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
  // A member rather than a local of the constructor: it is in place before the constructor's body
  // opens the bar and stays for the whole test.
  testing::StandInScreens window{{"ChatBoxPanel"}};
  // The contents of the visible notices in list order, so the newest comes last.
  std::vector<std::string> Drawn() {
    std::vector<std::string> names;
    Shown<ChatPanel>()->lstNotifies->Foreach<ChatNotifyItem>([&names](ChatNotifyItem* row) {
      if (row->gameObject()->activeSelf())
        names.push_back(FindNamedWidget<engine::ui::Text>(row->transform(), "txtContent")->text());
    });
    return names;
  }
  // False also when no row has that content. A test expecting false should make sure by other
  // means that the notice is there.
  bool BubbleShows(const std::string& content) {
    bool shows = false;
    Shown<ChatPanel>()->lstNotifies->Foreach<ChatNotifyItem>([&](ChatNotifyItem* row) {
      if (FindNamedWidget<engine::ui::Text>(row->transform(), "txtContent")->text() == content)
        shows = FindNamed(row->transform(), "goBubble")->activeSelf();
    });
    return shows;
  }
  // Does nothing when no row has that content, so the checks after it have to prove that the tap
  // took effect. The frames run after the loop, once the list is no longer being walked.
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
  // The count covers the kept notices, the next line the drawn ones: three are kept, the last two
  // are drawn.
  EXPECT_EQ(Bar().notifies().size(), 3u);
  EXPECT_THAT(Drawn(), ElementsAre("system", "camp"));
  Picture("chat_screens", "chat_bar");
  // The server's system line raised a notice, without a bubble (it has no sender).
  EXPECT_FALSE(BubbleShows("system"));
  EXPECT_TRUE(BubbleShows("camp"));
  // The camp's row is a picture row, named in the first label; the system's in the second.
  Shown<ChatPanel>()->lstNotifies->Foreach<ChatNotifyItem>([](ChatNotifyItem* row) {
    if (!row->gameObject()->activeSelf()) return;
    const bool camp = FindNamedWidget<engine::ui::Text>(row->transform(), "txtContent")->text() == "camp";
    EXPECT_EQ(FindNamed(row->transform(), "txtName1")->activeSelf(), camp);
    EXPECT_EQ(FindNamed(row->transform(), "txtName2")->activeSelf(), !camp);
  });

  TapNotice("camp");
  ASSERT_FALSE(testing::ShownScreens().empty());
  // The last recorded opening is the one this tap caused. It carries the notice's channel and its
  // human id, here Mia, who wrote the line.
  const auto opened = std::any_cast<ChatNotifyItemData>(testing::ShownScreens().back().data);
  EXPECT_EQ(opened.type, static_cast<std::int32_t>(EChannel::ChannelNewbie));
  EXPECT_EQ(opened.humanId, kMia);
  // The oldest comes back into view; with two left a tap keeps its notice, its count 0.
  EXPECT_THAT(Drawn(), ElementsAre("team", "system"));
  TapNotice("team");
  // Two is not more than two, so this notice survives its tap, where the camp's went with three in
  // the list.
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
  // 299 s of drawing, one short of the limit, must leave both notices. Three more seconds make 302
  // and take both, as expiry does not spare the last two the way a tap does.
  for (int second = 0; second < 299; ++second) Frames(1, 1.0);
  EXPECT_EQ(Bar().notifies().size(), 2u);
  for (int second = 0; second < 3; ++second) Frames(1, 1.0);
  EXPECT_THAT(Bar().notifies(), IsEmpty());
}

// An invitation as pushed by the server. The play decides which of the two buttons it belongs to,
// the sender whose head is shown.
std::shared_ptr<pb::SCTeamInvite> Invitation(pb::ETeamPlay play, std::int64_t sender) {
  auto team = std::make_shared<pb::DTeam>();
  team->setETeamPlay(play);
  auto msg = std::make_shared<pb::SCTeamInvite>();
  msg->setDTeam(team);
  msg->setHumanId(sender);
  return msg;
}

// A bounty team with the given id as its one member. The play sits three levels down (data, info,
// team) and the members beside the info. An SCTeamInfo without data means no team.
std::shared_ptr<pb::SCTeamInfo> TeamOf(std::int64_t leader) {
  auto team = std::make_shared<pb::DTeam>();
  team->setETeamPlay(pb::ETeamPlay::ETP_Bounty);
  auto info = std::make_shared<pb::DTeamInfo>();
  info->setDTeam(team);
  auto data = std::make_shared<pb::DTeamData>();
  data->setDTeamInfo(info);
  auto member = std::make_shared<pb::DMemberInfo>();
  member->setDHumanBase(testing::HumanBase(leader));
  data->dMemberInfo().push_back(member);
  auto msg = std::make_shared<pb::SCTeamInfo>();
  msg->setDTeamData(data);
  return msg;
}

// The window with the team module, for the team channel.
class ChatWindowTeamTest : public ChatScreensTest {
 protected:
  // Runs after the base constructor, so the player is known by then; the destructor runs before
  // the base's, so the team module goes before the friends and chat modules.
  ChatWindowTeamTest() { team.Init(); }
  ~ChatWindowTeamTest() override { team.DeInit(); }
  TeamModule& team = TeamModule::Instance();
};

TEST_F(ChatWindowTeamTest, TheBackKeyGoesFromAChannelToTheListThenClosesAndLeavingTheTeamClosesItsChannel) {
  // The player is the team's one member, which makes the team channel available.
  Deliver(TeamOf(kOwnId));
  ChatBoxCtrl* window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTeam), 0});
  ASSERT_TRUE(window && window->shownChannel());
  // The first press goes back to the list and the second closes the window, so the key is checked
  // at both levels.
  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);
  Frames(2);
  EXPECT_FALSE(window->shownChannel());
  EXPECT_FALSE(chat.curChatItemData);  // the bar raises notices for the channel again
  EXPECT_TRUE(Showing("ChatBoxPanel", "goList"));
  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);
  Frames(2);
  EXPECT_FALSE(Opened("ChatBoxPanel"));

  // Leaving the team closes the window on its channel, but not on another.
  window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown), kOwnId});
  // Announces the leaving without delivering new team data, which is why the team channel can
  // still be opened for the second half.
  Messenger::Broadcast(GameEvent::Team_Leave, pb::ETeamPlay::ETP_Bounty, false);
  Frames(2);
  EXPECT_TRUE(Opened("ChatBoxPanel"));
  Manager().Close(Type("ChatBoxPanel"), false);
  Frames(2);
  window = Window(ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTeam), 0});
  ASSERT_TRUE(window->shownChannel());
  Messenger::Broadcast(GameEvent::Team_Leave, pb::ETeamPlay::ETP_Bounty, false);
  Frames(2);
  EXPECT_FALSE(Opened("ChatBoxPanel"));
}

// The bar with the team and battle modules that its buttons read.
class ChatBarButtonsTest : public ChatBarTest {
 protected:
  ChatBarButtonsTest() {
    team.Init();
    battle.Init();
    // Without the friends loaded, Kai and Mia would count as strangers and the invitation buttons
    // would show no head.
    friends.RefreshData();
    EXPECT_TRUE(PumpUntil([this] { return !friends.GetFriends(FriendItemType::Friend).empty(); }));
  }
  ~ChatBarButtonsTest() override {
    // A fight left running by a test is stopped first, while the module is still initialised and
    // its hooks are still set.
    battle.StopFight();
    battle.DeInit();
    BattleHooks::Get() = BattleHooks{};
    team.DeInit();
    // The hunt test's hook refers to a local variable of that test, so it must not be left for a
    // later call.
    PlayerHooks::Get().treasureHunt.isEnter = {};
  }
  TeamModule& team = TeamModule::Instance();
  BattleModule& battle = BattleModule::Instance();

  // The battle staging fights on the player as the client composes it; stage 1 is a main-line stage
  // (101), 13 an arena's (110).
  void StageFights() {
    testing::LoadTable<ConfStage>("Stage", R"([{"sn": 1, "type": 101}, {"sn": 13, "type": 110}])");
    BattleHooks& hooks = BattleHooks::Get();
    // The hooks ask the modules at the moment of the call instead of keeping a copy, so a team
    // delivered later is seen too.
    hooks.player.humanInfo = [] { return PlayerModule::Instance().humanInfo(); };
    hooks.player.teamMember = [](std::int64_t id) { return TeamModule::Instance().GetMember(id); };
    hooks.team.teamData = [] { return TeamModule::Instance().MyTeamData(); };
  }
  // The server's entry into a fight of that stage, the player alone and no waves.
  static std::shared_ptr<pb::SCFightEnter> FightEntry(std::int32_t stageSn, pb::EStageMonsterType type) {
    return testing::FightEnter(kOwnId, 0, stageSn, type, 0, {});
  }
};

TEST_F(ChatBarButtonsTest, TheInvitationButtonsShowByPlayWithTheNewestSendersHeadWhenAFriend) {
  Deliver(Invitation(pb::ETeamPlay::ETP_Bounty, 77));
  EXPECT_TRUE(Showing("ChatPanel", "btnTeamInvite"));
  EXPECT_FALSE(Showing("ChatPanel", "btnDigInvite"));
  // The button shows for a stranger as well; just the head is left out, which reads as human id 0.
  EXPECT_EQ(Shown<ChatPanel>()->headTeamInvite->humanId(), 0);  // a stranger: no head
  // A second invitation for the same play: the newest sender counts, so Kai's head takes the place
  // of the stranger's empty one.
  Deliver(Invitation(pb::ETeamPlay::ETP_Bounty, kKai));
  EXPECT_EQ(Shown<ChatPanel>()->headTeamInvite->humanId(), kKai);
  Deliver(Invitation(pb::ETeamPlay::ETP_Dig, kMia));
  EXPECT_TRUE(Showing("ChatPanel", "btnDigInvite"));
  EXPECT_EQ(Shown<ChatPanel>()->headDigInvite->humanId(), kMia);

  // The two plays are cleared separately, so the dig button must survive the bounty's end.
  team.ClearInvitation(pb::ETeamPlay::ETP_Bounty);
  EXPECT_FALSE(Showing("ChatPanel", "btnTeamInvite"));
  EXPECT_TRUE(Showing("ChatPanel", "btnDigInvite"));
  team.ClearInvitation(pb::ETeamPlay::ETP_Dig);
  EXPECT_FALSE(Showing("ChatPanel", "btnDigInvite"));
}

TEST_F(ChatBarButtonsTest, TheFightButtonWantsARunningPartnerFightWithoutTeamOrHunt) {
  auto fight = std::make_shared<pb::SCFightInfo>();
  fight->setBattleKey("partner");
  // The partner's fight may be a challenge; what hides the button is a challenge the player
  // fights.
  fight->setType(pb::EStageMonsterType::SMChallenge);
  bool inHunt = false;
  PlayerHooks::Get().treasureHunt.isEnter = [&inHunt] { return inHunt; };
  EXPECT_FALSE(Showing("ChatPanel", "btnFight"));
  Deliver(fight);
  EXPECT_TRUE(Showing("ChatPanel", "btnFight"));

  inHunt = true;
  // Changing the hook's answer tells nobody, so a battle event is broadcast to make the bar read
  // it again. The later steps use Battle_FightFinish for the same purpose.
  Messenger::Broadcast(GameEvent::Battle_FightEnter);
  EXPECT_FALSE(Showing("ChatPanel", "btnFight"));
  // The hunt ends before the team is set, so the team alone has to keep the button hidden.
  inHunt = false;
  Deliver(TeamOf(kOwnId));
  Messenger::Broadcast(GameEvent::Battle_FightFinish);
  EXPECT_FALSE(Showing("ChatPanel", "btnFight"));
  Deliver(std::make_shared<pb::SCTeamInfo>());  // no team any more
  Messenger::Broadcast(GameEvent::Battle_FightFinish);
  EXPECT_TRUE(Showing("ChatPanel", "btnFight"));

  auto over = std::make_shared<pb::SCFightInfo>();
  over->setBattleKey("partner");
  over->setType(pb::EStageMonsterType::SMChallenge);
  // The end of the partner's fight comes as another fight info with the same key and the end flag
  // set.
  over->setIsEnd(true);
  Deliver(over);
  EXPECT_FALSE(Showing("ChatPanel", "btnFight"));
}

TEST_F(ChatBarButtonsTest, TheFightButtonHidesWhileThePlayerFightsAChallengeAndReturnsOnThePlaceLine) {
  StageFights();
  auto partnerFight = std::make_shared<pb::SCFightInfo>();
  partnerFight->setBattleKey("partner");
  partnerFight->setType(pb::EStageMonsterType::SMChallenge);
  Deliver(partnerFight);
  ASSERT_TRUE(Showing("ChatPanel", "btnFight"));

  // The player enters a challenge while the partner's fight goes on. Nothing is broadcast by hand
  // here, so the entry itself has to make the bar look again.
  Deliver(FightEntry(13, pb::EStageMonsterType::SMChallenge));
  ASSERT_TRUE(battle.IsChallenge());
  EXPECT_FALSE(Showing("ChatPanel", "btnFight"));
  // Stage 1 is a main-line place, not a challenge, and the partner's fight is still known, so the
  // button comes back.
  Deliver(FightEntry(1, pb::EStageMonsterType::SMPlace));
  ASSERT_FALSE(battle.IsChallenge());
  EXPECT_TRUE(Showing("ChatPanel", "btnFight"));
}

TEST_F(ChatBarButtonsTest, TheFightButtonAsksToJoinThePartnersFightAndOnlyAYesSendsTheJoin) {
  testing::LoadTable<ConfLanguages>(
      "Languages", R"([{"sn": "Stage_Quarry", "zhCN": "The Quarry", "enUS": "The Quarry"}])");
  // The stage holds a language key, not a name: "Stage_Quarry" becomes "The Quarry" through the
  // table above.
  testing::LoadTable<ConfStage>("Stage", R"([{"sn": 13, "type": 110, "name": "Stage_Quarry"}])");
  // A dialog whose system message has no row is not shown at all.
  testing::SysMsgRows::Add({{32000, {"Notice", "Join {0} in {1}?", 2, {"Join", "Later"}}}});
  // Keeps the partner record itself; the message around it is gone after this line.
  auto partner = Partner(kKai)->dBro();
  // Markup in a name, to prove that the dialog escapes it and does not turn it into bold text.
  partner->dHumanBase()->setName("<b>Kai</b>");
  BattleHooks::Get().player.broInfo = [partner] { return partner; };
  auto fight = std::make_shared<pb::SCFightInfo>();
  fight->setBattleKey("partner-13");
  fight->setStageSn(13);
  fight->setType(pb::EStageMonsterType::SMChallenge);
  Deliver(fight);

  struct Case {
    const char* answer;
    std::size_t joins;
  };
  // The no comes first and must send nothing, so the one join found after the yes belongs to that
  // answer.
  for (const Case& c : {Case{"m_cancelBtn", 0}, Case{"m_confirmBtn", 1}}) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(Click("ChatPanel", "btnFight"));
    Frames(2);
    ASSERT_TRUE(Loaded("DialogPanel")->Visible());
    // The partner's name is their own text, shown as written; the stage by its shown name.
    EXPECT_EQ(Widget<engine::ui::Text>("DialogPanel", "m_message")->text(),
              "Join " + Ui::EscapeRichText("<b>Kai</b>") + " in The Quarry?");
    ASSERT_TRUE(Click("DialogPanel", c.answer));
    Frames(2);
    EXPECT_FALSE(Loaded("DialogPanel")->Visible());
    const auto joins = Sent<pb::CSFightJoin>(c.joins);
    ASSERT_EQ(joins.size(), c.joins);
    // After a no the list is empty and back() must not be called on it.
    if (c.joins) {
      EXPECT_EQ(joins.back()->battleKey(), "partner-13");
    }
  }
}

TEST_F(ChatBarButtonsTest, LeavingATeamAPartnerChangeAndACampChangeTakeTheirNotices) {
  Deliver(Partner(77));
  Deliver(Lines({Line(EChannel::ChannelTeam, "team", kNow, kKai, 1)}));
  Deliver(Lines({Line(EChannel::ChannelNewbie, "camp", kNow, kMia, 2)}));
  Deliver(Lines({Line(EChannel::ChannelCPBro, "partner", kNow, 77, 3)}));
  FriendChatLine hello;
  hello.friend_role_id = kKai;
  hello.sender_id = kKai;
  hello.content = "hi";
  // The line is stored first and announced after: the event carries just the friend's id, so the
  // bar has to find the text in the chat module.
  chat.AddFriendChat(hello, false);
  Messenger::Broadcast(GameEvent::Chat_FriendChange, kKai);
  ASSERT_EQ(Bar().notifies().size(), 4u);
  auto channels = [this] {
    std::vector<int> types;
    for (const auto& notice : Bar().notifies()) types.push_back(static_cast<int>(notice->type));
    return types;
  };
  const int teamLine = static_cast<int>(EChannel::ChannelTeam);
  const int camp = static_cast<int>(EChannel::ChannelNewbie);
  const int partner = static_cast<int>(EChannel::ChannelCPBro);
  const int friendLine = static_cast<int>(EChannel::ChannelFriend);
  // The notices stand in the order they were raised. The steps below take them away one cause at a
  // time, and the others must keep their order.
  ASSERT_THAT(channels(), ElementsAre(teamLine, camp, partner, friendLine));

  Messenger::Broadcast(GameEvent::Team_Leave, pb::ETeamPlay::ETP_Bounty, false);
  EXPECT_THAT(channels(), ElementsAre(camp, partner, friendLine));
  // A changed camp id is enough to drop the camp's notice; it needs no push from the server.
  PlayerModule::Instance().SetNewbieId(3);
  EXPECT_THAT(channels(), ElementsAre(partner, friendLine));
  // Kai becomes the partner: the partner's notice and Kai's friend notice go.
  Deliver(Partner(kKai));
  EXPECT_THAT(channels(), IsEmpty());
}

TEST_F(ChatBarTest, AnEmojiLineShowsItsPictureInTheTownBubbleAndInANoticesBubble) {
  testing::LoadTable<ConfChatEmoji>("ChatEmoji", R"([{"sn": 7, "emoCode": "[c]", "emoRes": "emoji_c"}])");
  Deliver(Lines({Line(EChannel::ChannelTown, "<size=80><sprite=7>", kNow, kKai, 1)}));
  ASSERT_TRUE(Showing("ChatPanel", "goTownBubble"));
  EXPECT_TRUE(Showing("ChatPanel", "imgTownEmoji"));
  EXPECT_EQ(Widget<engine::ui::Image>("ChatPanel", "imgTownEmoji")->sprite(), "emoji_c");
  // The picture and the words exclude each other: with one on show the other must be hidden, in
  // both directions.
  EXPECT_FALSE(Showing("ChatPanel", "txtTownMsg"));
  // The next line in words takes the picture's place.
  Deliver(Lines({Line(EChannel::ChannelTown, "words", kNow, kKai, 2)}));
  EXPECT_FALSE(Showing("ChatPanel", "imgTownEmoji"));
  EXPECT_TRUE(Showing("ChatPanel", "txtTownMsg"));
  EXPECT_EQ(Widget<engine::ui::Text>("ChatPanel", "txtTownMsg")->text(), "words");

  Deliver(Lines({Line(EChannel::ChannelTeam, "<size=80><sprite=7>", kNow, kKai, 3)}));
  ASSERT_EQ(Bar().notifies().size(), 1u);
  engine::Transform* row = nullptr;
  Shown<ChatPanel>()->lstNotifies->Foreach<ChatNotifyItem>([&row](ChatNotifyItem* item) {
    // There is a single notice, so the one active row is its row.
    if (item->gameObject()->activeSelf()) row = item->transform();
  });
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(FindNamed(row, "goBubble")->activeSelf());
  auto* picture = FindNamedWidget<engine::ui::Image>(row, "imgBubbleEmoji");
  EXPECT_TRUE(picture->gameObject()->activeSelf());
  EXPECT_EQ(picture->sprite(), "emoji_c");
  EXPECT_FALSE(FindNamed(row, "txtBubble")->activeSelf());
}

TEST_F(ChatBarTest, TheBarsButtonsOpenTheWindowWhereTheyPointAndPutTheirBubblesAway) {
  // Presses the button; the data the window opened with, after the bubble was checked gone.
  auto press = [this](const char* button, const char* bubble) {
    EXPECT_TRUE(Showing("ChatPanel", bubble)) << bubble;
    EXPECT_TRUE(Click("ChatPanel", button)) << button;
    Frames(2);
    EXPECT_FALSE(Showing("ChatPanel", bubble)) << bubble;
    // The data of the last opening, or an empty value when the button opened nothing, which the
    // next helper reads as "none".
    std::any data = testing::ShownScreens().empty() ? std::any() : testing::ShownScreens().back().data;
    // Each press starts with the window closed, so the next button's opening is recorded anew.
    Manager().Close(Type("ChatBoxPanel"), false);
    Frames(2);
    return data;
  };
  auto channel = [](const std::any& data) {
    // The pointer form of any_cast gives null on another type instead of throwing, so data that is
    // a plain true reads as "none".
    const auto* shown = std::any_cast<ChatNotifyItemData>(&data);
    return shown ? std::to_string(shown->type) + ":" + std::to_string(shown->humanId) : "none";
  };
  // The chat button: the town.
  Deliver(Lines({Line(EChannel::ChannelTown, "town news", kNow, kKai, 1)}));
  EXPECT_EQ(channel(press("btnChat", "goTownBubble")),
            std::to_string(static_cast<int>(EChannel::ChannelTown)) + ":" + std::to_string(kOwnId));

  // The union button shows once the player is in a union; it opens the union's channel.
  EXPECT_FALSE(Showing("ChatPanel", "btnUnion"));
  PlayerHooks::Get().faction.unionId = [] { return 7; };
  // The hook alone does not reach the bar; this event makes it ask again and show the union
  // button.
  Messenger::Broadcast(GameEvent::Union_InfoChange);
  EXPECT_TRUE(Showing("ChatPanel", "btnUnion"));
  Deliver(Lines({Line(EChannel::ChannelUnion, "union news", kNow, kKai, 2)}));
  EXPECT_EQ(Widget<engine::ui::Text>("ChatPanel", "txtUnionMsg")->text(), "union news");
  EXPECT_EQ(channel(press("btnUnion", "goUnionBubble")),
            std::to_string(static_cast<int>(EChannel::ChannelUnion)) + ":" + std::to_string(kOwnId));

  // The friend manager's button counts the applications to the player; its bubble tells friend news.
  EXPECT_FALSE(Showing("ChatPanel", "btnFriendManager"));
  // Kai is a friend, Leo and Ada are applicants of the request types 1 and 2. Both applicants
  // count and Kai does not, which makes the "2" on the button.
  centre.Reply("/Friend", Friends({FriendRecord(kKai, "Kai", 0), FriendRecord(77, "Leo", 1, 1),
                                   FriendRecord(78, "Ada", 1, 2)}));
  friends.RefreshData();
  ASSERT_TRUE(PumpUntil([] { return Showing("ChatPanel", "btnFriendManager"); }));
  EXPECT_EQ(Widget<engine::ui::Text>("ChatPanel", "txtFriendManagerNum")->text(), "2");
  Messenger::Broadcast(GameEvent::Chat_ShowInfo, std::string("<b>Leo</b>"), std::string("let us team up"));
  EXPECT_EQ(Widget<engine::ui::Text>("ChatPanel", "txtFriendName")->text(), "&lt;b&gt;Leo&lt;/b&gt;");
  EXPECT_EQ(Widget<engine::ui::Text>("ChatPanel", "txtFriendMsg")->text(), "let us team up");
  const std::any manager = press("btnFriendManager", "goFriendBubble");
  // The friend manager is asked for with a plain true in place of a channel. The pointer is
  // checked before the value is read.
  ASSERT_NE(std::any_cast<bool>(&manager), nullptr);
  EXPECT_TRUE(std::any_cast<bool>(manager));
}

TEST_F(ChatBarTest, APartnerOrFriendComingOnlineIsToldInTheTownBubble) {
  Deliver(Partner(kMia));
  auto online = std::make_shared<pb::SCBroOnline>();
  online->setIsOnline(false);
  Deliver(online);
  EXPECT_FALSE(Showing("ChatPanel", "goTownBubble"));
  // The same message is changed and delivered again: going offline tells nothing, coming online
  // does.
  online->setIsOnline(true);
  Deliver(online);
  EXPECT_TRUE(Showing("ChatPanel", "goTownBubble"));
  EXPECT_EQ(Widget<engine::ui::Text>("ChatPanel", "txtTownName")->text(), "Partner");
  EXPECT_EQ(Widget<engine::ui::Text>("ChatPanel", "txtTownMsg")->text(),
            SysMsgManager::Instance().GetMsg(32505));

  // Lets the partner's bubble run out (8.1 s against 8), so the friend's half starts without one
  // and a shown bubble is really new.
  Frames(81, 0.1f);
  ASSERT_FALSE(Showing("ChatPanel", "goTownBubble"));
  retFriend record;
  record.friend_name = "<b>Kai</b>";
  record.is_online = 0;
  Messenger::Broadcast(GameEvent::Friend_OnlineChange, record);
  EXPECT_FALSE(Showing("ChatPanel", "goTownBubble"));
  record.is_online = 1;
  Messenger::Broadcast(GameEvent::Friend_OnlineChange, record);
  EXPECT_TRUE(Showing("ChatPanel", "goTownBubble"));
  // The friend's name is their own text and is escaped before it goes into the bubble.
  EXPECT_EQ(Widget<engine::ui::Text>("ChatPanel", "txtTownName")->text(), "&lt;b&gt;Kai&lt;/b&gt;");
}

}  // namespace
}  // namespace game
