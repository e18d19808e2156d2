#include "game/screens/widgets/testing/widgets_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/tween.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_item.h"
#include "game/config/conf_param.h"
#include "game/config/conf_prop.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/currency_item.h"
#include "game/screens/widgets/fetter_attr_item.h"
#include "game/screens/widgets/get_booty_panel.h"
#include "game/screens/widgets/list_rows.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/reward_popups.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/cards/card.msg.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/core/weapon_records.msg.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr std::int32_t kChip = 2001;     // merges 30 into a card
constexpr std::int32_t kStamina = 3001;  // a stamina item
constexpr std::int32_t kStone = 4001;    // a plain item

// The quality is passed here just for furniture, whose frame follows the entry itself; the frames
// of items, weapons and cards are expected from their config rows.
std::shared_ptr<pb::DProduce> Produce(pb::EDropConfType type, std::int32_t sn, std::int32_t num,
                                      pb::EQuality quality = pb::EQuality::QualityNull) {
  auto produce = std::make_shared<pb::DProduce>();
  produce->setType(type);
  produce->setSn(sn);
  produce->setNum(num);
  produce->setEQuality(quality);
  return produce;
}

std::shared_ptr<pb::DProduce> Item(std::int32_t sn, std::int32_t num) {
  return Produce(pb::EDropConfType::ConfTypeItem, sn, num);
}

// The player's data of a login with that stamina of a cap of 120.
std::shared_ptr<pb::SCHumanData> WithStamina(std::int64_t act, std::int32_t level = 5) {
  // The snapshot is a whole login record, so delivering it sets stamina, cap and level together; a
  // test that changes one of them sends a new record.
  auto data = testing::Snapshot(7001, level);
  data->dHuman()->money()->setAct(act);
  data->dHuman()->setActMax(120);
  return data;
}

class WidgetCellsTest : public testing::WidgetsTest {
 protected:
  WidgetCellsTest() {
    // Rows 1, 3 and 13 are the moneys used by the coin piles and the currency counters. Row 2001
    // is a chip because its cardGroupSn is at least 1, and its costItemNum of 30 is the merge
    // limit tested below.
    testing::LoadTable<ConfItem>("Item", R"([
      {"sn": 1, "type": 0, "icon": "coin"}, {"sn": 3, "type": 0, "icon": "stamina"},
      {"sn": 13, "type": 0, "icon": "union_coin"},
      {"sn": 2001, "type": 3, "cardGroupSn": 1, "costItemNum": 30, "quality": 4, "icon": "chip_icon"},
      {"sn": 3001, "type": 1, "value": 1, "addValue": 30, "quality": 2, "icon": "bread"},
      {"sn": 4001, "type": 1, "quality": 3, "icon": "stone", "name": "Stone"}])");
    testing::LoadTable<ConfHomeFurniture>("HomeFurniture", R"([{"sn": 501, "icon": "sofa"}])");
    testing::LoadTable<ConfWeaponBase>("WeaponBase", R"([{"sn": 601, "quality": 5, "icon": "rifle"}])");
    // The sn is the card's and the row is its star 0 stage, which is why the card frame expected
    // below ends in _0.
    testing::LoadTable<ConfCardAddStar>("CardAddStar",
                                        R"([{"sn": 701, "star": 0, "quality": 3, "headIcon": "hero_head"}])");
  }

  // A cell of class T on a tree of the template's text, woken.
  template <class T>
  T* Cell(std::string_view text) {
    // The component is added before the object is activated, so it is already there when the tree
    // wakes. A failed build returns null, which the calling test has to check before using the
    // cell.
    engine::GameObject* built = Build(text);
    if (!built) return nullptr;
    T* cell = built->AddComponent<T>();
    built->SetActive(true);
    return cell;
  }
  template <class T>
  static T* Part(engine::Component* cell, std::string_view name) {
    return FindNamedWidget<T>(cell->transform(), name);
  }
  // Reads the part's own flag, not its parents': a part under a hidden parent can still count as
  // active. A name that is not in the tree gives false as well, so an expected false does not
  // prove that the part exists.
  static bool Active(engine::Component* cell, std::string_view name) {
    engine::GameObject* found = FindNamed(cell->transform(), name);
    return found && found->activeSelf();
  }
  // The template built on the window layer, where it can be touched, and woken.
  engine::GameObject* Build(std::string_view text) {
    // The expectation does not stop the test, hence the null return on failure; the error text is
    // read just when the build has failed.
    auto built = engine::ui::UiTemplate::Build(text, Manager().LayerCanvas(PanelLayer::Window)->gameObject());
    EXPECT_TRUE(built) << built.error();
    return built ? built.value() : nullptr;
  }

  // The template holds both looks of the cell. The chip's icon, count and dot are children of
  // imgChipQuality, so hiding that one image hides the whole chip look, while the plain look is
  // made of siblings.
  PackageItem* PackageCell() {
    return Cell<PackageItem>(R"(Cell
  imgQuality image
  imgItem image
  txtNum text
  goRed image
  btnItem button
  imgChipQuality image
    imgChipItem image
    txtChipNum text
    goChipRed image
)");
  }
};

