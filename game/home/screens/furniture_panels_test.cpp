/*
 * Runs the furniture screens against a fixture that sets up the home, captures sent packets and
 * delivers server replies. A typical test puts pieces, suites and wishes in place, opens a screen,
 * presses real buttons, then checks the packets sent, the widgets visible and the screens still
 * open. Frames are run after steps whose effect comes later, such as a popup opening or closing.
 * The second fixture adds a furnished home for the suite screen's tests.
 */
#include "game/home/screens/furniture_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/config/conf_stage.h"
#include "game/home/screens/furniture_item.h"
#include "game/home/screens/furniture_test_fixture.h"
#include "game/home/screens/house_upgrade_panels.h"
#include "game/home/screens/suite_panels.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/ui/panels/ui_services.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_shop.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game::Home {
namespace {

using pb::EQuality;
using ::testing::ElementsAre;

// Shared helpers for finding rows, pressing buttons and reading which widgets are visible.
class FurniturePanelsTest : public testing::FurnitureScreensTest {
 protected:
  template <class TRow>
  static std::vector<TRow*> Rows(UIList* list) {
    // The result holds pointers to live row objects, so tests fetch it again after an update that
    // may rebuild the list. A null list gives no rows, which then fails the size check instead of
    // crashing.
    std::vector<TRow*> rows;
    if (list) list->Foreach<TRow>([&rows](TRow* row) { rows.push_back(row); });
    return rows;
  }
  static bool Press(engine::Component* button) {
    // False for a missing button, so EXPECT_TRUE around a press also proves that the button was
    // found.
    return button && engine::ui::UiInput::Click(button->gameObject());
  }
  static bool ShownWidget(const engine::Component* widget) {
    // A widget under a hidden parent counts as hidden, even if it is switched on itself.
    return widget && widget->gameObject()->activeInHierarchy();
  }
  static bool ShownWidget(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  void OpenTips(FurnitureTipsData data) {
    OpenAndShow("Home.FurnitureTipsPanel", std::move(data));
    // A fatal assertion leaves only this helper; the calling test carries on after it.
    ASSERT_NE(Shown<FurnitureTipsPanel>(), nullptr);
  }
  std::vector<std::string> TipsButtonsShown() const {
    const FurnitureTipsPanel* tips = Shown<FurnitureTipsPanel>();
    std::vector<std::string> shown;
    // Names come out in this fixed order, which is the order ElementsAre expects. The popup has to
    // be open, since tips is used without a check.
    for (const engine::ui::Button* button :
         {tips->btnPlace, tips->btnMove, tips->btnUpgrade, tips->btnScrap, tips->btnGive, tips->btnAddWish,
          tips->btnRemoveWish, tips->btnOk}) {
      if (ShownWidget(button)) shown.push_back(button->gameObject()->name());
    }
    return shown;
  }
};

TEST_F(FurniturePanelsTest, StoredListScrapsAtOnceOnlyWhatCannotRaiseASuiteAndFollowsFurnitureChanges) {
  // The two stored blue chairs beat f1's white, so nothing may be sold yet.
  Home({Piece("f1", 1, EQuality::QualityWhite), Piece("f3", 3, EQuality::QualityWhite),
        Piece("d1", 1, EQuality::QualityBlue, 2), Piece("t1", 2, EQuality::QualityBlue)});
  // With both slots filled by f1 and f3, only d1 and t1 are left in store.
  Suite(1, {"f1", "f3"}, EQuality::QualityWhite);
  OpenAndShow("Home.UnuseFurnitureListPanel");
  auto* view = Shown<UnuseFurnitureListPanel>();
  ASSERT_NE(view, nullptr);
  auto rows = Rows<FurnitureItem>(view->lstFurniture);
  // d1 stands for two chairs and gives two rows. t1 has sn 2, which is fruit, and gets none.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0]->CanUpgrade());
  EXPECT_TRUE(ShownWidget(rows[0]->goUpgrade));
  EXPECT_EQ(rows[0]->imgQuality->sprite(), "furniture_quality03");
  Picture("home-furniture", "stored");
  EXPECT_TRUE(Press(view->btnScrap));
  // Both rows could raise the suite, so the press goes through but no sale is sent.
  EXPECT_TRUE(Sent<pb::CSSellFurniture>(0).empty());

  // f1 turns purple: the list is rebuilt, and scrap sells both chairs in one entry, without asking.
  auto better = std::make_shared<pb::SCHomeFurnitureInfo>();
  // The update is addressed to the player's own home, the one the list shows.
  better->setHumanId(kSelf);
  better->dHomeFurniture().push_back(Piece("f1", 1, EQuality::QualityPurple));
  Deliver(better);
  // Delivering the update rebuilt the list, so the rows are fetched again.
  rows = Rows<FurnitureItem>(view->lstFurniture);
  ASSERT_EQ(rows.size(), 2u);
  // Blue no longer beats the purple f1, so the mark is gone and the chairs may be sold.
  EXPECT_FALSE(rows[1]->CanUpgrade());
  EXPECT_TRUE(Press(view->btnScrap));
  const auto sold = Sent<pb::CSSellFurniture>();
  ASSERT_EQ(sold.size(), 1u);
  // Both rows share the id d1 and are merged into one entry: sn 1, count 2.
  ASSERT_EQ(sold[0]->dFurnitureRemove().size(), 1u);
  EXPECT_EQ(sold[0]->dFurnitureRemove()[0]->furnitureSn(), 1);
  EXPECT_EQ(sold[0]->dFurnitureRemove()[0]->removeNum(), 2);
  EXPECT_EQ(DialogText(), "");

  // A tap opens the tips with scrapping offered.
  EXPECT_TRUE(Press(rows[0]->btnItem));
  Frames(4);
  ASSERT_NE(Shown<FurnitureTipsPanel>(), nullptr);
  // No upgrade button, since the row has lost its mark, and no wish button, since the stored list
  // does not ask for one.
  EXPECT_THAT(TipsButtonsShown(), ElementsAre("btnScrap"));
}

TEST_F(FurniturePanelsTest, WhileAGuideRunsARaisingRowAndAnEmptyWishSlotSwitchOnTheirGuideButtons) {
  std::vector<std::string> switched;
  WidgetHooks& hooks = WidgetHooks::Get();
  // The hooks are shared by the whole process, and the one set below refers to a local vector.
  // Restoring them in a destructor also covers an early return from a failed assertion.
  struct Restore {
    WidgetHooks saved = WidgetHooks::Get();
    ~Restore() { WidgetHooks::Get() = saved; }
  } restore;
  hooks.guideRunning = [] { return true; };
  hooks.enableGuideButtons = [&switched](engine::GameObject* object, bool on) {
    // Only switching on is recorded; calls that switch buttons off are ignored.
    if (on) switched.push_back(object->name());
  };
  // The stored blue d1 beats the white f1, so its row is marked, which is the condition for the
  // tile to call the hook.
  Home({Piece("f1", 1, EQuality::QualityWhite), Piece("d1", 1, EQuality::QualityBlue)});
  Suite(1, {"f1", ""}, EQuality::QualityWhite);
  Wishes({0});
  OpenAndShow("Home.UnuseFurnitureListPanel");
  EXPECT_THAT(switched, ::testing::Contains("lstFurniture"));  // the row's parent
  // Cleared so that the next check sees only what the suite screen switches on.
  switched.clear();
  OpenAndShow("Home.FurnitureSutiePanel", true);
  EXPECT_THAT(switched, ::testing::Contains("Slot0"));  // the empty slot itself
}

TEST_F(FurniturePanelsTest, TipsFromARewardCellOfferOnlyOkAndAnUnknownQualityShowsQuestionMarks) {
  Home({});
  auto reward = std::make_shared<pb::DHomeFurniture>();
  // The quality is left unset on purpose; that is what brings up the question marks below.
  reward->setFurnitureSn(1);
  // The outer game::FurnitureTipsData is the reward cell's type, so this goes through the second
  // cast in TipsDataOf.
  OpenAndShow("Home.FurnitureTipsPanel", game::FurnitureTipsData{reward});
  const auto* tips = Shown<FurnitureTipsPanel>();
  ASSERT_NE(tips, nullptr);
  EXPECT_THAT(TipsButtonsShown(), ElementsAre("btnOk"));
  EXPECT_EQ(tips->txtHp->text(), "? ? ?");
  EXPECT_EQ(tips->txtName->text(), "Chair");
  // Sn 1 is a chair, not fruit, so the proceeds row stays hidden.
  EXPECT_FALSE(ShownWidget(tips->goProceeds));
  Picture("home-furniture", "tips");
  EXPECT_TRUE(Press(tips->btnOk));
  Frames(2);
  EXPECT_FALSE(Opened("Home.FurnitureTipsPanel"));

  // Fruit shows its proceeds instead of an hp bonus.
  auto fruit = std::make_shared<pb::DHomeFurniture>();
  // Sn 2 is configured as fruit, which makes PieceHpText return no value and hides the hp row.
  fruit->setFurnitureSn(2);
  fruit->setQuality(EQuality::QualityBlue);
  OpenTips({fruit});
  EXPECT_FALSE(ShownWidget(Shown<FurnitureTipsPanel>()->goHp));
  EXPECT_EQ(Shown<FurnitureTipsPanel>()->txtProceeds->text(), "+26");
}

TEST_F(FurniturePanelsTest, GivingAYellowPieceNeedsASecondAndWaitsForTheServer) {
  Home({Piece("y1", 1, EQuality::QualityYellow), Piece("p1", 1, EQuality::QualityPurple)});
  // The third value is the scrap flag. A purple chair next to the yellow one is not enough for the
  // give button to appear.
  OpenTips({home.SelfAllFurnitureDict().at("y1"), false, true, false, false});
  EXPECT_THAT(TipsButtonsShown(), ElementsAre("btnScrap"));

  // With an orange chair of the same sn in the home, the yellow one can be given.
  Home({Piece("y1", 1, EQuality::QualityYellow), Piece("y2", 1, EQuality::QualityOrange)});
  // The partner's name is another player's text: its markup reaches the dialog escaped.
  auto partner = std::make_shared<pb::SCBroData>();
  partner->setDBro(std::make_shared<pb::DBro>());
  partner->dBro()->setDHumanBase(testing::HumanBase(1002));
  partner->dBro()->dHumanBase()->setName("<b>Kit</b>");
  Deliver(partner);
  OpenTips({home.SelfAllFurnitureDict().at("y1"), false, true, false, false});
  EXPECT_THAT(TipsButtonsShown(), ElementsAre("btnScrap", "btnGive"));
  EXPECT_TRUE(Press(Shown<FurnitureTipsPanel>()->btnGive));
  Frames(3);
  const std::string escaped = Ui::EscapeRichText("<b>Kit</b>");
  // Makes sure escaping really changes this name; otherwise the next check would pass with raw
  // markup.
  ASSERT_NE(escaped, "<b>Kit</b>");
  EXPECT_THAT(DialogText(), ::testing::HasSubstr("Give Chair to " + escaped + "?"));
  // Pressing give has only opened the dialog, so nothing may be sent yet.
  EXPECT_TRUE(Sent<pb::CSHomeCPDonateFurniture>(0).empty());
  EXPECT_TRUE(Click("DialogPanel", "m_confirmBtn"));
  const auto gifts = Sent<pb::CSHomeCPDonateFurniture>();
  ASSERT_EQ(gifts.size(), 1u);
  // The gift carries the sn and quality of y1, the piece the popup was opened with, not those of
  // the orange chair.
  EXPECT_EQ(gifts[0]->furnitureSn(), 1);
  EXPECT_EQ(gifts[0]->eQuality(), EQuality::QualityYellow);

  auto refused = std::make_shared<pb::SCHomeCPDonateFurniture>();
  // Any non-zero code is a refusal. 34000 is used because the test data has a text for it; what
  // counts is that the text is shown and the popup stays.
  refused->setSysMsg(34000);
  Deliver(refused);
  Frames(2);
  EXPECT_EQ(Tip(), "Wish list full");
  EXPECT_TRUE(Opened("Home.FurnitureTipsPanel"));
  // A reply with sysMsg left at 0 is a success, and only now does the popup close.
  Deliver(std::make_shared<pb::SCHomeCPDonateFurniture>());
  Frames(2);
  EXPECT_FALSE(Opened("Home.FurnitureTipsPanel"));
}

TEST_F(FurniturePanelsTest, WishButtonsFillTheFirstEmptySlotRefuseAFullListAndClearTheSlot) {
  Home({Piece("f1", 1, EQuality::QualityWhite)});
  // Slot 0 is empty and slot 1 holds sn 3.
  Wishes({0, 3});
  auto rug = std::make_shared<pb::DHomeFurniture>();
  rug->setFurnitureSn(4);
  // The fourth value is the wish flag. Sn 4 is not in the list, so adding is offered and removing
  // is not.
  OpenTips({rug, false, false, true, false});
  EXPECT_THAT(TipsButtonsShown(), ElementsAre("btnAddWish"));
  EXPECT_TRUE(Press(Shown<FurnitureTipsPanel>()->btnAddWish));
  auto wishes = Sent<pb::CSHomeWishFurnitureChange>();
  ASSERT_EQ(wishes.size(), 1u);
  EXPECT_EQ(wishes[0]->furnitureSn(), 4);
  // Index 0 is a real slot here, the first empty one, and not a sign that no slot was found.
  EXPECT_EQ(wishes[0]->index(), 0);
  Frames(2);
  EXPECT_FALSE(Opened("Home.FurnitureTipsPanel"));

  // With both slots taken there is no index to send: the tip appears and the popup stays open.
  Wishes({5, 3});
  OpenTips({rug, false, false, true, false});
  EXPECT_TRUE(Press(Shown<FurnitureTipsPanel>()->btnAddWish));
  Frames(2);
  EXPECT_EQ(Tip(), "Wish list full");
  EXPECT_TRUE(Opened("Home.FurnitureTipsPanel"));

  auto lamp = std::make_shared<pb::DHomeFurniture>();
  // Sn 3 sits in slot 1, so the popup now offers to remove the wish instead.
  lamp->setFurnitureSn(3);
  OpenTips({lamp, false, false, true, false});
  EXPECT_THAT(TipsButtonsShown(), ElementsAre("btnRemoveWish"));
  EXPECT_TRUE(Press(Shown<FurnitureTipsPanel>()->btnRemoveWish));
  // Two packets in total: the first add and this removal. The refused add sent none, so the
  // removal is at position 1.
  wishes = Sent<pb::CSHomeWishFurnitureChange>(2);
  ASSERT_EQ(wishes.size(), 2u);
  EXPECT_EQ(wishes[1]->furnitureSn(), 0);
  // Clearing is sent as sn 0 for index 1, the slot that held sn 3.
  EXPECT_EQ(wishes[1]->index(), 1);
}

TEST_F(FurniturePanelsTest, FurnitureUpgradeProposesTheFirstMetOfTheBestStoredPieces) {
  // b1 arrives before a1, though a map by id would meet a1 first.
  Home({Piece("f1", 1, EQuality::QualityWhite), Piece("b1", 1, EQuality::QualityBlue),
        Piece("a1", 1, EQuality::QualityBlue), Piece("g1", 1, EQuality::QualityGreen)});
  // f1 sits in slot 0 of suite 1, which is the slot the confirm button has to change.
  Suite(1, {"f1", ""}, EQuality::QualityNull);
  // The screen opens with a furniture sn, the same datum the tips popup's upgrade button passes.
  OpenAndShow("Home.UpgradeFurniturePanel", std::int32_t{1});
  auto* view = Shown<UpgradeFurniturePanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->curItem->Data().dHomeFurniture->furnitureId(), "f1");
  EXPECT_EQ(view->txtCurHp->text(), "+10");
  // Blue beats the green g1, and of the two blue chairs the one that arrived first is proposed.
  EXPECT_EQ(view->newItem->Data().dHomeFurniture->furnitureId(), "b1");
  EXPECT_EQ(view->txtNewHp->text(), "+30");
  Picture("home-furniture", "upgrade");
  EXPECT_TRUE(Press(view->btnConfirm));
  const auto changes = Sent<pb::CSHomeFurnitureSuiteChange>();
  ASSERT_EQ(changes.size(), 1u);
  // The change is addressed by suite and slot, and the new piece by sn and quality; its id is not
  // checked here.
  EXPECT_EQ(changes[0]->suiteSn(), 1);
  EXPECT_EQ(changes[0]->index(), 0);
  EXPECT_EQ(changes[0]->furnitureSn(), 1);
  EXPECT_EQ(changes[0]->eQuality(), EQuality::QualityBlue);
  Frames(2);
  EXPECT_FALSE(Opened("Home.UpgradeFurniturePanel"));
}

TEST_F(FurniturePanelsTest, PropertySheetWordsItsButtonByLevelAndGreysItBelowTheNeededPlayerLevel) {
  // Each case pairs a home level and a player level with the button's label, whether the
  // requirement line shows, and whether the button can be pressed.
  struct Case {
    std::int32_t homeLv, playerLv;
    const char* label;
    bool requirement, enabled;
  };
  // A level 0 home is built and a level 1 home is upgraded. In the second case player level 3 is
  // below the needed 5, so the requirement shows and the button is greyed.
  for (const Case& c : {Case{0, 10, "Build", false, true}, Case{1, 3, "Upgrade", true, false}}) {
    SCOPED_TRACE(c.label);
    Home({}, c.homeLv, c.playerLv);
    OpenAndShow("Home.PropertyPanel");
    auto* sheet = Shown<PropertyPanel>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->txtUpgrade->text(), c.label);
    EXPECT_EQ(ShownWidget(sheet->goRequire), c.requirement);
    EXPECT_EQ(sheet->btnUpgrade->interactable(), c.enabled);
    if (c.requirement) {
      EXPECT_EQ(sheet->txtRequire->text(), "Needs level 5");
    }
    Picture("home-furniture", "property-" + std::to_string(c.homeLv));
    // Closed so that the next case opens the sheet afresh with its own levels.
    Manager().Close(PanelRegistry::Of<PropertyPanel>(), false);
    Frames(2);
  }

