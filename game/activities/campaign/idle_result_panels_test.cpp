// The idle earnings popups as a player presses them: the drops' order, the collect and its reward, the free
// and priced purchases, and a bought batch, own or the partner's.
#include "game/activities/campaign/idle_result_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/activities/campaign/campaign_install.h"
#include "game/config/conf_item.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/instance.msg.h"

namespace game {
namespace {

namespace t = testing;
using ::testing::ElementsAre;

// num matters only to tests that look at amounts, so order tests leave it at 1.
std::shared_ptr<pb::DProduce> Drop(std::int32_t sn, std::int32_t num = 1) {
  auto drop = std::make_shared<pb::DProduce>();
  drop->setSn(sn);
  drop->setNum(num);
  return drop;
}

// Reduces drops to their sns in list order, so one ElementsAre checks a whole sort.
std::vector<std::int32_t> Sns(const std::vector<std::shared_ptr<pb::DProduce>>& drops) {
  std::vector<std::int32_t> sns;
  for (const auto& drop : drops) sns.push_back(drop->sn());
  return sns;
}

// Fixture for the popup tests: it installs the campaign screens, reloads the parameters the
// purchases depend on and delivers a player snapshot. A test then sets the day's counters with
// Used, opens a popup, clicks it and plays the server by delivering replies.
class IdleEarningsTest : public t::WidgetsTest {
 protected:
  IdleEarningsTest() {
    InstallCampaign();
    // The purchase ladder is read when the player module starts: two free purchases, then 20 and 40.
    player.DeInit();
    // These parameters have to be loaded between DeInit and Init, because Init is what reads them.
    // The limit of 28800 seconds is 8 hours, and each cost pair is purchase number;price, so
    // "3;20" prices the third purchase of the day at 20.
    t::LoadTable<ConfParam>("Param", R"([
        {"sn": "stagePlaceTimeMax", "value": "28800"}, {"sn": "stagePlaceBuyEarningsMin", "value": "120"},
        {"sn": "stageEarningsDrawNum", "value": "3"}, {"sn": "stagePlaceBuyMaxNum", "value": "4"},
        {"sn": "stagePlaceBuyCostGlodNum", "value": "1;0|2;0|3;20|4;40"}])");
    player.Init();
    t::LoadTable<ConfItem>("Item", R"([
        {"sn": 1, "type": 1, "order": 3, "quality": 1}, {"sn": 2, "type": 1, "order": 3, "quality": 4},
        {"sn": 3, "type": 1, "order": 1, "quality": 1}, {"sn": 4, "type": 0, "order": 9, "quality": 1},
        {"sn": 5, "type": 1, "order": 3, "quality": 4}])");
    Deliver(t::Snapshot(7001, 10));
  }

  // Delivers both of the day's counters in one message, as the server would: purchases already
  // made and partner batches already drawn. Used(2, 0) therefore makes the next purchase the
  // third.
  void Used(std::int32_t bought, std::int32_t drawn) {
    auto daily = std::make_shared<pb::SCDailyResetInfo>();
    for (const auto& [type, used] : {std::pair{pb::EDailyResetType::BuyStageEarningsNum, bought},
                                     std::pair{pb::EDailyResetType::DrawStageEarningsNum, drawn}}) {
      auto entry = std::make_shared<pb::DDailyResetInfo>();
      entry->setType(type);
      entry->setUseValue(used);
      daily->dDailyResetInfo().push_back(entry);
    }
    Deliver(daily);
  }
  static bool On(const engine::Component* widget) { return widget && widget->gameObject()->activeSelf(); }
  static bool On(const engine::GameObject* object) { return object && object->activeSelf(); }
  // A closed popup may still be loaded, so being up needs both a view and its visibility; a popup
  // that was never loaded counts as down.
  static bool Up(const std::string& screen) {
    BasePanel* view = Loaded(screen);
    return view && view->Visible();
  }
};