// Walks both sides of each limit that decides the dot and the count, then checks the frames and
// the empty cell.
TEST_F(WidgetCellsTest, ThePackageCellsDotShowsWhatCanMergeOrAStaminaItemWhileStaminaIsLow) {
  struct Case {
    const char* name;
    std::int32_t sn;
    std::int32_t num;
    std::int64_t act;
    bool showRed;
    bool red;      // the dot of the cell's kind
    bool counted;  // the count text shows
  };
  // Chips go by count against the merge cost: 30 of 30 shows the dot and 29 does not, even at 5
  // stamina. Stamina items go by the player's stamina: 9 shows the dot and 10 does not. With
  // showRed false the same item at 9 stamina shows none, and a count of -1 hides the count text.
  const Case cases[] = {
      {"a chip with enough to merge", kChip, 30, 50, true, true, true},
      {"a chip one short", kChip, 29, 5, true, false, true},
      {"a stamina item at 9 stamina", kStamina, 1, 9, true, true, true},
      {"a stamina item at 10 stamina", kStamina, 1, 10, true, false, true},
      {"no dot asked", kStamina, 1, 9, false, false, true},
      {"a negative count", kStone, -1, 50, true, false, false},
  };
  // One cell serves all cases, so each Init also has to undo what the case before it showed.
  PackageItem* cell = PackageCell();
  ASSERT_NE(cell, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Delivered before Init, since the cell reads the player's stamina while it is being filled.
    Deliver(WithStamina(c.act));
    cell->Init(ConfItem::Get(c.sn), c.num, c.showRed);
    const bool chip = c.sn == kChip;
    EXPECT_EQ(Active(cell, chip ? "goChipRed" : "goRed"), c.red);
    EXPECT_EQ(Active(cell, chip ? "txtChipNum" : "txtNum"), c.counted);
    EXPECT_EQ(Active(cell, "imgChipQuality"), chip);
    EXPECT_EQ(Active(cell, "imgQuality"), !chip);
  }
  // Four plain items have followed the last chip by now: the chip frame keeps its sprite while
  // hidden, so it can still be read here.
  EXPECT_EQ(Part<engine::ui::Image>(cell, "imgChipQuality")->sprite(), "avatar_quality_SR");  // 4 - 2
  cell->Init(ConfItem::Get(kStone), 3, false);
  EXPECT_EQ(Part<engine::ui::Image>(cell, "imgQuality")->sprite(), "item_quality03");
  EXPECT_EQ(Part<engine::ui::Text>(cell, "txtNum")->text(), "3");

  // Without an item the cell falls back to the empty frame and hides icon and count, although a
  // count of 3 was passed.
  cell->Init(nullptr, 3, true);
  EXPECT_EQ(Part<engine::ui::Image>(cell, "imgQuality")->sprite(), "item_quality00");
  EXPECT_FALSE(Active(cell, "imgItem"));
  EXPECT_FALSE(Active(cell, "txtNum"));
}

