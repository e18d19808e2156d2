/*
 * Drives the item screens through real widgets: each test loads small config tables, gives the
 * player items, opens a panel and presses its buttons. Results are read back from widget texts,
 * row order, open panels and sent packets. The shared fixture sets stamina to 150 against a
 * maximum of 200, which the use dialog tests build on; they add a helper that records the count
 * after each press.
 */
#include "game/screens/item_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_item.h"
#include "game/config/conf_param.h"
#include "game/config/conf_resource_get.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/screens_install.h"
#include "game/screens/widgets/list_rows.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/equip.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int32_t kStamina = 3001;  // adds 30 stamina
constexpr std::int32_t kChip = 2001;
constexpr std::int32_t kStone = 4001;
constexpr std::int32_t kLetter = 5001;  // kept elsewhere (type 2)
constexpr std::int32_t kFlat = 6001;    // a stamina item that adds nothing

// The snapshot's own ActMax of 120 is below the fixture's stamina of 150. A cap taken from it
// would be 0, so the expected 2 shows that the limit comes from the bountyActBuyMax parameter.
std::shared_ptr<pb::SCHumanData> WithStamina(std::int64_t act) {
  auto data = testing::Snapshot(7001);
  data->dHuman()->money()->setAct(act);
  data->dHuman()->setActMax(120);
  return data;
}

class ItemScreensTest : public testing::WidgetsTest {
 protected:
  explicit ItemScreensTest(const std::vector<std::string>& standIns = {"UseItemPanel"})
      : WidgetsTest(standIns) {
    InstallCommonScreens();
    // The order values deliberately differ from the sn order: sorting by sn would put the chip
    // before the stone, while order puts the stone (2) before the chip (3). The stone has type 1
    // but no value, so it is neither usable nor a stamina item.
    testing::LoadTable<ConfItem>("Item", R"([
      {"sn": 2001, "type": 3, "cardGroupSn": 1, "costItemNum": 30, "quality": 4, "order": 3, "name": "Chip"},
      {"sn": 3001, "type": 1, "value": 1, "addValue": 30, "quality": 2, "order": 1, "name": "Bread"},
      {"sn": 4001, "type": 1, "quality": 3, "order": 2, "resourceSn": 9, "name": "Stone"},
      {"sn": 5001, "type": 2, "quality": 1, "order": 4, "resourceSn": 8, "name": "Letter"},
      {"sn": 6001, "type": 1, "value": 1, "addValue": 0, "order": 5, "name": "Crumb"}])");
    // Index 4 is missing for sn 9, and the row behind the gap has order 0, so it would come first
    // if it were listed. For sn 8 the first index is missing, which must give no rows at all.
    testing::LoadTable<ConfResourceGet>("ResourceGet", R"([
      {"sn": 9, "index": 1, "order": 3, "type": 1, "name": "Shop"},
      {"sn": 9, "index": 2, "order": 1, "type": 3, "name": "Lottery"},
      {"sn": 9, "index": 3, "order": 2, "type": 5, "name": "Fight"},
      {"sn": 9, "index": 5, "order": 0, "type": 1, "name": "Past the gap"},
      {"sn": 8, "index": 2, "order": 0, "type": 1, "name": "No first"}])");
    testing::LoadTable<ConfParam>("Param", R"([{"sn": "bountyActBuyMax", "value": "200"}])");
    Deliver(WithStamina(150));
  }

  template <class T>
  static T* Widget(BasePanel* view, std::string_view name) {
    return view ? view->FindWidget<T>(name) : nullptr;
  }
  static bool Press(BasePanel* view, std::string_view name) {
    return view && engine::ui::UiInput::Click(view->FindObject(name));
  }
  // Row texts in display order. The result is also empty when the tips are not shown, so a test
  // expecting no sources must check the panel first.
  std::vector<std::string> Sources() {
    std::vector<std::string> names;
    if (auto* tips = Shown<ItemTipsPanel>()) {
      tips->lstAllResources->Foreach<ResourceItem>(
          [&names](ResourceItem* row) { names.push_back(row->txtDesc->text()); });
    }
    return names;
  }
};

