/*
 * Drives the ammunition overview, the slot screen and the level-up show as a player would. A test
 * sets the top pages and slot values, opens a screen, presses its buttons, then checks widgets,
 * controller data and the requests sent. Server replies are built by hand and delivered, so a test
 * decides when and for which slot one arrives. Frames run after a close or a reply, because
 * screens need them to settle before the next check.
 */
#include "game/gear/screens/weapon_ammo_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_weapon_ammo.h"
#include "game/gear/screens/testing/weapon_screens_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::Page;
using testing::Top;
using testing::Weapon;
using T = pb::EWeaponType;
using Slot = WeaponBulletItem::ItemData;

constexpr std::int32_t kTop = testing::kTopAmmo;

class WeaponAmmoTest : public testing::WeaponScreensTest {
 protected:
  WeaponAmmoTest() {
    UnlockWeapons();
    // hurtPCT counts in ten-thousandths: 2000 reads as 20%. The level-up tests scale these two
    // numbers, so a change here changes the texts they expect.
    testing::LoadTable<ConfSkill>("Skill", R"([
      {"sn": 901, "name": "Shot", "desc": "Deals {0} damage", "icon": "skill_901",
       "confSkillsub": [{"hurtPCT": 2000}]},
      {"sn": 902, "name": "Blast", "desc": "Blasts for {0}", "icon": "skill_902",
       "confSkillsub": [{"hurtPCT": 15000}]}])");
    Hold({Weapon("s", testing::kSingleSR, 100, true), Weapon("m", testing::kMultiSR, 90, true)});
  }

  WeaponAmmoPanel* Overview() { return Shown<WeaponAmmoPanel>(); }
  WeaponAmmoCtrl* OverviewCtrl() { return CtrlOf<WeaponAmmoCtrl, WeaponAmmoPanel>(); }
  GunMagazineDetailPanel* SlotScreen() { return Shown<GunMagazineDetailPanel>(); }
  GunMagazineDetailCtrl* SlotCtrl() { return CtrlOf<GunMagazineDetailCtrl, GunMagazineDetailPanel>(); }
  // The pages shown, as their numbers, highest first.
  std::vector<std::int32_t> PageNumbers() {
    std::vector<std::int32_t> numbers;
    Overview()->lstAllAmmo->Foreach<WeaponAmmoItem>(
        [&numbers](WeaponAmmoItem* row) { numbers.push_back(row->info()->ammoSn()); });
    return numbers;
  }
  // Finds a row by page number, not by place, because the list runs downwards and may begin with a
  // locked page.
  WeaponAmmoItem* PageRow(std::int32_t ammoSn) {
    return Overview()->lstAllAmmo->Find<WeaponAmmoItem>(
        [ammoSn](WeaponAmmoItem* row) { return row->info()->ammoSn() == ammoSn; });
  }
  // position counts from 0, unlike pos in the packets, which counts from 1. A page without a row
  // gives null, so a test can assert on it.
  WeaponBulletItem* Cell(std::int32_t ammoSn, int position) {
    WeaponAmmoItem* row = PageRow(ammoSn);
    return row ? dynamic_cast<WeaponBulletItem*>(row->lstAllBullets->GetItem(position)) : nullptr;
  }
  // v is the value the slot holds and n the re-rolled value waiting beside it, 0 for none. The
  // slot index is fixed at 1, which is why requests are expected with pos 2.
  void OpenSlot(std::int32_t v, std::int32_t n, std::int32_t ammoSn = 1) {
    // A looping test calls this repeatedly, so the screen of the last case is closed and given two
    // frames before the next one opens.
    if (Opened("GunMagazineDetailPanel")) {
      Manager().Close(Type("GunMagazineDetailPanel"), false);
      Frames(2);
    }
    OpenAndShow("GunMagazineDetailPanel",
                std::make_shared<Slot>(T::eWeaponSingle, ammoSn, 1, v, n, false, false));
    ASSERT_NE(SlotScreen(), nullptr);
  }
  bool Press(engine::ui::Button* button) {
    return button && engine::ui::UiInput::Click(button->gameObject());
  }
  bool PressSide(BulletChoseItem* side) { return side && Press(side->btnItem); }
  void FlushReply(std::int32_t pos, std::int32_t old, std::int32_t rolled, std::int32_t ammoSn = 1) {
    auto msg = std::make_shared<pb::SCWeaponAmmoFlush>();
    msg->setEWeaponType(T::eWeaponSingle);
    msg->setAmmoSn(ammoSn);
    msg->setPos(pos);
    msg->setOldPropValue(old);
    msg->setNewPropValue(rolled);
    Deliver(msg);
    Frames(1);
  }
  // The reply is given the slot but no value, so the 50 expected after it must come from what the
  // screen already holds.
  void PickReply(std::int32_t pos) {
    auto msg = std::make_shared<pb::SCWeaponAmmoPick>();
    msg->setEWeaponType(T::eWeaponSingle);
    msg->setAmmoSn(1);
    msg->setPos(pos);
    Deliver(msg);
    Frames(1);
  }
};