TEST_F(WidgetCellsTest, ATouchOnACellOpensTheItemTipsWithItsOwnership) {
  Deliver(WithStamina(50));
  PackageItem* cell = PackageCell();
  // The last field is the ownership that the tips have to carry on, which decides whether they
  // offer merge and use.
  cell->UpdateData(PackageItemData{ConfItem::Get(kStone), 4, false, true});
  ASSERT_TRUE(engine::ui::UiInput::Click(Part<engine::ui::Button>(cell, "btnItem")->gameObject()));
  Frames(4);
  // Closed before the second touch, so that the two touches make two separate openings and two
  // records.
  Manager().Close(PanelRegistry::Find("ItemTipsPanel"), false);
  // Init on the same cell has to drop the ownership left by UpdateData; otherwise the second tips
  // would still say owned.
  cell->Init(ConfItem::Get(kStone), 2, false);  // without data: not owned
  ASSERT_TRUE(engine::ui::UiInput::Click(Part<engine::ui::Button>(cell, "btnItem")->gameObject()));
  Frames(4);
  // Stops the test before the loop indexes a record that does not exist.
  ASSERT_EQ(testing::ShownScreens().size(), 2u);
  for (const auto& [shown, owned, count] : {std::tuple{0, true, 4}, std::tuple{1, false, 2}}) {
    const auto& tips = std::any_cast<const ItemTipsData&>(testing::ShownScreens()[shown].data);
    EXPECT_EQ(testing::ShownScreens()[shown].screen, "ItemTipsPanel");
    EXPECT_EQ(tips.item->sn(), kStone);
    EXPECT_EQ(tips.count, count);
    EXPECT_EQ(tips.owned, owned);
    EXPECT_FALSE(tips.showCount);
  }
}

// Fills two row classes from one template: the bonus row draws only what it is given, the
// condition row compares its datum with the player's level.
TEST_F(WidgetCellsTest, ABonusRowBadgesItsPlaceAndAConditionRowAsksThePlayer) {
  constexpr const char* kRow = R"(Row
  imgItem image
  imgIdx image
  imgIcon image
  txtDesc text
)";
  auto* bonus = Cell<SpecialItem>(kRow);
  auto* condition = Cell<ConditionItemItem>(kRow);
  ASSERT_TRUE(bonus && condition);
  // The badge number is 0025 plus the place: place 0 gives partner_img_0025 and place 2 gives
  // partner_img_0027. The background follows the flag before it, 0021 for true and 0022 for false.
  bonus->UpdateData(SpecialItemData{"Star 1", "Attack +5%", true, 0});
  EXPECT_EQ(Part<engine::ui::Image>(bonus, "imgIdx")->sprite(), "partner_img_0025");
  EXPECT_EQ(Part<engine::ui::Image>(bonus, "imgItem")->sprite(), "partner_img_0021");
  EXPECT_EQ(Part<engine::ui::Text>(bonus, "txtDesc")->text(), "Attack +5%");
  bonus->UpdateData(SpecialItemData{"Star 3", "Defence +5%", false, 2});
  EXPECT_EQ(Part<engine::ui::Image>(bonus, "imgIdx")->sprite(), "partner_img_0027");
  EXPECT_EQ(Part<engine::ui::Image>(bonus, "imgItem")->sprite(), "partner_img_0022");

  // The player is at level 5, so the condition for level 5 is met and the one for level 6 is not:
  // reaching the level is enough.
  Deliver(WithStamina(50, 5));
  // Type 9 is a role-level condition.
  for (const auto& [level, met] : {std::pair{5, true}, std::pair{6, false}}) {
    condition->UpdateData(ConditionItemItem::Condition(9, level, 0, "Level " + std::to_string(level), ""));
    EXPECT_EQ(condition->isComplete(), met) << level;
    EXPECT_EQ(Part<engine::ui::Image>(condition, "imgIcon")->sprite(),
              met ? "chat_img_0013" : "chat_img_0012");
    EXPECT_EQ(Part<engine::ui::Text>(condition, "txtDesc")->text(), "Level " + std::to_string(level));
  }
}

