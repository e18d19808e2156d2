// The card screens against the local peer in one process: the login's snapshot brings the player's cards
// and their counts, and a star-up from the card info screen comes back as the peer's three answers in either
// order; the screen is redrawn from the new record and the star-up show opens with the new star. The login
// brings the fetters too: the fetter tab raises one and claims a member's gold through the peer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/build_paths.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_fetter.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_model.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_skill_level.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_detail_panels.h"
#include "game/player/screens/card_info_panel.h"
#include "game/player/screens/card_main_panel.h"
#include "game/player/screens/card_relation_view.h"
#include "game/player/screens/card_requests.h"
#include "game/player/screens/testing/card_screens_test.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

constexpr std::int32_t kMorningStar = 3;  // the sample card of three stars

class CardDevPeerTest : public testing::CardScreensTest {
 protected:
  CardDevPeerTest() : peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    // The sample content's cards, as the running client reads them.
    testing::LoadTable<ConfLanguages>("Languages", SampleTable("Languages"));
    testing::LoadTable<ConfCard>("Card", SampleTable("Card"));
    testing::LoadTable<ConfCardAddStar>("CardAddStar", SampleTable("CardAddStar"));
    testing::LoadTable<ConfHonourPromote>("HonourPromote", SampleTable("HonourPromote"));
    testing::LoadTable<ConfSkill>("Skill", SampleTable("Skill"));
    testing::LoadTable<ConfSkillLevel>("SkillLevel", SampleTable("SkillLevel"));
    testing::LoadTable<ConfCardPassiveLevel>("CardPassiveLevel", SampleTable("CardPassiveLevel"));
    testing::LoadTable<ConfCardPassiveItem>("CardPassiveItem", SampleTable("CardPassiveItem"));
    testing::LoadTable<ConfModel>("Model", SampleTable("Model"));
    testing::LoadTable<ConfCardFetter>("CardFetter", SampleTable("CardFetter"));
    CardModule::Instance().Reset();
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [] {
          return CardModule::Instance().GetMyCardInfo(kMorningStar) &&
                 CardModule::Instance().GetCardNum(kMorningStar) &&
                 PlayerModule::Instance().PromoteAdvLv() == 2;
        }))
        << m_log.Text();
  }

  // The peer's answers to a star-up, in this order.
  void AnswerInOrder(std::vector<std::string> order) {
    peer.state().Update([&order](nlohmann::json& all) { all["cards"]["starUpOrder"] = order; });
  }
  PartnerrLVupShowCtrl* StarUpShow() { return CtrlOf<PartnerrLVupShowCtrl, PartnerrLVupShowPanel>(); }

  devpeer::DevPeer peer;
};

TEST_F(CardDevPeerTest, AStarUpComesBackInEitherOrderAndTheShowOpensWithTheNewStar) {
  OpenAndShow("CardMainPanel", pb::EMod::ModCard);
  UIList* list = ListOf("CardMainPanel", "lstAllCards");
  ASSERT_NE(list, nullptr);
  CardItem* morningStar = list->Find<CardItem>(
      [](CardItem* cell) { return cell->Data() && cards::SnOf(*cell->Data()->info) == kMorningStar; });
  ASSERT_NE(morningStar, nullptr);
  EXPECT_EQ(Part<engine::ui::Text>(morningStar, "txtStarPro")->text(), "5/2");
  ASSERT_TRUE(Press(morningStar, "btnCard"));
  ASSERT_TRUE(PumpUntil([] { return Info() && Info()->data(); }));
  Frames(4);
  EXPECT_EQ(TextOf("CardInfoPanel", "txtName"), "晨星");  // the fixture's locale is zhCN

  const struct {
    std::vector<std::string> order;
    std::int32_t star;
  } roads[] = {{{"SCCardAddStar", "SCCardInfo", "SCCardNum"}, 1},
               {{"SCCardInfo", "SCCardNum", "SCCardAddStar"}, 2}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.order.front());
    AnswerInOrder(road.order);
    ASSERT_TRUE(Click("CardInfoPanel", "btnStarUp"));
    ASSERT_TRUE(PumpUntil([this] { return StarUpShow() != nullptr; })) << m_log.Text();
    Frames(4);
    EXPECT_EQ(StarUpShow()->type(), PartnerrLVupShowCtrl::kStarUp);
    EXPECT_EQ(cards::StarOf(*StarUpShow()->data()->info), road.star);
    EXPECT_EQ(TextOf("CardInfoPanel", "txtStar"), std::to_string(road.star));
    // The list, rebuilt on the new counts, shows the new star too.
    CardItem* cell = list->Find<CardItem>(
        [](CardItem* row) { return row->Data() && cards::SnOf(*row->Data()->info) == kMorningStar; });
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cards::StarOf(*cell->Data()->info), road.star);
    if (road.star == 1) Picture("card_screens", "star_up_show");
    Manager().Close(Type("PartnerrLVupShowPanel"), false);
    Frames(4);
  }
  // At the last star the tab shows so, and the peer spent 2 then 3 of the 6 copies.
  EXPECT_TRUE(Showing("CardInfoPanel", "goMaxStar"));
  EXPECT_EQ(CardModule::Instance().GetCardNum(kMorningStar), 1);
}