TEST_F(ItemScreensTest, TheBagListsTheHeldItemsInTheirOrderAndRefillsOnAnUpdate) {
  Hold(kChip, 30);
  Hold(kStone, 2);
  OpenAndShow("BagPanel");
  auto order = [this] {
    std::vector<std::int32_t> sns;
    Shown<BagPanel>()->m_list->Foreach<PackageItem>(
        [&sns](PackageItem* cell) { sns.push_back(cell->cfgItem()->sn()); });
    return sns;
  };
  EXPECT_THAT(order(), ElementsAre(kStone, kChip));
  // The bag stays open here, so the new order can only come from a refill. The stamina item is
  // added last but has order 1 and must come first.
  Hold(kStamina, 1);
  Frames(1);
  EXPECT_THAT(order(), ElementsAre(kStamina, kStone, kChip));
  // Owned cells: the chip's dot shows, and its tips offer the merge.
  auto* chipCell = Shown<BagPanel>()->m_list->Find<PackageItem>(
      [](PackageItem* c) { return c->cfgItem()->sn() == kChip; });
  EXPECT_TRUE(FindNamed(chipCell->transform(), "goChipRed")->activeSelf());
  ASSERT_TRUE(engine::ui::UiInput::Click(FindNamed(chipCell->transform(), "btnItem")));
  Frames(4);
  ASSERT_NE(Shown<ItemTipsPanel>(), nullptr);
  EXPECT_TRUE(Widget<engine::ui::Button>(Shown<ItemTipsPanel>(), "btnMerge")->gameObject()->activeSelf());
  ASSERT_TRUE(Press(Shown<ItemTipsPanel>(), "btnMerge"));
  const auto merges = Sent<pb::CSCardMerge>();
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_EQ(merges[0]->itemSn(), kChip);
  // The result is left unset and reads as false, so this reply stands for a failed merge and the
  // tips must stay open.
  auto failed = std::make_shared<pb::SCCardMerge>();
  Deliver(failed);
  EXPECT_TRUE(Opened("ItemTipsPanel"));
  auto merged = std::make_shared<pb::SCCardMerge>();
  merged->setResult(true);
  Deliver(merged);
  Frames(2);
  EXPECT_FALSE(Opened("ItemTipsPanel"));
}

TEST_F(ItemScreensTest, TheTipsShowTheButtonsOfAnOwnedCellAndTheSourcesUpToTheFirstGap) {
  struct Case {
    std::int32_t sn;
    bool owned;
    bool merge, use, my;
    std::vector<std::string> sources;
  };
  // The chip appears twice with only the owned flag changed, which isolates that flag as the
  // condition for the merge button.
  const Case cases[] = {
      {kChip, false, false, false, true, {}},                 // from a reward list: no merge
      {kChip, true, true, false, true, {}},                   //
      {kStone, true, false, false, true, {"Fight", "Shop"}},  // the lottery is locked; index 4 ends the list
      {kStamina, true, false, true, true, {}},                //
      {kLetter, false, false, false, false, {}},              // index 1 missing: an empty list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sn);
    OpenAndShow("ItemTipsPanel", ItemTipsData{ConfItem::Get(c.sn), 5, c.owned, true});
    BasePanel* tips = Shown<ItemTipsPanel>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(Widget<engine::ui::Button>(tips, "btnMerge")->gameObject()->activeSelf(), c.merge);
    EXPECT_EQ(Widget<engine::ui::Button>(tips, "btnUse")->gameObject()->activeSelf(), c.use);
    EXPECT_EQ(tips->FindObject("goMy")->activeSelf(), c.my);
    // The sources block depends on resourceSn alone, so the letter shows it even though its list
    // is empty.
    EXPECT_EQ(tips->FindObject("goResource")->activeSelf(), c.sn == kStone || c.sn == kLetter);
    EXPECT_EQ(Sources(), c.sources);
    EXPECT_EQ(static_cast<ItemTipsPanel*>(tips)->txtNum->text(), "5");
    // Closed after each case, so that the next one goes through a full show with its own data.
    Manager().Close(PanelRegistry::Find("ItemTipsPanel"), false);
    Frames(2);
  }
  // With the lottery unlocked, its row has order 1 and moves ahead of Fight (2) and Shop (3).
  Deliver(testing::UnlockAll(7001, {{pb::EMod::ModCardLottery, 0}}));
  OpenAndShow("ItemTipsPanel", ItemTipsData{ConfItem::Get(kStone), 1, false, false});
  EXPECT_THAT(Sources(), ElementsAre("Lottery", "Fight", "Shop"));
  // Here showCount is false, so the count line is hidden, whereas the cases above showed it with
  // 5.
  EXPECT_FALSE(Shown<ItemTipsPanel>()->goNum->activeSelf());
  // Use opens the dialog with the item and closes the tips.
  Manager().Close(PanelRegistry::Find("ItemTipsPanel"), false);
  OpenAndShow("ItemTipsPanel", ItemTipsData{ConfItem::Get(kStamina), 1, true, false});
  ASSERT_TRUE(Press(Shown<ItemTipsPanel>(), "btnUse"));
  Frames(4);
  EXPECT_FALSE(Opened("ItemTipsPanel"));
  ASSERT_NE(Shown<UseItemPanel>(), nullptr);
  EXPECT_EQ(Shown<UseItemPanel>()->m_nameLb->text(), "Bread");
}

