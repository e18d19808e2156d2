/*
 * Drives the weapon screen through its own widgets and checks what it shows, which screens it
 * opens and what it sends. The tests fill the stores, open the panel by name, then tap a widget or
 * announce new data and look at the outcome. Openings of other screens are read back through
 * ShownNames and ShownScreens, requests through Sent and tips through TakeTip. The small cell
 * helpers look up the shown panel on each call, so they need it open.
 */
#include "game/gear/screens/weapon_main_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_function.h"
#include "game/config/loc_text.h"
#include "game/gear/screens/testing/weapon_screens_test.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/ui_player_entity.h"
#include "game/shell/text/common_utils.h"

namespace game {
namespace {

using testing::Develop;
using ::testing::ElementsAre;
using testing::Part;
using testing::Top;
using testing::Weapon;
using T = pb::EWeaponType;

class WeaponMainTest : public testing::WeaponScreensTest {
 protected:
  // The five names are the screens that taps on this panel and its cells lead to; the tests read
  // those openings back by name and data.
  WeaponMainTest()
      : WeaponScreensTest({"WeaponDetailPanel", "WeaponSkillInfoPanel", "WeaponAmmoPanel",
                           "WeaponIntensifyPanel", "EquipSplitResultPanel"}) {
    UnlockWeapons();
  }

