// The home against the local peer in one process, on the peer's standing clock moved by hand: the home, the
// player's and the partner's furniture pushed a second apart, a suite and its slot, a removal that keeps the
// best quality, the commerce orders with a monster report and a shared order's two honorees; then the shop
// with a purchase.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_home_suite.h"
#include "game/config/testing/load_table.h"
#include "game/home/core/home_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/login.msg.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;

constexpr std::int64_t kPartner = 1002;

class HomeDevPeerTest : public testing::WidgetsTest, protected testing::HeardEvents {
 protected:
  HomeDevPeerTest() : WidgetsTest({}), peer(ShippedScript(), StandingClock()) {
    EXPECT_TRUE(peer.Start());
    // A real partner, so that a shared commerce order waits for both honorees.
    peer.state().Set("/partner/bro/dHumanBase/humanId", kPartner);
    testing::LoadTable<ConfHomeFurniture>("HomeFurniture", SampleTable("HomeFurniture"));
    testing::LoadTable<ConfHomeLevel>("HomeLevel", SampleTable("HomeLevel"));
    testing::LoadTable<ConfHomeSuite>("HomeSuite", SampleTable("HomeSuite"));
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    home.Init();
    EXPECT_TRUE(LogInAtPeer(peer, Pump(), [] { return PlayerModule::Instance().HumanId() != 0; }))
        << m_log.Text();
    if (!PlayerModule::Instance().HasCp()) ConnectAPI::QueuePacket(std::make_shared<pb::CSBroData>());
    EXPECT_TRUE(PumpUntil([] { return PlayerModule::Instance().HasCp(); })) << m_log.Text();
  }
  ~HomeDevPeerTest() override { home.DeInit(); }

  std::function<bool(const std::function<bool()>&)> Pump() {
    return [this](const std::function<bool()>& done) { return PumpUntil(done); };
  }
  // The peer's clock a second on, and the pushes then due handled.
  bool Second(const std::function<bool()>& arrived) {
    peer.clock().Advance(std::chrono::seconds(1));
    return PumpUntil(arrived);
  }
  static bool Dot(RedPointType type) { return RedPointManager::Instance().IsShowRed(type); }

  devpeer::DevPeer peer;
  HomeModule& home = HomeModule::Instance();
};

TEST_F(HomeDevPeerTest, TheHomeAndItsPushesOnThePeersClock) {
  // Asked for once (a partner change would ask by itself), so that each push is scheduled once.
  PumpUntil([this] { return home.HomeInfo() != nullptr; }, std::chrono::milliseconds(300));
  if (!home.HomeInfo()) home.RequestHomeInfo();
  ASSERT_TRUE(PumpUntil([this] { return home.HomeInfo() != nullptr; }));
  EXPECT_EQ(home.SelfAllFurnitureDict().size(), 2u);
  EXPECT_EQ(home.CpAllFurnitureDict().size(), 1u);
  EXPECT_TRUE(home.IsFurniturePlaced("f1"));
  EXPECT_TRUE(Dot(RedPointType::HomeDesignProceeds));  // the fruit piece f2 is stored
  Hear({GameEvent::Home_FurnitureInfoChange, GameEvent::Home_FurnitureMaxQualityChange,
        GameEvent::Home_FurnitureSuiteChange, GameEvent::Home_CommerceOrderChange});

  // The own push raises the best quality; the partner's fills only the partner's map.
  ASSERT_TRUE(Second([this] { return home.CpAllFurnitureDict().contains("c2"); }));
  EXPECT_TRUE(home.SelfAllFurnitureDict().contains("f3"));
  EXPECT_EQ(home.BestQuality(1), pb::EQuality::QualityYellow);
  EXPECT_THAT(events,
              ElementsAre(GameEvent::Home_FurnitureMaxQualityChange, GameEvent::Home_FurnitureInfoChange));

  // The suite, then the yellow piece into its empty slot: flagged new.
  home.BuildFurnitureSnToSuiteDict();
  ASSERT_TRUE(Second([this] { return home.FurnitureSuiteDict().contains(1); }));
  ASSERT_TRUE(Second([this] { return home.IsFurnitureIdInSuite("f3"); }));
  EXPECT_TRUE(home.FurnitureIsNew("f3"));
  EXPECT_TRUE(Dot(RedPointType::HomeDesignDecorate));

  // Removed, the best piece leaves its quality behind.
  events.clear();
  ASSERT_TRUE(Second([this] { return !home.SelfAllFurnitureDict().contains("f3"); }));
  EXPECT_EQ(home.BestQuality(1), pb::EQuality::QualityYellow);
  EXPECT_THAT(events, ElementsAre(GameEvent::Home_FurnitureInfoChange));

  // The commerce orders, and the monster report for the slots it names.
  ASSERT_TRUE(Second([this] { return home.CommerceOrderDict().size() == 2; }));
  EXPECT_TRUE(Dot(RedPointType::HomeCommerceOrder));  // o2 is finished
  EXPECT_TRUE(home.CanAcceptPrizeOrChallengeInCommerce());
  ASSERT_TRUE(Second([this] {
    const auto& monsters = home.CommerceOrderDict().at("o1")->dHomeMonster();
    return monsters.size() == 2 && monsters[1]->hpCurPer() == 250'000;
  }));
  EXPECT_NEAR(HomeModule::GetCommerceOrderProgress(*home.CommerceOrderDict().at("o1")), 0.625f, 1e-6f);

  // The shared order stays after the partner's award and goes with the player's.
  ASSERT_TRUE(Second([this] { return home.CommerceOrderDict().at("o2")->awardId1() == kPartner; }));
  EXPECT_TRUE(home.CommerceOrderDict().contains("o2"));
  ASSERT_TRUE(Second([this] { return !home.CommerceOrderDict().contains("o2"); }));
}

TEST_F(HomeDevPeerTest, TheShopSortedAndAPurchaseSoldOutAndLogged) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSHomeShopInfo>());
  ASSERT_TRUE(PumpUntil([this] { return home.Shop().ShopInfoList().size() == 3; }));
  EXPECT_EQ(home.Shop().ShopInfoList()[0]->index(), 1);
  EXPECT_EQ(home.Shop().ShopRefreshTime(), peer.clock().NowMs() + 93'600'000);
  // The log comes in a message of its own after the slots.
  ASSERT_TRUE(PumpUntil([this] { return home.Shop().ShopBuyInfoList().size() == 1; }));

  HomeShop::SendBuy(2, false);
  ASSERT_TRUE(PumpUntil([this] { return home.Shop().SlotAt(2)->isSellOut(); }));
  ASSERT_TRUE(PumpUntil([this] { return home.Shop().ShopBuyInfoList().size() == 2; }));
  EXPECT_EQ(home.Shop().ShopBuyInfoList()[0]->index(), 2);  // newest first
  Frames(2);
  EXPECT_TRUE(Opened("GetProducePanel"));
}

}  // namespace
}  // namespace game
