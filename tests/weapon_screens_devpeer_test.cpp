// The weapon screens against the local peer in one process: the login's weapons fill the weapon screen, a
// bag cell opens the detail beside the worn weapon of its kind, and the card's stunt badge opens the skill
// sheet; a part is fed two bag weapons from the part screen (the second raises its level), and the next
// ammunition page is opened and a slot of the first re-rolled and taken; all with the sample content's
// tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_item.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_weapon_ammo.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/conf_weapon_intensify.h"
#include "game/config/conf_weapon_stunt.h"
#include "game/gear/screens/testing/weapon_screens_test.h"
#include "game/gear/screens/weapon_ammo_panels.h"
#include "game/gear/screens/weapon_detail_panel.h"
#include "game/gear/screens/weapon_intensify_panels.h"
#include "game/gear/screens/weapon_main_panel.h"
#include "game/gear/screens/weapon_select_panels.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/widgets/text_widgets.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using T = pb::EWeaponType;

class WeaponScreensDevPeerTest : public testing::WeaponScreensTest {
 protected:
  WeaponScreensDevPeerTest() : WeaponScreensTest({}), peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    // The sample content's weapons, as the running client reads them.
    testing::LoadTable<ConfWeaponBase>("WeaponBase", SampleTable("WeaponBase"));
    testing::LoadTable<ConfWeaponAmmo>("WeaponAmmo", SampleTable("WeaponAmmo"));
    testing::LoadTable<ConfWeaponIntensify>("WeaponIntensify", SampleTable("WeaponIntensify"));
    testing::LoadTable<ConfWeaponStunt>("WeaponStunt", SampleTable("WeaponStunt"));
    testing::LoadTable<ConfSkill>("Skill", SampleTable("Skill"));
    testing::LoadTable<ConfItem>("Item", SampleTable("Item"));
    testing::LoadTable<ConfHonourPromote>("HonourPromote", SampleTable("HonourPromote"));
    UnlockWeapons();
    weapons.Reset();
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        // The tops come last of the login's weapon answers and count in the screen's total.
        [this] {
          return weapons.AllBodyWeapons().size() == 2 && weapons.AllBagWeapons().size() == 4 &&
                 weapons.GetAmmoTopInfo(T::eWeaponSingle) && weapons.GetAmmoTopInfo(T::eWeaponMulti);
        }))
        << m_log.Text();
  }

  WeaponMainPanel* Main() { return Shown<WeaponMainPanel>(); }
  bool Press(engine::ui::Button* button) {
    return button && engine::ui::UiInput::Click(button->gameObject());
  }
  GunUpgerDetailPanel* PartScreen() { return Shown<GunUpgerDetailPanel>(); }
  std::vector<std::string> MaterialIds() {
    std::vector<std::string> ids;
    PartScreen()->lstAllWeapons->Foreach<GunUpgerItem>(
        [&ids](GunUpgerItem* row) { ids.push_back(row->info()->weaponId()); });
    return ids;
  }
  void Feed(const std::string& id) {
    GunUpgerItem* row = PartScreen()->lstAllWeapons->Find<GunUpgerItem>(
        [&id](GunUpgerItem* r) { return r->info()->weaponId() == id; });
    ASSERT_NE(row, nullptr) << id;
    ASSERT_TRUE(Press(row->btnItem));
    // The request leaves at the end of the row's click animation; then the peer's answers come.
    Frames(20, 0.02);
    ASSERT_TRUE(PumpUntil([this] { return weapons.AllBagWeapons().size() < bagBefore; }))
        << id << m_log.Text();
    bagBefore = weapons.AllBagWeapons().size();
    Frames(2);
  }
  WeaponAmmoItem* PageRow(std::int32_t ammoSn) {
    return Shown<WeaponAmmoPanel>()->lstAllAmmo->Find<WeaponAmmoItem>(
        [ammoSn](WeaponAmmoItem* row) { return row->info()->ammoSn() == ammoSn; });
  }

  devpeer::DevPeer peer;
  std::size_t bagBefore = 4;
};

TEST_F(WeaponScreensDevPeerTest, TheLoginsWeaponsFillTheScreenTheDetailAndTheSkillSheet) {
  OpenAndShow("WeaponMainPanel");
  ASSERT_NE(Main(), nullptr) << m_log.Text();
  std::vector<std::string> bag;
  Main()->lstAllWeapons->Foreach<WeaponItem>(
      [&bag](WeaponItem* cell) { bag.push_back(cell->Info()->weaponId()); });
  EXPECT_THAT(bag, ::testing::ElementsAre("w6", "w5", "w4", "w3"));  // SSR, SR by score, then R
  EXPECT_EQ(Main()->singleWeapon->Info()->weaponId(), "w1");
  EXPECT_EQ(Main()->multiWeapon->Info()->weaponId(), "w2");
  EXPECT_EQ(Main()->ttlAttr->text(), "+" + std::to_string(WeaponMainCtrl::TotalAttr()));
  EXPECT_NE(Main()->ttlAttr->text(), "+0");
  Picture("weapon_devpeer", "weapon_screen");

  // w3 scores above the worn w1: the cell and the card say so.
  WeaponItem* better = Main()->lstAllWeapons->Find<WeaponItem>(
      [](WeaponItem* cell) { return cell->Info()->weaponId() == "w3"; });
  EXPECT_TRUE(better->goStatus->activeSelf());
  ASSERT_TRUE(engine::ui::UiInput::Click(better->btnItem->gameObject()));
  ASSERT_TRUE(PumpUntil([this] { return Shown<WeaponDetailPanel>() != nullptr; }));
  Frames(3);
  auto* detail = CtrlOf<WeaponDetailCtrl, WeaponDetailPanel>();
  ASSERT_NE(detail->rightTips(), nullptr);
  EXPECT_EQ(Shown<WeaponDetailPanel>()->weaponTips->info()->weaponId(), "w1");
  EXPECT_EQ(detail->rightTips()->info()->weaponId(), "w3");
  EXPECT_TRUE(detail->rightTips()->goTransformRed->activeInHierarchy());
  Picture("weapon_devpeer", "detail");

  // The worn card's badge opens the sheet of the worn weapon.
  WeaponSuitItem* badge = Shown<WeaponDetailPanel>()->weaponTips->skillItem;
  ASSERT_TRUE(engine::ui::UiInput::Click(badge->btnSkill->gameObject()));
  ASSERT_TRUE(PumpUntil([this] { return Shown<WeaponSkillInfoPanel>() != nullptr; }));
  Frames(3);
  auto* sheet = Shown<WeaponSkillInfoPanel>();
  EXPECT_EQ(sheet->txtWeaponName->text(), ConfWeaponBase::Get(1)->name());
  EXPECT_TRUE(sheet->goStunt->activeSelf());  // w1's skills are three of one stunt
}

