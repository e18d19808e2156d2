/*
 * Drives FriendModule and the add-friend screen against a scripted account centre and game server.
 * Replies are scripted first, then a reload, a push or a click causes the requests, and Answered
 * waits for them before lists, events or tips are checked. The fixture records the module's
 * broadcasts in news, online and infoChanges, which add up over a whole test, so expectations
 * count everything since its start.
 */
#include "game/social/friends/friend_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/config/conf_stage.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/social/chat/chat_module.h"
#include "game/social/chat/testing/social_test.h"
#include "game/social/friends/add_friend_panel.h"
#include "game/social/friends/friends_install.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using pb::EFriend;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// All three ids lie above 4294967295, so one cut to 32 bits would no longer match.
constexpr std::int64_t kKai = 5'000'000'123;
constexpr std::int64_t kMia = 5'000'000'456;
constexpr std::int64_t kLeo = 5'000'000'789;

// extra is pasted in as it stands before the closing brace, so it must start with a comma and hold
// whole JSON members. Names go in unescaped and must not contain quotes or backslashes.
std::string Record(std::int64_t roleId, const std::string& name, int requestType, std::int64_t requestId = 0,
                   const std::string& extra = "") {
  return R"({"friend_role_id":)" + std::to_string(roleId) + R"(,"friend_account_id":9,"friend_name":")" +
         name + R"(","request_type":)" + std::to_string(requestType) + R"(,"request_id":)" +
         std::to_string(requestId) + R"(,"request_content":"hi from )" + name + "\"" + extra + "}";
}

std::string Reply(const std::vector<std::string>& records) {
  std::string list;
  for (const std::string& record : records) list += (list.empty() ? "" : ",") + record;
  return R"({"retcode":0,"friends":[)" + list + "]}";
}

std::vector<std::int64_t> Ids(const std::vector<retFriend>& records) {
  std::vector<std::int64_t> ids;
  for (const retFriend& record : records) ids.push_back(record.friend_role_id);
  return ids;
}

std::shared_ptr<pb::SCFriendStatus> Push(EFriend type, std::int64_t id) {
  auto push = std::make_shared<pb::SCFriendStatus>();
  push->setEFriendType(type);
  push->setFriendId(id);
  return push;
}

class FriendModuleTest : public testing::SocialTest {
 protected:
  FriendModuleTest() {
    Texts({{"UI_FriendModule_1", "no friends"},
           {"UI_FriendModule_2", "friends refused {0}"},
           {"Code_FriendModule_1", "removed you"},
           {"UI_AddFriend_6", "My id: {0}"},
           {"UI_AddFriend_7", "I am {0}"},
           {"UI_AddFriend_8", "that is you"},
           {"UI_AddFriend_9", "no connection"},
           {"UI_AddFriend_10", "request sent"},
           {"UI_AddFriend_11", "no such player"},
           {"UI_AddFriend_12", "refused {0}"}});
    InstallFriends();
    chat.Init();
    friends.Init();
    listening.push_back(Messenger::AddListener(
        GameEvent::Chat_ShowInfo,
        MessengerCallback<std::string, std::string>::Bind(
            this, [this](std::string name, std::string text) { news.push_back(name + ": " + text); })));
    listening.push_back(Messenger::AddListener(GameEvent::Friend_InfoChange,
                                               MessengerCallback<>::Bind(this, [this] { ++infoChanges; })));
    listening.push_back(Messenger::AddListener(
        GameEvent::Friend_OnlineChange, MessengerCallback<retFriend>::Bind(this, [this](retFriend record) {
          online.push_back(record.is_online);
        })));
  }
  ~FriendModuleTest() override {
    // Runs before the base fixture's destructor, so both modules are shut down before
    // player.DeInit().
    friends.DeInit();
    chat.DeInit();
  }

  void Reload(const std::vector<std::string>& records) {
    // The reply has to be in place before RefreshData sends the request for it.
    centre.Reply("/Friend", Reply(records));
    friends.RefreshData();
    Answered();
  }

