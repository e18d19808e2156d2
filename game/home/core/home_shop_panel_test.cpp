/*
 * Drives the shop panel through the real HomeModule with hand-made server messages and checks what
 * is shown and what is sent. The fixture installs the home code, raises the shop's "new" flag and
 * sets the server clock; Slot, Shop and Money then build and deliver the messages. After a
 * delivery the tests run frames before they read rows, and they collect the rows anew each time.
 */
#include "game/home/core/home_shop_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/config/conf_item.h"
#include "game/config/testing/load_table.h"
#include "game/home/core/home_install.h"
#include "game/home/core/home_module.h"
#include "game/home/core/home_shop.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"

namespace game {
namespace {

// The server clock's start in milliseconds; the tests give other times as offsets from it.
constexpr std::int64_t kNow = 1'767'225'600'000;

class HomeShopPanelTest : public testing::WidgetsTest {
 protected:
  HomeShopPanelTest() : WidgetsTest({}) {
    InstallHome();
    Deliver(testing::Snapshot(1001, 10));
    home.Init();
    TimeManager::Instance().SetServerTime(kNow);
    auto flags = std::make_shared<pb::SCNewStatus>();
    auto shopFlag = std::make_shared<pb::DNewStatus>();
    shopFlag->setENewStatus(pb::ENewStatus::NewHomeShop);
    // The flag starts raised so that the first test can see opening the panel lower it.
    shopFlag->setIsNew(true);
    flags->dNewStatus().push_back(shopFlag);
    Deliver(flags);
    ShellSeams::Get().popupManager.showTips = [](const std::string &text) { PopupManager::ShowTips(text); };
    // The dialog that makes up a shortfall in gold.
    testing::SysMsgRows::Add({{HomeShop::kGoldDialog, {"Gold", "Pay {0} gold?", 2, {"Pay", "Cancel"}}}});
  }
  // HomeModule is a singleton shared by the tests, so each one undoes the Init of its own
  // constructor.
  ~HomeShopPanelTest() override { home.DeInit(); }

  static std::shared_ptr<pb::DHomeShopInfo> Slot(int index, int moneyType, int price, bool soldOut = false) {
    auto slot = std::make_shared<pb::DHomeShopInfo>();
    slot->setIndex(index);
    slot->setItemSn(2);
    slot->setItemNum(5);
    slot->setMoneyType(moneyType);
    slot->setMoneyValue(price);
    slot->setIsSellOut(soldOut);
    return slot;
  }
  void Shop(std::vector<std::shared_ptr<pb::DHomeShopInfo>> slots, std::int64_t renewal) {
    auto shop = std::make_shared<pb::SCHomeShopInfo>();
    shop->dHomeShopInfo() = std::move(slots);
    shop->setNextStartTime(renewal);
    Deliver(shop);
  }
  void Money(std::int64_t coin, std::int64_t gold) {
    auto money = std::make_shared<pb::DMoney>();
    money->setCoin(coin);
    money->setGold(gold);
    auto change = std::make_shared<pb::SCMoneyInfoChange>();
    change->setMoney(money);
    Deliver(change);
  }
  std::vector<ShopItem *> Rows() {
    std::vector<ShopItem *> rows;
    // Without a shown panel the list stays empty, so a size check must come before indexing.
    if (auto *view = Shown<HomeShopPanel>())
      view->lstShop->Foreach<ShopItem>([&rows](ShopItem *row) { rows.push_back(row); });
    return rows;
  }

