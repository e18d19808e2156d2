// The bank's and the top-ups' requests against the local peer in one process: the login brings the time at
// which the action points are full, three coin exchanges go along the ladder (two free, the third for 10
// gold) with the counter coming back after each, a seventh is refused, the month card's gold is taken once,
// and today's partner figures answer the score screen's request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "game/player/player_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/testing/session_fixture.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/msg_def.h"
#include "tests/composed_client.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Runs the shipped client and the local peer together and checks the bank and pay replies from
// both sides. The constructor starts the peer, points the client at it and registers reply
// listeners. A test then logs in, queues packets and runs frames until the listeners or the
// player's data show the result. Expected amounts are read from the peer's state, expected codes
// from the collected answers.
class PayDevPeerTest : public testing::SessionTest {
 protected:
  PayDevPeerTest() : peer(ShippedScript(), devpeer::DevPeer::Options()) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    player.Init();
    PlayerModule::FillSeams();
    // Both replies put their result code into the one list, in order of arrival, so a test that
    // sent both kinds of request would see their codes mixed.
    for (auto id : {pb::MsgDef::SCCoinBuy, pb::MsgDef::SCMonthCardDailyGold}) {
      replies.push_back(
          MsgHandler::Reg(id, MsgHandler::Callback::Bind(this, [this, id](const MsgHandler::Message& m) {
                            // The captured id picks the type to cast to, since one callback serves
                            // two message types.
                            const auto sysMsg = id == pb::MsgDef::SCCoinBuy
                                                    ? MsgHandler::As<pb::SCCoinBuy>(m)->sysMsg()
                                                    : MsgHandler::As<pb::SCMonthCardDailyGold>(m)->sysMsg();
                            answers.push_back(sysMsg);
                          })));
    }
    replies.push_back(MsgHandler::Reg(pb::MsgDef::SCDailyScore,
                                      MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message& m) {
                                        today = MsgHandler::As<pb::SCDailyScore>(m);
                                      })));
  }
  // The player module is a singleton that outlives the fixture, so the Init of the constructor is
  // undone here, before the next test builds its own.
  ~PayDevPeerTest() override { player.DeInit(); }

  // Tests the condition before each frame, for at most 400 frames of 0.05 s, which is 20 s of game
  // time. The 2 ms sleep also lets real time pass between frames.
  bool AdvanceUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < 400; ++frame) {
      if (condition()) return true;
      RunFrames(1, 0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  }
  void Login() {
    retRoleInfo role;
    role.gm_account_id = 11;
    role.gm_account_role_id = 1001;
    module.loginServer(role);
    // Waits only for the coin counter; a test that needs other login data waits for it itself.
    ASSERT_TRUE(AdvanceUntil([this] {
      return player.GetDailyValue(pb::EDailyResetType::CoinBuyNum) != nullptr;
    })) << log().Text();
  }
  // Needs a finished Login, as the counter is dereferenced without a null check.
  std::int32_t CoinsBought() const {
    return player.GetDailyValue(pb::EDailyResetType::CoinBuyNum)->useValue();
  }

  devpeer::DevPeer peer;
  PlayerModule& player = PlayerModule::Instance();
  std::vector<engine::ScopedConnection> replies;
  std::vector<std::int32_t> answers;
  // Null until the score reply comes, which is what the wait for it tests.
  std::shared_ptr<pb::SCDailyScore> today;
};

TEST_F(PayDevPeerTest, CoinExchangesFollowTheLadderUntilTheDaysMost) {
  Login();
  ASSERT_TRUE(AdvanceUntil([this] { return player.ActRecoveryFullTime() > 0; }));
  const std::int64_t left = player.ActRecoveryFullTime() - TimeManager::Instance().ServerTime();
  // 3,724,000 ms is 1 h 2 min 4 s; the lower bound leaves 24 s for time that passes during login.
  EXPECT_GT(left, 3'700'000);
  EXPECT_LE(left, 3'724'000);  // the two clocks may part by a millisecond

  const auto gold = peer.state().Get("/money/gold").get<std::int64_t>();
  for (int exchange = 1; exchange <= 3; ++exchange) {
    // One request at a time: the next goes out only once the counter has reached this exchange's
    // number.
    ConnectAPI::QueuePacket(std::make_shared<pb::CSCoinBuy>());
    ASSERT_TRUE(AdvanceUntil([&] { return CoinsBought() == exchange; })) << exchange;
  }
  EXPECT_EQ(peer.state().Get("/money/gold").get<std::int64_t>(), gold - 10);
  // Each exchange brings 16 coins, so three make 1000 + 48 = 1048.
  EXPECT_EQ(peer.state().Get("/money/coin").get<std::int64_t>(), 1000 + 3 * 16);
  for (int exchange = 4; exchange <= 7; ++exchange)
    ConnectAPI::QueuePacket(std::make_shared<pb::CSCoinBuy>());
  // A refused exchange does not move the counter, so this waits on the answers: three from the
  // loop above and four from this one.
  ASSERT_TRUE(AdvanceUntil([this] { return answers.size() == 7; }));
  EXPECT_THAT(answers, ElementsAre(0, 0, 0, 0, 0, 0, 11301));
  EXPECT_EQ(CoinsBought(), 6);
}

TEST_F(PayDevPeerTest, TheMonthCardsGoldIsTakenOnceAndTodaysFiguresAnswerTheScoreRequest) {
  Login();
  ASSERT_TRUE(AdvanceUntil([this] { return player.Pay().MonthCardInfo() != nullptr; }));
  const auto gold = peer.state().Get("/money/gold").get<std::int64_t>();
  // Both claims are queued before any reply is awaited; the second gets 39001 and the gold rises
  // by 12 once, not by 24.
  for (int claim = 0; claim < 2; ++claim)
    ConnectAPI::QueuePacket(std::make_shared<pb::CSMonthCardDailyGold>());
  ASSERT_TRUE(AdvanceUntil([this] { return answers.size() == 2; }));
  EXPECT_THAT(answers, ElementsAre(0, 39001));
  EXPECT_TRUE(player.Pay().MonthCardInfo()->isDailyGiveGold());
  EXPECT_EQ(peer.state().Get("/money/gold").get<std::int64_t>(), gold + 12);

  ConnectAPI::QueuePacket(std::make_shared<pb::CSDailyScore>());
  ASSERT_TRUE(AdvanceUntil([this] { return today != nullptr; }));
  ASSERT_NE(today->selfScore(), nullptr);
  ASSERT_NE(today->broScore(), nullptr);
  EXPECT_EQ(today->selfScore()->scoreCombat(), 20);
  EXPECT_EQ(today->broScore()->scoreActive(), 30);
}

}  // namespace
}  // namespace game