TEST_F(CardDevPeerTest, AFetterRisesAndPaysAMembersGoldThroughThePeer) {
  ASSERT_TRUE(PumpUntil([] { return CardModule::Instance().CardRelationDict().count(1) == 1; }));
  OpenAndShow("CardMainPanel", pb::EMod::ModCardFetter);
  auto* row = Row<CardRelationItem>("CardMainPanel", "m_relationList", 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Part<engine::ui::Text>(row, "m_levelLb")->text(), "-1");
  EXPECT_EQ(Part<engine::ui::Text>(row, "m_nameLb")->text(), "晨昏之约");
  // Both members are owned (stars 0 and 1): the fetter can be activated.
  ASSERT_TRUE(Press(row, "m_upgradeBtn"));
  ASSERT_TRUE(PumpUntil([this] { return Shown<CardRelationUpgradePanel>() != nullptr; })) << m_log.Text();
  Frames(4);
  EXPECT_EQ(TextOf("CardRelationUpgradePanel", "m_levelLb"), "0");
  EXPECT_EQ(Part<engine::ui::Text>(row, "m_levelLb")->text(), "0");
  EXPECT_FALSE(FindNamed(row->transform(), "m_upgradeBtn")->activeSelf());  // the lowest star is 0
  Manager().Close(Type("CardRelationUpgradePanel"), false);
  Frames(4);

  // The morning star's star 0 is unclaimed.
  ASSERT_TRUE(Press(row, "Gold0"));
  ASSERT_TRUE(PumpUntil([] {
    const auto& fetter = CardModule::Instance().CardRelationDict().at(1);
    return !fetter->starDraw().empty();
  })) << m_log.Text();
  Frames(2);
  EXPECT_FALSE(FindNamed(row->transform(), "Gold0")->activeSelf());
  EXPECT_EQ(peer.state().Get("/fetters/0/starDraw/3"), 0);
}

// At its first star the card may reach passive level 2: the peer merges the slot still open, the screen
// offers the level-up, and the level comes back with the card's record; a level-up with slots open is refused
// with the peer's system message.
TEST_F(CardDevPeerTest, APassiveMergeAndLevelUpComeBackAsTheCardsRecord) {
  OpenAndShow("CardMainPanel", pb::EMod::ModCard);
  CardItem* morningStar = ListOf("CardMainPanel", "lstAllCards")->Find<CardItem>([](CardItem* cell) {
    return cell->Data() && cards::SnOf(*cell->Data()->info) == kMorningStar;
  });
  ASSERT_TRUE(Press(morningStar, "btnCard"));
  ASSERT_TRUE(PumpUntil([] { return Info() && Info()->data(); }));
  Frames(4);
  ASSERT_TRUE(Click("CardInfoPanel", "btnStarUp"));
  ASSERT_TRUE(PumpUntil([this] { return StarUpShow() != nullptr; })) << m_log.Text();
  Manager().Close(Type("PartnerrLVupShowPanel"), false);
  Frames(4);
  ASSERT_TRUE(Click("CardInfoPanel", "tglPassive"));
  Frames(2);
  EXPECT_FALSE(Showing("CardInfoPanel", "btnPassiveLvUp")) << "slot 1 is open";

  const auto passive = [] {
    return CardModule::Instance().GetMyCardInfo(kMorningStar)->dCardPassiveInfo()[0];
  };
  SendCardPassiveMerge(kMorningStar, 1, 1);
  ASSERT_TRUE(PumpUntil([&] { return passive()->itemIndex().size() == 2; })) << m_log.Text();
  Frames(2);
  EXPECT_TRUE(Showing("CardInfoPanel", "btnPassiveLvUp"));
  ASSERT_TRUE(Click("CardInfoPanel", "btnPassiveLvUp"));
  ASSERT_TRUE(PumpUntil([&] { return passive()->passiveLv() == 2; })) << m_log.Text();
  Frames(2);
  EXPECT_EQ(TextOf("CardInfoPanel", "txtPassiveLv"), "2");
  EXPECT_TRUE(passive()->itemIndex().empty());
  EXPECT_FALSE(Showing("CardInfoPanel", "btnPassiveLvUp"));

  SendCardPassiveAddLv(kMorningStar, 1);
  ASSERT_TRUE(PumpUntil([this] { return !Tip().empty(); }));
  EXPECT_EQ(TakeTip(), "msg 31004");
  EXPECT_EQ(passive()->passiveLv(), 2);
}

}  // namespace
}  // namespace game