// The icon and the name are both filled in either mode; the flag in the datum just picks which of
// the two is active. That is why the sprite and the text are compared even for the hidden part.
TEST_F(WidgetCellsTest, AnAttributeRowShowsItsPropertysIconOrWithUseTextItsName) {
  testing::LoadTable<ConfProp>("Prop", R"([{"sn": "Atk", "name": "Attack", "icon": "prop_atk"},
    {"sn": "FinalCureRate", "name": "Healing", "icon": "prop_cure"}])");
  auto* row = Cell<FetterAttrItem>(R"(Row
  imgAttr image
  txtPer text
  txtName text
)");
  ASSERT_NE(row, nullptr);
  const struct {
    FetterAttrItemData data;
    std::string icon;
    bool iconShown, nameShown;
    std::string name;
  } cases[] = {{{pb::EProp::Atk, "+12", false}, "prop_atk", true, false, "Attack"},
               {{pb::EProp::FinalCureRate, "3%", true}, "prop_cure", false, true, "Healing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data.per);
    row->UpdateData(c.data);
    EXPECT_EQ(Part<engine::ui::Image>(row, "imgAttr")->sprite(), c.icon);
    EXPECT_EQ(Active(row, "imgAttr"), c.iconShown);
    EXPECT_EQ(Part<engine::ui::Text>(row, "txtPer")->text(), c.data.per);
    EXPECT_EQ(Part<engine::ui::Text>(row, "txtName")->text(), c.name);
    EXPECT_EQ(Active(row, "txtName"), c.nameShown);
  }
  // A property without its row keeps the datum and draws nothing; anything else forgets it.
  row->UpdateData(FetterAttrItemData{pb::EProp::Hit, "+1", false});
  // The property has no row in the table loaded above, so the "3%" read here is what the second
  // case left behind.
  ASSERT_TRUE(row->Data());
  EXPECT_EQ(Part<engine::ui::Text>(row, "txtPer")->text(), "3%");
  // A payload of another type clears the datum, so a row that is used again does not keep
  // answering for its old property.
  row->UpdateData(std::string("+1"));
  EXPECT_FALSE(row->Data());
}

// Compares the two count rules on equal entries, then sends each kind of entry through one produce
// row and touches it.
TEST_F(WidgetCellsTest, AProduceRowCountsFromTwoARewardRowAlwaysAndEachTouchOpensItsScreen) {
  constexpr const char* kProduceRow = R"(Row
  m_qualityImg image
  m_iconImg image
  m_cardImg image
  m_cardPieceGo image
  m_cardQualityImg image
  m_numLb text
  m_itemBtn button
)";
  ProduceItem* produce = Cell<ProduceItem>(kProduceRow);
  // This template has no button, so the touches below go to the produce row alone.
  RewardItem* reward = Cell<RewardItem>(R"(Row
  imgQuality image
  imgIcon image
  txtNum text
  txtName text
)");
  for (const auto& [num, produceText, rewardText] :
       {std::tuple{1, "", "1"}, std::tuple{2, "2", "2"}, std::tuple{40, "40", "40"}}) {
    SCOPED_TRACE(num);
    produce->UpdateData(Item(kStone, num));
    reward->UpdateData(Item(kStone, num));
    EXPECT_EQ(Part<engine::ui::Text>(produce, "m_numLb")->text(), produceText);
    EXPECT_EQ(Part<engine::ui::Text>(reward, "txtNum")->text(), rewardText);
  }
  EXPECT_EQ(Part<engine::ui::Text>(reward, "txtName")->text(), "Stone");

  struct Case {
    std::shared_ptr<pb::DProduce> entry;
    const char* screen;
    const char* frame;
    const char* icon;  // in m_iconImg, or m_cardImg for chips and cards
  };
  // Each frame comes from its own source: the stone's quality 3 from the Item table, the chip's 4
  // less 2 as SR, the furniture's purple as 4 from the entry, the weapon's 5 from WeaponBase, and
  // the card's quality 3 at star 0 from CardAddStar.
  const Case cases[] = {
      {Item(kStone, 3), "ItemTipsPanel", "item_quality03", "stone"},
      {Item(kChip, 1), "ItemTipsPanel", "avatar_quality_SR", "chip_icon"},
      {Produce(pb::EDropConfType::ConfTypeFurniture, 501, 2, pb::EQuality::QualityPurple),
       "Home.FurnitureTipsPanel", "furniture_quality04", "sofa"},
      {Produce(pb::EDropConfType::ConfTypeWeapon, 601, 1), "WeaponDetailPanel", "item_quality05", "rifle"},
      {Produce(pb::EDropConfType::ConfTypeCard, 701, 1), "CardDetailPanel", "avatar_quality_SSR_0",
       "hero_head"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Records pile up over the cases, and the check below wants exactly one, so they are cleared
    // first.
    testing::ShownScreens().clear();
    produce->UpdateData(c.entry);
    EXPECT_EQ(Part<engine::ui::Image>(produce, "m_qualityImg")->sprite(), c.frame);
    // Chips and cards are drawn in m_cardImg and the rest in m_iconImg; the active flag tells
    // which one the row chose.
    const bool onCard = Active(produce, "m_cardImg");
    EXPECT_EQ(Part<engine::ui::Image>(produce, onCard ? "m_cardImg" : "m_iconImg")->sprite(), c.icon);
    ASSERT_TRUE(engine::ui::UiInput::Click(Part<engine::ui::Button>(produce, "m_itemBtn")->gameObject()));
    Frames(4);
    // A fatal check, because the line after it indexes the first record.
    ASSERT_THAT(ShownNames(), ElementsAre(c.screen));
    const std::any& data = testing::ShownScreens()[0].data;
    // The datum's type differs per screen, and a cast to the wrong one throws, so the entry's type
    // picks the cast.
    if (c.entry->type() == pb::EDropConfType::ConfTypeItem) {
      const auto& tips = std::any_cast<const ItemTipsData&>(data);
      EXPECT_EQ(tips.item->sn(), c.entry->sn());
      EXPECT_EQ(tips.count, c.entry->num());
      EXPECT_FALSE(tips.owned);
      EXPECT_TRUE(tips.showCount);
    } else if (c.entry->type() == pb::EDropConfType::ConfTypeFurniture) {
      const auto& furniture = std::any_cast<const FurnitureTipsData&>(data).dHomeFurniture;
      EXPECT_EQ(furniture->furnitureSn(), 501);
      EXPECT_EQ(furniture->quality(), pb::EQuality::QualityPurple);
    } else if (c.entry->type() == pb::EDropConfType::ConfTypeWeapon) {
      EXPECT_EQ(std::any_cast<std::shared_ptr<pb::DWeaponInfo>>(data)->weaponSn(), 601);
    } else {
      // The card screen may be opened with no datum or with a null card record. The has_value test
      // comes first because casting an empty any by value would throw.
      EXPECT_FALSE(data.has_value() && std::any_cast<std::shared_ptr<pb::DCardInfo>>(data) != nullptr);
    }
    // The screen has to be gone before the next case, as the item tips are opened by two cases in
    // a row.
    Manager().Close(PanelRegistry::Find(c.screen), false);
    Frames(2);
  }
}