TEST_F(WeaponAmmoTest, PagesStandHighestFirstBehindTheLockedNextPageUntilTheLastPage) {
  // Single stands at page 2, so page 3 appears as its locked next page; Multi is already at page
  // 3.
  Tops({Top(T::eWeaponSingle, 2, 95), Top(T::eWeaponMulti, 3, 10)});
  Pages({Page(T::eWeaponSingle, 1, {kTop, kTop, kTop}), Page(T::eWeaponSingle, 2, {kTop, 20, 0}),
         Page(T::eWeaponMulti, 3, {10, 0, 0})});
  OpenAndShow("WeaponAmmoPanel");
  ASSERT_NE(Overview(), nullptr);
  EXPECT_TRUE(OverviewCtrl()->singleSelected());
  EXPECT_EQ(Overview()->txtNum->text(), "2");
  EXPECT_EQ(Overview()->txtAttr->text(), "+95");
  EXPECT_EQ(Overview()->txtName->text(), "Rifle");
  EXPECT_THAT(PageNumbers(), ElementsAre(3, 2, 1));
  // The next page: its three slots locked, black and not openable.
  WeaponAmmoItem* next = PageRow(3);
  ASSERT_EQ(next->lstAllBullets->Count(), 3);
  EXPECT_TRUE(On(Cell(3, 0)->goLock));
  EXPECT_EQ(Cell(3, 0)->imgIcon->color(), WeaponBulletItem::kLockedIcon);
  EXPECT_FALSE(Cell(3, 0)->data()->canOpenDetail);
  // A page all at the top marks the page, not its slots.
  EXPECT_TRUE(On(PageRow(1)->goAllFull));
  EXPECT_FALSE(On(Cell(1, 0)->goFull));
  EXPECT_FALSE(On(PageRow(2)->goAllFull));
  EXPECT_TRUE(On(Cell(2, 0)->goFull));
  EXPECT_TRUE(On(Cell(2, 2)->goEmpty));
  EXPECT_EQ(Cell(2, 1)->imgIcon->color(), WeaponBulletItem::kFilledIcon);
  EXPECT_EQ(Cell(2, 2)->imgIcon->color(), WeaponBulletItem::kEmptyIcon);
  EXPECT_FALSE(On(Overview()->goMaxLv));
  Picture("weapon_screens", "ammunition");

  // Multi stands at the last page: no placeholder, the top-level mark.
  ASSERT_TRUE(Press(Overview()->btnRight));
  EXPECT_FALSE(OverviewCtrl()->singleSelected());
  EXPECT_THAT(PageNumbers(), ElementsAre(3));
  EXPECT_TRUE(On(Overview()->goMaxLv));
  EXPECT_FALSE(On(Overview()->goBlockLock));
}

