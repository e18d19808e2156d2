/*
 * Drives the card list panel, and the screens opened from it, through their real widgets and reads
 * back what they show. Each test hands out cards with Own or builds a bare cell, and the panel
 * tests then open the panel and click, hold or broadcast. Several tests reuse the four cards of
 * OwnEveryRace and address them by list position, so the listed order healer, mender, striker,
 * brawler is part of what they rely on. Copy counts and unlocks arrive through Held and Deliver,
 * as changes to a panel that already exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/preferences.h"
#include "game/config/conf_function.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_main_panel.h"
#include "game/player/screens/card_screens_support.h"
#include "game/player/screens/testing/card_screens_test.h"
#include "protocol/core/attributes.msg.h"

namespace game {
namespace {

using testing::Card;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CardListTest : public testing::CardScreensTest {
 protected:
  // The last argument is the score, falling 50, 40, 30, 20, while the passive levels run 9, 3,
  // none, none. Changing either can reorder the list, and Cell(1) and Cell(3) in the tests below
  // would then be other cards.
  void OwnEveryRace() {
    Own({Card(kHealer, 1, {{9, {}}}, 50), Card(kMender, 0, {{3, {}}}, 40), Card(kStriker, 0, {}, 30),
         Card(kBrawler, 0, {}, 20)});
  }
  static std::vector<std::int32_t> ListedSns() {
    // A missing list gives an empty vector, so the comparison in the test fails instead of the
    // loop crashing.
    std::vector<std::int32_t> sns;
    UIList* list = ListOf("CardMainPanel", "lstAllCards");
    for (int i = 0; list && i < list->Count(); ++i)
      sns.push_back(cards::SnOf(*dynamic_cast<CardItem*>(list->GetItem(i))->Data()->info));
    return sns;
  }
  static CardItem* Cell(int index) { return Row<CardItem>("CardMainPanel", "lstAllCards", index); }
  static void Filter(int position) {
    // The child position under tglFilters doubles as the filter number: 0 is all, 1 to 4 are one
    // race each.
    auto* list = Loaded("CardMainPanel")->FindObject("tglFilters");
    list->transform()->GetChild(position)->gameObject()->GetComponent<engine::ui::Toggle>()->setIsOn(true);
  }
};

TEST_F(CardListTest, TheFilterKeepsOneRaceOrAllAndTheOrderStartsAtTheDefaultOnEveryShow) {
  OwnEveryRace();
  OpenAndShow("CardMainPanel", pb::EMod::ModCard);
  ASSERT_TRUE(Showing("CardMainPanel", "m_cardListView"));
  EXPECT_FALSE(Showing("CardMainPanel", "m_relationView"));
  // Filter 0 comes last, so the full list has to come back after a one-race filter and not merely
  // be there from the start.
  const struct {
    int filter;
    std::vector<std::int32_t> sns;
  } cases[] = {{1, {kHealer}},
               {2, {kMender}},
               {3, {kStriker}},
               {4, {kBrawler}},
               {0, {kHealer, kMender, kStriker, kBrawler}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    Filter(c.filter);
    EXPECT_EQ(ListedSns(), c.sns);
  }

  // Order 1 (passive level): stored, never read back.
  auto* order = Loaded("CardMainPanel")->FindObject("lstOrderBy");
  ASSERT_TRUE(engine::ui::UiInput::Click(order->transform()->GetChild(3)->gameObject()));  // unfold
  // This second click makes the choice, and the child's position, 1, is the number expected in the
  // preferences.
  ASSERT_TRUE(engine::ui::UiInput::Click(order->transform()->GetChild(1)->gameObject()));
  // The fallback of -1 tells a key that was never written from a stored order.
  EXPECT_EQ(engine::Preferences::Instance().GetInt(CardListView::kOrderKey, -1), 1);
  EXPECT_EQ(ListedSns().front(), kHealer);
  EXPECT_EQ(ListedSns()[1], kMender);  // passive 9, then 3, then none
  Manager().Close(Type("CardMainPanel"), false);
  OpenAndShow("CardMainPanel", pb::EMod::ModCard);
  // The order object was looked up before the close, so this line also needs Close with false to
  // keep the panel's objects alive.
  EXPECT_EQ(order->GetComponent<SelectList>()->SelectIdx(), CardListView::kDefaultOrder);
}

TEST_F(CardListTest, ACellShowsSpareCopiesOverTheNextCostAndMaxAtTheLastStar) {
  Own({Card(kHealer, 1, {{9, {0}}}), Card(kMender, 1)});
  Held(kHealer, 3);
  OpenAndShow("CardMainPanel", pb::EMod::ModCard);
  ASSERT_EQ(ListedSns(), (std::vector<std::int32_t>{kHealer, kMender}));
  CardItem* healer = Cell(0);
  // Three copies are held and one of them is the card itself, which leaves 2 spare against a next
  // star costing 5; the bar is 2 / 5 = 0.4.
  EXPECT_EQ(Part<engine::ui::Text>(healer, "txtStarPro")->text(), "2/5");
  EXPECT_FLOAT_EQ(Part<engine::ui::Image>(healer, "imgStar")->fillAmount(), 0.4f);
  EXPECT_EQ(Part<engine::ui::Text>(healer, "m_cardSkillCdLb")->text(), "5");  // (1500 + 4000) / 1000
  EXPECT_EQ(Part<engine::ui::Text>(healer, "txtPassiveLv")->text(), "9");
  // A list cell shows only the merged slot, in white.
  auto* slots = ListOf("CardMainPanel", "lstAllCards")->GetItem(0)->transform();
  UIList* slotList = FindNamed(slots, "lstPassiveItems")->GetComponent<UIList>();
  // Two rows are laid out although one slot is merged: index 0, from {9, {0}}, shows its icon and
  // index 1 hides it.
  ASSERT_EQ(slotList->Count(), 2);
  EXPECT_TRUE(Part<engine::ui::Image>(slotList->GetItem(0), "imgIcon")->gameObject()->activeSelf());
  EXPECT_EQ(Part<engine::ui::Image>(slotList->GetItem(0), "imgIcon")->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(Part<engine::ui::Image>(slotList->GetItem(1), "imgIcon")->gameObject()->activeSelf());
  Picture("card_screens", "list");

  CardItem* mender = Cell(1);
  EXPECT_EQ(Part<engine::ui::Text>(mender, "txtStarPro")->text(), "Max");
  EXPECT_FLOAT_EQ(Part<engine::ui::Image>(mender, "imgStar")->fillAmount(), 1);
  // A next star of no copies is full, not a division.
  Own({Card(kMender, 0)});
  // No copies of the mender are held, so the spare count is 0 - 1 = -1 over a cost of 0.
  EXPECT_EQ(Part<engine::ui::Text>(mender, "txtStarPro")->text(), "-1/0");
  EXPECT_FLOAT_EQ(Part<engine::ui::Image>(mender, "imgStar")->fillAmount(), 1);
}

TEST_F(CardListTest, AHoldOverHalfASecondOpensTheDetailAndItsReleaseNothingAShorterOneTheInfoScreen) {
  OwnEveryRace();
  OpenAndShow("CardMainPanel", pb::EMod::ModCard);
  // The result is dropped on purpose: the call empties the record of opened screens, so the main
  // panel does not count in the checks below.
  Opens();
  HoldRow(Cell(1), "btnCard", 0.6);
  // ElementsAre wants exactly this one entry, so a release that also opened the info screen would
  // fail here.
  EXPECT_THAT(Opens(), ElementsAre("CardDetailPanel"));
  Manager().Close(Type("CardDetailPanel"), false);
  Frames(2);
  HoldRow(Cell(1), "btnCard", 0.4);
  EXPECT_THAT(Opens(), ElementsAre("CardInfoPanel"));
  EXPECT_EQ(CardModule::Instance().curIdx, 1);
  EXPECT_FALSE(CardModule::Instance().isLastCard);
  EXPECT_EQ(Info()->data(), Cell(1)->Data());  // the cell's own datum
}

TEST_F(CardListTest, TheInfoScreenStepsThroughTheListAndNotPastItsEnds) {
  OwnEveryRace();
  OpenAndShow("CardMainPanel", pb::EMod::ModCard);
  // Position 3 is the last of four cards, hence no next button and isLastCard set.
  ASSERT_TRUE(Press(Cell(3), "btnCard"));
  Frames(4);
  EXPECT_TRUE(CardModule::Instance().isLastCard);
  EXPECT_FALSE(Showing("CardInfoPanel", "btnNextCard"));
  EXPECT_TRUE(Showing("CardInfoPanel", "btnPreCard"));
  // The next button is hidden, so the event is sent directly; the screen itself has to refuse the
  // step beyond the end.
  Messenger::Broadcast(GameEvent::Card_OnCardInfoGoNext);
  Frames(2);
  EXPECT_EQ(Info()->data(), Cell(3)->Data());
  // The loop value is the position expected after each click: from 3 back to 2, 1 and 0.
  for (int step = 2; step >= 0; --step) {
    ASSERT_TRUE(Click("CardInfoPanel", "btnPreCard"));
    Frames(4);
    EXPECT_EQ(Info()->data(), Cell(step)->Data());
  }
  EXPECT_FALSE(Showing("CardInfoPanel", "btnPreCard"));
  Messenger::Broadcast(GameEvent::Card_OnCardInfoGoPre);
  Frames(2);
  EXPECT_EQ(CardModule::Instance().curIdx, 0);
}

TEST_F(CardListTest, DuringTheCardListGuideOnlyTheFirstCellsTutorialButtonsStayEnabled) {
  OwnEveryRace();
  std::vector<std::pair<engine::GameObject*, bool>> told;
  // Both hooks go in before the panel opens, because building the list is what calls them.
  CardScreenHooks::Get().playingGuideSn = [] { return CardListView::kCardListGuide; };
  CardScreenHooks::Get().enableGuideButtons = [&told](engine::GameObject* object, bool enabled) {
    told.emplace_back(object, enabled);
  };
  OpenAndShow("CardMainPanel", pb::EMod::ModCard);
  // One call per cell, in list order, with true for the first alone.
  ASSERT_EQ(told.size(), 4u);
  for (std::size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(told[i].first, Cell(static_cast<int>(i))->gameObject());
    EXPECT_EQ(told[i].second, i == 0);
  }
  told.clear();
  // With a different guide playing, rebuilding the list must not touch the buttons at all, not
  // even to enable them.
  CardScreenHooks::Get().playingGuideSn = [] { return 17; };
  Held(kHealer, 2);  // rebuilt on a copy count
  EXPECT_THAT(told, IsEmpty());
}

TEST_F(CardListTest, TheFetterTabRefusesWhileLockedAndTheListTakesItsPlace) {
  OwnEveryRace();
  testing::LoadTable<ConfFunction>("Function", R"([{"sn": 4, "order": 0}])");
  OpenAndShow("CardMainPanel", pb::EMod::ModCardFetter);
  EXPECT_TRUE(Widget<engine::ui::Toggle>("CardMainPanel", "m_cardListTgl")->isOn());
  EXPECT_TRUE(Showing("CardMainPanel", "m_cardListView"));
  EXPECT_FALSE(Showing("CardMainPanel", "m_relationView"));
  EXPECT_FALSE(TakeTip().empty());  // the function's unlock condition
  // The unlock comes in as a message, after which the same open request lands on the relation
  // view.
  Deliver(testing::UnlockAll(kOwnId, {{pb::EMod::ModCardFetter, 0}}));
  OpenAndShow("CardMainPanel", pb::EMod::ModCardFetter);
  EXPECT_TRUE(Showing("CardMainPanel", "m_relationView"));
  EXPECT_FALSE(Showing("CardMainPanel", "m_cardListView"));
}

TEST_F(CardListTest, ASelectCellMarksItsSelectionAndAPartnersCard) {
  // Indentation in the template gives the nesting, so First, Second and Third are children of
  // goSelected and the marks can be checked apart from their parent.
  auto* cell = Build(R"(Cell
  imgIcon image
  imgQuality image
  goAdd image
  txtStarLv text
  txtPassiveLv text
  goSelected
    First image
    Second image
    Third image
  m_cpGo image
  m_sleepGo image
  m_scoreLb text
  btnItem button
)")
                   ->AddComponent<CardItemSelect>();
  cell->gameObject()->SetActive(true);
  auto data = std::make_shared<CardItemData>();
  data->info = Card(kHealer, 1, {{9, {}}}, 321);
  // The selection number counts from 1: 2 lights Second, and 0, used further down, hides
  // goSelected as a whole.
  data->selected = 2;
  data->isHeadIcon = true;
  cell->UpdateData(data);
  const auto shown = [cell](const char* name) { return FindNamed(cell->transform(), name)->activeSelf(); };
  EXPECT_TRUE(shown("goSelected"));
  EXPECT_FALSE(shown("First"));
  EXPECT_TRUE(shown("Second"));
  EXPECT_FALSE(shown("Third"));
  EXPECT_TRUE(shown("m_cpGo"));
  EXPECT_FALSE(shown("m_sleepGo"));
  EXPECT_EQ(Part<engine::ui::Text>(cell, "m_scoreLb")->text(), "321");
  EXPECT_EQ(Part<engine::ui::Image>(cell, "imgIcon")->sprite(), "");  // star 1 has no head icon
  data->isSelf = true;
  data->selected = 0;
  data->disabled = true;
  // The same datum object is changed in place and passed again, so the cell must reread its fields
  // and not skip an update because the pointer is unchanged.
  cell->UpdateData(data);
  EXPECT_FALSE(shown("goSelected"));
  EXPECT_FALSE(shown("m_cpGo"));
  EXPECT_TRUE(shown("m_sleepGo"));
  // A hold on a cell without a datum opens nothing.
  cell->UpdateData(std::any());
  EXPECT_FALSE(shown("imgQuality"));
}

}  // namespace
}  // namespace game