TEST(IdleDropOrderTest, DropsGoByItemTypeThenOrderThenHigherQualityThenSn) {
  t::LoadTable<ConfItem>("Item", R"([
      {"sn": 1, "type": 1, "order": 3, "quality": 1}, {"sn": 2, "type": 1, "order": 3, "quality": 4},
      {"sn": 3, "type": 1, "order": 1, "quality": 1}, {"sn": 4, "type": 0, "order": 9, "quality": 1},
      {"sn": 5, "type": 1, "order": 3, "quality": 4}])");
  // Sn 5 goes in ahead of sn 2, which equals it in type, order and quality, so a sort that merely
  // kept the input order would fail.
  IdleResultCtrl::Drops drops = {Drop(1), Drop(5), Drop(2), Drop(3), Drop(4)};
  IdleResultCtrl::SortDrops(drops);
  // Type 0 first whatever its order; then order 1; then quality 4 (sn 2 before 5), then quality 1.
  EXPECT_THAT(Sns(drops), ElementsAre(4, 3, 2, 5, 1));
}

TEST_F(IdleEarningsTest, CollectingSendsTheClaimAndAYesStampsTheTimeAndFliesTheShownDrops) {
  auto gathered = std::make_shared<pb::SCInstPlaceEnd>();
  // The message carries milliseconds while stagePlaceTimeMax is in seconds: 28800 * 1000 is
  // exactly the limit, hence a bar fill of 1.0 and equal time texts.
  gathered->setTime(28800 * 1000);
  gathered->drops() = {Drop(1, 10), Drop(4, 2)};
  OpenAndShow("IdleResultPanel", gathered);
  auto* popup = static_cast<IdleResultPanel*>(Loaded("IdleResultPanel"));
  EXPECT_FLOAT_EQ(popup->proTimes->fillAmount(), 1.0f);
  EXPECT_EQ(popup->txtTimes->text(), popup->txtMaxTimes->text());
  EXPECT_EQ(popup->lstAllItems->Count(), 2);
  Picture("campaign", "IdleResult");

  ASSERT_TRUE(Click("IdleResultPanel", "m_closeBtn"));
  EXPECT_EQ(Sent<pb::CSInstPlaceReward>().size(), 1u);
  Frames(4);
  EXPECT_FALSE(Up("IdleResultPanel"));

  // The popup is already closed here, so both replies reach handlers that outlive it. A refusal
  // must show no reward.
  auto refused = std::make_shared<pb::SCInstPlaceReward>();
  refused->setResult(false);
  Deliver(refused);
  Frames(2);
  EXPECT_FALSE(Up("GetBootyPanel"));

  auto collected = std::make_shared<pb::SCInstPlaceReward>();
  collected->setResult(true);
  Deliver(collected);
  Frames(2);
  // ServerTime is in milliseconds and the stamp in seconds, hence the division by 1000.
  EXPECT_EQ(player.PreGetRewardTime(),
            static_cast<std::int32_t>(TimeManager::Instance().ServerTime() / 1000));
  EXPECT_TRUE(Up("GetBootyPanel"));
}