  // Level 0 to 1: compare, confirm, both screens close; the result reopens the sheet when it hides.
  Home({}, 0, 10);
  OpenAndShow("Home.PropertyPanel");
  EXPECT_TRUE(Press(Shown<PropertyPanel>()->btnUpgrade));
  Frames(4);
  auto* compare = Shown<UpgradeHouseComparisonPanel>();
  ASSERT_NE(compare, nullptr);
  // The left side shows the present level 0, the right side the hp of the level to come.
  EXPECT_EQ(compare->current.txtLevel->text(), "0");
  EXPECT_EQ(compare->next.txtHp->text(), "+12");
  Picture("home-furniture", "comparison");
  EXPECT_TRUE(Press(compare->btnConfirm));
  // One press sends one request; both screens then close without any reply being delivered.
  EXPECT_EQ(Sent<pb::CSHomeAddLv>().size(), 1u);
  Frames(3);
  EXPECT_FALSE(Opened("Home.UpgradeHouseComparisonPanel"));
  EXPECT_FALSE(Opened("Home.PropertyPanel"));
  // Sets the home to level 1 directly, in place of a server reply, before the result screen is
  // opened.
  Home({}, 1, 10);
  OpenAndShow("Home.UpgradeHouseResultPanel");
  EXPECT_EQ(Shown<UpgradeHouseResultPanel>()->level.txtLevel->text(), "1");
  Picture("home-furniture", "result");
  EXPECT_TRUE(Click("Home.UpgradeHouseResultPanel", "btnClosePanel"));
  Frames(4);
  EXPECT_TRUE(Opened("Home.PropertyPanel"));
}