// Records each call of the button switch as object and flag, first without a guide and then with
// one.
TEST_F(WidgetCellsTest, WhileAGuideRunsAResultRowKeepsItsTutorialButtonsOnlyForAnSsrCard) {
  testing::LoadTable<ConfCard>("Card", R"([{"sn": 801, "cardType": 1}, {"sn": 802, "cardType": 1}])");
  testing::LoadTable<ConfCardAddStar>("CardAddStar", R"([{"sn": 801, "star": 1, "quality": 3},
    {"sn": 802, "star": 1, "quality": 2}])");
  bool guideRunning = false;
  std::vector<std::tuple<engine::GameObject*, bool>> switched;
  // Both hooks capture locals of this test by reference while WidgetHooks is a singleton that
  // outlives them, so the reset at the end has to stay.
  WidgetHooks::Get().guideRunning = [&] { return guideRunning; };
  WidgetHooks::Get().enableGuideButtons = [&](engine::GameObject* object, bool enabled) {
    switched.emplace_back(object, enabled);
  };
  ResultItem* row = Cell<ResultItem>(R"(Row
  goCardInfo image
  imgQuality image
  btnItem button
)");
  row->UpdateData(ResultItem::ItemData{801, 0, true, false});
  EXPECT_THAT(switched, IsEmpty());  // no guide: the buttons are left as they are

  // With the guide on, card 801 of quality 3 switches the buttons on and card 802 of quality 2
  // switches them off. The chip makes no call at all, which is why two records are expected from
  // three updates.
  guideRunning = true;
  row->UpdateData(ResultItem::ItemData{801, 0, true, false});
  row->UpdateData(ResultItem::ItemData{802, 0, true, false});
  row->UpdateData(ResultItem::ItemData{kChip, 3, false, false});  // a chip is not pointed at either way
  EXPECT_THAT(switched,
              ElementsAre(std::tuple{row->gameObject(), true}, std::tuple{row->gameObject(), false}));
  WidgetHooks::Get() = {};
}