  WeaponMainPanel* View() { return Shown<WeaponMainPanel>(); }
  WeaponMainCtrl* Ctrl() { return CtrlOf<WeaponMainCtrl, WeaponMainPanel>(); }
  // The ids come in cell order, which is how the sorting is checked. Info() is dereferenced
  // unchecked, so this suits only a list whose cells all hold a DWeaponInfo.
  std::vector<std::string> BagIds() {
    std::vector<std::string> ids;
    View()->lstAllWeapons->Foreach<WeaponItem>(
        [&ids](WeaponItem* cell) { ids.push_back(cell->Info()->weaponId()); });
    return ids;
  }
  WeaponItem* BagCell(const std::string& id) {
    return View()->lstAllWeapons->Find<WeaponItem>(
        [&id](WeaponItem* cell) { return cell->Info() && cell->Info()->weaponId() == id; });
  }
};

TEST_F(WeaponMainTest, TheScreenShowsTheWornWeaponsTheSortedBagAndTheTotalBonusAndRedrawsOnTheStoresNews) {
  // The worn weapons' values 10 + 20 + 5 make the "+35" expected below; no development or
  // ammunition has been announced yet.
  Hold({Weapon("s", testing::kSingleSR, 100, true, {10, 20}), Weapon("m", testing::kMultiSR, 50, true, {5})});
  OpenAndShow("WeaponMainPanel");
  ASSERT_NE(View(), nullptr) << m_log.Text();
  ASSERT_NE(Ctrl()->playerEntity(), nullptr);
  EXPECT_EQ(View()->m_rotate->gameObject()->name(), "m_rotate");
  EXPECT_EQ(View()->singleWeapon->Info()->weaponId(), "s");
  EXPECT_EQ(View()->singleWeapon->txtScore->text(), CommonUtils::FormatNumber(1100));  // worn: sumScore
  EXPECT_EQ(View()->multiWeapon->Info()->weaponId(), "m");
  EXPECT_EQ(View()->ttlAttr->text(), "+35");
  EXPECT_TRUE(BagIds().empty());

  // The ssr scores less than the sr, 80 against 120, so the order expected below holds only if
  // quality outranks score.
  Hold({Weapon("r", testing::kSingleR, 10), Weapon("ssr", testing::kSingleSSR, 80),
        WithSkills(Weapon("sr", testing::kSingleSR, 120), {7, 7, 7}, {2, 1, 3})});
  // The part at level 2 adds its plan and the row's 50; the level without a row its plan alone.
  Developed({Develop(T::eWeaponSingle, {Part(1, 2, 10), Part(2, 9, 5)})});
  Ammunition({Top(T::eWeaponSingle, 3, 7), Top(T::eWeaponMulti, 1, 4)});
  // The panel is not opened again: the new bag and total have to arrive through the controller's
  // registrations.
  Frames(1);
  EXPECT_THAT(BagIds(), ElementsAre("ssr", "sr", "r"));
  // 35 from the worn weapons, 10 + 50 for the first part, 5 for the second and 7 + 4 from the two
  // ammunition summaries give 111.
  EXPECT_EQ(View()->ttlAttr->text(), "+111");
  // The sr's 120 beats the worn single weapon's 100 and raises goStatus; the ssr's 80 does not,
  // whatever its quality.
  WeaponItem* better = BagCell("sr");
  EXPECT_TRUE(better->goStatus->activeSelf());
  EXPECT_EQ(better->txtScore->text(), "120");
  EXPECT_EQ(better->imgQuality->sprite(), "Weapon_quality_SR");
  EXPECT_EQ(better->imgIcon->sprite(), "weapon_2");
  EXPECT_FALSE(BagCell("ssr")->goStatus->activeSelf());
  // The badge: a stunt at its least level, or the kind's plain sprite.
  EXPECT_EQ(better->suitItem->imgSkill->sprite(), "stunt_7");
  EXPECT_EQ(better->suitItem->imgQuality->sprite(), "Weapon_img_0031");
  EXPECT_EQ(better->suitItem->imgType->sprite(), "Partner_icon_001");
  EXPECT_EQ(BagCell("r")->suitItem->imgSkill->sprite(), "Weapon_img_00126");
  EXPECT_EQ(View()->multiWeapon->suitItem->imgSkill->sprite(), "Weapon_img_00127");
  Picture("weapon_screens", "weapon_screen");

  // A tap on a bag cell opens the detail with its record; a tap on its badge the skill sheet.
  ASSERT_TRUE(engine::ui::UiInput::Click(better->btnItem->gameObject()));
  ASSERT_TRUE(engine::ui::UiInput::Click(better->suitItem->btnSkill->gameObject()));
  Frames(2);
  ASSERT_THAT(ShownNames(), ElementsAre("WeaponDetailPanel", "WeaponSkillInfoPanel"));
  // The pointer form of any_cast gives null unless the stored type matches exactly, so this also
  // pins the type that both screens are opened with.
  for (const auto& shown : testing::ShownScreens()) {
    const auto* record = std::any_cast<std::shared_ptr<pb::DWeaponInfo>>(&shown.data);
    ASSERT_NE(record, nullptr) << shown.screen;
    EXPECT_EQ((*record)->weaponId(), "sr");
  }

  // Hidden, the screen lets its model go.
  WeaponMainCtrl* ctrl = Ctrl();
  // The controller pointer was taken before the close and is read after it, so the check relies on
  // hiding leaving the controller alive.
  Manager().Close(Type("WeaponMainPanel"), false);
  Frames(2);
  EXPECT_EQ(ctrl->playerEntity(), nullptr);
}

TEST_F(WeaponMainTest, TheOneKeyDismantleNeedsAnRWeaponAndOpensTheResultOfItsReplyOnce) {
  // With nothing below SR in the bag, the tap has to end in the tip and send no request.
  Hold({Weapon("sr", testing::kSingleSR, 10)});
  OpenAndShow("WeaponMainPanel");
  ASSERT_TRUE(Click("WeaponMainPanel", "btnSplit"));
  EXPECT_EQ(TakeTip(), LocText::GetLocString("Code_WeaponMain_1"));
  EXPECT_TRUE(Sent<pb::CSWeaponResolve>(0).empty());

  Hold({Weapon("r", testing::kSingleR, 10)});
  ASSERT_TRUE(Click("WeaponMainPanel", "btnSplit"));
  const auto sent = Sent<pb::CSWeaponResolve>();
  ASSERT_EQ(sent.size(), 1u);
  // A one-key request names no weapons; the flag alone tells it from a dismantle of chosen ones.
  EXPECT_TRUE(sent[0]->isOneKey());
  EXPECT_FALSE(sent[0]->weaponIdSpecified());
  auto reply = std::make_shared<pb::SCWeaponResolve>();
  auto line = std::make_shared<pb::DDecompose>();
  line->setEquipSn(testing::kSingleR);
  reply->info().push_back(line);
  // The same reply arrives twice, and only the first meets a waiting listener. Were the listener
  // to stay on, the result panel would be listed twice below.
  Deliver(reply);
  Deliver(reply);  // unasked: nothing
  Frames(2);
  ASSERT_THAT(ShownNames(), ElementsAre("EquipSplitResultPanel"));
  const auto* lines =
      std::any_cast<std::vector<std::shared_ptr<pb::DDecompose>>>(&testing::ShownScreens().back().data);
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_EQ((*lines)[0]->equipSn(), testing::kSingleR);
}

TEST_F(WeaponMainTest, TheAmmunitionAndDevelopmentEntriesOpenOnlyUnlockedFunctions) {
  // The two rows differ in openValue, so the number in the tip proves which function a button
  // asked about: 40 for btnAmmo, 50 for btnIntensify.
  testing::LoadTable<ConfFunction>("Function", R"([
    {"sn": 32, "order": 0, "confFunctionsub": [{"openType": 1, "openValue": 40}]},
    {"sn": 33, "order": 0, "confFunctionsub": [{"openType": 1, "openValue": 50}]}])");
  // Only the weapon screen's own function is unlocked, so the panel opens while both entries stay
  // locked.
  Deliver(testing::UnlockAll(kPlayerId, {{pb::EMod::ModWeapon, 0}}));
  OpenAndShow("WeaponMainPanel");
  for (const char* button : {"btnAmmo", "btnIntensify"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(Click("WeaponMainPanel", button));
    EXPECT_EQ(TakeTip(),
              LocText::GetLocString("Code_UnlockDesc_2", button == std::string("btnAmmo") ? 40 : 50));
  }
  EXPECT_TRUE(ShownNames().empty());
  Deliver(testing::UnlockAll(
      kPlayerId,
      {{pb::EMod::ModWeapon, 0}, {pb::EMod::ModWeaponAmmo, 0}, {pb::EMod::ModWeaponIntensify, 0}}));
  ASSERT_TRUE(Click("WeaponMainPanel", "btnAmmo"));
  ASSERT_TRUE(Click("WeaponMainPanel", "btnIntensify"));
  Frames(2);
  EXPECT_THAT(ShownNames(), ElementsAre("WeaponAmmoPanel", "WeaponIntensifyPanel"));
  // The loop took the earlier tips, so an empty tip here means that neither successful tap raised
  // one.
  EXPECT_EQ(Tip(), "");
}

}  // namespace
}  // namespace game