class SuitePanelsTest : public FurniturePanelsTest {
 protected:
  // Suite 3 can be raised; suite 1 has an empty slot that the stored d3 could fill; suite 4 is the preview.
  void Furnished() {
    // In suite 3 the blue v1 is better than the suite's white quality, which is why that suite can
    // be raised. d3 is in no suite and so counts as stored.
    Home({Piece("f1", 1, EQuality::QualityWhite), Piece("v1", 5, EQuality::QualityBlue),
          Piece("d3", 3, EQuality::QualityGreen)});
    Suite(1, {"f1", ""}, EQuality::QualityNull);
    Suite(3, {"v1"}, EQuality::QualityWhite);
    // Slot 0 is empty and slot 1 wishes for the chair, sn 1.
    Wishes({0, 1});
  }
  std::vector<FurnitureSuiteItem*> SuiteRows() {
    // Reads the screen on display at each call, so it can be used again after an update or a
    // reopening.
    return Rows<FurnitureSuiteItem>(Shown<FurnitureSutiePanel>()->lstSuite);
  }
};

TEST_F(SuitePanelsTest, SuitesListInOrderWithTheirBonusesAndRaiseInPlace) {
  Furnished();
  OpenAndShow("Home.FurnitureSutiePanel", false);
  auto* view = Shown<FurnitureSutiePanel>();
  ASSERT_NE(view, nullptr);
  auto rows = SuiteRows();
  // The two suites held plus the locked preview.
  ASSERT_EQ(rows.size(), 3u);
  // Suite 3, the one that can be raised, is listed ahead of suite 1.
  EXPECT_EQ(rows[0]->Data().dHomeFurnitureSuite->suiteSn(), 3);
  EXPECT_TRUE(ShownWidget(rows[0]->btnUpgrade));
  EXPECT_FALSE(ShownWidget(rows[1]->btnUpgrade));  // no raise with an empty slot
  // Quality 0 reads as the first name and adds nothing.
  EXPECT_EQ(rows[1]->quality.txtQuality->text(), "Plain");
  EXPECT_EQ(rows[1]->quality.imgQuality->sprite(), "furniture_suite_quality0");
  // The suite's own bonus is +0, so the total on the next line is the pieces' hp alone.
  EXPECT_EQ(rows[1]->txtBonus->text(), "+0");
  EXPECT_EQ(rows[1]->TotalAddHp(), 10);  // f1; the empty slot adds nothing
  const auto parlour = Rows<FurnitureItem>(rows[1]->lstPieces);
  // Two tiles for two slots: the empty slot gets a tile as well.
  ASSERT_EQ(parlour.size(), 2u);
  EXPECT_TRUE(ShownWidget(parlour[0]->goInWish));  // the chair is wished for
  EXPECT_FALSE(ShownWidget(parlour[1]->goInWish));
  // Nothing awarded yet: the first suite not held, suite 2, is the preview.
  EXPECT_EQ(rows[2]->Data().dHomeFurnitureSuite->suiteSn(), 2);
  EXPECT_TRUE(rows[2]->Data().isLock);
  EXPECT_TRUE(ShownWidget(rows[2]->goLock));
  const auto stage = ConfStage::Get(1);
  EXPECT_EQ(rows[2]->txtLock->text(), "Unlocks after " + (stage ? stage->name() : std::string()));
  // The 10 is the share of suite 1, the same figure as its row total above.
  EXPECT_EQ(view->txtTotal->text(), "+" + std::to_string(100 + 3 + 10));
  EXPECT_EQ(view->txtUnuseNum->text(), "1");  // d3
  // Opened with false, the screen starts with its wish area hidden.
  EXPECT_FALSE(ShownWidget(view->goWish));
  Picture("home-furniture", "suites");

  // The preview's pieces take no taps; a held suite's pieces open the tips with the wish actions.
  const auto previewTiles = Rows<FurnitureItem>(rows[2]->lstPieces);
  ASSERT_EQ(previewTiles.size(), 1u);
  // The button itself still takes the click, so only the popup staying shut shows that the tile
  // ignored it.
  EXPECT_TRUE(Press(previewTiles[0]->btnItem));
  Frames(3);
  EXPECT_FALSE(Opened("Home.FurnitureTipsPanel"));

  // A wish taken off (96) refreshes the rows in place; a stored piece removed (91) the count.
  auto unwished = std::make_shared<pb::SCHomeWishFurnitureChange>();
  // Index 1 is the slot that wished for the chair, so the chair's in-wish marker has to go.
  unwished->setIndex(1);
  unwished->setFurnitureSn(0);
  Deliver(unwished);
  EXPECT_FALSE(ShownWidget(Rows<FurnitureItem>(SuiteRows()[1]->lstPieces)[0]->goInWish));
  auto removed = std::make_shared<pb::SCHomeFurnitureRemove>();
  // d3 was the only stored piece: the count falls from 1 to 0 and the badge is hidden with it.
  removed->furnitureId().push_back("d3");
  Deliver(removed);
  EXPECT_EQ(view->txtUnuseNum->text(), "0");
  EXPECT_FALSE(ShownWidget(view->goUnuseBadge));

  // These row pointers were fetched before the two updates, so the press also depends on the rows
  // having been refreshed in place and not rebuilt.
  EXPECT_TRUE(Press(rows[0]->btnUpgrade));
  const auto raises = Sent<pb::CSHomeFurnitureSuiteAddQuality>();
  ASSERT_EQ(raises.size(), 1u);
  EXPECT_EQ(raises[0]->suiteSn(), 3);
  auto raised = std::make_shared<pb::SCHomeFurnitureSuiteAddQuality>();
  // The raise takes effect with the server's reply, which also opens the popup checked below.
  raised->setSuiteSn(3);
  raised->setQuality(EQuality::QualityOrange);
  Deliver(raised);
  Frames(4);
  // In place: same rows, same order, the new quality's key formatted with 7 and the top mark.
  rows = SuiteRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Data().dHomeFurnitureSuite->suiteSn(), 3);
  EXPECT_EQ(rows[0]->quality.txtQuality->text(), "Orange");
  EXPECT_TRUE(ShownWidget(rows[0]->quality.goTop));
  auto* popup = Shown<UpgradeSuitePanel>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(ShownWidget(popup->quality.goTop));
  // The popup shows the raised quality, orange, whose sprite name ends in 6.
  EXPECT_EQ(popup->quality.imgQuality->sprite(), "furniture_suite_quality6");
  EXPECT_EQ(popup->txtName->text(), "Porch");
  Picture("home-furniture", "suite-raised");
}