// Its Press hides the fixture's single-button Press, so calls to that one have to name
// ItemScreensTest.
class UseItemTest : public ItemScreensTest {
 protected:
  // The dialog on that item, pressed through: its count after each press.
  std::vector<std::string> Press(std::shared_ptr<const ConfItem> item,
                                 const std::vector<const char*>& buttons) {
    OpenAndShow("UseItemPanel", item);
    std::vector<std::string> counts;
    BasePanel* dialog = Shown<UseItemPanel>();
    // An empty result fails the callers' ElementsAre checks, so a dialog that did not open is
    // still reported.
    if (!dialog) return counts;
    // The opening count comes first, so the result has one entry more than there are presses.
    counts.push_back(Widget<engine::ui::Text>(dialog, "m_useNumLb")->text());
    for (const char* button : buttons) {
      EXPECT_TRUE(ItemScreensTest::Press(dialog, button)) << button;
      // Also read after the OK button, which closes the dialog; no frame is run between the press
      // and this read.
      counts.push_back(Widget<engine::ui::Text>(dialog, "m_useNumLb")->text());
    }
    return counts;
  }
};

TEST_F(UseItemTest, StaminaItemsAreCappedByTheRoomUnderTheMaximumAndOnlyAPositiveCountIsSent) {
  // Holding 5 leaves the cap of 2 as the limit that stops the plus button. The stone is not a
  // stamina item, so its held count of 3 stops it instead.
  Hold(kStamina, 5);
  Hold(kStone, 3);
  Hold(kFlat, 4);
  // (200 - 150) / 30 rounded up.
  EXPECT_THAT(Press(ConfItem::Get(kStamina), {"m_incBtn", "m_incBtn", "m_incBtn"}),
              ElementsAre("1", "2", "2", "2"));
  ASSERT_TRUE(ItemScreensTest::Press(Shown<UseItemPanel>(), "m_okBtn"));
  auto used = Sent<pb::CSItemUse>();
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]->itemSn(), kStamina);
  EXPECT_EQ(used[0]->itemNum(), 2);
  Frames(2);
  EXPECT_FALSE(Opened("UseItemPanel"));

  EXPECT_THAT(
      Press(ConfItem::Get(kStone), {"m_incBtn", "m_incBtn", "m_incBtn", "m_decBtn", "m_decBtn", "m_decBtn"}),
      ElementsAre("1", "2", "3", "3", "2", "1", "1"));
  Manager().Close(PanelRegistry::Find("UseItemPanel"), false);

  // At 200 there is no room left: the dialog opens at 0, plus tries 1 and is cut back to 0, and OK
  // sends nothing.
  Deliver(WithStamina(200));
  EXPECT_THAT(Press(ConfItem::Get(kStamina), {"m_incBtn", "m_okBtn"}), ElementsAre("0", "0", "0"));
  // Zero here comes from the item adding nothing, not from missing room, and that path also logs
  // the warning checked below.
  EXPECT_THAT(Press(ConfItem::Get(kFlat), {"m_okBtn"}), ElementsAre("0", "0"));
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Warning, "stamina item 6001 adds 0; it cannot be used"));
  // Still the single packet from the first dialog: neither OK at count 0 added another.
  EXPECT_EQ(Sent<pb::CSItemUse>(2).size(), 1u);
}

}  // namespace
}  // namespace game
