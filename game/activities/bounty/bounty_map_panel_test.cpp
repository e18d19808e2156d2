// The bounty map, the bounty detail and the award record: which bounties are listed and locked and which one
// tells its condition, the navigation's scroll and mark, the cards a bounty helps, the detail's rewards and
// its two ways to a team, and the award record newest first.
#include "game/activities/bounty/bounty_map_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/bounty/bounty_award_panel.h"
#include "game/activities/bounty/bounty_map_detail_panel.h"
#include "game/activities/bounty/testing/bounty_test.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_item.h"
#include "game/config/conf_resource_get.h"
#include "game/config/conf_stage.h"
#include "game/player/card_module.h"
#include "game/player/resource_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/time_manager.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Supplies the texts and stages the map reads and builds bounty tables from a list of unlock
// stages. Tests call Bounties before opening a panel, since the rows are made from the table when
// the panel is shown.
class BountyMapPanelTest : public testing::BountyTest {
 protected:
  BountyMapPanelTest() {
    Texts({{"bountyTypeNames", "Bounties|Team"},
           {"Code_BountyMapItem_1", "after {0}"},
           {"Code_BountyMapCardItem_1", "Top level"}});
    // Stages 1 to 3 are the only ones that exist, so any other nonzero unlock stage keeps a bounty
    // off the map.
    testing::LoadTable<ConfStage>("Stage", R"([{"sn": 1, "name": "Road"}, {"sn": 2, "name": "Bridge"},
        {"sn": 3, "name": "Hill"}])");
  }
  // Bounties of those unlock stages, sn 1 up.
  static void Bounties(const std::vector<int>& unlockStages) {
    // Builds the table as JSON text: {0, 1} gives B1 with unlock stage 0 and B2 with unlock stage
    // 1. The bounties differ only in sn, name and unlock stage; their cost of 10 and their four
    // rewards are the same.
    std::string rows;
    for (std::size_t i = 0; i < unlockStages.size(); ++i) {
      rows += std::string(rows.empty() ? "" : ",") + R"({"sn": )" + std::to_string(i + 1) +
              R"(, "name": "B)" + std::to_string(i + 1) + R"(", "unlockStageSn": )" +
              std::to_string(unlockStages[i]) +
              R"(, "consumeAct": 10, "stageList": ["12"], "showAward": ["2;1", "3;0", "7", "99;1"]})";
    }
    testing::LoadTable<ConfBounty>("Bounty", "[" + rows + "]");
  }
  // Each listed row as "<name>", with " locked" and its condition text when shown.
  std::vector<std::string> MapRows() {
    std::vector<std::string> rows;
    Shown<BountyMapPanel>()->m_mapList->Foreach<BountyMapItem>([&rows](BountyMapItem* row) {
      // Inactive rows are passed over, so the result holds what the player sees, in list order.
      if (!row->gameObject()->activeSelf()) return;
      std::string text = row->m_nameLb->text();
      if (row->m_lockGo->activeSelf()) text += " locked";
      if (row->txtUnlock->gameObject()->activeSelf()) text += " (" + row->txtUnlock->text() + ")";
      if (row->goGuide->activeSelf()) text += " guide";
      rows.push_back(text);
    });
    return rows;
  }
};

TEST_F(BountyMapPanelTest, OnlyTheFirstLockedBountyTellsItsCondition) {
  // Stage 9 does not exist: that bounty is not listed.
  Bounties({0, 1, 2, 3, 3, 9});
  // At 1, stages 0 and 1 are open and stage 2 is the first above it, so B3 is the bounty that
  // names its stage, Bridge. B4 and B5 wait for stage 3 and show the lock alone.
  player.setCurAwardRepSn(1);
  OpenAndShow("BountyMapPanel");
  EXPECT_EQ(Widget<engine::ui::Text>("BountyMapPanel", "txtName")->text(), "Bounties");
  EXPECT_THAT(MapRows(), ElementsAre("B1", "B2", "B3 locked (after Bridge)", "B4 locked", "B5 locked"));
  Picture("bounty", "BountyMap");
  std::vector<engine::Color> backgrounds;
  Shown<BountyMapPanel>()->m_mapList->Foreach<BountyMapItem>(
      [&backgrounds](BountyMapItem* row) { backgrounds.push_back(row->imgBg->color()); });
  // Index 2 is B3, the first locked row, and index 0 is the open B1; the color compared is the
  // grey tint.
  EXPECT_EQ(backgrounds[2], (engine::Color{0, 0, 1, 1}));
  EXPECT_NE(backgrounds[0], (engine::Color{0, 0, 1, 1}));

  // A locked bounty takes no press; an open one opens its detail.
  Shown<BountyMapPanel>()->m_mapList->Foreach<BountyMapItem>([](BountyMapItem* row) {
    if (row->Locked()) engine::ui::UiInput::Click(row->m_btn->gameObject());
  });
  // Gives a panel time to open, so that the check below would notice one.
  Frames(4);
  EXPECT_FALSE(Opened("BountyMapDetailPanel"));
  BountyMapItem* open = nullptr;
  Shown<BountyMapPanel>()->m_mapList->Foreach<BountyMapItem>([&open](BountyMapItem* row) {
    // Keeps the first unlocked row, B1, whose name the detail must then show.
    if (!open && !row->Locked()) open = row;
  });
  ASSERT_TRUE(engine::ui::UiInput::Click(open->m_btn->gameObject()));
  Frames(4);
  EXPECT_EQ(Widget<engine::ui::Text>("BountyMapDetailPanel", "m_nameLb")->text(), "B1");
}

