/*
 * Drives two card group editors on one host screen through taps, drags and broadcast events, then
 * checks the cards shown, the marks on the offered records and the number of change callbacks. The
 * fixture builds the host from a text template, puts a fake in place of the weapon cell and fills
 * the editors from one shared list of four cards. Because the records are shared, a mark set by
 * one fill is still there at the next, which the first test relies on. Panels open and close over
 * frames, so taps are followed by a wait before their effect is read.
 */
#include "game/player/screens/card_group.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"
#include "game/config/conf_weapon_base.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/testing/card_screens_test.h"
#include "game/screens/widgets/weapon_cell_hooks.h"
#include "game/ui/cameras/ui_drag.h"
#include "protocol/core/weapon_records.msg.h"

namespace game {
namespace {

using testing::Card;
using ::testing::ElementsAre;

// Stands in for the weapon screens' cell: keeps the record it is given.
class FakeWeaponItem final : public engine::Cloneable<FakeWeaponItem, UIListItem> {
 public:
  void UpdateData(const std::any& data) override { record = data; }
  std::any record;
  // Starts as true so that a test can see the editor turn it off through the setShowDetail hook.
  bool detailShown = true;
};

// Sets the sn alone. The weapon's type is looked up by that sn in the WeaponBase rows the fixture
// loads.
std::shared_ptr<pb::DWeaponInfo> Weapon(std::int32_t sn) {
  auto weapon = std::make_shared<pb::DWeaponInfo>();
  weapon->setWeaponSn(sn);
  return weapon;
}

// Two editors on a host in place of the fight setup screen: the own one with four slots (the fourth
// locked, i.e. inactive) and the partner's with two.
std::string HostTemplate() {
  std::string text = "Host at=0,0,750,1334\n";
  // Appends one editor's nodes to the text. Indentation carries the parent and child relation, so
  // the leading spaces of each string matter. A locked index of -1 matches no slot, which leaves
  // all of that editor's slots active.
  const auto group = [&text](const std::string& name, int top, int slots, int locked) {
    text += "  " + name + " cardgroup at=0," + std::to_string(top) + ",750,260\n";
    text += "    m_weapon weaponitem at=20,0,150,200\n      btnItem button \"Weapon\" at=0,0,150,200\n";
    text += "    m_cards at=190,0,560,200\n";
    for (int i = 0; i < slots; ++i) {
      // Slots are 120 wide and start 135 apart, so four of them sit at 0, 135, 270 and 405 and end
      // at 525, inside the 560 of m_cards. The gaps keep the centres used by the drag test clearly
      // within one slot.
      text += "      Slot" + std::to_string(i) + " at=" + std::to_string(i * 135) + ",0,120,200 drag" +
              (i == locked ? " inactive" : "") + "\n";
      text += "        imgIcon image at=0,0,120,170\n        txtName text at=0,170,120,30 size=18\n";
      text += "        goSelected at=0,0,120,200 inactive\n";
      // One node per possible mark, 1 to 4, hidden until the cell shows the one it needs.
      for (int mark = 1; mark <= 4; ++mark)
        text += "          Mark" + std::to_string(mark) + " text \"" + std::to_string(mark) +
                "\" at=40,60,40,40 size=30 inactive\n";
      text += "        btnItem button \"\" at=0,0,120,200 color=#ffffff00\n";
    }
  };
  group("Own", 100, 4, 3);
  group("Partner", 500, 2, -1);
  return text;
}

class CardGroupTest : public testing::CardScreensTest {
 protected:
  // The order of the steps matters: the weapon table, the "weaponitem" kind and both hooks are in
  // place before Build, because the template uses that kind and the editors reach the weapon cell
  // through the hooks.
  CardGroupTest() : CardScreensTest({"WeaponSelectPanel"}) {
    testing::LoadTable<ConfWeaponBase>("WeaponBase", R"([{"sn": 301, "type": 1}, {"sn": 302, "type": 1},
      {"sn": 303, "type": 2}])");
    engine::ui::UiTemplate::RegisterKind("weaponitem",
                                         [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                           object.AddComponent<FakeWeaponItem>();
                                         });
    WeaponCellHooks::Get().shownRecord = [](const UIListItem* cell) {
      const auto* fake = dynamic_cast<const FakeWeaponItem*>(cell);
      // A cell of another type yields an empty any, the same as a fake that has been given no
      // record.
      return fake ? fake->record : std::any();
    };
    WeaponCellHooks::Get().setShowDetail = [](UIListItem* cell, bool show) {
      if (auto* fake = dynamic_cast<FakeWeaponItem*>(cell)) fake->detailShown = show;
    };
    m_host = Build(HostTemplate());
    m_host->SetActive(true);
    own = m_host->transform()->Find("Own")->gameObject()->GetComponent<CardGroup>();
    partner = m_host->transform()->Find("Partner")->gameObject()->GetComponent<CardGroup>();
    Frames(2);
    datas = Offer({kHealer, kMender, kStriker, kBrawler});
  }