// Covers the stamina counter around its limit of 20, then the union funds counter before and after
// the union hooks are filled.
TEST_F(WidgetCellsTest, TheStaminaCounterDotsAtNineteenAndTheUnionFundsNeedAUnion) {
  Deliver(testing::UnlockAll(7001, {{pb::EMod::ModBuyAct, 0}}));
  Hold(kStamina, 2);
  // The placeholder takes the money number, 3 for stamina and 13 for union funds. The text "kept"
  // is there so that a counter which writes nothing can be told from one that writes an empty
  // string.
  constexpr const char* kCounter = R"(Counter currency money=%d
  imgIcon image
  txtNum text "kept"
  goRed image
  btnAdd button
)";
  char text[256];
  std::snprintf(text, sizeof text, kCounter, 3);
  Deliver(WithStamina(19));
  Deliver(testing::UnlockAll(7001, {{pb::EMod::ModBuyAct, 0}}));
  engine::GameObject* built = Build(text);
  ASSERT_NE(built, nullptr);
  built->SetActive(true);
  auto* stamina = built->GetComponent<CurrencyItem>();
  ASSERT_NE(stamina, nullptr);
  // The text is stamina over its cap. The dot shows at 19 and is gone at 20, a higher limit than
  // the package cell's, which already drops its dot at 10.
  EXPECT_EQ(Part<engine::ui::Text>(stamina, "txtNum")->text(), "19/120");
  EXPECT_TRUE(Active(stamina, "goRed"));
  // Refresh is not called here: the counter has to follow the delivered player data by itself.
  Deliver(WithStamina(20));
  EXPECT_EQ(Part<engine::ui::Text>(stamina, "txtNum")->text(), "20/120");
  EXPECT_FALSE(Active(stamina, "goRed"));
  ASSERT_TRUE(engine::ui::UiInput::Click(Part<engine::ui::Button>(stamina, "btnAdd")->gameObject()));
  Frames(4);
  EXPECT_THAT(ShownNames(), ElementsAre("AddActPanel"));

  std::snprintf(text, sizeof text, kCounter, 13);
  engine::GameObject* union13 = Build(text);
  ASSERT_NE(union13, nullptr);
  union13->SetActive(true);
  auto* funds = union13->GetComponent<CurrencyItem>();
  // While no union hook is set the counter leaves the template's text alone instead of writing 0.
  EXPECT_EQ(Part<engine::ui::Text>(funds, "txtNum")->text(), "kept");
  WidgetHooks::Get().unionMoney = [] { return std::int64_t{4200}; };
  PlayerHooks::Get().faction.unionId = [] { return 9; };
  // Filling a hook notifies nobody, so the counter is asked to read the funds again.
  funds->Refresh();
  EXPECT_EQ(Part<engine::ui::Text>(funds, "txtNum")->text(), "4200");
}

class RewardPopupsTest : public WidgetCellsTest {
 protected:
  // The split lists are ascending limits that turn an amount into a pile size. The second money
  // has five values on purpose, one more than the overlay area can show, which the clamp check
  // below relies on.
  RewardPopupsTest() {
    testing::LoadTable<ConfParam>("Param", R"([{"sn": "GetBootyMoney1Split", "value": "1000|10000|100000"},
      {"sn": "GetBootyMoney2Split", "value": "1|2|3|4|5"}, {"sn": "GetBootyActivitySplit", "value": "10|20"}])");
    // Counts the event that the overlay sends when a showing ends; the scoped connection drops the
    // listener together with the fixture.
    heard = Messenger::AddListener(GameEvent::GetBooty_OnShowEnd,
                                   MessengerCallback<>::Bind(this, [this] { ++showEnds; }));
  }

  // May be called again while the overlay is still up, which then fills the same panel with the
  // new data.
  GetBootyPanel* Overlay(std::any data) {
    OpenAndShow("GetBootyPanel", std::move(data));
    return Shown<GetBootyPanel>();
  }
  // Gives the positions of the active slots in the first icon group. It looks at the slots' own
  // flags, so it says nothing about whether the group itself is shown.
  static std::vector<int> ShownSlots(const GetBootyPanel& overlay) {
    std::vector<int> slots;
    engine::Transform* group = overlay.goItem->GetChild(0);
    for (int slot = 0; slot < group->childCount(); ++slot) {
      if (group->GetChild(slot)->gameObject()->activeSelf()) slots.push_back(slot);
    }
    return slots;
  }
  // Walks money area, size and pile, and adds "area/size" once per active pile, such as
  // "Money1/Size3"; a size with two active piles would therefore be listed twice.
  static std::vector<std::string> ShownPiles(const GetBootyPanel& overlay) {
    std::vector<std::string> piles;
    for (const auto& money : overlay.m_moneyItems) {
      for (engine::Transform* size : money.rootTrans->children()) {
        for (engine::Transform* pile : size->children()) {
          if (pile->gameObject()->activeSelf())
            piles.push_back(money.rootTrans->gameObject()->name() + "/" + size->gameObject()->name());
        }
      }
    }
    return piles;
  }

  int showEnds = 0;
  engine::ScopedConnection heard;
};