TEST_F(BountyMapPanelTest, TheNavigationScrollsToItsBountyAfterATenthOfASecondOnce) {
  Bounties({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Set before the panel opens, because OnPanelShow reads it once and puts it back to 0.
  ResourceModule::Instance().setGuideBountySn(3);
  OpenAndShow("BountyMapPanel");
  // The mark is still on B3 although the value is already 0: the rows were filled before it was
  // cleared.
  EXPECT_THAT(MapRows(), ElementsAre("B1", "B2", "B3 guide", "B4", "B5", "B6", "B7", "B8", "B9", "B10"));
  EXPECT_EQ(ResourceModule::Instance().GuideBountySn(), 0);
  // Six frames of 0.02 s make 0.12 s, just past the 0.1 s delay of the scroll. Bounty 3 has index
  // 2 of 10, hence (10 − 2) ÷ 10 = 0.8.
  Frames(6, 0.02);
  EXPECT_FLOAT_EQ(Shown<BountyMapPanel>()->srMap->normalizedPosition().y, 0.8f);
}

TEST_F(BountyMapPanelTest, ABountyShowsTheFirstEightOfTheCardsItHelpsByQualityThenLevel) {
  Bounties({0, 0});
  // Cards 1..12 of qualities 1..3, their passive at level n % 5 + 1 (top level 5); each passive's item comes
  // from bounty 1 but card 12's, which comes from bounty 2.
  std::string cards, stars, levels;
  for (int sn = 1; sn <= 12; ++sn) {
    // Card 8, for example, gets quality 8 % 3 + 1 = 3 and level 8 % 5 + 1 = 4.
    const std::string s = std::to_string(sn), quality = std::to_string(sn % 3 + 1),
                      level = std::to_string(sn % 5 + 1);
    cards += std::string(sn == 1 ? "" : ",") + R"({"sn": )" + s + R"(, "cardType": 2})";
    stars += std::string(sn == 1 ? "" : ",") + R"({"sn": )" + s + R"(, "star": 1, "quality": )" + quality +
             R"(, "icon": "card_)" + s + R"(", "maxPassiveLv": 5})";
    levels += std::string(sn == 1 ? "" : ",") + R"({"sn": )" + s + R"(, "several": 1, "passiveLv": )" +
              level + R"(, "confCardPassiveLevelsub": [{"cardPassiveItemSn": )" + (sn == 12 ? "2" : "1") +
              "}]}";
  }
  testing::LoadTable<ConfCard>("Card", "[" + cards + "]");
  testing::LoadTable<ConfCardAddStar>("CardAddStar", "[" + stars + "]");
  testing::LoadTable<ConfCardPassiveLevel>("CardPassiveLevel", "[" + levels + "]");
  // The two chains differ from here on: passive item 1 leads through item 50 and resource 500 to
  // bounty 1, passive item 2 through item 51 and resource 501 to bounty 2.
  testing::LoadTable<ConfCardPassiveItem>("CardPassiveItem", R"([
      {"sn": 1, "confCardPassiveItemsub": [{"costItemSn": 50, "costItemNum": 1}]},
      {"sn": 2, "confCardPassiveItemsub": [{"costItemSn": 51, "costItemNum": 1}]}])");
  testing::LoadTable<ConfItem>("Item", R"([{"sn": 50, "resourceSn": 500}, {"sn": 51, "resourceSn": 501}])");
  testing::LoadTable<ConfResourceGet>("ResourceGet", R"([{"sn": 500, "index": 1, "typePar": 1},
      {"sn": 501, "index": 1, "typePar": 2}])");
  std::vector<std::shared_ptr<pb::DCardInfo>> owned;
  // The level given here must equal the one in the level table above, since the lookup goes by
  // card, several and level; otherwise the chain would break and the card match no bounty.
  for (int sn = 1; sn <= 12; ++sn)
    owned.push_back(testing::Card(sn, 1, std::make_pair(sn % 5 + 1, std::vector<int>{})));
  CardModule::Instance().UpdateMyCard(owned);

  // Eleven cards lead to bounty 1. Cards 3, 6 and 9 have quality 1 and sort behind the other
  // eight, so the cap leaves them out, even card 9 with its level of 5.
  std::vector<std::int32_t> shown;
  for (const auto& card : BountyMapCtrl::MatchingCards(*ConfBounty::Get(1)))
    shown.push_back(card->dBaseInfo()->cardSn());
  // Quality 3: 2 (level 3), 5 (1), 8 (4), 11 (2); quality 2: 1 (2), 4 (5), 7 (3), 10 (1).
  EXPECT_THAT(shown, ElementsAre(8, 2, 11, 5, 4, 7, 1, 10));

  OpenAndShow("BountyMapPanel");
  std::vector<std::string> firstRow;
  Shown<BountyMapPanel>()->m_mapList->Foreach<BountyMapItem>([&firstRow](BountyMapItem* row) {
    // Bounty 2 has a row with a card list of its own; only the first row's cards are gathered.
    if (row->idx != 0) return;
    row->m_cardList->Foreach<BountyMapCardItem>([&firstRow](BountyMapCardItem* card) {
      if (card->gameObject()->activeSelf())
        firstRow.push_back(card->imgIcon->sprite() +
                           (card->imgIcon->color() == engine::Color{0, 0, 1, 1} ? " grey" : ""));
    });
  });
  // Card 4's passive is at its top level: greyed.
  EXPECT_THAT(firstRow, ElementsAre("card_8", "card_2", "card_11", "card_5", "card_4 grey", "card_7",
                                    "card_1", "card_10"));

  // A card pressed opens its detail; one at its top level tells so first.
  for (const auto& [sn, tip] : {std::pair(4, "Top level"), std::pair(8, "")}) {
    SCOPED_TRACE(sn);
    BountyMapCardItem* pressed = nullptr;
    Shown<BountyMapPanel>()->m_mapList->Foreach<BountyMapItem>([&pressed, sn](BountyMapItem* row) {
      if (row->idx != 0) return;
      row->m_cardList->Foreach<BountyMapCardItem>([&pressed, sn](BountyMapCardItem* card) {
        if (card->gameObject()->activeSelf() && card->Data()->dBaseInfo()->cardSn() == sn) pressed = card;
      });
    });
    ASSERT_NE(pressed, nullptr);
    // Drops the screens recorded so far, so that the list checked below holds only what this press
    // opened.
    testing::ShownScreens().clear();
    ASSERT_TRUE(engine::ui::UiInput::Click(pressed->btnItem->gameObject()));
    EXPECT_EQ(ShownTip(), tip);
    ASSERT_THAT(ShownNames(), ElementsAre("CardDetailPanel"));
    // Compares pointers: the detail gets the very card object the row holds, not a copy.
    EXPECT_EQ(std::any_cast<std::shared_ptr<pb::DCardInfo>>(testing::ShownScreens()[0].data),
              pressed->Data());
    // Closed again so that the next pass starts from the map.
    Manager().Close(Type("CardDetailPanel"), false);
    Frames(2);
  }
}

