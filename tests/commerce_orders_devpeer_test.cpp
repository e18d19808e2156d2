// A commerce order fought against the local peer in one process, as the client composes it and a player
// presses it: in the home, the commerce list's attack starts the staging of the order's stage with its
// monsters; the setup screen's challenge sends the free attempt, which the peer answers with the fight; after
// its last wave the peer reports the monsters, the result screen runs the bar from the last progress to the
// new one, and closing it shows the home again with the list reopened. The client's frames and the peer's
// clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_home_order_business.h"
#include "game/config/conf_home_suite.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/home/core/home_module.h"
#include "game/home/screens/assistant_order_panels.h"
#include "game/home/screens/commerce_order_panels.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/main_ui_panel.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/home_order.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/msg_def.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

using Scene = HomeModule::EHomeScene;
constexpr std::int32_t kOrderCurrency = 14;

class CommerceOrdersDevPeerTest : public testing::FightPeerTest {
 protected:
  CommerceOrdersDevPeerTest() {
    Rows<ConfHomeFurniture>(SampleTable("HomeFurniture"));
    Rows<ConfHomeLevel>(SampleTable("HomeLevel"));
    Rows<ConfHomeSuite>(SampleTable("HomeSuite"));
    Rows<ConfHomeOrderBusiness>(SampleTable("HomeOrderBusiness"));
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    peer.state().Set("/home/info/meHomeLv", 1);
    Start();
    home.Init();
    loop.AddFrameService([this] { home.Update(); });
  }
  ~CommerceOrdersDevPeerTest() override {
    home.Hide(false);
    home.DeInit();
  }

  bool Entered(Scene scene) const {
    return home.eHomeScene() == scene && home.IsShow() && home.RoomLoaded() && home.Player() &&
           !scenes.IsLoadingMap();
  }
  Home::CommerceOrderItem* RowOf(const std::string& orderId) {
    auto* list = Screen<Home::CommerceOrderListPanel>(Home::CommerceOrderListPanel::kClassName);
    if (!list || !list->lstOrders) return nullptr;
    return list->lstOrders->Find<Home::CommerceOrderItem>([&orderId](Home::CommerceOrderItem* row) {
      return row->Order() && row->Order()->orderId() == orderId;
    });
  }
  float Progress(const std::string& orderId) const {
    return HomeModule::GetCommerceOrderProgress(*home.CommerceOrderDict().at(orderId));
  }

  HomeModule& home = HomeModule::Instance();
};