TEST_F(RewardPopupsTest, APileSizeCountsTheListValuesReached) {
  // The index is the number of limits reached in 1000, 10000, 100000: 999 reaches none, 1000
  // reaches one, 99999 two, and from 100000 on it stays at 3.
  for (const auto& [num, index] : {std::pair{0, 0}, std::pair{999, 0}, std::pair{1000, 1},
                                   std::pair{99999, 2}, std::pair{100000, 3}, std::pair{5000000, 3}}) {
    SCOPED_TRACE(num);
    EXPECT_EQ(GetBootyCtrl::GetIndex(num, "GetBootyMoney1Split"), index);
  }
  EXPECT_EQ(GetBootyCtrl::GetIndex(1000, "GetBootyMoney9Split"), 0);  // no such list
}

// Opens the overlay case after case without closing it, so every expected list also shows that
// nothing of the previous case is left.
TEST_F(RewardPopupsTest, TheOverlayFillsOneIconGroupAndItsPilesAndHidesTheLastShowingFirst) {
  using P = std::vector<std::shared_ptr<pb::DProduce>>;
  struct Case {
    const char* name;
    P produces;
    std::vector<int> slots;
    std::vector<std::string> piles;
    bool groupTaken;
  };
  const auto sofa = [] {
    return Produce(pb::EDropConfType::ConfTypeFurniture, 501, 1, pb::EQuality::QualityBlue);
  };
  // One slot goes to each unit, up to the ten there are: 12 stones fill all ten, and two sofas
  // with three stones fill five. Coins go to piles instead, with 999, 1000 and 250000 giving sizes
  // 0, 1 and 3. A weapon takes neither.
  const Case cases[] = {
      {"12 units in 10 slots", {Item(kStone, 12)}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, true},
      {"two furniture and three items", {sofa(), sofa(), Item(kStone, 3)}, {0, 1, 2, 3, 4}, {}, true},
      {"coins by size",
       {Item(1, 999), Item(1, 1000), Item(1, 250000)},
       {},
       {"Money1/Size0", "Money1/Size1", "Money1/Size3"},
       false},
      {"only a weapon", {Produce(pb::EDropConfType::ConfTypeWeapon, 601, 1)}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GetBootyPanel* overlay = Overlay(c.produces);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->goItem->GetChild(0)->gameObject()->activeSelf(), c.groupTaken);
    // Slots keep their own flags under a hidden group, so they are compared just when the group
    // was taken.
    if (c.groupTaken) {
      EXPECT_EQ(ShownSlots(*overlay), c.slots);
    }
    EXPECT_EQ(ShownPiles(*overlay), c.piles);
  }
  GetBootyPanel* overlay = Overlay(P{sofa()});
  // In a slot the first child is the frame and the second the icon; blue is quality 3.
  engine::Transform* slot = overlay->goItem->GetChild(0)->GetChild(0);
  EXPECT_EQ(slot->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>()->sprite(),
            "furniture_quality03");
  EXPECT_EQ(slot->GetChild(1)->gameObject()->GetComponent<engine::ui::Image>()->sprite(), "sofa");
  // The group taken was the last child: a copy keeps one free.
  EXPECT_EQ(overlay->goItem->GetChild(1)->gameObject()->name(), "goItem1");

  // A size past the area's children takes the largest, logged.
  Overlay(P{Item(2, 10)});
  // An amount of 10 reaches all five limits of the second list, which gives size 5, while the area
  // has sizes 0 to 3; the last one is used.
  EXPECT_EQ(ShownPiles(*overlay), std::vector<std::string>{"Money2/Size3"});
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Warning, "pile size 5 past the 4 sizes of Money2"));
  // Activity 15 lies between the limits 10 and 20, so it reaches one of them and shows the pile
  // under child 1.
  Overlay(GetBootyCtrl::PanelData{GetBootyCtrl::PanelDataType::Activity, 15});
  EXPECT_TRUE(overlay->m_activityTrans->GetChild(1)->GetChild(0)->gameObject()->activeSelf());
}