TEST_F(WeaponAmmoTest, ASlotsBandImageIsTwoPlusItsBandAndTwoOutsideEveryBand) {
  struct Case {
    std::int32_t value;
    std::string sprite;
    bool shownValue;
  };
  // 35 is in band 3, so 2 + 3 = 5 gives the image ending in 105; kTop gives 107. 70 lies outside
  // every band and falls back to 102. 0 is an empty slot, which also hides the value text.
  const Case cases[] = {{0, "Weapon_img_00102", false},
                        {5, "Weapon_img_00102", true},
                        {35, "Weapon_img_00105", true},
                        {kTop, "Weapon_img_00107", true},
                        {70, "Weapon_img_00102", true}};
  Tops({Top(T::eWeaponSingle, 1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Pages({Page(T::eWeaponSingle, 1, {c.value, 1, 1})});
    OpenAndShow("WeaponAmmoPanel");
    WeaponBulletItem* cell = Cell(1, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->imgQuality->sprite(), c.sprite);
    EXPECT_EQ(On(cell->txtAttrVal), c.shownValue);
    Manager().Close(Type("WeaponAmmoPanel"), false);
    Frames(2);
  }
}

TEST_F(WeaponAmmoTest, TheUnlockBlockCountsTheTopPageAndTheButtonSendsOnlyWithTheItemHeld) {
  Tops({Top(T::eWeaponSingle, 1)});
  Pages({Page(T::eWeaponSingle, 1, {10, 20, 10})});
  // One short of the cost of 5, so the first press below is refused for the item alone.
  SetGold(4);
  OpenAndShow("WeaponAmmoPanel");
  EXPECT_TRUE(On(Overview()->goLock));
  EXPECT_FLOAT_EQ(Overview()->imgUnlockPro->fillAmount(), 0.4f);
  EXPECT_EQ(Overview()->txtUnlockPro->text(), "40/100");
  EXPECT_FALSE(On(Overview()->goBlockLock));
  EXPECT_EQ(Overview()->imgCost->sprite(), "icon_gold");
  EXPECT_EQ(Overview()->txtCostNum->text(), "5");
  EXPECT_FALSE(On(Overview()->goAmmoRed));

  // The sum rises from 10 + 20 + 10 = 40 to 40 + 40 + 20 = 100. That meets the need exactly, so
  // the lock gives way to the unlock block.
  Pages({Page(T::eWeaponSingle, 1, {40, 40, 20})});
  EXPECT_FALSE(On(Overview()->goLock));
  EXPECT_TRUE(On(Overview()->goBlockLock));
  ASSERT_TRUE(Press(Overview()->btnUnlock));
  EXPECT_TRUE(Sent<pb::CSWeaponAddLv>(0).empty());
  SetGold(5);
  Pages({Page(T::eWeaponSingle, 1, {40, 40, 20})});
  EXPECT_TRUE(On(Overview()->goAmmoRed));
  ASSERT_TRUE(Press(Overview()->btnUnlock));
  const auto sent = Sent<pb::CSWeaponAddLv>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->eWeaponType(), T::eWeaponSingle);

  // The reply opens the level-up show with the new page's factor: 10000 + 500.
  Tops({Top(T::eWeaponSingle, 2)});
  // The new top page is set before this reply is delivered: the reply is given only the kind, so
  // the show must find page 2 elsewhere.
  auto reply = std::make_shared<pb::SCWeaponAddLv>();
  reply->setEWeaponType(T::eWeaponSingle);
  Deliver(reply);
  Frames(4);
  auto* show = Shown<GunMagazineLvupshowPanel>();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->imgIcon->sprite(), "weapon_2");
  EXPECT_EQ(show->imgSkillIcon->sprite(), "skill_901");
  // 2000 * 10500 / 10000 = 2100, shown as 21%. The same factor turns 15000 into 15750, shown as
  // 157.5%.
  EXPECT_EQ(show->txtSkillDesc->text(), "Deals 21% damage");
  EXPECT_EQ(show->txtSuperSkillDesc->text(), "Blasts for 157.5%");
}

