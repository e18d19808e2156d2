/*
 * Tests the card picker from the outside: a list goes in through the panel manager, clicks go to
 * the named widgets, and the results are read from three places. Those are the drawn cells, the
 * caller's own list, which the picker may reorder, and the picks recorded from the broadcast. The
 * fixture builds the lists with rising combat values, so a sorted list is easy to tell from one
 * left in its given order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_screens_support.h"
#include "game/player/screens/card_select_panel.h"
#include "game/player/screens/testing/card_screens_test.h"

namespace game {
namespace {

using Quillon::LogLevel;
using testing::Card;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CardSelectTest : public testing::CardScreensTest {
 protected:
  // The listener reads the cell at once and keeps just its sn, since the cell belongs to a panel
  // that is about to close. m_picked ends the subscription with the fixture.
  CardSelectTest() {
    m_picked = Messenger::AddListener(
        GameEvent::Card_OnCardSelect,
        MessengerCallback<CardItemSelect*>::Bind(
            this, [this](CardItemSelect* cell) { m_picks.push_back(cards::SnOf(*cell->Data()->info)); }));
  }

  // The caller's list of these cards, with their combat values 10, 20, ... in the given order.
  static CardSelectCtrl::CardDatas Offer(const std::vector<std::int32_t>& sns) {
    auto list = std::make_shared<CardModule::ItemDatas>();
    std::int32_t combat = 0;
    for (const std::int32_t sn : sns) {
      auto data = std::make_shared<CardItemData>();
      data->isSelf = true;
      data->info = Card(sn, 0, {}, combat += 10);
      list->push_back(data);
    }
    return list;
  }
  static std::vector<std::int32_t> Sns(const CardModule::ItemDatas& list) {
    std::vector<std::int32_t> sns;
    for (const auto& data : list) sns.push_back(cards::SnOf(*data->info));
    return sns;
  }
  static bool PickerOpen() { return Manager().IsPanelOpen(Type("CardSelectPanel")); }
  static CardItemSelect* Cell(int index) { return Row<CardItemSelect>("CardSelectPanel", "allCards", index); }
  // Reads the drawn cells and not the data behind the picker, so a missed redraw shows up as a
  // wrong list.
  static std::vector<std::int32_t> Listed() {
    std::vector<std::int32_t> sns;
    UIList* list = ListOf("CardSelectPanel", "allCards");
    for (int i = 0; list && i < list->Count(); ++i) sns.push_back(cards::SnOf(*Cell(i)->Data()->info));
    return sns;
  }
  void Toggle(const std::string& name) {
    ASSERT_TRUE(Click("CardSelectPanel", name)) << name;
    Frames(1);
  }

  std::vector<std::int32_t> m_picks;

 private:
  engine::ScopedConnection m_picked;
};

TEST_F(CardSelectTest, AWeaponListShowsNoFiltersAndKeepsItsGivenOrder) {
  // The blade leads, so the skill cards behind it bring neither filters nor a sort.
  const auto list = Offer({kBlade, kBrawler, kHealer});
  OpenAndShow("CardSelectPanel", list);
  EXPECT_FALSE(Showing("CardSelectPanel", "goFilters"));
  EXPECT_THAT(Listed(), ElementsAre(kBlade, kBrawler, kHealer));
  EXPECT_THAT(Sns(*list), ElementsAre(kBlade, kBrawler, kHealer));
}

TEST_F(CardSelectTest, SkillCardsStartAtTheDefaultOrderAndAFilterKeepsOneRaceInTheCurrentOrder) {
  // Combat is 10, 20, 30, 40 in this order. The healer's higher quality lifts its 30 above the
  // striker's 40, and the others follow by combat.
  const auto list = Offer({kBrawler, kMender, kHealer, kStriker});
  (*list)[2]->info = Card(kHealer, 1, {}, 30);  // quality 2 at star 1
  OpenAndShow("CardSelectPanel", list);
  ASSERT_TRUE(Showing("CardSelectPanel", "goFilters"));
  // The default order (quality, then combat) sorts the caller's own list.
  EXPECT_THAT(Sns(*list), ElementsAre(kHealer, kStriker, kMender, kBrawler));
  EXPECT_THAT(Listed(), Sns(*list));

  Toggle("m_groupTherapyToggle");
  EXPECT_THAT(Listed(), ElementsAre(kMender));
  Toggle("m_singleAttackToggle");
  EXPECT_THAT(Listed(), ElementsAre(kStriker));

  // Order 0 (combat, highest first): stored, never read back.
  Toggle("m_allToggle");
  // Used again after the close and reopening below, so the test counts on the panel object being
  // kept between shows.
  auto* order = Loaded("CardSelectPanel")->FindObject("lstOrderBy");
  ASSERT_TRUE(engine::ui::UiInput::Click(order->transform()->GetChild(3)->gameObject()));  // unfold
  ASSERT_TRUE(engine::ui::UiInput::Click(order->transform()->GetChild(0)->gameObject()));
  // The fallback -1 tells a stored 0 from no stored value.
  EXPECT_EQ(engine::Preferences::Instance().GetInt(CardSelectCtrl::kOrderKey, -1), 0);
  EXPECT_THAT(Listed(), ElementsAre(kStriker, kHealer, kMender, kBrawler));  // combat 40, 30, 20, 10
  Picture("card_screens", "card_select");

  // A new show starts again from the default order and every race.
  Toggle("m_groupAttackToggle");
  // Closed with a race filter and order 0 in force, so the checks after reopening can fail if
  // either survives.
  Manager().Close(Type("CardSelectPanel"), false);
  Frames(2);
  OpenAndShow("CardSelectPanel", list);
  EXPECT_EQ(order->GetComponent<SelectList>()->SelectIdx(), CardSelectCtrl::kDefaultOrder);
  EXPECT_TRUE(Widget<engine::ui::Toggle>("CardSelectPanel", "m_allToggle")->isOn());
  EXPECT_THAT(Listed(), ElementsAre(kHealer, kStriker, kMender, kBrawler));
}

TEST_F(CardSelectTest, ASkillCardPickIsBroadcastOnceAndClosesAWeaponCardOnlyCloses) {
  // In the first case combat 10 and 20 sorts the mender into cell 0. In the second the leading
  // blade prevents sorting and is itself cell 0, so its press closes without a pick.
  const struct {
    std::vector<std::int32_t> offered;
    std::vector<std::int32_t> picks;
  } cases[] = {{{kHealer, kMender}, {kMender}}, {{kBlade, kHealer}, {}}};  // the mender's combat leads
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offered.front());
    m_picks.clear();
    OpenAndShow("CardSelectPanel", Offer(c.offered));
    ASSERT_TRUE(Press(Cell(0), "btnItem"));
    Frames(4);
    EXPECT_EQ(m_picks, c.picks);
    EXPECT_FALSE(PickerOpen());
  }
}

TEST_F(CardSelectTest, HomeOrderChangesRedrawUnderTheCurrentFilter) {
  const auto list = Offer({kHealer, kMender, kStriker});
  OpenAndShow("CardSelectPanel", list);
  Toggle("m_groupTherapyToggle");
  ASSERT_THAT(Listed(), ElementsAre(kMender));
  // Added to the caller's list after the show: the picker shares that list, so the broadcast alone
  // brings in the second mender, while the brawler's race is filtered out.
  list->push_back(Offer({kMender})->front());
  list->push_back(Offer({kBrawler})->front());
  Messenger::Broadcast(GameEvent::Home_OrderCardUpdate);
  EXPECT_THAT(Listed(), ElementsAre(kMender, kMender));
}

TEST_F(CardSelectTest, DuringItsGuideOnlyTheFirstUnselectedCardKeepsItsTutorialButton) {
  std::vector<std::pair<std::int32_t, bool>> enabled;
  CardScreenHooks::Get().playingGuideSn = [] { return CardSelectCtrl::kPickerGuide; };
  CardScreenHooks::Get().enableGuideButtons = [&](engine::GameObject* object, bool on) {
    enabled.emplace_back(cards::SnOf(*object->GetComponent<CardItemSelect>()->Data()->info), on);
  };
  // Combat is 10, 20, 30, and index 2 is taken before the show sorts, so the striker is the
  // selected one. Expecting exactly three calls also proves that the list is drawn once on this
  // show.
  const auto list = Offer({kHealer, kMender, kStriker});
  (*list)[2]->selected = 1;
  OpenAndShow("CardSelectPanel", list);
  // By combat: the striker (in a slot), the mender, the healer.
  EXPECT_THAT(enabled,
              ElementsAre(std::pair{kStriker, false}, std::pair{kMender, true}, std::pair{kHealer, false}));
}

TEST_F(CardSelectTest, OpenedWithoutACardListItLogsAndCloses) {
  OpenAndShow("CardSelectPanel", std::vector<std::int32_t>{kHealer});
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "CardSelectPanel needs a card list"));
  EXPECT_FALSE(PickerOpen());
}

}  // namespace
}  // namespace game
