// The pay activities and the month card as the player module keeps them and shows them: the list and its
// pushes, the popup held through a challenge fight, the reward, the two dots and the last-half-hour marks.
#include "game/player/pay_activities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/player/player_hooks.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/link/time_manager.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using testing::Dot;
using testing::DotCount;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A fixed server time in milliseconds. The closing times in the last-half-hour test are offsets
// from it, so no result depends on the real clock.
constexpr std::int64_t kNow = 1'700'000'000'000;
constexpr std::int64_t kMinute = 60'000;

// The defaults give what the dot test calls a bank activity, show type 1, with its award not
// ready. Show type 2 is an offer there.
PayActivities::Activity Activity(std::int32_t sn, std::int32_t showType = 1,
                                 pb::EAward award = pb::EAward::AwardNot, std::int64_t closeTime = 0) {
  auto info = std::make_shared<pb::DConfPayActivityInfo>();
  info->setSn(sn);
  info->setShowType(showType);
  info->setEAward(award);
  info->setCloseTime(closeTime);
  return info;
}

// Serves both the full list and the addition, since each carries its activities in dInfo(). An
// empty list gives a message with no entries.
template <class T>
std::shared_ptr<T> List(std::initializer_list<PayActivities::Activity> activities) {
  auto msg = std::make_shared<T>();
  msg->dInfo().assign(activities.begin(), activities.end());
  return msg;
}

// Drives the player module through its real message handlers and reads back the screens, dots and
// events that follow. inChallenge stands in for the battle module's answer.
class PayActivitiesTest : public testing::PlayerScreensTest, protected testing::HeardEvents {
 protected:
  PayActivitiesTest() : PlayerScreensTest({"PayActivityPanel", "GetProducePanel"}) {
    // The hook reads inChallenge at each call, so a test can end the fight halfway by changing the
    // flag.
    PlayerHooks::Get().battle.isChallenge = [this] { return inChallenge; };
    TimeManager::Instance().SetServerTime(kNow);
    Hear({GameEvent::PayActivity_Update, GameEvent::Player_MonthCardInfoChange});
  }

  PayActivities& pay() { return player.Pay(); }
  // Hands the message to the handler registered under its id, as if it had just arrived, then runs
  // three frames before the test looks at the outcome.
  void Receive(std::shared_ptr<pb::msg_base> msg) {
    MsgHandler::Call(msg->_msgid(), msg);
    Frames(3);
  }
  void WillHideLoading() {
    Messenger::Broadcast(GameEvent::Scene_WillHideLoading);
    Frames(3);
  }
  // The sns of the activities PayActivityPanel was shown with, in order.
  static std::vector<std::int32_t> Presented() {
    std::vector<std::int32_t> sns;
    for (const auto& shown : testing::ShownScreens()) {
      // The pointer form of any_cast gives null for a screen opened with other data, so such
      // screens are skipped instead of throwing.
      if (const auto* info = std::any_cast<PayActivities::Activity>(&shown.data))
        sns.push_back((*info)->sn());
    }
    return sns;
  }
  std::vector<std::int32_t> ListedSns() {
    std::vector<std::int32_t> sns;
    for (const auto& info : pay().PayActivityInfos()) sns.push_back(info->sn());
    return sns;
  }
  // The snapshot must come first: the unlock handler drops its message while there is no player
  // record, and takes the list as the player's own only when its id, 1001, matches the snapshot's.
  void UnlockRecharge() {
    Receive(testing::Snapshot(1001));
    Receive(testing::UnlockAll(1001, {{pb::EMod::ModRecharge, 0}}));
  }

  bool inChallenge = false;
};

// The full list replaces what was there and opens no popup, while the addition appends and
// presents. So 1 and 2 are listed but only 3 is shown, and 4 later stands alone.
TEST_F(PayActivitiesTest, TheListIsReplacedAndExtendedAndEachChangeAnnounced) {
  Receive(List<pb::SCOpenPayActivityInfo>({Activity(1), Activity(2)}));
  Receive(List<pb::SCOpenPayActivityInfoNew>({Activity(3)}));
  EXPECT_THAT(ListedSns(), ElementsAre(1, 2, 3));
  Receive(List<pb::SCOpenPayActivityInfoNew>({}));  // adds none, presents none
  EXPECT_THAT(Presented(), ElementsAre(3));
  Receive(List<pb::SCOpenPayActivityInfo>({Activity(4)}));
  EXPECT_THAT(ListedSns(), ElementsAre(4));
  // Four messages give four events: the empty addition is announced too, although it changes
  // nothing in the list.
  EXPECT_THAT(events, ElementsAre(GameEvent::PayActivity_Update, GameEvent::PayActivity_Update,
                                  GameEvent::PayActivity_Update, GameEvent::PayActivity_Update));
}

