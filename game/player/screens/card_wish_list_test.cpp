/*
 * Tests the wish list selector through its screen: the fixture scripts the card tables and the
 * server's records, a test opens the selector for a slot, then reads its rows back or presses
 * their buttons. The helpers look a row up by its card's sn in both lists, so a test names a card
 * and not a position. The expected numbers follow from the tables and records of the fixture's
 * constructor, and a change there moves them. Requests are checked as sent messages, and the
 * server's replies are delivered by hand.
 */
#include "game/player/screens/card_wish_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/screens/card_detail_panels.h"
#include "game/player/screens/testing/card_screens_test.h"

namespace game {
namespace {

using testing::Card;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The cards split the cases between them. Sun stands between stars with spare copies, Moon is at
// its last star, Dusk lies between the two by star, and Comet and Nova are not owned. Spear and
// Pebble each miss one condition for a wish: Spear has the quality but is a weapon, Pebble is a
// skill card of quality 1.
class WishListTest : public testing::CardScreensTest {
 protected:
  // SSR skill cards 41 (stars 0-3), 42 (star 0 only), 45, 46 (0-1) and 47; a weapon (43) and an R card (44).
  static constexpr std::int32_t kSun = 41, kMoon = 42, kSpear = 43, kPebble = 44, kComet = 45, kDusk = 46,
                                kNova = 47;

  // The base constructor has already started the card store and delivered the player's snapshot.
  // The tables are loaded before Own and Held, so the cards named by those records have their rows
  // by then.
  WishListTest() {
    testing::LoadTable<ConfCard>("Card", R"([
      {"sn": 41, "cardType": 2, "race": 1, "series": 1, "name": "Sun"},
      {"sn": 42, "cardType": 2, "race": 2, "series": 2, "name": "Moon"},
      {"sn": 43, "cardType": 1, "race": 1, "series": 1, "name": "Spear"},
      {"sn": 44, "cardType": 2, "race": 1, "series": 1, "name": "Pebble"},
      {"sn": 45, "cardType": 2, "race": 1, "series": 3, "name": "Comet"},
      {"sn": 46, "cardType": 2, "race": 2, "series": 2, "name": "Dusk"},
      {"sn": 47, "cardType": 2, "race": 1, "series": 1, "name": "Nova"}])");
    testing::LoadTable<ConfCardAddStar>("CardAddStar", R"([
      {"sn": 41, "star": 0, "quality": 3, "icon": "sun_0", "skillSn": 901},
      {"sn": 41, "star": 1, "quality": 3, "icon": "sun_1", "skillSn": 901, "costCardNum": 2},
      {"sn": 41, "star": 2, "quality": 3, "icon": "sun_2", "skillSn": 901, "costCardNum": 3},
      {"sn": 41, "star": 3, "quality": 3, "icon": "sun_3", "skillSn": 901, "costCardNum": 4},
      {"sn": 42, "star": 0, "quality": 3, "icon": "moon_0", "skillSn": 901},
      {"sn": 43, "star": 0, "quality": 3, "icon": "spear_0"},
      {"sn": 44, "star": 0, "quality": 1, "icon": "pebble_0"},
      {"sn": 45, "star": 0, "quality": 3, "icon": "comet_0", "skillSn": 901},
      {"sn": 46, "star": 0, "quality": 3, "icon": "dusk_0"},
      {"sn": 46, "star": 1, "quality": 3, "icon": "dusk_1", "costCardNum": 2},
      {"sn": 47, "star": 0, "quality": 3, "icon": "nova_0"}])");
    // By star the owned cards run Sun (2), Dusk (1), Moon (0), while the table order is Sun, Moon,
    // Dusk. A list left in table order therefore fails the order check.
    Own({Card(kSun, 2), Card(kMoon, 0), Card(kDusk, 1)});
    Held(kSun, 3);
  }

