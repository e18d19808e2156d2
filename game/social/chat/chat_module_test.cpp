/*
 * Drives the chat store through its two real inputs, a server chat message and the account
 * centre's HTTP replies, and checks the lists, the unread counts, the device preferences and the
 * order of the events raised. The fixture loads the texts, signs a role in on a loopback centre
 * and then starts listening. Deliver hands over a message, Fetch runs a whole request and reply,
 * and Restart empties the memory and reads the preferences back. The store is a singleton that
 * outlives each test, so the fixture pairs Init with DeInit.
 */
#include "game/social/chat/chat_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/preferences.h"
#include "game/config/conf_languages.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/network_utils.h"
#include "game/testing/recording_account_centre.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using pb::EChannel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Above 32 bits, so that a truncated id shows.
constexpr std::int64_t kOwnId = 4'000'000'001;
// The sign-in uses the remainder 3'000'000'002 % 1'000'000 = 2, so requests carry aid=2, while the
// fetched friend lines carry the whole number.
constexpr std::int64_t kAccount = 3'000'000'002;
// Too large even for an unsigned 32-bit number, whose top is 4'294'967'295.
constexpr std::int64_t kFriend = 5'000'000'123;
constexpr std::int64_t kOther = 77;

// Sender 0 leaves dHumanBase unset, which gives a line without a player. It does not set isSystem;
// a test that needs the flag sets it on the returned line.
std::shared_ptr<pb::DChat> Line(EChannel type, std::int64_t time, std::int32_t uuid,
                                std::int64_t sender = kOther, std::string content = "hi") {
  auto line = std::make_shared<pb::DChat>();
  line->setType(type);
  line->setTime(time);
  line->setUuid(uuid);
  line->setContent(std::move(content));
  if (sender != 0) line->setDHumanBase(testing::HumanBase(sender));
  return line;
}

// Keeps the list's order, so a comparison also checks the order in which the lines were appended.
std::vector<std::int32_t> Uuids(const ChatModule::Lines& lines) {
  std::vector<std::int32_t> uuids;
  for (const auto& line : lines) uuids.push_back(line->uuid());
  return uuids;
}

// The lines of one reply share the friend and the send time and differ in sender and text. The
// text is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
std::string FriendChatsReply(const std::vector<std::pair<std::int64_t, std::string>>& senderAndText) {
  std::string chats;
  for (const auto& [sender, text] : senderAndText) {
    if (!chats.empty()) chats += ",";
    chats += R"({"gm_account_role_id":)" + std::to_string(kOwnId) + R"(,"gm_account_id":)" +
             std::to_string(kAccount) + R"(,"friend_role_id":)" + std::to_string(kFriend) +
             R"(,"sender_id":)" + std::to_string(sender) + R"(,"send_time":1700000000,"content":")" + text +
             R"("})";
  }
  return R"({"retcode":0,"chats":[)" + chats + "]}";
}