// Of a push with several activities the first is held: after {1} and then {2, 3} it is 2 that
// waits. The list still takes all three.
TEST_F(PayActivitiesTest, APushDuringAChallengeOpensAtTheNextLoadingOutsideOneTheLaterReplacingTheEarlier) {
  inChallenge = true;
  Receive(List<pb::SCOpenPayActivityInfoNew>({Activity(1)}));
  Receive(List<pb::SCOpenPayActivityInfoNew>({Activity(2), Activity(3)}));
  WillHideLoading();  // still in the fight
  EXPECT_THAT(Presented(), IsEmpty());
  ASSERT_NE(pay().willShowPayActivityInfo(), nullptr);
  EXPECT_EQ(pay().willShowPayActivityInfo()->sn(), 2);

  inChallenge = false;
  // The first call opens the held popup and the second must find nothing left, so 2 is presented
  // once.
  WillHideLoading();
  WillHideLoading();
  EXPECT_THAT(Presented(), ElementsAre(2));
  EXPECT_EQ(pay().willShowPayActivityInfo(), nullptr);
  // Outside a fight a push opens at once, without waiting for a loading screen to go.
  Receive(List<pb::SCOpenPayActivityInfoNew>({Activity(4)}));
  EXPECT_THAT(Presented(), ElementsAre(2, 4));
}

// A code other than 0 is a refusal: it gives a tip and leaves the popup open so that the player
// can try again.
TEST_F(PayActivitiesTest, AClaimShowsItsRewardAndClosesThePopupOrShowsOnlyItsRefusal) {
  Receive(List<pb::SCOpenPayActivityInfoNew>({Activity(1)}));
  ASSERT_TRUE(IsOpen("PayActivityPanel"));
  auto reward = std::make_shared<pb::SCReceivePayAward>();
  reward->setSysMsg(37);
  Receive(reward);
  EXPECT_EQ(Tip(), "msg 37");
  EXPECT_TRUE(IsOpen("PayActivityPanel"));

  // The same message object is sent again as a success, now with one item to show. The exact list
  // of shown names below also proves that the refusal opened no reward panel.
  reward->setSysMsg(0);
  reward->dProduce().push_back(std::make_shared<pb::DProduce>());
  Receive(reward);
  EXPECT_FALSE(IsOpen("PayActivityPanel"));
  EXPECT_THAT(ShownNames(), ElementsAre("PayActivityPanel", "GetProducePanel"));
}

// Light and number follow separate rules. A bank activity lights the dot when it is unseen or its
// award is ready; the number counts activities of whatever kind whose award is not ready. A dot
// can therefore be lit with 0 or dark with 1.
TEST_F(PayActivitiesTest, TheActivityDotIsLitByUnseenBankActivitiesAndCountsThoseNotEarned) {
  using pb::EAward;
  struct Row {
    const char* name;
    PayActivities::Activity activity;
    bool lit;
    int count;
  };
  const std::vector<Row> rows = {
      {"bank, unseen, not ready", Activity(1, 1, EAward::AwardNot), true, 1},
      {"bank, seen, not ready", Activity(5, 1, EAward::AwardNot), false, 1},
      {"bank, seen, ready", Activity(5, 1, EAward::Awarding), true, 0},
      {"bank, unseen, taken", Activity(1, 1, EAward::Awarded), true, 0},
      {"offer, not ready", Activity(2, 2, EAward::AwardNot), false, 1},
      {"offer, ready", Activity(2, 2, EAward::Awarding), false, 0},
      {"other kind, not ready", Activity(3, 0, EAward::AwardNot), false, 1},
  };
  UnlockRecharge();
  // The saved text lists the sns already shown, so sn 5 counts as seen and sn 1 as unseen in the
  // rows above.
  Receive([] {
    auto saved = std::make_shared<pb::SCPlayerData>();
    auto seen = std::make_shared<pb::DPlayerData>();
    seen->setKey(static_cast<std::int32_t>(PlayerSavedData::PlayerSavedData_ShowedPayActivitySn));
    seen->setStrData("[5]");
    saved->datas().push_back(seen);
    return saved;
  }());
  // Each row sends a full list, which replaces the one before, so rows do not add up.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Receive(List<pb::SCOpenPayActivityInfo>({row.activity}));
    EXPECT_EQ(Dot(RedPointType::BankActivity), row.lit);
    EXPECT_EQ(DotCount(RedPointType::BankActivity), row.count);
  }
  // Activity 1 is unseen and lights the dot. Activities 1 and 2 are not ready and make the count
  // 2, while 5 is seen and taken and adds to neither.
  Receive(List<pb::SCOpenPayActivityInfo>({Activity(1), Activity(2, 2), Activity(5, 1, EAward::Awarded)}));
  EXPECT_TRUE(Dot(RedPointType::BankActivity));
  EXPECT_EQ(DotCount(RedPointType::BankActivity), 2);

  // The empty list replaces the earlier unlocks. The update event is then sent by hand so that the
  // dot is worked out against the new unlocks.
  Receive(testing::UnlockAll(1001, {}));  // recharge locked: off whatever the list holds
  Messenger::Broadcast(GameEvent::PayActivity_Update);
  EXPECT_FALSE(Dot(RedPointType::BankActivity));
  EXPECT_EQ(DotCount(RedPointType::BankActivity), 0);
}