  // The sns of a list's rows from top to bottom. A list that is not found reads as an empty one;
  // each row must be a CardWishListItem that holds a card.
  static std::vector<std::int32_t> Sns(const std::string& list) {
    std::vector<std::int32_t> sns;
    UIList* rows = ListOf("CardWishListSelectPanel", list);
    for (int i = 0; rows && i < rows->Count(); ++i)
      sns.push_back(dynamic_cast<CardWishListItem*>(rows->GetItem(i))->CfgCard()->sn());
    return sns;
  }
  // Looks in the owned list first, then in the other one; null when the current filter leaves the
  // card out. Progress, Fill and RowShows use the result unchecked, so their card must be on show.
  static CardWishListItem* RowOf(std::int32_t sn) {
    for (const char* list : {"lstAllCards", "lstAllNewCards"}) {
      UIList* rows = ListOf("CardWishListSelectPanel", list);
      for (int i = 0; rows && i < rows->Count(); ++i) {
        auto* row = dynamic_cast<CardWishListItem*>(rows->GetItem(i));
        if (row->CfgCard()->sn() == sn) return row;
      }
    }
    return nullptr;
  }
  static std::string Progress(std::int32_t sn) {
    return Part<engine::ui::Text>(RowOf(sn), "txtStarPro")->text();
  }
  static float Fill(std::int32_t sn) { return Part<engine::ui::Image>(RowOf(sn), "imgStar")->fillAmount(); }
  static bool RowShows(std::int32_t sn, const char* object) {
    return FindNamed(RowOf(sn)->transform(), object)->activeSelf();
  }
  // The position is the toggle's place under tglFilters: 0 for all, otherwise the race. The
  // selector goes by the first toggle that is on, so the earlier ones have to go off when this one
  // goes on.
  static void Filter(int position) {
    auto* filters = Loaded("CardWishListSelectPanel")->FindObject("tglFilters");
    filters->transform()->GetChild(position)->gameObject()->GetComponent<engine::ui::Toggle>()->setIsOn(true);
  }
  // Plays the server's reply with a wish list of this single entry; no request is sent.
  void Wish(std::int32_t index, std::int32_t sn) {
    auto wish = std::make_shared<pb::DCardWishInfo>();
    wish->setIndex(index);
    wish->setCardSn(sn);
    auto msg = std::make_shared<pb::SCCardLotteryWishSet>();
    msg->wish() = {wish};
    Deliver(msg);
  }
};

