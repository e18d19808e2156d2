// The coin top-up screen against the local peer in one process, on the sample content's ladder (two free
// exchanges, then 10 gold): the login's counters give two free exchanges, a press of the free button buys
// one, and the peer's counters bring the screen to the last free one and then to the paid price.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ui_input.h"
#include "game/activities/pass_and_offers/top_up_panels.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

class TopUpScreensDevPeerTest : public testing::WidgetsTest {
 protected:
  TopUpScreensDevPeerTest() : WidgetsTest({"ItemTipsPanel"}), peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    // The sample content's ladder and levels, as the running client reads them when the player module starts.
    player.DeInit();
    testing::LoadTable<ConfParam>("Param", SampleTable("Param"));
    testing::LoadTable<ConfLevelUp>("LevelUp", SampleTable("LevelUp"));
    player.Init();
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this] { return player.GetDailyValue(pb::EDailyResetType::CoinBuyNum) != nullptr; }));
  }

  std::int32_t Bought() const { return player.GetDailyValue(pb::EDailyResetType::CoinBuyNum)->useValue(); }

  devpeer::DevPeer peer;
};

TEST_F(TopUpScreensDevPeerTest, TheFreeButtonBuysAndThePeersCountersMoveTheOffer) {
  OpenAndShow("AddCoinPanel");
  auto* screen = Shown<AddCoinPanel>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->btnFree->gameObject()->activeSelf());
  EXPECT_EQ(screen->txtFreeTimes->text(), "2");

  const auto gold = peer.state().Get("/money/gold").get<std::int64_t>();
  for (int exchange = 1; exchange <= 2; ++exchange) {
    ASSERT_TRUE(engine::ui::UiInput::Click(screen->btnFree->gameObject()));
    ASSERT_TRUE(PumpUntil([&] { return Bought() == exchange; })) << exchange;
    Frames(2);
  }
  EXPECT_FALSE(screen->btnFree->gameObject()->activeSelf());
  EXPECT_TRUE(screen->btnBuy->gameObject()->activeSelf());
  EXPECT_EQ(screen->txtCost->text(), "10");
  EXPECT_EQ(screen->txtBuyTimes->text(), "4");
  EXPECT_EQ(peer.state().Get("/money/gold").get<std::int64_t>(), gold);
}

}  // namespace
}  // namespace game