  ChatModule& chat = ChatModule::Instance();
  FriendModule& friends = FriendModule::Instance();
  std::vector<std::string> news;
  std::vector<int> online;
  int infoChanges = 0;
  std::vector<engine::ScopedConnection> listening;
};

// Mia's request carries the player's id as requester and lands in Request, Leo's carries his own
// and lands in Notify. Ada's type 2 puts 7 in Notify and also in Friend, after Kai because records
// are placed in reply order.
TEST_F(FriendModuleTest, AReloadSortsFriendsAndRequestsAndAPartnerRequestIsAlsoAFriend) {
  Reload({Record(kKai, "Kai", 0), Record(kMia, "Mia", 1, kOwnId), Record(kLeo, "Leo", 1, kLeo),
          Record(7, "Ada", 2, 7)});
  EXPECT_THAT(Ids(friends.GetFriends(FriendItemType::Friend)), ElementsAre(kKai, 7));
  EXPECT_THAT(Ids(friends.GetFriends(FriendItemType::Request)), ElementsAre(kMia));
  EXPECT_THAT(Ids(friends.GetFriends(FriendItemType::Notify)), ElementsAre(kLeo, 7));
  EXPECT_EQ(friends.getFriend(FriendItemType::Friend, kKai)->friend_name, "Kai");
  EXPECT_FALSE(friends.getFriend(FriendItemType::Friend, kMia));
  EXPECT_EQ(Requests().front().body, "aid=42&rid=" + std::to_string(kOwnId));
  EXPECT_EQ(infoChanges, 1);
  EXPECT_FALSE(Manager().showWaiting());
}

// The push finds Leo in no list, so it announces nothing and only remembers his id; the reload it
// starts then takes his words from the record. The second reload brings the same request with the
// id already zeroed and adds no news.
TEST_F(FriendModuleTest, AnApplicationOfSomeoneUnknownIsAnnouncedByTheNextReloadOnce) {
  const std::vector<std::string> withLeo = {Record(kLeo, "Leo", 1, kLeo)};
  centre.Reply("/Friend", Reply(withLeo));
  Deliver(Push(EFriend::FriendApply, kLeo));
  Answered();
  EXPECT_THAT(news, ElementsAre("Leo: hi from Leo"));
  Reload(withLeo);
  EXPECT_THAT(news, ElementsAre("Leo: hi from Leo"));

  // A known person's news is worded by kind.
  Reload({Record(kKai, "Kai", 0)});
  // Kai is in the Friend list, so the push itself announces him, with the kind's text instead of
  // request_content.
  Deliver(Push(EFriend::FriendDel, kKai));
  Answered();
  EXPECT_THAT(news, ElementsAre("Leo: hi from Leo", "Kai: removed you"));
}

// The markup sits in both the name and the words, so one record shows InitData escaping
// request_content while passing friend_name on unchanged.
TEST_F(FriendModuleTest, AnApplicantsWordsAreAnnouncedAsWrittenNotAsMarkup) {
  centre.Reply("/Friend", Reply({Record(kLeo, "<i>Leo</i>", 1, kLeo)}));
  Deliver(Push(EFriend::FriendApply, kLeo));
  Answered();
  // The name stays: the bubble escapes names itself.
  EXPECT_THAT(news, ElementsAre("<i>Leo</i>: hi from &lt;i&gt;Leo&lt;/i&gt;"));
}

TEST_F(FriendModuleTest, OnlinePushesChangeOnlyFriends) {
  Reload({Record(kKai, "Kai", 0)});
  const int before = infoChanges;
  Deliver(Push(EFriend::FriendOnline, kMia));
  Deliver(Push(EFriend::FriendOnline, kKai));
  Deliver(Push(EFriend::FriendOffline, kKai));
  EXPECT_THAT(online, ElementsAre(1, 0));
  // Mia's push counts as well: each of the three ends in Friend_InfoChange, even the one that
  // changes no record.
  EXPECT_EQ(infoChanges, before + 3);
  EXPECT_THAT(Requests().size(), 1u);  // no reload for these
}