// An unset gift flag counts as not yet taken, as the SuperCard row without a value shows. Without
// a card the dot stays dark whatever the flag says.
TEST_F(PayActivitiesTest, TheMonthCardDotShowsWhileAHeldCardsGiftIsStillToTake) {
  struct Row {
    pb::EPlayer kind;
    std::optional<bool> giftTaken;
    bool lit;
  };
  for (const Row row :
       {Row{pb::EPlayer::Common, false, false}, Row{pb::EPlayer::Common, std::nullopt, false},
        Row{pb::EPlayer::MonthCard, false, true}, Row{pb::EPlayer::MonthCard, true, false},
        Row{pb::EPlayer::SuperCard, std::nullopt, true}, Row{pb::EPlayer::SuperCard, true, false}}) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    auto card = std::make_shared<pb::SCMonthCardInfo>();
    // Rows without a card leave the kind unset, so they also check how the message's default is
    // read.
    if (row.kind != pb::EPlayer::Common) card->setEPlayer(row.kind);
    if (row.giftTaken) card->setIsDailyGiveGold(*row.giftTaken);
    // Cleared for each row, so that the single expected event belongs to this row's message.
    events.clear();
    Receive(card);
    EXPECT_EQ(Dot(RedPointType::PlayerMonthCard), row.lit);
    EXPECT_EQ(pay().MonthCardInfo(), card);
    EXPECT_THAT(events, ElementsAre(GameEvent::Player_MonthCardInfoChange));
  }
}

TEST_F(PayActivitiesTest, AnEntryOpenedInItsLastHalfHourIsMarkedUntilRelogin) {
  // With a limit of thirty minutes, 31 minutes lie outside and 29 inside, and the third entry is
  // one millisecond within it.
  const auto later = Activity(1, 2, pb::EAward::AwardNot, kNow + 31 * kMinute);
  const auto soon = Activity(2, 2, pb::EAward::AwardNot, kNow + 29 * kMinute);
  const auto edge = Activity(3, 2, pb::EAward::AwardNot, kNow + PayActivities::kLastHalfHourMs - 1);
  EXPECT_FALSE(pay().ShowsLastHalfHourDot(*later));
  EXPECT_TRUE(pay().ShowsLastHalfHourDot(*soon));
  // All three entries open their popup, but only 2 and 3 are marked, since 1 still has more than
  // half an hour left.
  for (const auto& entry : {later, soon, edge}) {
    pay().OpenActivityEntry(entry);
    Frames(3);
  }
  EXPECT_THAT(pay().PayActivityRedFlagSet(), ElementsAre(2, 3));
  EXPECT_FALSE(pay().ShowsLastHalfHourDot(*soon));
  EXPECT_THAT(Presented(), ElementsAre(1, 2, 3));

  // Reset is what a relogin runs. It drops the marks, so the same activity at the same server time
  // shows its dot again.
  player.Reset();
  EXPECT_THAT(pay().PayActivityRedFlagSet(), IsEmpty());
  EXPECT_TRUE(pay().ShowsLastHalfHourDot(*soon));
}

}  // namespace
}  // namespace game