TEST_F(IdleEarningsTest, ThePurchasePopupIsFreeWhileFreePurchasesLastThenPricedAndGreyedWhenUsedUp) {
  struct Case {
    std::int32_t used;
    bool free;
    std::string left, cost;
    bool canBuy;
  };
  // With 1 used, the second purchase costs 0 and one free one is left. With 2 used, the third
  // costs 20 and 4 - 2 = 2 are left. With 4 used, none is left, the cost stays at the last step of
  // 40 and the button is greyed.
  const Case cases[] = {{1, true, "1", "0", true}, {2, false, "2", "20", true}, {4, false, "0", "40", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    Used(c.used, 0);
    OpenAndShow("AddIdleResultPanel");
    auto* popup = static_cast<AddIdleResultPanel*>(Loaded("AddIdleResultPanel"));
    EXPECT_EQ(On(popup->btnFree), c.free);
    EXPECT_EQ(On(popup->btnBuy), !c.free);
    EXPECT_EQ((c.free ? popup->txtFreeTimes : popup->txtBuyTimes)->text(), c.left);
    EXPECT_EQ(popup->txtCost->text(), c.cost);
    EXPECT_EQ(popup->btnBuy->interactable(), c.canBuy);
    EXPECT_EQ(popup->txtMyTimes->text(), std::to_string(c.used));
    if (c.used == 2) Picture("campaign", "AddIdleResult");
    // Closing between cases makes the next OpenAndShow draw from the new counters.
    Manager().Close(PanelRegistry::Find("AddIdleResultPanel"), false);
    Frames(2);
  }
}

TEST_F(IdleEarningsTest, AnOwnPurchaseShowsItsBatchAndFliesAtOnce) {
  // One of the two free purchases is still left, so btnFree is the button on show and can be
  // clicked.
  Used(1, 0);
  OpenAndShow("AddIdleResultPanel");
  ASSERT_TRUE(Click("AddIdleResultPanel", "btnFree"));
  EXPECT_EQ(Sent<pb::CSBuyStagePlaceEarnings>().size(), 1u);
  auto bought = std::make_shared<pb::SCBuyStagePlaceEarnings>();
  bought->drops() = {Drop(1, 300)};
  Deliver(bought);
  Frames(4);
  auto* batch = static_cast<IdleResult_buyPanel*>(Loaded("IdleResult_buyPanel"));
  ASSERT_NE(batch, nullptr);
  ASSERT_TRUE(batch->Visible());
  EXPECT_FALSE(On(batch->goPro));
  EXPECT_EQ(batch->txtTimes->text(), "1");

  ASSERT_TRUE(Click("IdleResult_buyPanel", "btnRecv"));
  Frames(2);
  EXPECT_TRUE(Up("GetBootyPanel"));
  // An own batch needs no consent from the server, so the click must send no draw request.
  EXPECT_TRUE(Sent<pb::CSCpBuyStagePlaceEarnings>(0).empty());
}

TEST_F(IdleEarningsTest, APartnersBatchIsDrawnAndFliesOnlyWhenTheServerAccepts) {
  Used(0, 1);
  auto batch = std::make_shared<pb::DCPEarnings>();
  batch->setCpName("Ilse");
  batch->setUuid("u-1");
  batch->drops() = {Drop(1, 50)};
  // The same batch is tried twice: a non-zero sysMsg refuses it and no reward appears, then 0
  // accepts it and the drops fly.
  for (const int answer : {5301, 0}) {
    SCOPED_TRACE(answer);
    OpenAndShow("IdleResult_buyPanel", batch);
    auto* popup = static_cast<IdleResult_buyPanel*>(Loaded("IdleResult_buyPanel"));
    EXPECT_EQ(popup->txtName->text(), "Ilse");
    EXPECT_EQ(popup->txtTimes->text(), "2");
    EXPECT_TRUE(On(popup->goPro));
    // One of the day's three draws is used, which puts the bar at a third.
    EXPECT_NEAR(popup->proTimes->fillAmount(), 1.0f / 3, 1e-5);
    if (answer == 0) Picture("campaign", "IdleResult_buy");
    ASSERT_TRUE(Click("IdleResult_buyPanel", "btnRecv"));
    Frames(2);
    // Checked before the reply is delivered: the click alone must not show the reward.
    EXPECT_FALSE(Up("GetBootyPanel"));
    auto reply = std::make_shared<pb::SCCpBuyStagePlaceEarnings>();
    reply->setSysMsg(answer);
    reply->setUuid("u-1");
    Deliver(reply);
    Frames(2);
    EXPECT_EQ(Up("GetBootyPanel"), answer == 0);
  }
  // Each of the two clicks sends one request, the refused one included.
  EXPECT_EQ(Sent<pb::CSCpBuyStagePlaceEarnings>(2).size(), 2u);
}

}  // namespace
}  // namespace game