  // Makes fresh records with mark 0 on each call. The fixture calls it once, so both editors and
  // Marks() look at the same objects.
  static CardGroup::CardDatas Offer(const std::vector<std::int32_t>& sns) {
    auto list = std::make_shared<CardModule::ItemDatas>();
    for (const std::int32_t sn : sns) {
      auto data = std::make_shared<CardItemData>();
      data->isSelf = true;
      data->info = Card(sn, 0);
      list->push_back(data);
    }
    return list;
  }
  // The default 301 is deliberately absent from the offered 302 and 303. The table gives 301 and
  // 302 type 1, so a default fill has to find 302 by type and not by sn.
  void Fill(CardGroup* group, const std::vector<std::int32_t>& cardList, std::int32_t special = 0,
            std::int32_t weaponSn = 301) {
    group->InitWeaponAndCards({Weapon(302), Weapon(303)}, datas, weaponSn, cardList, special,
                              [this] { ++changes; });
  }
  // Each slot's card sn, 0 for an empty one.
  static std::vector<std::int32_t> Slots(const CardGroup* group) {
    std::vector<std::int32_t> sns;
    for (const CardItemSelect* slot : group->cards())
      sns.push_back(slot->Data() && slot->Data()->info ? cards::SnOf(*slot->Data()->info) : 0);
    return sns;
  }
  // The marks of the healer, mender, striker and brawler (the picker sorts the offered list).
  std::vector<std::int32_t> Marks() const {
    // Looks each card up by sn, so the result order stays fixed however the shared list is sorted.
    std::vector<std::int32_t> marks;
    for (const std::int32_t sn : {kHealer, kMender, kStriker, kBrawler}) {
      for (const auto& data : *datas)
        if (cards::SnOf(*data->info) == sn) marks.push_back(data->selected);
    }
    return marks;
  }
  static engine::Vector2 Centre(const engine::Component* cell) {
    return engine::ui::RectTransform::Of(cell->gameObject())->WorldRect().center();
  }
  // Taps the slot and picks that card in the card picker.
  void Pick(const CardGroup* group, int slot, std::int32_t cardSn) {
    // Needs an active slot and an offered card. The waits let the picker open before its list is
    // searched, and let the pick finish before the caller checks the slots.
    ASSERT_TRUE(Press(group->cards()[slot], "btnItem"));
    Frames(4);
    UIList* offered = ListOf("CardSelectPanel", "allCards");
    ASSERT_NE(offered, nullptr);
    CardItemSelect* cell = offered->Find<CardItemSelect>(
        [cardSn](CardItemSelect* row) { return cards::SnOf(*row->Data()->info) == cardSn; });
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Press(cell, "btnItem"));
    Frames(4);
  }
  static std::int32_t ShownWeapon(const CardGroup* group) {
    return WeaponCellHooks::WeaponSnOf(dynamic_cast<FakeWeaponItem*>(group->weapon())->record);
  }