// Shows the overlay twice within one lifetime to prove that the first showing's close does not cut
// the second short.
TEST_F(RewardPopupsTest, EachShowingReplacesTheCloseAndHidingTellsTheEnd) {
  const std::vector<std::shared_ptr<pb::DProduce>> coins{Item(1, 10)};
  Overlay(coins);
  auto* overlay = CtrlOf<GetBootyCtrl, GetBootyPanel>();
  ASSERT_NE(overlay, nullptr);
  const float lifetime = overlay->lifetime();
  // The frame counts below are worked out from 1.5 s, so another lifetime stops the test here.
  ASSERT_FLOAT_EQ(lifetime, 1.5f);  // the template's tween: 1.2 s and 0.3 s delay
  Frames(50, 0.02);                 // 1 s
  Open("GetBootyPanel", coins);     // shown again, before the first close
  // Now 1.8 s after the first opening but 0.8 s after the second: still open, and no end has been
  // told.
  Frames(40, 0.02);                 // past the first showing's close
  EXPECT_TRUE(Opened("GetBootyPanel"));
  EXPECT_EQ(showEnds, 0);
  // Another 0.8 s makes 1.6 s since the second opening, past its lifetime, so the overlay closes
  // and the end is told once for both showings.
  Frames(40, 0.02);
  EXPECT_FALSE(Opened("GetBootyPanel"));
  EXPECT_EQ(showEnds, 1);
}

TEST_F(RewardPopupsTest, TheRewardListOpensTheOverlayAndOnlyTheFirstCardsShowWhenClosed) {
  // The stone comes first so that the search has to pass over an entry that is not a card, and the
  // second card must not be shown.
  const std::vector<std::shared_ptr<pb::DProduce>> rewards{Item(kStone, 1),
                                                           Produce(pb::EDropConfType::ConfTypeCard, 701, 1),
                                                           Produce(pb::EDropConfType::ConfTypeCard, 702, 1)};
  OpenAndShow("GetProducePanel", rewards);
  auto* list = Shown<GetProducePanel>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_list->Count(), 3);
  // The follow-up screens belong to the hiding; while the list is up, none of the recorded screens
  // may open.
  EXPECT_THAT(ShownNames(), IsEmpty());
  Manager().Close(PanelRegistry::Find("GetProducePanel"), false);
  Frames(4);
  EXPECT_TRUE(Opened("GetBootyPanel"));
  ASSERT_THAT(ShownNames(), ElementsAre("CardMergeResultPanel"));
  EXPECT_EQ(std::any_cast<std::shared_ptr<pb::SCCardMerge>>(testing::ShownScreens()[0].data)->cardSn(), 701);
}

// Follows the combat popups through one showing: held while the level-up is up, free again after
// it closes.
TEST_F(RewardPopupsTest, TheLevelUpShowHidesTheDesktopAndHoldsCombatPopupsWhileItShows) {
  Deliver(WithStamina(50, 12));
  PlayerModule::Instance().PauseShowFightVal();  // as the level rise does before it opens the show
  // The datum is the old level, 11, while the new one, 12, comes from the player data delivered
  // above. The cast needs an exact int32, hence the spelled-out type.
  OpenAndShow("LvUpShowPanel", std::int32_t{11});
  auto* show = Shown<LvUpShowPanel>();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->txtOldLv->text(), "11");
  EXPECT_EQ(show->txtCurLv->text(), "12");
  EXPECT_EQ(show->txtLv->text(), "12");
  EXPECT_FALSE(Manager().LayerCanvas(PanelLayer::Desktop)->gameObject()->activeSelf());
  // A rise that comes in during the show must not open its popup, even after two frames.
  PlayerModule::Instance().ShowFightValUp(10, 20);
  Frames(2);
  EXPECT_THAT(ShownNames(), Not(Contains("FightValUpPanel")));
  Manager().Close(PanelRegistry::Find("LvUpShowPanel"), false);
  Frames(2);
  EXPECT_TRUE(Manager().LayerCanvas(PanelLayer::Desktop)->gameObject()->activeSelf());
  // Hiding has lifted the pause, so a new rise opens the popup. Contains leaves room for other
  // recorded screens beside it.
  PlayerModule::Instance().ShowFightValUp(10, 20);
  Frames(2);
  EXPECT_THAT(ShownNames(), Contains("FightValUpPanel"));
}

}  // namespace
}  // namespace game