// The chat store signed in as kOwnId, with the account centre on loopback and the events it raises heard.
class ChatModuleTest : public testing::PlayerScreensTest {
 protected:
  ChatModuleTest() : PlayerScreensTest({}) {
    std::string rows;
    // The units start with a space because ShowTime sets the number directly before them: "2" + "
    // min ago".
    for (const auto& [sn, text] :
         std::vector<std::pair<std::string, std::string>>{{"Code_Chat_1", "just now"},
                                                          {"Code_Chat_2", " min ago"},
                                                          {"Code_Chat_3", " h ago"},
                                                          {"Code_Chat_4", " d ago"},
                                                          {"UI_ChatModule_1", "no connection"},
                                                          {"UI_ChatModule_2", "refused {0}"}}) {
      // The same text in all three languages keeps the expected strings independent of the
      // language in use.
      rows += std::string(rows.empty() ? "" : ",") + R"({"sn": ")" + sn + R"(", "zhCN": ")" + text +
              R"(", "zhTW": ")" + text + R"(", "enUS": ")" + text + R"("})";
    }
    testing::LoadTable<ConfLanguages>("Languages", "[" + rows + "]");
    PlatformModel::Instance().UsePlatform(0);
    // Set before the sign-in below, whose own request goes to the centre.
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(centre.Url()));
    retRoleInfo role;
    role.gm_account_role_id = kOwnId;
    role.gm_account_id = static_cast<std::int32_t>(kAccount % 1'000'000);
    // Signed in as that role; the login's own request is given up.
    GameCenterModule::Instance().loginServer(role);
    NetWorkUtils::DropPending();
    // The player data gets the same role id as the sign-in, so kOwnId serves both for the stored
    // keys and for the player's own lines.
    MsgHandler::Call(pb::MsgDef::SCHumanData, testing::Snapshot(kOwnId));
    chat.Init();
    // Added after Init, so nothing that Init raises is heard. Each event becomes a word and its
    // argument in one shared list, which lets a test check the order across different events.
    hearing.push_back(Messenger::AddListener(GameEvent::Chat_TypeChange,
                                             MessengerCallback<EChannel>::Bind(this, [this](EChannel type) {
                                               heard.push_back("type " + std::to_string(int(type)));
                                             })));
    hearing.push_back(Messenger::AddListener(
        GameEvent::Chat_InfoChange, MessengerCallback<>::Bind(this, [this] { heard.push_back("info"); })));
    // "friend" is a changed unread count; "line" below is a changed conversation.
    hearing.push_back(Messenger::AddListener(
        GameEvent::Chat_FriendUnReadChange,
        MessengerCallback<std::int64_t>::Bind(
            this, [this](std::int64_t id) { heard.push_back("friend " + std::to_string(id)); })));
    hearing.push_back(Messenger::AddListener(
        GameEvent::Chat_FriendChange, MessengerCallback<std::int64_t>::Bind(this, [this](std::int64_t id) {
          heard.push_back("line " + std::to_string(id));
        })));
    hearing.push_back(Messenger::AddListener(GameEvent::Chat_TypeUnReadClear,
                                             MessengerCallback<EChannel>::Bind(this, [this](EChannel type) {
                                               heard.push_back("clear " + std::to_string(int(type)));
                                             })));
  }
  ~ChatModuleTest() override { chat.DeInit(); }

  // Calls the message handler directly, without a connection, so a test can check the store as
  // soon as this returns.
  void Deliver(std::vector<std::shared_ptr<pb::DChat>> lines) {
    auto msg = std::make_shared<pb::SCChat>();
    msg->chat() = std::move(lines);
    MsgHandler::Call(pb::MsgDef::SCChat, msg);
  }
  void Fetch() {
    chat.RefreshFriendChat();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(PumpUntil([] { return NetWorkUtils::Pending() == 0; }));
    Frames(1);
  }
  // A restart: memory gone, the device's store read back.
  void Restart() {
    chat.Reset();
    // Cleared after Reset and before LoadData, so what loading raises can still be seen.
    heard.clear();
    chat.LoadData();
  }
  // What the centre was asked, but the sign-in's own request.
  std::vector<testing::RecordingAccountCentre::Request> Requests() const {
    std::vector<testing::RecordingAccountCentre::Request> asked;
    for (auto& request : centre.Requests()) {
      // The sign-in's request may have reached the centre before it was dropped, so it is filtered
      // out by its path.
      if (request.path != "/role") asked.push_back(request);
    }
    return asked;
  }
  static std::string Stored(const std::string& key) { return engine::Preferences::Instance().GetString(key); }

  testing::RecordingAccountCentre centre;
  ChatModule& chat = ChatModule::Instance();
  std::vector<std::string> heard;
  // Declared after heard and so destroyed before it: the callbacks write to heard.
  std::vector<engine::ScopedConnection> hearing;
};

// The key is time and uuid within one channel. Of the first message World keeps (100,1) and
// (100,2), and Town keeps its own (100,1). The second message then adds only (101,1) to World,
// which gives the uuids 1, 2, 1.
TEST_F(ChatModuleTest, RepeatsOfTimeAndUuidAreDroppedAlsoInsideOneMessage) {
  Deliver({Line(EChannel::ChannelWorld, 100, 1), Line(EChannel::ChannelWorld, 100, 1),
           Line(EChannel::ChannelTown, 100, 1), Line(EChannel::ChannelWorld, 100, 2)});
  Deliver({Line(EChannel::ChannelWorld, 100, 2), Line(EChannel::ChannelWorld, 101, 1)});

  EXPECT_THAT(Uuids(chat.GetChatByType(EChannel::ChannelWorld)), ElementsAre(1, 2, 1));
  EXPECT_THAT(Uuids(chat.GetChatByType(EChannel::ChannelTown)), ElementsAre(1));
  // Each touched channel once, in order of first appearance, then the whole store.
  EXPECT_THAT(heard, ElementsAre("type 2", "type 7", "info", "type 2", "info"));
}