TEST_F(BountyMapPanelTest, TheDetailShowsTheRewardsAndStartsATeamAloneOrWithFriends) {
  Bounties({0});
  // Only items 2 and 3 exist, which leaves the last two of the four showAward entries without an
  // item to draw.
  testing::LoadTable<ConfItem>(
      "Item", R"([{"sn": 2, "icon": "gem", "quality": 4}, {"sn": 3, "icon": "coin", "quality": 1}])");
  OpenAndShow("BountyMapDetailPanel", ConfBounty::Get(1));
  EXPECT_EQ(Widget<engine::ui::Text>("BountyMapDetailPanel", "m_actLb")->text(), "10");
  std::vector<std::string> awards;
  // An undrawn row still takes its place in the list and is written as "-", so the four results
  // line up with the four entries.
  Shown<BountyMapDetailPanel>()->m_awardList->Foreach<BountyMapAwardItem>([&awards](BountyMapAwardItem* row) {
    // "7" has no flag and item 99 does not exist: both rows stay undrawn.
    if (row->gameObject()->activeSelf())
      awards.push_back(row->Item() ? row->m_icon->sprite() + " " + row->imgQuality->sprite() +
                                         (row->goUnusual->activeSelf() ? " rare" : "")
                                   : "-");
  });
  EXPECT_THAT(awards, ElementsAre("gem a_yuan009 rare", "coin a_yuan020", "-", "-"));
  Picture("bounty", "BountyMapDetail");

  // A drawn reward pressed shows its tips: no count, no use, the count line; an undrawn one shows nothing.
  std::vector<BountyMapAwardItem*> rows;
  Shown<BountyMapDetailPanel>()->m_awardList->Foreach<BountyMapAwardItem>([&rows](BountyMapAwardItem* row) {
    if (row->gameObject()->activeSelf()) rows.push_back(row);
  });
  ASSERT_EQ(rows.size(), 4u);
  testing::ShownScreens().clear();
  // The undrawn row is pressed first; the single ItemTipsPanel found afterwards shows that this
  // press opened nothing.
  ASSERT_TRUE(engine::ui::UiInput::Click(rows[2]->btnItem->gameObject()));
  ASSERT_TRUE(engine::ui::UiInput::Click(rows[0]->btnItem->gameObject()));
  Frames(4);
  ASSERT_THAT(ShownNames(), ElementsAre("ItemTipsPanel"));
  // The reference form of any_cast throws on another type, so this also checks that the screen was
  // given an ItemTipsData.
  const auto& tips = std::any_cast<const ItemTipsData&>(testing::ShownScreens()[0].data);
  EXPECT_EQ(tips.item->sn(), 2);
  EXPECT_EQ(tips.count, 0);
  EXPECT_FALSE(tips.owned);
  EXPECT_TRUE(tips.showCount);
  Manager().Close(Type("ItemTipsPanel"), false);
  Frames(2);

  UsePlatform(2);
  // The answer is set up before the press that sends the request.
  centre.Reply("/Team/createTeam", R"({"retcode":0})");
  ASSERT_TRUE(Click("BountyMapDetailPanel", "m_singleBtn"));
  // The request does not have to be out when the press returns, so the test pumps until one has
  // arrived.
  ASSERT_TRUE(PumpUntil([this] { return !centre.Requests().empty(); }));
  EXPECT_EQ(centre.Requests().back().path, "/Team/createTeam");
  EXPECT_EQ(centre.Requests().back()["bountySn"], "1");
  // Starting alone leaves the detail open, which is why the friend button can be pressed next on
  // the same panel.
  EXPECT_TRUE(Opened("BountyMapDetailPanel"));

  ASSERT_TRUE(Click("BountyMapDetailPanel", "m_friendBtn"));
  Frames(4);
  EXPECT_FALSE(Opened("BountyMapDetailPanel"));
  // The friend picker asks for its players before it shows.
  EXPECT_TRUE(Manager().IsWaitingShow(Type("BountyInviteFriendPanel")));
  // One request for players, sent while the picker is still waiting to show.
  EXPECT_EQ(Sent<pb::CSNewbieOnline>().size(), 1u);
}