  engine::GameObject* m_host = nullptr;
  CardGroup* own = nullptr;
  CardGroup* partner = nullptr;
  CardGroup::CardDatas datas;
  int changes = 0;
};

TEST_F(CardGroupTest, FillingShowsTheWeaponOfTheStoredTypeAndMarksTheCardsBySlot) {
  EXPECT_FALSE(dynamic_cast<FakeWeaponItem*>(own->weapon())->detailShown);
  Fill(own, {kHealer, 0, kStriker});
  EXPECT_EQ(ShownWeapon(own), 302);  // 301's type, as the player holds it now
  EXPECT_THAT(Slots(own), ElementsAre(kHealer, 0, kStriker, 0));
  EXPECT_THAT(Marks(), ElementsAre(1, 0, 3, 0));
  Picture("card_screens", "card_group_host");

  // A shorter list leaves the slots behind it as they were; a weapon of no offered type leaves the cell.
  Fill(own, {kBrawler}, 0, 999);
  EXPECT_THAT(Slots(own), ElementsAre(kBrawler, 0, kStriker, 0));
  EXPECT_EQ(ShownWeapon(own), 302);

  // The special mark replaces the slot number.
  Fill(own, {kHealer, kMender}, 2);
  // The striker's 3 and the brawler's 1 are left from the two fills before: a fill marks the cards
  // it places and does not reset the others.
  EXPECT_THAT(Marks(), ElementsAre(2, 2, 3, 1));
  Pick(own, 2, kBrawler);
  EXPECT_THAT(Marks(), ElementsAre(2, 2, 0, 2));  // the striker it replaced unmarked
}

TEST_F(CardGroupTest, APickedCardMovesFromItsSlotAndTheReplacedCardLosesItsMark) {
  Fill(own, {kHealer, kMender, kStriker});
  Pick(own, 0, kStriker);
  EXPECT_THAT(Slots(own), ElementsAre(kStriker, kMender, 0, 0));
  EXPECT_THAT(Marks(), ElementsAre(0, 2, 1, 0));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(Manager().IsPanelOpen(Type("CardSelectPanel")));

  // Only the waiting editor takes a pick; the partner's has nothing waiting.
  partner->InitWeaponAndCards({}, datas, 0, {kBrawler}, 0, [this] { changes += 100; });
  Pick(own, 1, kBrawler);
  EXPECT_THAT(Slots(own), ElementsAre(kStriker, kBrawler, 0, 0));
  EXPECT_THAT(Slots(partner), ElementsAre(kBrawler, 0));  // shown there still: the pick was not its own
  // The partner's callback would add 100, so exactly 2 means two calls from the own editor and
  // none from the partner.
  EXPECT_EQ(changes, 2);

  // A picker closed without a pick, or an editor cleared by its host, ends the wait.
  ASSERT_TRUE(Press(own->cards()[0], "btnItem"));
  Frames(4);
  Manager().Close(Type("CardSelectPanel"), false);
  Frames(2);
  // The partner's slot shows the brawler, which the own editor has in slot 1. Were slot 0 still
  // waiting, the brawler would move there and the check at the end would see it.
  Messenger::Broadcast(GameEvent::Card_OnCardSelect, partner->cards()[0]);
  ASSERT_TRUE(Press(own->cards()[0], "btnItem"));
  Frames(4);
  own->Clear();
  // The picker is still open after Clear, so this is a real pick arriving at an editor that no
  // longer waits.
  ASSERT_TRUE(Press(Row<CardItemSelect>("CardSelectPanel", "allCards", 0), "btnItem"));
  Frames(4);
  EXPECT_THAT(Slots(own), ElementsAre(kStriker, kBrawler, 0, 0));
  EXPECT_EQ(changes, 2);
}