TEST_F(ChatModuleTest, OnlyNewerLinesOfOthersCountAsUnread) {
  const std::string lastKey = ChatModule::LastTimeKey(kOwnId, EChannel::ChannelWorld);
  // Written out in full because the key is a stored format: with another spelling the times
  // already on a device would no longer be found.
  EXPECT_EQ(lastKey, "ChatLastTime_4000000001_ChannelWorld");
  Deliver({Line(EChannel::ChannelWorld, 500, 1)});  // a first start: the first line counts
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelWorld), 1);
  EXPECT_EQ(Stored(lastKey), "500");

  Deliver({Line(EChannel::ChannelWorld, 400, 2), Line(EChannel::ChannelWorld, 500, 3)});  // not newer
  Deliver({Line(EChannel::ChannelWorld, 600, 4, kOwnId)});                                // own line
  Deliver({Line(EChannel::ChannelWorld, 700, 5, 0)});                                     // a system line
  EXPECT_THAT(Uuids(chat.GetChatByType(EChannel::ChannelWorld)), ElementsAre(1, 2, 3, 4, 5));
  // The line at 500 counts, those at 400 and 500 are not newer, the player's own at 600 raises the
  // last time uncounted, and the one at 700 without a sender counts: 2.
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelWorld), 2);
  EXPECT_EQ(Stored(lastKey), "700");

  Deliver({Line(EChannel::ChannelTeam, 10, 1)});
  EXPECT_THAT(chat.UnReadTypes(), ElementsAre(EChannel::ChannelWorld, EChannel::ChannelTeam));
  chat.ClearUnRead(EChannel::ChannelWorld);
  EXPECT_THAT(chat.UnReadTypes(), ElementsAre(EChannel::ChannelTeam));
  // Taking 5 from a count of 1 stops at 0 and does not go negative.
  chat.SubUnRead(EChannel::ChannelTeam, 5);
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelTeam), 0);
}

TEST_F(ChatModuleTest, FetchedFriendLinesAreAcknowledgedAndSurviveARestartWithTheirCounts) {
  centre.Reply("/Friend/getChats",
               FriendChatsReply({{kFriend, "hello"}, {kOwnId, "hi back"}, {kFriend, "how are you"}}));
  Deliver({Line(EChannel::ChannelCPBro, 100, 1), Line(EChannel::ChannelCPBro, 200, 2, kOwnId)});
  // The partner history leaves system lines out, yet this one still raises the channel's last
  // time. After the restart the list is therefore 1, 2 while the last time is 300.
  auto system = Line(EChannel::ChannelCPBro, 300, 3, 0);
  system->setIsSystem(true);
  Deliver({system});
  Fetch();

  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/Friend/getChats");
  EXPECT_EQ(requests[0].body,
            "aid=" + std::to_string(kAccount % 1'000'000) + "&rid=" + std::to_string(kOwnId));
  EXPECT_EQ(requests[1].path, "/Friend/clearChats");
  EXPECT_EQ(requests[1].body, requests[0].body);
  EXPECT_EQ(chat.GetFriendChats(kFriend).size(), 3u);
  // Three lines came, one of them the player's own, so two count, both for the friend and in the
  // friend channel's total.
  EXPECT_EQ(chat.GetFriendUnRead(kFriend), 2);
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelFriend), 2);
  EXPECT_FALSE(Manager().showWaiting());

  Restart();
  EXPECT_THAT(Uuids(chat.GetChatByType(EChannel::ChannelCPBro)), ElementsAre(1, 2));  // no system line
  EXPECT_EQ(chat.GetChatByType(EChannel::ChannelCPBro)[1]->dHumanBase()->humanId(), kOwnId);
  EXPECT_EQ(chat.LastTime(EChannel::ChannelCPBro), 300);
  EXPECT_THAT(chat.FriendIds(), ElementsAre(kFriend));
  // The sender has to survive storing, since it tells the player's own lines from the friend's.
  EXPECT_EQ(chat.GetFriendChats(kFriend)[1].sender_id, kOwnId);
  EXPECT_EQ(chat.GetFriendUnRead(kFriend), 2);
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelFriend), 2);

  // Read: the counts go and stay gone after the next restart.
  chat.ClearFriendUnRead(kFriend);
  // Reading one friend also takes that friend's count off the channel's total: 2 - 2 = 0.
  EXPECT_EQ(chat.GetUnReadCount(EChannel::ChannelFriend), 0);
  Restart();
  EXPECT_EQ(chat.GetFriendUnRead(kFriend), 0);
  EXPECT_TRUE(chat.GetFriendChats(kOther).empty());
  EXPECT_THAT(chat.FriendIds(), ElementsAre(kFriend));  // asking for a stranger kept nothing
}