TEST_F(BountyMapPanelTest, TheAwardRecordListsTheRewardsNewestFirstWithTheirAge) {
  OpenAndShow("BountyAwardPanel");
  // With nothing recorded the panel still opens, with an empty list.
  EXPECT_EQ(Shown<BountyAwardPanel>()->m_list->Count(), 0);
  Manager().Close(Type("BountyAwardPanel"), false);
  Frames(2);

  // Makes a new one-entry drop for each call, so the two records share no object.
  const auto drops = [](std::int32_t sn) {
    auto drop = std::make_shared<pb::DProduce>();
    drop->setSn(sn);
    drop->setNum(1);
    return std::vector<std::shared_ptr<pb::DProduce>>{drop};
  };
  TimeManager::Instance().SetServerTime(1'000'000);
  bounty.AddAward(drops(2));
  TimeManager::Instance().SetServerTime(1'060'000);
  bounty.AddAward(drops(3));
  // The ages are counted from this time: 1'180'000 − 1'060'000 = 120'000 for the second award and
  // 1'180'000 − 1'000'000 = 180'000 for the first. The later award has the smaller age and comes
  // first.
  TimeManager::Instance().SetServerTime(1'180'000);
  OpenAndShow("BountyAwardPanel");
  std::vector<std::string> records;
  Shown<BountyAwardPanel>()->m_list->Foreach<BountyAwardItem>([&records](BountyAwardItem* row) {
    if (row->gameObject()->activeSelf()) records.push_back(row->txtTime->text());
  });
  EXPECT_THAT(records, ElementsAre(ChatModule::ShowTime(120'000), ChatModule::ShowTime(180'000)));
  Picture("bounty", "BountyAward");
  Frames(5, 0.02);
  // A vertical position of 1 is the top of the list, where the newest record stands.
  EXPECT_FLOAT_EQ(Shown<BountyAwardPanel>()->srAllAwards->normalizedPosition().y, 1.0f);
}

}  // namespace
}  // namespace game