TEST_F(WishListTest, OnlySsrSkillCardsShowOwnedByStarThenTheOthersKeptToTheFilteredRace) {
  OpenAndShow("CardWishListSelectPanel", 1);
  EXPECT_THAT(Sns("lstAllCards"), ElementsAre(kSun, kDusk, kMoon));
  EXPECT_THAT(Sns("lstAllNewCards"), ElementsAre(kComet, kNova));  // no weapon, no R card, table order
  // Spear and Pebble are of race 1 too, so the first case would also catch them slipping in. Race
  // 2 leaves the second list empty and race 3 both; going back to 0 checks that emptied lists fill
  // again.
  const struct {
    int filter;
    std::vector<std::int32_t> owned, others;
  } cases[] = {{1, {kSun}, {kComet, kNova}},
               {2, {kDusk, kMoon}, {}},
               {3, {}, {}},
               {0, {kSun, kDusk, kMoon}, {kComet, kNova}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    Filter(c.filter);
    EXPECT_EQ(Sns("lstAllCards"), c.owned);
    EXPECT_EQ(Sns("lstAllNewCards"), c.others);
    EXPECT_EQ(Showing("CardWishListSelectPanel", "goHasMyCards"), !c.owned.empty());
    EXPECT_EQ(Showing("CardWishListSelectPanel", "lstAllCards"), !c.owned.empty());
    EXPECT_EQ(Showing("CardWishListSelectPanel", "goHasNewCards"), !c.others.empty());
    EXPECT_EQ(Showing("CardWishListSelectPanel", "lstAllNewCards"), !c.others.empty());
  }
  Picture("card_lottery", "wish_select");
}

TEST_F(WishListTest, ARowShowsSpareCopiesOverTheNextStarsCostAndItsPictures) {
  OpenAndShow("CardWishListSelectPanel", 1);
  // One of the 3 held copies is the owned card itself. The 2 left stand over the 4 that star 3
  // costs, so the bar is at 2 / 4 = 0.5.
  EXPECT_EQ(Progress(kSun), "2/4");  // 3 held: 2 spare
  EXPECT_FLOAT_EQ(Fill(kSun), 0.5f);
  EXPECT_EQ(Part<engine::ui::Text>(RowOf(kSun), "txtCurStar")->text(), "2");
  EXPECT_EQ(Part<engine::ui::Image>(RowOf(kSun), "imgIcon")->sprite(), "sun_3");
  EXPECT_EQ(Part<engine::ui::Image>(RowOf(kSun), "imgQuality")->sprite(), CardModule::GetQualityImg(3, 2, 2));
  // Skill 901 is a row of the base fixture's Skill table.
  EXPECT_EQ(Part<engine::ui::Text>(RowOf(kSun), "m_cardSkillCdLb")->text(), "5");
  EXPECT_TRUE(RowShows(kSun, "goStarInfo"));
  // At the last star: "Max", a full bar and the current star's pictures.
  EXPECT_EQ(Progress(kMoon), "Max");
  EXPECT_FLOAT_EQ(Fill(kMoon), 1);
  EXPECT_EQ(Part<engine::ui::Image>(RowOf(kMoon), "imgIcon")->sprite(), "moon_0");
  // A card not owned: no star area; its star-0 pictures at star -1, which the names clamp to 0; no copies
  // below none, and a full bar for a cost of 0.
  EXPECT_FALSE(RowShows(kComet, "goStarInfo"));
  EXPECT_EQ(Progress(kComet), "0/0");
  EXPECT_FLOAT_EQ(Fill(kComet), 1);
  EXPECT_EQ(Part<engine::ui::Image>(RowOf(kComet), "imgSeriesBG")->sprite(),
            CardModule::GetSeriesBGName(3, 0));
  EXPECT_EQ(Part<engine::ui::Image>(RowOf(kComet), "imgIcon")->sprite(), "comet_0");
}

TEST_F(WishListTest, AWishedCardCannotBePickedAgainAndAPickSendsTheSlotAndClosesAtOnce) {
  // Sun is wished in slot 2 while the selector opens for slot 1: the mark counts a wish in any
  // slot, not just the slot being filled.
  Wish(2, kSun);
  OpenAndShow("CardWishListSelectPanel", 1);
  EXPECT_TRUE(RowShows(kSun, "goSelected"));
  EXPECT_FALSE(RowShows(kComet, "goSelected"));
  ASSERT_TRUE(Press(RowOf(kSun), "btnCard"));
  // Gives a close or a request time to happen before the checks that neither did.
  Frames(2);
  EXPECT_TRUE(Opened("CardWishListSelectPanel"));
  EXPECT_THAT(Sent<pb::CSCardLotteryWishSet>(0), IsEmpty());

  ASSERT_TRUE(Press(RowOf(kComet), "btnCard"));
  Frames(3);
  EXPECT_FALSE(Opened("CardWishListSelectPanel"));
  const auto sent = Sent<pb::CSCardLotteryWishSet>();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_NE(sent[0]->wish(), nullptr);
  // The slot number the selector was opened with, not the slot of the existing wish.
  EXPECT_EQ(sent[0]->wish()->index(), 1);
  EXPECT_EQ(sent[0]->wish()->cardSn(), kComet);
  // The wish list changes only with the server's reply.
  ASSERT_EQ(CardModule::Instance().AllWishCards().size(), 1u);
  EXPECT_EQ(CardModule::Instance().AllWishCards()[0]->cardSn(), kSun);
}

TEST_F(WishListTest, TheInfoButtonShowsTheOwnedRecordOrAPreviewOfTheCard) {
  OpenAndShow("CardWishListSelectPanel", 3);
  ASSERT_TRUE(Press(RowOf(kSun), "btnInfo"));
  Frames(4);
  auto* detail = CtrlOf<CardDetailCtrl, CardDetailPanel>();
  ASSERT_NE(detail, nullptr);
  // Compares pointers: the detail screen works on the store's own record, not on a copy of it.
  EXPECT_EQ(detail->data(), CardModule::Instance().GetMyCardInfo(kSun));
  // Closed before the next press, so that the data read afterwards comes from a second opening.
  Manager().Close(Type("CardDetailPanel"), false);
  Frames(2);
  ASSERT_TRUE(Press(RowOf(kNova), "btnInfo"));
  Frames(4);
  detail = CtrlOf<CardDetailCtrl, CardDetailPanel>();
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->data(), nullptr);
  EXPECT_EQ(cards::SnOf(*detail->data()), kNova);
  // The store has no record of Nova; its preview carries one passive, at level 1 of the first
  // several.
  ASSERT_EQ(detail->data()->dCardPassiveInfo().size(), 1u);
  EXPECT_EQ(detail->data()->dCardPassiveInfo()[0]->passiveLv(), 1);
  EXPECT_EQ(detail->data()->dCardPassiveInfo()[0]->several(), 1);
}

}  // namespace
}  // namespace game