TEST_F(WeaponScreensDevPeerTest, TwoMaterialsFedToAPartRaiseItsLevel) {
  ASSERT_TRUE(PumpUntil([this] { return player.PromoteAdvLv() == 2; }));
  OpenAndShow("WeaponIntensifyPanel", T::eWeaponSingle);
  auto* overview = Shown<WeaponIntensifyPanel>();
  ASSERT_NE(overview, nullptr);
  ASSERT_EQ(overview->lstAllParts->Count(), 2);
  auto* first = dynamic_cast<WeaponIntensifyPartItem*>(overview->lstAllParts->GetItem(0));
  EXPECT_EQ(first->txtPro->text(), "4/20");
  ASSERT_TRUE(Press(first->btnItem));
  ASSERT_TRUE(PumpUntil([this] { return PartScreen() != nullptr; }));
  Frames(4);
  EXPECT_THAT(MaterialIds(), ElementsAre("w5", "w6"));

  // The SR rifle is worth 8 points: 12 of the 20 that level 2 needs.
  Feed("w5");
  EXPECT_EQ(PartScreen()->txtAni->text(), "+8");
  EXPECT_EQ(PartScreen()->txtAddVal->m_endValue, 12);
  EXPECT_THAT(MaterialIds(), ElementsAre("w6"));
  EXPECT_EQ(PartScreen()->partItem->txtPro->text(), "12/20");

  // The SSR cannon's 15 raise the part to level 2, with 7 of the next 30.
  Feed("w6");
  EXPECT_TRUE(PartScreen()->goLvUp->activeSelf());
  EXPECT_EQ(PartScreen()->partItem->txtLv->text(), "Lv.2");
  EXPECT_EQ(PartScreen()->partItem->txtPro->text(), "7/30");
  EXPECT_TRUE(MaterialIds().empty());
  Frames(40, 0.02);
  Picture("weapon_devpeer", "part_screen");
}

TEST_F(WeaponScreensDevPeerTest, TheNextPageIsOpenedAndASlotReRolledAndTaken) {
  ASSERT_TRUE(PumpUntil([this] { return weapons.GetAmmoInfo(T::eWeaponSingle, 1) != nullptr; }));
  OpenAndShow("WeaponAmmoPanel");
  auto* overview = Shown<WeaponAmmoPanel>();
  ASSERT_NE(overview, nullptr);
  EXPECT_TRUE(overview->goBlockLock->activeSelf());
  EXPECT_TRUE(overview->goAmmoRed->activeSelf());
  ASSERT_TRUE(Press(overview->btnUnlock));
  // The peer's new summary makes the store ask for the new top page; the reply opens the level-up show.
  ASSERT_TRUE(PumpUntil([this] { return Shown<GunMagazineLvupshowPanel>() != nullptr; })) << m_log.Text();
  ASSERT_TRUE(PumpUntil([this] { return weapons.GetAmmoInfo(T::eWeaponSingle, 2) != nullptr; }));
  Frames(4);
  EXPECT_EQ(CommonUtils::GetItemNum(5), 30);
  Manager().Close(Type("GunMagazineLvupshowPanel"), false);
  Frames(2);
  ASSERT_NE(PageRow(3), nullptr);

  // The empty third slot of the first page: a first roll is taken from the left without a question.
  auto* cell = dynamic_cast<WeaponBulletItem*>(PageRow(1)->lstAllBullets->GetItem(2));
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(Press(cell->btnItem));
  ASSERT_TRUE(PumpUntil([this] { return Shown<GunMagazineDetailPanel>() != nullptr; }));
  Frames(4);
  auto* slot = Shown<GunMagazineDetailPanel>();
  ASSERT_TRUE(Press(slot->btnFlush));
  auto* ctrl = CtrlOf<GunMagazineDetailCtrl, GunMagazineDetailPanel>();
  ASSERT_TRUE(PumpUntil([ctrl] { return ctrl->data()->newVal > 0; }));
  const std::int32_t rolled = ctrl->data()->newVal;
  Frames(2);
  Picture("weapon_devpeer", "slot");
  ASSERT_TRUE(Press(slot->bulletChoseLeft->btnItem));
  ASSERT_TRUE(PumpUntil(
      [this, rolled] { return weapons.GetAmmoInfo(T::eWeaponSingle, 1)->propValue().back() == rolled; }));
  EXPECT_EQ(ctrl->data()->val, rolled);
  Frames(30, 0.02);
  ASSERT_TRUE(Press(slot->btnClose));
  Frames(4);
  EXPECT_FALSE(Opened("GunMagazineDetailPanel"));
  Picture("weapon_devpeer", "ammunition");
}

}  // namespace
}  // namespace game
