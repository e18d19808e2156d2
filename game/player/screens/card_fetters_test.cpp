/*
 * Drives the fetter screens from start to end: each test delivers server messages, shows the
 * screen, then reads back the widgets, the requests sent and the log. The fixture's small table
 * and its helpers for rows, members and claim buttons serve all of the tests. They cover the order
 * of the list, activation, claiming gold, a row with too few claim buttons, and the show after a
 * level rise. Cards and fetter records must be delivered before the list is shown, because the
 * rows are drawn from them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/config/conf_card_fetter.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_detail_panels.h"
#include "game/player/screens/card_relation_view.h"
#include "game/player/screens/testing/card_screens_test.h"
#include "protocol/core/attributes.msg.h"

namespace game {
namespace {

using Quillon::LogLevel;
using testing::Card;
using ::testing::ElementsAre;

// Cards 21 to 24 in the table are Healer, Mender, Striker and Brawler. The table is loaded in the
// constructor, so it is in place before the body of a test delivers any record.
class CardFettersTest : public testing::CardScreensTest {
 protected:
  // fetter  members          levels  stats (level: stat)
  //   1     Healer, Mender   0-2     0: hp 10; 1: atk 5; 2: def 3
  //   2     Striker, Brawler 0       0: atk 7 (its last level)
  //   3     Healer, Striker, Brawler  0-1   0: def 4; 1: hp 1
  //   4     Mender           0       0: hp 2
  //   5     (no rows)
  CardFettersTest() {
    // Each row is one fetter at one level, so a fetter's highest starLv here is its last level.
    // Each level raises a single stat, which lets a test tell from icon and number which row was
    // drawn.
    testing::LoadTable<ConfCardFetter>("CardFetter", R"([
      {"sn": 1, "starLv": 0, "name": "Dawn", "addHp": 10,
       "confCardFettersub": [{"cardSn": 21, "gold": 5}, {"cardSn": 22, "gold": 6}]},
      {"sn": 1, "starLv": 1, "name": "Dawn", "addAtk": 5,
       "confCardFettersub": [{"cardSn": 21, "gold": 7}, {"cardSn": 22, "gold": 8}]},
      {"sn": 1, "starLv": 2, "name": "Dawn", "addDef": 3,
       "confCardFettersub": [{"cardSn": 21, "gold": 9}, {"cardSn": 22, "gold": 9}]},
      {"sn": 2, "starLv": 0, "name": "Strike", "addAtk": 7,
       "confCardFettersub": [{"cardSn": 23, "gold": 1}, {"cardSn": 24, "gold": 1}]},
      {"sn": 3, "starLv": 0, "name": "Trio", "addDef": 4,
       "confCardFettersub": [{"cardSn": 21, "gold": 2}, {"cardSn": 23, "gold": 2}, {"cardSn": 24, "gold": 2}]},
      {"sn": 3, "starLv": 1, "name": "Trio", "addHp": 1,
       "confCardFettersub": [{"cardSn": 21, "gold": 3}, {"cardSn": 23, "gold": 3}, {"cardSn": 24, "gold": 3}]},
      {"sn": 4, "starLv": 0, "name": "Lone", "addHp": 2, "confCardFettersub": [{"cardSn": 22, "gold": 1}]}])");
    Deliver(testing::UnlockAll(kOwnId, {{pb::EMod::ModCardFetter, 0}}));
  }

  // The server's fetter records: sn, level and the claimed stars by card.
  void Fetters(
      const std::vector<std::tuple<std::int32_t, std::int32_t, std::vector<std::pair<int, int>>>>& fetters) {
    auto msg = std::make_shared<pb::SCCardFetterInfo>();
    // All records travel in one message. A draw such as {kHealer, 1} marks the healer's star 1 as
    // claimed, and an empty list leaves every owned member's gold open.
    for (const auto& [sn, level, draws] : fetters) {
      auto fetter = std::make_shared<pb::DCardFetterInfo>();
      fetter->setFetterSn(sn);
      fetter->setFetterStarLv(level);
      for (const auto& [cardSn, star] : draws) {
        auto draw = std::make_shared<pb::DCardStarDraw>();
        draw->setCardSn(cardSn);
        draw->setDrawStar(star);
        fetter->starDraw().push_back(draw);
      }
      msg->dCardFetterInfo().push_back(fetter);
    }
    Deliver(msg);
  }
  void ShowFetters() { OpenAndShow("CardMainPanel", pb::EMod::ModCardFetter); }
  // Counts from 0 in the order drawn, not by fetter sn.
  static CardRelationItem* RowAt(int index) {
    return Row<CardRelationItem>("CardMainPanel", "m_relationList", index);
  }
  static std::vector<std::int32_t> ListedFetters() {
    std::vector<std::int32_t> sns;
    UIList* list = ListOf("CardMainPanel", "m_relationList");
    // A missing list gives an empty result, so the comparison in the test fails with a readable
    // message instead of a crash here.
    for (int i = 0; list && i < list->Count(); ++i) sns.push_back(RowAt(i)->data()->fetterSn());
    return sns;
  }
  // Reads the object's own switch, so a hidden parent does not matter. An object that is not found
  // counts as not shown.
  static bool Shows(engine::Component* row, const std::string& name) {
    engine::GameObject* object = FindNamed(row->transform(), name);
    return object && object->activeSelf();
  }
  static std::string Text(engine::Component* row, const std::string& name) {
    auto* text = Part<engine::ui::Text>(row, name);
    // The marker keeps a label that is absent apart from one that is empty.
    return text ? text->text() : "<none>";
  }
  static CardItemSelect* Member(engine::Component* row, int index) {
    UIList* cells = FindNamed(row->transform(), "m_cardList")->GetComponent<UIList>();
    // Null past the last cell, and also when the cell is of another type.
    return index < cells->Count() ? dynamic_cast<CardItemSelect*>(cells->GetItem(index)) : nullptr;
  }
  // One entry per button in child order, shown or not, so the length also tells how many buttons
  // the row has.
  static std::vector<bool> ClaimButtons(engine::Component* row) {
    std::vector<bool> shown;
    for (engine::Transform* button : FindNamed(row->transform(), "m_getGoldBtns")->transform()->children())
      shown.push_back(button->gameObject()->activeSelf());
    return shown;
  }
  // Plays the server's answer to a claim. It is delivered on its own, whether or not a claim was
  // sent before.
  void Claimed(std::int32_t fetterSn, std::int32_t cardSn, std::int32_t star) {
    auto msg = std::make_shared<pb::SCCardStarLvDrawGold>();
    msg->setFetterSn(fetterSn);
    msg->setCardSn(cardSn);
    msg->setCardStarLv(star);
    Deliver(msg);
  }
};

TEST_F(CardFettersTest, FettersThatCanRiseComeFirstThenThoseWithGoldThenTheRestEachByFetterSn) {
  // The second number of each card is its star. The records below are delivered from fetter 5 down
  // to 1, so the expected order can't come from the order of arrival.
  Own({Card(kHealer, 1), Card(kMender, 1), Card(kStriker, 0), Card(kBrawler, 0)});
  Fetters({{5, 0, {}},                              // no row: 0, logged
           {4, 0, {{kMender, 1}}},                  // Mender at 1 above level 0: 2
           {3, -1, {}},                             // inactive, every member owned: 2
           {2, 0, {{kStriker, 0}}},                 // Brawler's star 0 unclaimed: 1
           {1, 0, {{kHealer, 1}, {kMender, 1}}}});  // both above level 0: 2
  ShowFetters();
  // Fetters 1, 3 and 4 share order 2 and fall back to their sn, then comes 2 with order 1 and 5
  // with order 0.
  EXPECT_THAT(ListedFetters(), ElementsAre(1, 3, 4, 2, 5));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "CardFetter 5 has no row at level 0"));

  // A row without its table row shows its level and no members, offers nothing.
  CardRelationItem* missing = RowAt(4);
  EXPECT_EQ(Text(missing, "m_levelLb"), "0");
  EXPECT_EQ(ListOf("CardMainPanel", "m_relationList")->Count(), 5);
  EXPECT_EQ(FindNamed(missing->transform(), "m_cardList")->GetComponent<UIList>()->Count(), 0);
  EXPECT_FALSE(Shows(missing, "m_upgradeBtn"));
  // The screen's row has four claim buttons, and all stay hidden because no member could be read
  // for this fetter.
  EXPECT_THAT(ClaimButtons(missing), ElementsAre(false, false, false, false));
  // Strike has no level 1: its last level.
  EXPECT_TRUE(Shows(RowAt(3), "m_maxLevelGo"));
  EXPECT_FALSE(Shows(RowAt(0), "m_maxLevelGo"));
  EXPECT_EQ(Widget<engine::ui::ScrollRect>("CardMainPanel", "m_scrollRect")->normalizedPosition(),
            (engine::Vector2{0, 1}));
  Picture("card_screens", "fetters");
}

TEST_F(CardFettersTest, AnInactiveFetterShowsItsFirstLevelAndOffersTheUpgradeOnceEveryMemberIsOwned) {
  // Only one of Dawn's two members is owned, so the fetter at level -1 can't be activated yet.
  Own({Card(kHealer, 0)});
  Fetters({{1, -1, {}}});
  ShowFetters();
  CardRelationItem* row = RowAt(0);
  EXPECT_TRUE(Shows(row, "m_inactiveGo"));
  EXPECT_FALSE(Shows(row, "m_activeGo"));
  EXPECT_EQ(Text(row, "m_levelLb"), "-1");
  EXPECT_EQ(Text(row, "m_nameLb"), "Dawn");
  EXPECT_EQ(Part<engine::ui::Image>(row, "m_propImg")->sprite(), "gemstone_img_0017");
  // Level -1 has no table row, so the stat comes from level 0: hp 10, with the hp icon.
  EXPECT_EQ(Text(row, "m_propNumLb"), "+10");
  // The owned healer has star 0 unclaimed; the mender is a greyed preview without a claim.
  EXPECT_THAT(ClaimButtons(row), ElementsAre(true, false, false, false));
  // The cells follow the order of the table's members, so cell 1 is the mender, the one not owned.
  CardItemSelect* preview = Member(row, 1);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->Data()->disabled);
  EXPECT_FALSE(Member(row, 0)->Data()->disabled);
  EXPECT_EQ(cards::SnOf(*preview->Data()->info), kMender);
  EXPECT_TRUE(Shows(preview, "m_sleepGo"));
  EXPECT_FALSE(Shows(row, "m_upgradeBtn"));

  // Its detail shows the preview record.
  ASSERT_TRUE(Press(preview, "btnItem"));
  Frames(4);
  auto* detail = CtrlOf<CardDetailCtrl, CardDetailPanel>();
  ASSERT_NE(detail, nullptr);
  // Compares the pointers: the detail must hold the very record of the cell, not an equal copy.
  EXPECT_EQ(detail->data(), preview->Data()->info);
  Manager().Close(Type("CardDetailPanel"), false);

  // Adds the mender to the healer delivered earlier. With both owned, the upgrade is offered.
  Own({Card(kMender, 0)});
  ShowFetters();
  // The list was shown again, so the row is fetched anew instead of trusting the earlier pointer.
  row = RowAt(0);
  EXPECT_TRUE(Shows(row, "m_upgradeBtn"));
  ASSERT_TRUE(Press(row, "m_upgradeBtn"));
  const auto sent = Sent<pb::CSCardFetterActive>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->fetterSn(), 1);
}

TEST_F(CardFettersTest, AClaimSendsTheFirstLevelsMemberAndItsReplyHidesThatButtonWithoutMovingTheRow) {
  Own({Card(kHealer, 1), Card(kMender, 1), Card(kStriker, 0), Card(kBrawler, 0)});
  // Dawn is at level 1 and its lowest star is 1, so it can't rise, but both stars are unclaimed.
  // Trio's lowest star is 0 at level 0, and only the brawler's star 0 is unclaimed. Both have
  // order 1, which leaves the sn to decide.
  Fetters({{1, 1, {}}, {3, 0, {{kHealer, 1}, {kStriker, 0}}}});  // both have gold to claim: 1, 1
  ShowFetters();
  ASSERT_THAT(ListedFetters(), ElementsAre(1, 3));
  CardRelationItem* dawn = RowAt(0);
  EXPECT_THAT(ClaimButtons(dawn), ElementsAre(true, true, false, false));
  EXPECT_FALSE(Shows(dawn, "m_upgradeBtn"));  // level 1 is not below the lowest star, 1
  EXPECT_EQ(Part<engine::ui::Image>(dawn, "m_propImg")->sprite(), "gemstone_img_0015");
  EXPECT_EQ(Text(dawn, "m_propNumLb"), "+5");

  // The buttons stand in member order from 0, so Gold1 claims for Dawn's second member, the
  // mender.
  ASSERT_TRUE(engine::ui::UiInput::Click(FindNamed(dawn->transform(), "Gold1")));
  const auto sent = Sent<pb::CSCardStarLvDrawGold>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->fetterSn(), 1);
  EXPECT_EQ(sent[0]->cardSn(), kMender);

  Claimed(1, kMender, 1);
  Claimed(1, kHealer, 1);
  // Dawn has nothing left to claim (order 0), but stays first until the tab shows again.
  EXPECT_THAT(ClaimButtons(dawn), ElementsAre(false, false, false, false));
  EXPECT_THAT(ListedFetters(), ElementsAre(1, 3));
  // Showing the tab sorts again: Trio still has the brawler's gold and order 1, so it passes Dawn.
  ShowFetters();
  EXPECT_THAT(ListedFetters(), ElementsAre(3, 1));
}

TEST_F(CardFettersTest, MembersBeyondTheClaimButtonsAreDrawnAndLogged) {
  Own({Card(kHealer, 0), Card(kStriker, 0), Card(kBrawler, 0)});
  Fetters({{3, 0, {}}});
  // A row with two claim buttons for a fetter of three members. The name, stat and upgrade widgets
  // are left out too, so the row has to draw without them.
  engine::GameObject* built = Build(R"(Row
  m_levelLb text
  m_cardList hlayout
    Card
      imgIcon image
      btnItem button
  m_getGoldBtns
    Gold0 button
    Gold1 button
)");
  ASSERT_NE(built, nullptr);
  auto* row = built->AddComponent<CardRelationItem>();
  built->SetActive(true);
  // The row is filled directly with the module's record, without CardMainPanel and its list.
  row->UpdateData(CardModule::Instance().CardRelationDict().at(3));
  EXPECT_EQ(FindNamed(row->transform(), "m_cardList")->GetComponent<UIList>()->Count(), 3);
  // Healer and striker have star 0 unclaimed and get the two buttons. The brawler, member 2
  // counted from 0, still gets a cell but only a log line for its claim.
  EXPECT_THAT(ClaimButtons(row), ElementsAre(true, true));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "CardFetter 3: member 2 has no claim button"));
}

TEST_F(CardFettersTest, TheLevelUpShowDrawsTheMembersInTheListMadeForTheirCount) {
  // The brawler is not owned, which gives Trio its empty third cell below.
  Own({Card(kHealer, 2), Card(kMender, 1), Card(kStriker, 0)});
  Fetters({{1, 1, {}}, {3, 0, {}}, {4, 0, {}}});
  // The list index is the member count less two: two members use list 0, three use list 1, and one
  // member gives -1. The stat is that of the level reached, such as def 3 for Dawn at level 2.
  const struct {
    std::int32_t fetterSn;
    std::int32_t level;
    std::string name, icon, stat;
    int shownList;                    // -1: none
    std::vector<std::int32_t> cells;  // 0: an empty cell (not owned)
  } cases[] = {
      {1, 2, "Dawn", "common_img_0091", "+3", 0, {kHealer, kMender}},
      {3, 1, "Trio", "common_img_0092", "+1", 1, {kHealer, kStriker, 0}},
      {4, 0, "Lone", "common_img_0092", "+2", -1, {}},  // one member: no list for it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fetterSn);
    auto msg = std::make_shared<pb::SCCardFetterActive>();
    msg->setFetterSn(c.fetterSn);
    msg->setFetterStarLv(c.level);
    // The server's answer alone opens the show; no button is pressed here.
    Deliver(msg);
    Frames(4);
    ASSERT_TRUE(Showing("CardRelationUpgradePanel", "m_cardLists"));
    EXPECT_EQ(TextOf("CardRelationUpgradePanel", "m_nameLb"), c.name);
    EXPECT_EQ(TextOf("CardRelationUpgradePanel", "m_levelLb"), std::to_string(c.level));
    EXPECT_EQ(Widget<engine::ui::Image>("CardRelationUpgradePanel", "m_propImg")->sprite(), c.icon);
    EXPECT_EQ(TextOf("CardRelationUpgradePanel", "m_propNumLb"), c.stat);
    auto* view = Shown<CardRelationUpgradePanel>();
    // Asserted, not just expected, because the loop below indexes three lists.
    ASSERT_EQ(view->m_cardLists.size(), 3u);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(view->m_cardLists[i]->gameObject()->activeSelf(), i == c.shownList) << i;
    // Stops before -1 could be used as an index.
    if (c.shownList < 0) continue;
    UIList* list = view->m_cardLists[c.shownList];
    std::vector<std::int32_t> cells;
    for (int i = 0; i < list->Count(); ++i) {
      const auto& data = dynamic_cast<CardItemSelect*>(list->GetItem(i))->Data();
      // An unowned member still has cell data, but without a card record, and is noted as 0.
      cells.push_back(data->info ? cards::SnOf(*data->info) : 0);
    }
    EXPECT_EQ(cells, c.cells);
    if (c.fetterSn == 3) Picture("card_screens", "fetter_up_show");
  }
}

}  // namespace
}  // namespace game