  HomeModule &home = HomeModule::Instance();
};

TEST_F(HomeShopPanelTest, TheShopShowsAtOnceThenItsSortedSlotsLogAndCountdown) {
  OpenAndShow("HomeShopPanel");
  ASSERT_TRUE(Opened("HomeShopPanel"));
  EXPECT_TRUE(Rows().empty());
  // The countdown stands at zero here because no renewal time has come, yet the request made on
  // opening is still the only one.
  EXPECT_EQ(Sent<pb::CSHomeShopInfo>().size(), 1u);
  EXPECT_FALSE(PlayerModule::Instance().IsNewStatus(pb::ENewStatus::NewHomeShop));
  EXPECT_FALSE(RedPointManager::Instance().IsShowRed(RedPointType::HomeShopRefresh));

  // Delivered out of order to exercise the sort. The sold-out slot 1 is the cheaper, so
  // GetMinPriceItem passes over its 50 and finds the 300 of slot 2.
  Shop({Slot(2, 1, 300), Slot(1, 2, 50, true)}, kNow + (26LL * 3600 + 5) * 1000);
  auto log = std::make_shared<pb::SCHomeShopBuyInfo>();
  auto record = std::make_shared<pb::DHomeShopBuyInfo>();
  record->setIndex(2);
  record->setName("Quorra");
  record->setTime(kNow - 30'000);
  log->dBuyInfo().push_back(record);
  Deliver(log);
  Frames(2);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Data().idx, 1);
  EXPECT_TRUE(rows[0]->goSellOut->activeSelf());
  EXPECT_FALSE(rows[0]->btnBuy->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->goSellOut->activeSelf());
  EXPECT_EQ(rows[1]->txtCost->text(), "300");
  // Whole hours past a day; the clock has moved on by the frames shown since.
  EXPECT_THAT(Widget<engine::ui::Text>("HomeShopPanel", "txtTime")->text(),
              ::testing::MatchesRegex("26:00:0[45]"));
  EXPECT_NE(Shown<HomeShopPanel>()->GetMinPriceItem(), nullptr);
  Picture("home-shop", "slots");

  // At the renewal the shop is asked for once, and again only after the answer.
  TimeManager::Instance().SetServerTime(kNow + 27LL * 3600 * 1000);
  // The clock is now 59 minutes 55 seconds past the renewal. Five frames at zero add one request,
  // not five, because the first raises m_asked.
  Frames(5);
  EXPECT_EQ(Sent<pb::CSHomeShopInfo>(2).size(), 2u);
  // This answer lowers m_asked but names a renewal already past, so the next countdown asks a
  // third time.
  Shop({Slot(1, 1, 10)}, kNow);
  Frames(3);
  EXPECT_EQ(Sent<pb::CSHomeShopInfo>(3).size(), 3u);
}

TEST_F(HomeShopPanelTest, BuyingPaysWithTheSlotsMoneyOrMakesUpTheShortfallInGold) {
  // Each row sets the two balances and one price, then states the outcome. The third asks 300 with
  // 100 coins, and 250 gold covers the missing 200; the fourth differs in having 150 gold, which
  // does not. In the fifth the price is itself in gold, so 7 against 50 is refused outright.
  const struct {
    const char *name;
    int moneyType, price;
    std::int64_t coin, gold;
    bool dialog;
    std::string tip;
    int sent;  // -1 nothing, 0 without gold, 1 with gold
  } cases[] = {
      {"coin held", 1, 300, 500, 0, false, "", 0},
      {"free", 1, 0, 0, 0, false, "", 0},
      {"coin short, gold covers", 1, 300, 100, 250, true, "", 1},
      {"coin short, gold short", 1, 300, 100, 150, false, "5002", -1},
      {"gold price beyond the gold", 2, 50, 500, 7, false, "5002", -1},
      {"gold price held", 2, 5, 0, 7, false, "", 0},
  };
  OpenAndShow("HomeShopPanel");
  // A running total over the cases, which share one open panel: refusals leave it unchanged, and
  // it ends at 4.
  std::size_t sent = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Money(c.coin, c.gold);
    Shop({Slot(1, c.moneyType, c.price)}, kNow + 60'000);
    Frames(2);
    ASSERT_EQ(Rows().size(), 1u);
    ASSERT_TRUE(engine::ui::UiInput::Click(Rows()[0]->btnBuy->gameObject()));
    Frames(3);
    EXPECT_EQ(!DialogText().empty(), c.dialog);
    if (c.dialog) {
      EXPECT_THAT(DialogText(), ::testing::HasSubstr("200"));
      ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
      Frames(2);
    }
    // A refusal's tip may still show in a later case: what was sent tells those apart.
    if (!c.tip.empty()) {
      EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(5002));
    }
    if (c.sent >= 0) ++sent;
    const auto requests = Sent<pb::CSHomeShopFurniture>(sent);
    // For a refused case this equality is the proof that the click sent nothing.
    ASSERT_EQ(requests.size(), sent);
    if (c.sent >= 0) {
      EXPECT_EQ(requests.back()->index(), 1);
      EXPECT_EQ(requests.back()->isGlod(), c.sent == 1);
    }
  }
}

}  // namespace
}  // namespace game
