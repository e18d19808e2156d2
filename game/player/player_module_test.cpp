#include "game/player/player_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "game/shell/game_center_module.h"
#include "game/shell/player_data.h"
#include "game/shell/session_services.h"
#include "game/testing/game_test.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class PlayerModuleTest : public testing::GameTest {
 protected:
  PlayerModuleTest() {
    module.Init();
    for (GameEvent evt :
         {GameEvent::Player_MoneyChange, GameEvent::Player_NewbieIdChange, GameEvent::Player_Logined}) {
      heard.emplace_back(Messenger::AddListener(
          evt, MessengerCallback<>::Bind(this, [this, evt] { events.push_back(evt); })));
    }
    SessionServices::Get().closeMigratingDataPanel = [this] { ++migrationClosed; };
  }
  ~PlayerModuleTest() override { module.DeInit(); }

  static void SendHumanData(std::int64_t humanId, std::int32_t level = 1) {
    auto base = std::make_shared<pb::DHumanBase>();
    base->setHumanId(humanId);
    base->setLevel(level);
    auto money = std::make_shared<pb::DMoney>();
    money->setGold(7);
    auto human = std::make_shared<pb::DHuman>();
    human->setDHumanBase(base);
    human->setMoney(money);
    auto data = std::make_shared<pb::SCHumanData>();
    data->setDHuman(human);
    MsgHandler::Call(pb::MsgDef::SCHumanData, data);
  }

  static void SendBroData(std::int32_t resultCode, std::optional<std::int64_t> broId) {
    auto data = std::make_shared<pb::SCBroData>();
    data->setResultCode(resultCode);
    if (broId) {
      auto base = std::make_shared<pb::DHumanBase>();
      base->setHumanId(*broId);
      auto bro = std::make_shared<pb::DBro>();
      bro->setDHumanBase(base);
      data->setDBro(bro);
    }
    MsgHandler::Call(pb::MsgDef::SCBroData, data);
  }

  PlayerModule& module = PlayerModule::Instance();
  std::vector<GameEvent> events;
  std::vector<engine::ScopedConnection> heard;
  int migrationClosed = 0;
};

TEST_F(PlayerModuleTest, KeepsTheSnapshotUntilAResetWhileTheAccountValuesStay) {
  EXPECT_EQ(module.humanInfo(), nullptr);
  EXPECT_EQ(module.HumanId(), 0);
  module.setAccountCode("Google|a@b.c");
  module.setAccountID(11);
  module.setBirthdayTime(946684800000);

  SendHumanData(1001);
  ASSERT_NE(module.humanInfo(), nullptr);
  EXPECT_EQ(module.HumanId(), 1001);
  EXPECT_EQ(module.initData()->dHuman(), module.humanInfo());
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_MoneyChange, GameEvent::Player_NewbieIdChange));

  SendBroData(0, 2002);
  module.Reset();
  EXPECT_EQ(module.humanInfo(), nullptr);
  EXPECT_EQ(module.BroInfo(), nullptr);
  EXPECT_EQ(module.AccountCode(), "Google|a@b.c");
  EXPECT_EQ(module.AccountID(), 11);
  EXPECT_EQ(module.BirthdayTime(), 946684800000);
}

TEST_F(PlayerModuleTest, TheFirstPartnerDataOfALoginRunTheFirstLoginWorkOnce) {
  GameCenterModule::Instance().isLogined = false;
  SendBroData(5, 2002);  // refused: nothing kept, no login work
  EXPECT_EQ(module.BroInfo(), nullptr);
  EXPECT_FALSE(GameCenterModule::Instance().isLogined);

  SendBroData(0, std::nullopt);
  EXPECT_EQ(module.BroInfo(), nullptr);
  EXPECT_TRUE(GameCenterModule::Instance().isLogined);
  SendBroData(0, 2002);
  ASSERT_NE(module.BroInfo(), nullptr);
  EXPECT_EQ(module.BroInfo()->dHumanBase()->humanId(), 2002);
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_Logined));
  EXPECT_EQ(migrationClosed, 1);
}

TEST_F(PlayerModuleTest, TheIdleRewardTimeIsKeptPerRoleOnTheDevice) {
  EXPECT_EQ(module.PreGetRewardTime(), -1);  // no role yet
  SendHumanData(1001);
  EXPECT_EQ(module.PreGetRewardTime(), 0);
  module.setPreGetRewardTime(1700000000);
  EXPECT_EQ(engine::Preferences::Instance().GetInt("PreGetRewardTime1001", -5), 1700000000);

  module.Reset();
  engine::Preferences::Instance().SetInt("PreGetRewardTime1002", 42);
  SendHumanData(1002);
  EXPECT_EQ(module.PreGetRewardTime(), 42);
  module.Reset();
  SendHumanData(1001);
  EXPECT_EQ(module.PreGetRewardTime(), 1700000000);
}

TEST_F(PlayerModuleTest, AnswersTheShellsQuestionsAboutThePlayer) {
  PlayerModule::FillSeams();
  SessionServices& services = SessionServices::Get();
  EXPECT_FALSE(services.hasHumanInfo());
  EXPECT_EQ(PlayerData::Get().money(), nullptr);
  EXPECT_EQ(services.broHumanId(), std::nullopt);

  SendHumanData(1001, 9);
  SendBroData(0, -3);
  EXPECT_TRUE(services.hasHumanInfo());
  EXPECT_EQ(services.humanId(), 1001);
  EXPECT_EQ(services.level(), 9);
  EXPECT_EQ(services.broHumanId(), -3);
  ASSERT_NE(PlayerData::Get().money(), nullptr);
  EXPECT_EQ(PlayerData::Get().money()->Gold(), 7);

  retServerInfo server;
  server.sn = 4;
  services.setCurServerInfo(server);
  services.setIsLogin(true);
  EXPECT_EQ(module.curServerInfo()->sn, 4);
  EXPECT_TRUE(module.isLogin());
  services.setPreGetRewardTime(77);
  EXPECT_EQ(module.PreGetRewardTime(), 77);
}

}  // namespace
}  // namespace game
