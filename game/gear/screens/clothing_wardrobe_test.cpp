/*
 * Runs the wardrobe on held pieces and server messages supplied through the fixture, and checks
 * what its widgets show and which packets and screens its clicks produce. Each test sets up the
 * held pieces first, then fetches the wardrobe and works it through Refresh, ShowSuits or presses
 * on its widgets. The expected texts rest on the test configuration: the cap's top level at star 0
 * is 2, for one, hence "1/3" at level 1.
 */
#include "game/gear/screens/clothing_wardrobe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/gear/screens/clothing_item.h"
#include "game/gear/screens/testing/fashion_screens_test.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/clothing.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
namespace t = testing;

// Hidden parents count too, so a widget inside a hidden goSuit is not on; neither is a null one.
bool On(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
bool On(const engine::Component* widget) { return widget && On(widget->gameObject()); }

// The results are compared in order, so the tests check the sequence of the rows as well as their
// pieces.
std::vector<std::int32_t> Listed(const UIList* list) {
  std::vector<std::int32_t> sns;
  if (list) list->Foreach<ClothingItem>([&sns](ClothingItem* row) { sns.push_back(row->ClothingSn()); });
  return sns;
}

// Each suit row as (name, its pieces).
std::vector<std::pair<std::string, std::vector<std::int32_t>>> Suits(const UIList* list) {
  std::vector<std::pair<std::string, std::vector<std::int32_t>>> suits;
  // A null list gives an empty result, which then fails the comparison instead of crashing the
  // test.
  if (!list) return suits;
  list->Foreach<ClothingSuitItem>([&suits](ClothingSuitItem* row) {
    suits.emplace_back(row->txtSuitName->text(), Listed(row->lstAllClothings));
  });
  return suits;
}

ClothingItem* RowOf(const UIList* list, std::int32_t sn) {
  return list ? list->Find<ClothingItem>([sn](ClothingItem* row) { return row->ClothingSn() == sn; })
              : nullptr;
}

class WardrobeTest : public t::FashionScreensTest {
 protected:
  // Goes through the input system rather than calling a handler, so the bindings made by Bind are
  // tested as well. A failed ASSERT here leaves only Press; the calling test carries on.
  void Press(engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(engine::ui::UiInput::Click(widget->gameObject()));
    Frames(2);
  }
};

TEST_F(WardrobeTest, SlotsBonusAndSuitsWithTheOwnedOnlySuit) {
  Hold({t::Clothing(t::kCap, true), t::Clothing(t::kHair), t::Clothing(t::kGlove)});
  auto sum = std::make_shared<pb::SCClothingSumProp>();
  sum->setSumPropValue(75);
  Deliver(sum);
  ClothingWardrobe* wardrobe = Wardrobe();
  ASSERT_NE(wardrobe, nullptr);
  // One slot for each part from 0 to 8: the five parts of kToggleParts and the four of
  // kPartsUnderAll.
  ASSERT_EQ(wardrobe->bodyClothingParts.size(), 9u);
  ASSERT_EQ(wardrobe->tglClothingParts.size(), 5u);
  EXPECT_FALSE(On(wardrobe->tglFashion));

  // This overload fills slots and lists without choosing between goSuit and goClothing; ShowSuits
  // below makes that choice.
  wardrobe->Refresh();
  EXPECT_EQ(wardrobe->txtClothingAddAttr->text(), "75");
  EXPECT_EQ(wardrobe->bodyClothingParts[1]->ClothingSn(), t::kCap);
  EXPECT_TRUE(On(wardrobe->bodyClothingParts[1]->goAllInfo));
  EXPECT_EQ(wardrobe->bodyClothingParts[1]->txtName->text(), "Cap");
  EXPECT_FALSE(On(wardrobe->bodyClothingParts[4]->goAllInfo));  // nothing worn there

  // Suits in the order first met by sn; suit 1 lists the coat not held, suit 999 only what is held.
  wardrobe->ShowSuits();
  EXPECT_TRUE(On(wardrobe->goSuit));
  EXPECT_FALSE(On(wardrobe->goClothing));
  // Three held pieces give two suits, as the glove belongs to neither.
  EXPECT_THAT(Suits(wardrobe->lstAllSuits), ElementsAre(Pair("Suit 1", ElementsAre(t::kCap, t::kCoat)),
                                                        Pair("Suit 999", ElementsAre(t::kHair))));
  Picture("fashion_screens", "wardrobe_suits");

  // A new record of the worn piece refreshes through the role panel's call.
  Hold({t::Clothing(t::kCap)});
  wardrobe->Refresh();
  EXPECT_FALSE(On(wardrobe->bodyClothingParts[1]->goAllInfo));
  // The sn goes back to 0, so a click on the emptied slot can no longer ask for the cap.
  EXPECT_EQ(wardrobe->bodyClothingParts[1]->ClothingSn(), 0);
}

TEST_F(WardrobeTest, EachPartToggleListsItsPartAndTheLastAlsoTheSmallParts) {
  Hold({t::Clothing(t::kCap), t::Clothing(t::kCoat), t::Clothing(t::kHair), t::Clothing(t::kShoes),
        t::Clothing(t::kGlove), t::Clothing(t::kCape)});
  ClothingWardrobe* wardrobe = Wardrobe();
  ASSERT_NE(wardrobe, nullptr);
  // Starts on the suits, so the first press has to change the visible list as well as fill it.
  wardrobe->ShowSuits();
  const struct {
    int toggle;
    std::vector<std::int32_t> listed;
  } cases[] = {
      {0, {t::kCap}}, {1, {t::kCoat}}, {2, {}}, {3, {t::kShoes}}, {4, {t::kHair, t::kGlove, t::kCape}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toggle);
    Press(wardrobe->tglClothingParts[c.toggle]);
    // SelectedPart returns the first toggle that is on, so this also proves that the earlier one
    // went off: had position 0 stayed on, position 4 would still give part 1.
    EXPECT_EQ(wardrobe->SelectedPart(), ClothingWardrobe::kToggleParts[c.toggle]);
    EXPECT_EQ(Listed(wardrobe->lstAllClothing), c.listed);
    EXPECT_TRUE(On(wardrobe->goClothing));
    EXPECT_FALSE(On(wardrobe->goSuit));
  }
  Picture("fashion_screens", "wardrobe_others");
  Press(wardrobe->tglSuit);
  EXPECT_TRUE(On(wardrobe->goSuit));
  EXPECT_FALSE(On(wardrobe->goClothing));
}

TEST_F(WardrobeTest, RowsDrawOwnershipLevelsMarksAndTheDot) {
  // After the sn come the worn flag, the level and the star; the sixth argument marks a piece as
  // new.
  Hold({t::Clothing(t::kCap, false, 1), t::Clothing(t::kHair), t::Clothing(t::kGlove, false, 1, 1),
        t::Clothing(t::kCape, true, 0, 0, 0, true)});
  ClothingWardrobe* wardrobe = Wardrobe();
  ASSERT_NE(wardrobe, nullptr);
  wardrobe->ShowSuits();

  // lvText is whether the level text is visible and lv is what it says. They are apart because
  // Show writes the text even when it hides it, as for the hair.
  struct Row {
    std::int32_t sn;
    UIList* list;
    bool info, star, max, lvText, fresh, dot, worn;
    std::string lv;
  };
  Press(wardrobe->tglClothingParts[4]);
  const Row others[] = {
      // Does not grow: no star group, no dot.
      {t::kHair, wardrobe->lstAllClothing, true, false, false, false, false, false, false, "0/3"},
      // At its top star (1): full.
      {t::kGlove, wardrobe->lstAllClothing, true, true, true, false, false, false, false, "1/2"},
      // New: the new mark instead of the dot.
      {t::kCape, wardrobe->lstAllClothing, true, true, false, true, true, false, true, "0/3"},
  };
  for (const Row& r : others) {
    SCOPED_TRACE(r.sn);
    ClothingItem* row = RowOf(r.list, r.sn);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(On(row->goInfo), r.info);
    // activeSelf reads the mark's own switch, the one Show sets, whatever its parents do.
    EXPECT_EQ(row->goStar->activeSelf(), r.star);
    EXPECT_EQ(row->goIsMax->activeSelf(), r.max);
    EXPECT_EQ(row->txtLv->gameObject()->activeSelf(), r.lvText);
    EXPECT_EQ(row->goIsNew->activeSelf(), r.fresh);
    EXPECT_EQ(row->goTips->activeSelf(), r.dot);
    EXPECT_EQ(row->goNotUse->activeSelf(), r.worn);
    EXPECT_EQ(row->txtLv->text(), r.lv);
    EXPECT_EQ(row->imgBG->sprite(), "Fashion_bg3");
  }

  // Suit 1: the held cap can grow with 100 gold (dot), the coat is not held (pure blue, no details).
  Press(wardrobe->tglSuit);
  // The predicate takes any row. Suit 1 is the one wanted, and it comes first because the cap is
  // the first held piece with a suit.
  const auto suits = wardrobe->lstAllSuits->Find<ClothingSuitItem>([](ClothingSuitItem*) { return true; });
  ASSERT_NE(suits, nullptr);
  ClothingItem* cap = RowOf(suits->lstAllClothings, t::kCap);
  ClothingItem* coat = RowOf(suits->lstAllClothings, t::kCoat);
  ASSERT_NE(cap, nullptr);
  ASSERT_NE(coat, nullptr);
  EXPECT_EQ(cap->txtLv->text(), "1/3");
  EXPECT_TRUE(cap->goTips->activeSelf());
  EXPECT_EQ(cap->imgIcon->color(), engine::Color::white());
  EXPECT_FALSE(coat->goInfo->activeSelf());
  EXPECT_FALSE(coat->goTips->activeSelf());
  EXPECT_EQ(coat->imgIcon->color(), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(coat->imgBG->color(), (engine::Color{0, 0, 1, 1}));

  // 29 gold no longer pays for the cap's next level. The dot follows only at the Refresh, since
  // the wardrobe does not watch the money itself.
  player.humanInfo()->money()->setGold(29);
  wardrobe->Refresh();
  // The same row object is read again, so this needs the list to keep its rows across a Refresh.
  EXPECT_FALSE(cap->goTips->activeSelf());
}

TEST_F(WardrobeTest, WearingTakingOffAndWhereARowClickLeads) {
  Hold({t::Clothing(t::kCap, true), t::Clothing(t::kHair), t::Clothing(t::kCape)});
  ClothingWardrobe* wardrobe = Wardrobe();
  ASSERT_NE(wardrobe, nullptr);
  wardrobe->ShowSuits();
  // Part 8 lists both the hair and the cape, which the presses below need.
  Press(wardrobe->tglClothingParts[4]);

  // A list row wears what is not worn; a worn slot's face takes it off.
  Press(RowOf(wardrobe->lstAllClothing, t::kCape)->btnEquip);
  // The slot's face is bound twice: to the row's own click, which canClick stops, and to
  // OnEquipClick, which Bind adds.
  Press(wardrobe->bodyClothingParts[1]->btnItem);
  const auto sent = Sent<pb::CSClothingUse>(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]->sn(), t::kCape);
  EXPECT_TRUE(sent[0]->isUse());
  EXPECT_EQ(sent[1]->sn(), t::kCap);
  // The cap was worn, so the request carries the opposite.
  EXPECT_FALSE(sent[1]->isUse());

  // An empty slot sends nothing, nor does a suit row of a piece not held.
  Press(wardrobe->bodyClothingParts[4]->btnItem);
  // Gives a wrongly sent packet time to arrive before the count is checked.
  PumpFor(std::chrono::milliseconds(100));
  // The count includes the two requests from above, so 2 means that nothing was added.
  EXPECT_EQ(Sent<pb::CSClothingUse>(0).size(), 2u);

  // Refused: the system message's tip.
  auto refused = std::make_shared<pb::SCClothingUse>();
  refused->setSn(t::kCape);
  // The message number alone makes this a refusal; the row does not compare the sn with its own.
  refused->setSysMsg(11);
  Deliver(refused);
  EXPECT_EQ(TakeTip(), Msg(11));

  // A growing piece opens its level-up screen, one that does not grow its tips.
  Press(RowOf(wardrobe->lstAllClothing, t::kCape)->btnItem);
  Press(RowOf(wardrobe->lstAllClothing, t::kHair)->btnItem);
  // Exactly these two, in the order pressed: the earlier presses on the body slots opened no
  // screen.
  EXPECT_THAT(ShownNames(), ElementsAre("FashionUpgeradPanel", "ClothesTipsPanel"));
  // any_cast by value throws on another type, so the screens must be handed the sn as a
  // std::int32_t.
  EXPECT_EQ(std::any_cast<std::int32_t>(t::ShownScreens()[0].data), t::kCape);
  EXPECT_EQ(std::any_cast<std::int32_t>(t::ShownScreens()[1].data), t::kHair);
  // A body slot takes no row click.
  EXPECT_EQ(ShownNames().size(), 2u);
}

TEST_F(WardrobeTest, APieceWithoutARowForThePlayersCharacterDrawsTheRestAndLogsOnce) {
  // No sub-row exists for this player sn, so the piece has a config row and a record but neither
  // name nor icon for the character.
  player.humanInfo()->dHumanBase()->setPlayerSn(5);
  Hold({t::Clothing(t::kCap, true, 1)});
  ClothingWardrobe* wardrobe = Wardrobe();
  ASSERT_NE(wardrobe, nullptr);
  wardrobe->Refresh();
  // The second pass meets the same gap again, and the count below shows that it is not logged
  // twice.
  wardrobe->Refresh();
  ClothingItem* slot = wardrobe->bodyClothingParts[1];
  EXPECT_EQ(slot->txtName->text(), "");
  EXPECT_EQ(slot->imgIcon->sprite(), "");
  // The level comes from the record and the star's top level, so it is drawn without a sub-row.
  EXPECT_EQ(slot->txtLv->text(), "1/3");
  const auto warnings = m_log.Messages(Quillon::LogLevel::Warning);
  // Counts only the matching line, so other warnings in the log do not disturb the check.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& line) {
                            return line.find("Clothing 11 has no row for player 5") != std::string::npos;
                          }),
            1)
      << m_log.Text();
}

}  // namespace
}  // namespace game
