// The home's furniture screens against the local peer in one process, as the client composes them and a
// player presses them: from the desktop's suite button a suite piece is swapped for the better stored one,
// the empty slot filled and the suite raised; a yellow piece with a twin in storage is given to the
// partner; a wish is taken off the list; the property sheet raises the home and its result leads back to
// the sheet. The client's frames and the peer's clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_home_suite.h"
#include "game/config/conf_player.h"
#include "game/home/core/home_module.h"
#include "game/home/core/house.h"
#include "game/home/screens/furniture_item.h"
#include "game/home/screens/furniture_panels.h"
#include "game/home/screens/house_upgrade_panels.h"
#include "game/home/screens/suite_panels.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/main_ui_panel.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/home.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

using pb::EQuality;
using Scene = HomeModule::EHomeScene;

constexpr std::int32_t kSuite = 7701;
constexpr std::int32_t kLantern = 7701;
constexpr std::int32_t kBench = 7702;

class HomeFurnitureDevPeerTest : public testing::FightPeerTest {
 protected:
  HomeFurnitureDevPeerTest() {
    Rows<ConfHomeFurniture>(SampleTable("HomeFurniture"));
    Rows<ConfHomeLevel>(SampleTable("HomeLevel"));
    Rows<ConfHomeSuite>(SampleTable("HomeSuite"));
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    // A home of level 1 with the courtyard suite half filled by a white lantern; a blue lantern and two
    // yellow benches in storage; the bench wished for in slot 1.
    peer.state().Update([](nlohmann::json& all) {
      nlohmann::json& state = all["home"];
      state["info"]["meHomeLv"] = 1;
      for (const auto& [id, sn, quality] : {std::tuple{"w1", kLantern, 1}, std::tuple{"b1", kLantern, 3},
                                            std::tuple{"y1", kBench, 5}, std::tuple{"y2", kBench, 5}})
        state["info"]["dHomeFurniture"].push_back(
            {{"furnitureSn", sn}, {"furnitureId", id}, {"quality", quality}, {"num", 1}});
      state["suites"]["list"] = {{{"suiteSn", kSuite}, {"furnitureId", {"w1", ""}}, {"quality", 1}}};
      state["suites"]["wish"] = {0, kBench, 0};
    });
    Start();
    home.Init();
    loop.AddFrameService([this] { home.Update(); });
  }
  ~HomeFurnitureDevPeerTest() override {
    home.Hide(false);
    home.DeInit();
  }

  // Logs in, enters the home by the main screen's home tab and waits for the suites and the wishes.
  void EnterHome() {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
        << m_log.Text();
    TimeManager::Instance().SetServerTime(peer.clock().NowMs());
    MainScreenHooks::Get().tabs[main_ui::kHomeTab].show();
    ASSERT_TRUE(PlayUntil([this] {
      return home.eHomeScene() == Scene::HomeSceneShare && home.IsShow() && home.RoomLoaded() &&
             !scenes.IsLoadingMap() && Showing("Home.HomePanel");
    })) << m_log.Text();
    ASSERT_TRUE(PlayUntil([this] {
      return home.FurnitureSuiteDict().contains(kSuite) && home.FurnitureWishList() &&
             home.FurnitureWishList()->size() == 3;
    }));
    // The script's own pushes about suite 1 and its piece f3 are over once f3 is gone.
    ASSERT_TRUE(PlayUntil([this] {
      return home.FurnitureSuiteDict().contains(1) && home.IsFurnitureIdInSuite("f3") &&
             !home.SelfAllFurnitureDict().contains("f3");
    }));
  }
  Home::FurnitureSuiteItem* SuiteRow(std::int32_t suiteSn) {
    auto* view = Screen<Home::FurnitureSutiePanel>("Home.FurnitureSutiePanel");
    return view ? view->lstSuite->Find<Home::FurnitureSuiteItem>([suiteSn](Home::FurnitureSuiteItem* row) {
      return row->Data().dHomeFurnitureSuite->suiteSn() == suiteSn;
    })
                : nullptr;
  }
  Home::FurnitureItem* Piece(std::int32_t suiteSn, std::int32_t slot) {
    Home::FurnitureSuiteItem* row = SuiteRow(suiteSn);
    return row && row->lstPieces ? dynamic_cast<Home::FurnitureItem*>(row->lstPieces->GetItem(slot))
                                 : nullptr;
  }
  std::string Slot(std::int32_t slot) const {
    return home.FurnitureSuiteDict().at(kSuite)->furnitureId()[static_cast<std::size_t>(slot)];
  }
  // From a suite piece's tips to the upgrade screen, confirmed, until the slot holds the new piece.
  void UpgradeSlot(std::int32_t slot, const std::string& expected) {
    ASSERT_TRUE(Press(Piece(kSuite, slot), "btnItem"));
    ASSERT_TRUE(PlayUntil([this] { return Showing("Home.FurnitureTipsPanel"); }));
    ASSERT_TRUE(Press("Home.FurnitureTipsPanel", "btnUpgrade"));
    ASSERT_TRUE(PlayUntil([this] { return Showing("Home.UpgradeFurniturePanel"); }));
    auto* upgrade = Screen<Home::UpgradeFurniturePanel>("Home.UpgradeFurniturePanel");
    EXPECT_EQ(upgrade->newItem->Data().dHomeFurniture->furnitureId(), expected);
    ASSERT_TRUE(Press("Home.UpgradeFurniturePanel", "btnConfirm"));
    ASSERT_TRUE(PlayUntil([this, slot, expected] { return Slot(slot) == expected; })) << m_log.Text();
  }