TEST_F(WeaponAmmoTest, APageThatNeedsNothingHasAFullUnlockBar) {
  // A single row that needs a sum of 0 makes page 1 also the last page. The bar's share is then 0
  // of 0, which must come out as full.
  testing::LoadTable<ConfWeaponAmmo>("WeaponAmmo", R"([{"sn": 1, "num": 3, "needSumAtk": 0,
    "upgradeItemSn": 2, "upgradeItemNum": 5, "confWeaponAmmosub": [{"qualityMin": 1, "qualityMax": 60}]}])");
  Tops({Top(T::eWeaponSingle, 1)});
  Pages({Page(T::eWeaponSingle, 1, {0, 0, 0})});
  OpenAndShow("WeaponAmmoPanel");
  EXPECT_FLOAT_EQ(Overview()->imgUnlockPro->fillAmount(), 1);
  EXPECT_EQ(Overview()->txtUnlockPro->text(), "0/0");
  EXPECT_FALSE(On(Overview()->goLock));
  // The last page: no next one to open.
  EXPECT_TRUE(On(Overview()->goMaxLv));
  EXPECT_FALSE(On(Overview()->goBlockLock));
}

TEST_F(WeaponAmmoTest, TheLevelUpShowWithoutTheRowOfThePageUsesThePlainFactor) {
  // Page 7 has no row in the table, so the factor stays 10000 and 2000 reads as 20%. The absent
  // row must also be logged as an error.
  Tops({Top(T::eWeaponSingle, 7)});
  OpenAndShow("GunMagazineLvupshowPanel", T::eWeaponSingle);
  auto* show = Shown<GunMagazineLvupshowPanel>();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->txtSkillDesc->text(), "Deals 20% damage");
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "WeaponAmmo"));
}

TEST_F(WeaponAmmoTest, AWaitingReRollOpensTheSlotScreenForItsKind) {
  Tops({Top(T::eWeaponSingle, 1), Top(T::eWeaponMulti, 1)});
  // The second list holds re-rolls not yet decided. Only Multi has one, 44 at index 1, so the
  // overview must leave Single, its usual first choice, and open that slot.
  Pages({Page(T::eWeaponSingle, 1, {10, 20, 30}, {0, 0, 0}),
         Page(T::eWeaponMulti, 1, {10, 20, 30}, {0, 44, 0})});
  OpenAndShow("WeaponAmmoPanel");
  Frames(4);
  EXPECT_FALSE(OverviewCtrl()->singleSelected());
  ASSERT_NE(SlotCtrl(), nullptr);
  const auto& data = SlotCtrl()->data();
  EXPECT_EQ(data->type, T::eWeaponMulti);
  EXPECT_EQ(data->idx, 1);
  EXPECT_EQ(data->val, 20);
  EXPECT_EQ(data->newVal, 44);

  // It cannot be closed while the value waits.
  ASSERT_TRUE(Press(SlotScreen()->btnClose));
  Frames(2);
  EXPECT_TRUE(Opened("GunMagazineDetailPanel"));
  EXPECT_EQ(TakeTip(), "Code_GunMagazineDetail_2");
}

TEST_F(WeaponAmmoTest, TakingTheLowerValueAsksFirst) {
  // v is the held value and n the rolled one. isNew is the flag expected in the request, true when
  // the rolled value is chosen.
  struct Case {
    const char* name;
    std::int32_t v, n;
    bool left;  // else the right value
    bool asks;
    bool isNew;
  };
  // Only giving up the higher value asks: keeping 30 against 50 does, and so does taking 30 in
  // place of 50, while equal values do not. In the last row nothing is held yet, so the left side
  // offers the roll itself and isNew is true.
  const Case cases[] = {
      {"30 kept over 50", 30, 50, true, true, false},   {"50 taken over 30", 50, 30, false, true, true},
      {"50 kept over 30", 50, 30, true, false, false},  {"50 taken over 30", 30, 50, false, false, true},
      {"equal kept", 40, 40, true, false, false},       {"equal taken", 40, 40, false, false, true},
      {"a first roll taken", 0, 25, true, false, true},
  };
  Tops({Top(T::eWeaponSingle, 1)});
  // Counts the picks over all cases, since the record of sent packets is not emptied between them;
  // the newest is at the back.
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenSlot(c.v, c.n);
    ASSERT_TRUE(PressSide(c.left ? SlotScreen()->bulletChoseLeft : SlotScreen()->bulletChoseRight));
    Frames(2);
    EXPECT_EQ(!DialogText().empty(), c.asks);
    if (c.asks) {
      // While the dialog waits, the count must still be that of the earlier cases.
      EXPECT_TRUE(Sent<pb::CSWeaponAmmoPick>(0).size() == sent);
      ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
    }
    const auto picks = Sent<pb::CSWeaponAmmoPick>(++sent);
    ASSERT_EQ(picks.size(), sent);
    EXPECT_EQ(picks.back()->isNew(), c.isNew);
    EXPECT_EQ(picks.back()->pos(), 2);
    EXPECT_EQ(picks.back()->ammoSn(), 1);
  }
}