// Three ways to fail: the HTTP status, a retcode other than 0, and a body that is not JSON, which
// is reported with code -1.
TEST_F(ChatModuleTest, AFailedFetchTipsAndChangesNothing) {
  struct Case {
    const char* name;
    testing::RecordingAccountCentre::Answer answer;
    std::string tip;
  };
  for (const Case& c : {Case{"transport", {500, ""}, "no connection"},
                        Case{"refused", {200, R"({"retcode":5201})"}, "refused 5201"},
                        Case{"not json", {200, "<html>"}, "refused -1"}}) {
    SCOPED_TRACE(c.name);
    centre.Reply("/Friend/getChats", std::vector<testing::RecordingAccountCentre::Answer>{c.answer});
    Fetch();
    EXPECT_EQ(Tip(), c.tip);
    EXPECT_FALSE(Manager().showWaiting());
    EXPECT_THAT(chat.FriendIds(), IsEmpty());
  }
  // No clearChats may follow a failed fetch: it would acknowledge lines that the client never
  // received.
  for (const auto& request : Requests()) EXPECT_EQ(request.path, "/Friend/getChats");
}

TEST_F(ChatModuleTest, ClearingThePartnerChannelForgetsItsStoredCopy) {
  Deliver({Line(EChannel::ChannelCPBro, 100, 1), Line(EChannel::ChannelWorld, 100, 1)});
  // Checked first, so that the empty list after the restart comes from the clearing and not from a
  // copy that was never written.
  ASSERT_FALSE(Stored(ChatModule::ChannelKey(kOwnId, EChannel::ChannelCPBro)).empty());
  chat.ClearMsg(EChannel::ChannelCPBro);
  chat.ClearMsg(EChannel::ChannelWorld);
  // A delivery ends with "info", whereas clearing raises just the channel's own change.
  EXPECT_THAT(heard, ElementsAre("type 5", "type 2", "info", "type 5", "type 2"));
  Restart();
  EXPECT_THAT(chat.GetChatByType(EChannel::ChannelCPBro), IsEmpty());
}

// Units are cut down to whole numbers: 119'999 ms is one full minute and still "just now", so the
// minutes start at 2; 3'599'999 ms gives 59 minutes and 86'399'999 ms gives 23 hours.
TEST_F(ChatModuleTest, ShowTimeWordsMinutesHoursAndDaysWithoutASeparator) {
  struct Case {
    std::int64_t ms;
    const char* text;
  };
  for (const Case& c : {Case{0, "just now"}, Case{119'999, "just now"}, Case{120'000, "2 min ago"},
                        Case{3'599'999, "59 min ago"}, Case{3'600'000, "1 h ago"},
                        Case{86'399'999, "23 h ago"}, Case{86'400'000, "1 d ago"}}) {
    EXPECT_EQ(ChatModule::ShowTime(c.ms), c.text) << c.ms;
  }
}

TEST_F(ChatModuleTest, APlayersWordsAreShownAsWrittenAndSystemLinesFormatted) {
  // The words look like a table reference with a placeholder, and come back unchanged because a
  // player sent them.
  auto words = Line(EChannel::ChannelWorld, 1, 1, kOther, "&LocString|Code_Chat_1 {0}");
  EXPECT_EQ(ChatModule::GetContent(*words), "&LocString|Code_Chat_1 {0}");
  // This line has no sender and no isSystem flag, and its placeholder is still filled.
  auto system = Line(EChannel::ChannelWorld, 1, 2, 0, "{0} joined");
  system->parameter().push_back("Kai");
  EXPECT_EQ(ChatModule::GetContent(*system), "Kai joined");

  chat.AddSysMsg("maintenance at noon");
  ASSERT_EQ(chat.AllSysMsg().size(), 1u);
  EXPECT_TRUE(chat.AllSysMsg()[0]->isSystem());
}

}  // namespace
}  // namespace game