  HomeModule& home = HomeModule::Instance();
};

TEST_F(HomeFurnitureDevPeerTest, ASuiteFilledWithBetterPiecesIsRaisedAndAYellowTwinGivenAway) {
  EnterHome();
  ASSERT_TRUE(Press("Home.HomePanel", "btnSuite"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.FurnitureSutiePanel"); }));
  ASSERT_NE(SuiteRow(kSuite), nullptr);
  EXPECT_FALSE(SuiteRow(kSuite)->btnUpgrade->gameObject()->activeSelf());
  ASSERT_NE(Piece(kSuite, 0), nullptr);
  EXPECT_TRUE(Piece(kSuite, 0)->CanUpgrade());  // b1 beats w1

  UpgradeSlot(0, "b1");
  UpgradeSlot(1, "y1");
  // Blue and yellow are both above white: the suite can be raised, in place.
  ASSERT_TRUE(PlayUntil([this] { return SuiteRow(kSuite)->btnUpgrade->gameObject()->activeSelf(); }));
  ASSERT_TRUE(Press(SuiteRow(kSuite), "btnUpgrade"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.UpgradeSuitePanel"); })) << m_log.Text();
  EXPECT_EQ(home.FurnitureSuiteDict().at(kSuite)->quality(), EQuality::QualityGreen);
  ASSERT_TRUE(Press("Home.UpgradeSuitePanel", "btnClosePanel"));

  // y2 is stored; with y1 in the suite it is no twin to give away, and it can no longer raise the suite.
  ASSERT_TRUE(Press("Home.FurnitureSutiePanel", "btnUnuse"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.UnuseFurnitureListPanel"); }));
  auto* stored = Screen<Home::UnuseFurnitureListPanel>("Home.UnuseFurnitureListPanel");
  std::vector<std::string> ids;
  stored->lstFurniture->Foreach<Home::FurnitureItem>(
      [&ids](Home::FurnitureItem* row) { ids.push_back(row->Data().dHomeFurniture->furnitureId()); });
  EXPECT_THAT(ids, ::testing::ElementsAre("w1", "y2"));  // f1 stands in suite 1
  auto* y2 = stored->lstFurniture->Find<Home::FurnitureItem>(
      [](Home::FurnitureItem* row) { return row->Data().dHomeFurniture->furnitureId() == "y2"; });
  ASSERT_TRUE(Press(y2, "btnItem"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.FurnitureTipsPanel"); }));
  ASSERT_TRUE(Press("Home.FurnitureTipsPanel", "btnGive"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("DialogPanel"); }));
  ASSERT_TRUE(Press("DialogPanel", "m_confirmBtn"));
  // y1, the other yellow bench, stands in the suite: the peer gives y2 away and the popup closes.
  ASSERT_TRUE(PlayUntil([this] { return !home.SelfAllFurnitureDict().contains("y2"); })) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return !Opened("Home.FurnitureTipsPanel"); }));
  ids.clear();
  stored->lstFurniture->Foreach<Home::FurnitureItem>(
      [&ids](Home::FurnitureItem* row) { ids.push_back(row->Data().dHomeFurniture->furnitureId()); });
  EXPECT_THAT(ids, ::testing::ElementsAre("w1"));
  ASSERT_TRUE(Press("Home.UnuseFurnitureListPanel", "btnClosePanel"));

  // The bench is wished for in slot 1; its tips take it off the list.
  ASSERT_TRUE(Press("Home.FurnitureSutiePanel", "btnShowWish"));
  auto* suites = Screen<Home::FurnitureSutiePanel>("Home.FurnitureSutiePanel");
  auto* wished = dynamic_cast<Home::FurnitureWishItem*>(suites->lstWish->GetItem(1));
  ASSERT_NE(wished, nullptr);
  EXPECT_EQ(wished->furnitureItem->Data().dHomeFurniture->furnitureId(), "y1");  // the suite's bench
  ASSERT_TRUE(Press(wished->furnitureItem, "btnItem"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.FurnitureTipsPanel"); }));
  ASSERT_TRUE(Press("Home.FurnitureTipsPanel", "btnRemoveWish"));
  ASSERT_TRUE(PlayUntil([this] { return (*home.FurnitureWishList())[1] == 0; })) << m_log.Text();
}

TEST_F(HomeFurnitureDevPeerTest, RefusedRequestsComeBackAsTipsAndChangeNothing) {
  EnterHome();
  const auto tipShown = [] {
    BasePanel* tips = View("TipsPanel");
    return tips && tips->Visible();
  };
  struct Case {
    const char* what;
    std::shared_ptr<pb::msg_base> request;
  };
  auto raise = std::make_shared<pb::CSHomeFurnitureSuiteAddQuality>();
  raise->setSuiteSn(kSuite);  // its second slot is empty
  auto swap = std::make_shared<pb::CSHomeFurnitureSuiteChange>();
  swap->setSuiteSn(kSuite);
  swap->setFurnitureSn(kLantern);
  swap->setEQuality(EQuality::QualityRed);  // no such piece
  auto wish = std::make_shared<pb::CSHomeWishFurnitureChange>();
  wish->setFurnitureSn(kBench);
  wish->setIndex(3);  // the list has three slots
  // The gift's answer is the tips popup's: it stays open with the tip.
  auto gift = std::make_shared<pb::CSHomeCPDonateFurniture>();
  gift->setFurnitureSn(kLantern);  // no yellow lantern at all
  gift->setEQuality(EQuality::QualityWhite);
  PanelManager::Instance().Open(PanelRegistry::Find("Home.FurnitureTipsPanel"),
                                Home::FurnitureTipsData{home.SelfAllFurnitureDict().at("w1"), false, true});
  ASSERT_TRUE(PlayUntil([] { return Showing("Home.FurnitureTipsPanel"); }));
  for (const Case& c : {Case{"raise", raise}, Case{"gift", gift}, Case{"swap", swap}, Case{"wish", wish}}) {
    SCOPED_TRACE(c.what);
    PlayUntil([&tipShown] { return !tipShown(); }, 5);
    ConnectAPI::QueuePacket(c.request);
    EXPECT_TRUE(PlayUntil(tipShown, 3));
  }
  EXPECT_TRUE(Showing("Home.FurnitureTipsPanel"));
  EXPECT_EQ(home.FurnitureSuiteDict().at(kSuite)->quality(), EQuality::QualityWhite);
  EXPECT_EQ(Slot(0), "w1");
  EXPECT_TRUE(home.SelfAllFurnitureDict().contains("w1"));
  EXPECT_EQ(*home.FurnitureWishList(), (std::vector<std::int32_t>{0, kBench, 0}));
}

TEST_F(HomeFurnitureDevPeerTest, ThePropertySheetRaisesTheHomeAndTheResultLeadsBackToIt) {
  EnterHome();
  ASSERT_TRUE(PlayUntil([this] { return home.SelfHouse() && home.SelfHouse()->model(); }));
  // The price of leaving level 1: 15 coins.
  auto money = std::make_shared<pb::DMoney>();
  money->setCoin(20);
  pb::SCMoneyInfoChange change;
  change.setMoney(money);
  peer.outbox().Send(change);
  ASSERT_TRUE(PlayUntil([this] { return home.HomeCanUpgrade(); })) << CommonUtils::GetMoney(1);
  ASSERT_TRUE(Press("Home.HomePanel", "btnProperty"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.PropertyPanel"); }));
  auto* sheet = Screen<Home::PropertyPanel>("Home.PropertyPanel");
  EXPECT_EQ(sheet->level.txtLevel->text(), "1");
  ASSERT_TRUE(home.HomeCanUpgrade()) << CommonUtils::GetMoney(1) << " "
                                     << PlayerModule::Instance().humanInfo()->dHumanBase()->level() << " "
                                     << home.HomeInfo()->meHomeLv();
  ASSERT_TRUE(Press("Home.PropertyPanel", "btnUpgrade"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.UpgradeHouseComparisonPanel"); }));
  ASSERT_TRUE(Press("Home.UpgradeHouseComparisonPanel", "btnConfirm"));
  EXPECT_FALSE(Showing("Home.PropertyPanel"));
  // The own house takes the new level after its effect and shows the result.
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.UpgradeHouseResultPanel"); })) << m_log.Text();
  EXPECT_EQ(home.HomeInfo()->meHomeLv(), 2);
  EXPECT_EQ(Screen<Home::UpgradeHouseResultPanel>("Home.UpgradeHouseResultPanel")->level.txtLevel->text(),
            "2");
  ASSERT_TRUE(Press("Home.UpgradeHouseResultPanel", "btnClosePanel"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("Home.PropertyPanel"); }));
}

}  // namespace
}  // namespace game