TEST_F(WeaponAmmoTest, TheSlotScreenLaysOutItsTwoValuesAndFollowsOnlyItsOwnSlotsReplies) {
  Tops({Top(T::eWeaponSingle, 1)});
  OpenSlot(30, 0);
  GunMagazineDetailPanel* screen = SlotScreen();
  // The held value stands left of centre to make room for a second one; a slot at the top has no
  // second and stands at 0.
  EXPECT_FLOAT_EQ(screen->bulletChoseLeft->transform()->localPosition().x, -140);
  EXPECT_FALSE(On(screen->bulletChoseRight->bulletItem));
  EXPECT_TRUE(On(screen->btnFlush));
  EXPECT_EQ(screen->txtCost->text(), "2");
  ASSERT_TRUE(Press(screen->btnFlush));
  const auto flushes = Sent<pb::CSWeaponAmmoFlush>();
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0]->pos(), 2);

  // The first reply names another pos and the second another page, so neither may touch the data.
  // Only the third matches on both.
  FlushReply(3, 30, 50);
  FlushReply(2, 30, 50, 2);
  EXPECT_EQ(SlotCtrl()->data()->newVal, 0);
  FlushReply(2, 30, 50);
  EXPECT_EQ(SlotCtrl()->data()->newVal, 50);
  EXPECT_TRUE(On(screen->bulletChoseRight->bulletItem));
  EXPECT_EQ(screen->bulletChoseRight->bulletItem->txtAttrVal->text(), "+50");
  EXPECT_FALSE(On(screen->btnFlush));
  EXPECT_TRUE(On(screen->goTextChose));
  EXPECT_TRUE(On(screen->goRightUp));
  EXPECT_FALSE(On(screen->goLeftUp));
  Picture("weapon_screens", "slot");

  // Taking the new value: it becomes the slot's, and the screen may close.
  ASSERT_TRUE(PressSide(screen->bulletChoseRight));
  ASSERT_EQ(Sent<pb::CSWeaponAmmoPick>().size(), 1u);
  PickReply(2);
  EXPECT_EQ(SlotCtrl()->data()->val, 50);
  EXPECT_EQ(SlotCtrl()->data()->newVal, 0);
  // The old value's side goes at once, but btnFlush is checked only after thirty more frames.
  EXPECT_FALSE(On(screen->bulletChoseLeft));
  Frames(30, 0.02);
  EXPECT_TRUE(On(screen->btnFlush));
  ASSERT_TRUE(Press(screen->btnClose));
  Frames(4);
  EXPECT_FALSE(Opened("GunMagazineDetailPanel"));
}

TEST_F(WeaponAmmoTest, ASlotAtTheTopOffersNoReRoll) {
  Tops({Top(T::eWeaponSingle, 1)});
  OpenSlot(kTop, 0);
  // goMaxClose takes over closing here, so its button is pressed instead of btnClose.
  GunMagazineDetailPanel* screen = SlotScreen();
  EXPECT_TRUE(On(screen->goMaxClose));
  EXPECT_TRUE(On(screen->goTextFull));
  EXPECT_FALSE(On(screen->btnFlush));
  EXPECT_FALSE(On(screen->bulletChoseRight));
  EXPECT_FLOAT_EQ(screen->bulletChoseLeft->transform()->localPosition().x, 0);
  ASSERT_TRUE(Press(screen->goMaxClose->GetComponent<engine::ui::Button>()));
  Frames(4);
  EXPECT_FALSE(Opened("GunMagazineDetailPanel"));
}

}  // namespace
}  // namespace game