TEST_F(CardGroupTest, ADragSwapsWithAnActiveSlotOnlyAndAlwaysGoesBackAndCallsBack) {
  Fill(own, {kHealer, kMender, kStriker});
  CardItemSelect* first = own->cards()[0];
  const engine::Vector2 home = Centre(first);
  const struct {
    int onto;
    std::vector<std::int32_t> slots;
  } cases[] = {{3, {kHealer, kMender, kStriker, 0}},   // locked: nothing swapped
               {2, {kStriker, kMender, kHealer, 0}}};  // swapped, the marks unchanged
  // The cases share one editor and run in order. The locked drop changes no slot, so the second
  // case still starts from healer, mender, striker.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onto);
    const int before = changes;
    ASSERT_TRUE(engine::ui::UiInput::Drag(home, Centre(own->cards()[c.onto])));
    EXPECT_THAT(Slots(own), c.slots);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(Centre(first), home);
    EXPECT_EQ(changes, before + 1);
  }
  // A mark stays with its record: the healer now sits in slot 2 but keeps mark 1, and the striker
  // in slot 0 keeps 3.
  EXPECT_THAT(Marks(), ElementsAre(1, 2, 3, 0));
}

TEST_F(CardGroupTest, WithEditingOffTapsAndDragsDoNothing) {
  Fill(own, {kHealer, kMender});
  own->setDisableEdit(true);
  EXPECT_FALSE(own->cards()[0]->gameObject()->GetComponent<UIDrag>()->enabled());
  ASSERT_TRUE(Press(own->cards()[0], "btnItem"));
  ASSERT_TRUE(Press(own->weapon(), "btnItem"));
  Frames(4);
  EXPECT_FALSE(Manager().IsPanelOpen(Type("CardSelectPanel")));
  EXPECT_TRUE(ShownNames().empty());
  // The result of Drag is left unchecked because the slot's drag component is off; what counts is
  // that slots and callbacks stay as they were.
  engine::ui::UiInput::Drag(Centre(own->cards()[0]), Centre(own->cards()[1]));
  EXPECT_THAT(Slots(own), ElementsAre(kHealer, kMender, 0, 0));
  EXPECT_EQ(changes, 0);
}

TEST_F(CardGroupTest, AWeaponPickChangesTheCellAndCallsBackOnlyForAnotherWeapon) {
  Fill(own, {});
  ASSERT_TRUE(Press(own->weapon(), "btnItem"));
  Frames(4);
  const auto opened = testing::ShownScreens();
  ASSERT_EQ(opened.size(), 1u);
  const auto* pick = std::any_cast<WeaponPickData>(&opened[0].data);
  ASSERT_NE(pick, nullptr);
  // The picker is told the weapon shown, 302, and not the 301 the host asked for.
  EXPECT_EQ(pick->currentWeaponSn, 302);
  EXPECT_EQ(pick->weaponDatas.size(), 2u);

  // The picker's cells are the weapon screens'; here fake ones showing the same and another weapon.
  auto* same = engine::GameObject::Create("Same")->AddComponent<FakeWeaponItem>();
  same->record = Weapon(302);
  // Picking the weapon already shown calls nobody back but still ends the wait, so the next
  // broadcast is ignored until the cell is tapped again.
  Messenger::Broadcast(GameEvent::Weapon_OnWeaponSelect, static_cast<UIListItem*>(same));
  EXPECT_EQ(changes, 0);
  auto* other = engine::GameObject::Create("Other")->AddComponent<FakeWeaponItem>();
  other->record = Weapon(303);
  Messenger::Broadcast(GameEvent::Weapon_OnWeaponSelect, static_cast<UIListItem*>(other));
  EXPECT_EQ(ShownWeapon(own), 302);  // the first pick ended the wait
  ASSERT_TRUE(Press(own->weapon(), "btnItem"));
  Frames(4);
  Messenger::Broadcast(GameEvent::Weapon_OnWeaponSelect, static_cast<UIListItem*>(other));
  EXPECT_EQ(ShownWeapon(own), 303);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace game