TEST_F(SuitePanelsTest, OpenedToWishTheHideButtonClosesTheScreenOtherwiseOnlyTheArea) {
  Furnished();
  OpenAndShow("Home.FurnitureSutiePanel", false);
  auto* view = Shown<FurnitureSutiePanel>();
  EXPECT_TRUE(Press(view->btnShowWish));
  EXPECT_TRUE(ShownWidget(view->goWish));
  const auto slots = Rows<FurnitureWishItem>(view->lstWish);
  ASSERT_EQ(slots.size(), 2u);
  // Slot 0 holds sn 0, so its tile is hidden.
  EXPECT_FALSE(ShownWidget(slots[0]->furnitureItem));
  // The slot holds only sn 1; the tile's piece is looked up from the suite slot that chair fills.
  EXPECT_EQ(slots[1]->furnitureItem->Data().dHomeFurniture->furnitureId(), "f1");  // the suite's piece
  EXPECT_TRUE(Press(view->btnHideWish));
  EXPECT_FALSE(ShownWidget(view->goWish));
  // The screen was not opened to wish, so hiding folds away the area and leaves the suites
  // showing.
  EXPECT_TRUE(Opened("Home.FurnitureSutiePanel"));
  // Closed first so that the screen is shown anew with the other datum.
  Manager().Close(PanelRegistry::Of<FurnitureSutiePanel>(), false);
  Frames(2);

  OpenAndShow("Home.FurnitureSutiePanel", true);
  // Fetched again, since the screen has been closed and reopened in between.
  view = Shown<FurnitureSutiePanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(ShownWidget(view->goWish));
  Picture("home-furniture", "suites-wish");
  // The same button as before, but opened with true it closes the whole screen.
  EXPECT_TRUE(Press(view->btnHideWish));
  Frames(3);
  EXPECT_FALSE(Opened("Home.FurnitureSutiePanel"));
}

}  // namespace
}  // namespace game::Home