TEST_F(FriendModuleTest, FriendsByStageLeaveOutThePlayersPairAndPlaceAPairOnce) {
  testing::LoadTable<ConfStage>("Stage", R"([{"sn": 11, "type": 101}, {"sn": 12, "type": 1}])");
  // Kai's stage is min(10, 12) = 10, and Mia's is 10 because her record gives no cp_max_stage.
  // Both move past 11 to 12, where Mia is dropped as the partner of Kai, already placed. Leo is
  // left out because his partner is the player.
  const std::string pair =
      R"(,"cp_role_id":)" + std::to_string(kMia) + R"(,"max_stage":10,"cp_max_stage":12)";
  const std::string back = R"(,"cp_role_id":)" + std::to_string(kKai) + R"(,"max_stage":10)";
  const std::string withMe = R"(,"cp_role_id":)" + std::to_string(kOwnId) + R"(,"max_stage":30)";
  Reload(
      {Record(kKai, "Kai", 0, 0, pair), Record(kMia, "Mia", 0, 0, back), Record(kLeo, "Leo", 0, 0, withMe)});

  const auto byStage = friends.GetFriends4Stage(false);
  ASSERT_EQ(byStage.size(), 1u);
  EXPECT_THAT(Ids(byStage.at(12)), ElementsAre(kKai));  // stage 10 + 1, past the type-101 stage 11
  // With the player included nothing is added, so Leo's stage 30 stays 30.
  EXPECT_EQ(friends.GetFriends4Stage(true).at(30).size(), 1u);
}

TEST_F(FriendModuleTest, TheAddFriendScreenSendsATrimmedIdAndRefusesTheOwnOne) {
  // The two replies are used in order: the first click that reaches the centre is refused with
  // 5201, the second succeeds.
  centre.Reply("/Friend/addFriend", std::vector<std::string>{R"({"retcode":5201})", R"({"retcode":0})"});
  centre.Reply("/Friend", Reply({}));
  Manager().Open(Type("AddFriend"), std::int64_t{kKai});
  Frames(2);
  auto* view = static_cast<AddFriendPanel*>(Loaded("AddFriend"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ifId->text(), std::to_string(kKai));
  EXPECT_EQ(view->txtMyId->text(), "My id: " + std::to_string(kOwnId));

  for (const std::string blank : {"", "   "}) {
    view->ifId->setText(blank);
    ASSERT_TRUE(engine::ui::UiInput::Click(view->btnAdd->gameObject()));
  }
  view->ifId->setText(" " + std::to_string(kOwnId) + " ");
  ASSERT_TRUE(engine::ui::UiInput::Click(view->btnAdd->gameObject()));
  EXPECT_EQ(Tip(), "that is you");
  // Blank ids and the own id end in OnAddClick before anything is posted.
  EXPECT_THAT(Requests(), IsEmpty());

  view->ifId->setText(" " + std::to_string(kLeo) + "\t");
  ASSERT_TRUE(engine::ui::UiInput::Click(view->btnAdd->gameObject()));
  Answered();
  EXPECT_EQ(Tip(), "no such player");
  EXPECT_TRUE(Opened("AddFriend"));
  ASSERT_TRUE(engine::ui::UiInput::Click(view->btnAdd->gameObject()));
  Answered();
  EXPECT_EQ(Tip(), "request sent");
  // The success callback posts a request of its own, so one more round is needed before the list
  // of requests is complete.
  Answered();  // the reload
  EXPECT_FALSE(Opened("AddFriend"));

  const auto requests = Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_THAT(requests[0].Keys(), ElementsAre("aid", "rid", "friendRid", "remark", "isBro"));
  EXPECT_EQ(requests[0]["friendRid"], std::to_string(kLeo));
  EXPECT_EQ(requests[0]["isBro"], "0");
  EXPECT_EQ(requests.back().path, "/Friend");
}

}  // namespace
}  // namespace game