TEST_F(CommerceOrdersDevPeerTest, AttackSetupFightMonsterReportResultAndTheHomeWithTheListAgain) {
  // The login brings the orders; the home tab enters the shared scene.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  TimeManager::Instance().SetServerTime(peer.clock().NowMs());
  EXPECT_TRUE(home.CommerceOrderDict().contains("o1"));
  MainScreenHooks::Get().tabs[main_ui::kHomeTab].show();
  ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneShare); })) << m_log.Text();
  // The home's own pushes of the orders run their course (the claimed o2 goes with the player's award).
  ASSERT_TRUE(PlayUntil([this] { return !home.CommerceOrderDict().contains("o2"); }, 15)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneShare); })) << m_log.Text();

  PanelManager::Instance().Open(PanelRegistry::Find(Home::CommerceOrderListPanel::kClassName));
  ASSERT_TRUE(PlayUntil([this] { return RowOf("o1") != nullptr; }, 2)) << m_log.Text();
  Home::CommerceOrderItem* row = RowOf("o1");
  EXPECT_FALSE(row->goCountdown->activeSelf());  // a special order
  const float before = Progress("o1");
  // This fight beats the order: the monster report and then the finished status follow it.
  peer.state().Set("/homeOrders/damagePer", 1'000'000);

  // Attack: the staging of the order's stage with its two monsters, then the setup screen.
  ASSERT_TRUE(Press(row, "btnAttack"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("FightSetupPanel"); })) << m_log.Text();
  EXPECT_EQ(home.CurrCommerceOrderId(), "o1");
  EXPECT_EQ(deploy.DeployType(), pb::ECardDeploy::homeBusiness);
  EXPECT_EQ(deploy.MonsterList().size(), 2u);

  // Challenge: the free attempt, answered with the fight.
  ASSERT_TRUE(Press("FightSetupPanel", "m_challengeBtn"));
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.BattleKey() == "commerce-7801"; }))
      << m_log.Text();
  EXPECT_TRUE(PlayUntil([this] { return home.CommerceOrderDict().at("o1")->challengeNum() == 0; }, 2));

  // The fight is won; the result waits for the monster report, then runs its bar.
  ASSERT_TRUE(PlayUntil([this] { return home.CurrCommerceFightFinish(); }, 60)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return Showing(Home::CommerceFightResultPanel::kClassName); }, 10))
      << m_log.Text();
  EXPECT_NEAR(Progress("o1"), 0.0f, 1e-6f);
  EXPECT_TRUE(PlayUntil(
      [this] { return home.CommerceOrderDict().at("o1")->status() == pb::EOrderStatus::orderFinish; }, 2));
  EXPECT_FLOAT_EQ(home.LastCommerceOrderProgress(), before);
  PlayUntil([] { return false; }, 0.5);
  auto* result = Screen<Home::CommerceFightResultPanel>(Home::CommerceFightResultPanel::kClassName);
  EXPECT_NEAR(result->sldProgress->value(), 0.0f, 1e-6f);
  EXPECT_TRUE(result->head.goFinished->activeSelf());
  EXPECT_EQ(result->txtShare->text(), CommonUtils::FormatPercentString(before, 40));

  // Closed: the home again, with the list reopened once the loading is behind.
  ASSERT_TRUE(Press(Home::CommerceFightResultPanel::kClassName, "btnOK"));
  ASSERT_TRUE(PlayUntil([this] { return Entered(Scene::HomeSceneShare); }, 30)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return Showing(Home::CommerceOrderListPanel::kClassName); }, 10))
      << m_log.Text();
  ASSERT_NE(RowOf("o1"), nullptr);
  EXPECT_TRUE(RowOf("o1")->btnClaim->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(CommerceOrdersDevPeerTest, ThePeerAnswersTheBoardsSubmitRenewPurchaseAndClaim) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  // The login settles in its place fight first: a scene entered later would close the screens opened here.
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
      << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return home.AssistantOrderList().size() == 2; })) << m_log.Text();
  std::int32_t used = -1;
  const auto left = [&used] {
    return PlayerModule::Instance().GetLeftDailyValue(pb::EDailyResetType::HomeOrderAppointBuyNum, used);
  };
  ASSERT_TRUE(PlayUntil([&] { return left() == 6; }, 3)) << m_log.Text();
  EXPECT_EQ(used, 0);

  // A submitted order brings its reward screen; the board is empty until a renew.
  auto submit = std::make_shared<pb::CSHomeOrderAppointSubmit>();
  submit->setOrderId("a1");
  submit->cardSnList() = {3};
  ConnectAPI::QueuePacket(submit);
  ASSERT_TRUE(PlayUntil([this] { return home.AssistantOrderList().empty(); })) << m_log.Text();
  EXPECT_TRUE(PlayUntil([] { return Opened(Home::AssistantOrderRewardPanel::kClassName); }, 2))
      << m_log.Text();

  // A renew without the order currency is refused with the shortage message and keeps the board empty.
  std::vector<std::int32_t> renewReplies;
  const engine::ScopedConnection hearing = MsgHandler::Reg(
      pb::MsgDef::SCHomeOrderChange,
      MsgHandler::Callback::Bind(&renewReplies, [&renewReplies](const MsgHandler::Message& m) {
        renewReplies.push_back(MsgHandler::As<pb::SCHomeOrderChange>(m)->sysMsg());
      }));
  ConnectAPI::QueuePacket(std::make_shared<pb::CSHomeOrderChange>());
  ASSERT_TRUE(PlayUntil([&renewReplies] { return renewReplies.size() == 1; })) << m_log.Text();
  EXPECT_EQ(renewReplies[0], 34011);
  EXPECT_TRUE(home.AssistantOrderList().empty());

  // The currency screen's free purchase: the counter moves on and the granted currency flies in and is held.
  PanelManager::Instance().Open(PanelRegistry::Find("AddAssistantOrderCurrencyPanel"));
  ASSERT_TRUE(PlayUntil([] { return Showing("AddAssistantOrderCurrencyPanel"); }, 2)) << m_log.Text();
  ASSERT_TRUE(Press("AddAssistantOrderCurrencyPanel", "btnFree"));
  ASSERT_TRUE(PlayUntil([] { return Opened("GetBootyPanel"); })) << m_log.Text();
  EXPECT_TRUE(PlayUntil([&] { return left() == 5; }, 3));
  EXPECT_TRUE(PlayUntil([] { return CommonUtils::GetMoney(kOrderCurrency) == 100; }, 3));
  EXPECT_EQ(peer.state().Get("/money/money14"), 100);
  ASSERT_TRUE(PlayUntil([] { return !Opened("GetBootyPanel"); })) << m_log.Text();

  // Now the renew takes its price and brings the new board.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSHomeOrderChange>());
  ASSERT_TRUE(PlayUntil([this] { return home.AssistantOrderList().size() == 1; })) << m_log.Text();
  EXPECT_EQ(home.AssistantOrderList()[0]->orderId(), "a3");
  EXPECT_EQ(renewReplies.back(), 0);
  EXPECT_EQ(CommonUtils::GetMoney(kOrderCurrency), 0);
  EXPECT_EQ(peer.state().Get("/money/money14"), 0);

  // The finished commerce order claimed: its reward, then the player's award ends it.
  auto claim = std::make_shared<pb::CSHomeOrderReceive>();
  claim->setOrderId("o2");
  ConnectAPI::QueuePacket(claim);
  ASSERT_TRUE(PlayUntil([this] { return Opened(Home::CommerceOrderRewardPanel::kClassName); }))
      << m_log.Text();
  EXPECT_TRUE(PlayUntil(
      [this] {
        const auto found = home.CommerceOrderDict().find("o2");
        return found == home.CommerceOrderDict().end() ||
               found->second->status() == pb::EOrderStatus::orderEnd;
      },
      2));
  EXPECT_EQ(peer.state().Get("/homeOrders/commerce/1/status"), 3);
}

}  // namespace
}  // namespace game
