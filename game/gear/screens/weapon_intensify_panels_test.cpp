/*
 * Drives the weapon development overview and the part screen from outside: a test fills the bag
 * and the development record, opens a screen, clicks its buttons or delivers server messages, then
 * reads the widgets. The two screens share the same records, so a change made through Developed
 * shows up in rows that are already open. Frames moves time on, and the animation checks depend on
 * how many frames ran before them. The expected numbers follow from the config rows in use: level
 * 2 adds 50 to a part's points, level 3 adds 130, and honour rank 0 stops parts at level 3.
 */
#include "game/gear/screens/weapon_intensify_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/gear/screens/testing/weapon_screens_test.h"
#include "game/ui/widgets/text_widgets.h"
#include "protocol/core/login.msg.h"

namespace game {
namespace {

using testing::Develop;
using ::testing::ElementsAre;
using testing::Part;
using testing::Weapon;
using T = pb::EWeaponType;

// The constructor unlocks the weapon features before a test opens a screen. The helpers change
// state by delivering server messages rather than by writing to the controllers.
class WeaponIntensifyTest : public testing::WeaponScreensTest {
 protected:
  WeaponIntensifyTest() { UnlockWeapons(); }

  // Looks the screen up on each call instead of keeping a pointer, which matters in the case loops
  // that close and reopen it.
  WeaponIntensifyPanel* Overview() { return Shown<WeaponIntensifyPanel>(); }
  GunUpgerDetailPanel* PartScreen() { return Shown<GunUpgerDetailPanel>(); }
  GunUpgerDetailCtrl* PartCtrl() { return CtrlOf<GunUpgerDetailCtrl, GunUpgerDetailPanel>(); }
  // Raises the honour rank the way the server does. Only the rank varies between calls; in these
  // tests rank 1 lifts the part cap from 3 to 5.
  void Honour(std::int32_t rank) {
    auto msg = std::make_shared<pb::SCPromoteChange>();
    msg->setPromoteLv(1);
    msg->setPromoteAdvLv(rank);
    Deliver(msg);
  }
  // The part is the 1-based protocol number, as in Part(), while the screens count positions from
  // 0: part 1 here is position 0. A sysMsg of 0 stands for success. The frame at the end lets the
  // screen react before the caller checks it.
  void Reply(T kind, std::int32_t part, std::int32_t addPlan, std::int32_t addLv, std::int32_t sysMsg = 0) {
    auto msg = std::make_shared<pb::SCWeaponIntensify>();
    msg->setSysMsg(sysMsg);
    msg->setEWeaponType(kind);
    msg->setEWeaponPart(static_cast<pb::EWeaponPart>(part));
    msg->setAddPlan(addPlan);
    msg->setAddIntensifyLv(addLv);
    Deliver(msg);
    Frames(1);
  }
  // Keeps the list's row order, so a comparison with ElementsAre checks the sorting as well as the
  // filter.
  std::vector<std::string> MaterialIds() {
    std::vector<std::string> ids;
    PartScreen()->lstAllWeapons->Foreach<GunUpgerItem>(
        [&ids](GunUpgerItem* row) { ids.push_back(row->info()->weaponId()); });
    return ids;
  }
  // Callers dereference the result at once, so the id must belong to a weapon that is listed as a
  // material.
  GunUpgerItem* Material(const std::string& id) {
    return PartScreen()->lstAllWeapons->Find<GunUpgerItem>(
        [&id](GunUpgerItem* row) { return row->info()->weaponId() == id; });
  }
  // The two frames let the closing finish before a case loop opens the same screen again.
  void Close(const std::string& screen) {
    Manager().Close(Type(screen), false);
    Frames(2);
  }
};

TEST_F(WeaponIntensifyTest, TheOverviewShowsTheOpenedKindElseTheFirstKindWithADevelopDot) {
  struct Case {
    const char* name;
    std::any data;
    bool singleDot;
    bool multiDot;
    bool single;
  };
  // Without opening data multi is chosen only when it alone has a dot; with both or neither the
  // choice falls on single. Opening data wins over the dots: the last two rows put the dot on the
  // other kind. The kind is accepted both as a plain integer and as the enum.
  const Case cases[] = {
      {"only multi has a dot", {}, false, true, false},
      {"both have a dot", {}, true, true, true},
      {"neither has a dot", {}, false, false, true},
      {"opened for multi", std::int32_t{2}, true, false, false},
      {"opened for single", T::eWeaponSingle, false, true, true},
  };
  Hold({Weapon("s", testing::kSingleSR, 100, true), Weapon("m", testing::kMultiSR, 100, true)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's weapons, so that only this case's levels decide the dots.
    weapons.Reset();
    Hold({Weapon("s", testing::kSingleSR, 100, true), Weapon("m", testing::kMultiSR, 100, true)});
    // A part below the cap and a material in the bag light the kind's dot.
    Developed({Develop(T::eWeaponSingle, {Part(1, c.singleDot ? 1 : 3, 0)}),
               Develop(T::eWeaponMulti, {Part(1, c.multiDot ? 1 : 3, 0)})});
    // Both kinds get a material, which leaves the part's level as the only difference: level 1 is
    // below the cap of 3 and lights the dot, level 3 is at the cap and does not.
    Hold({Weapon("sm", testing::kSingleSR2, 10), Weapon("mm", testing::kMultiSR, 10)});
    OpenAndShow("WeaponIntensifyPanel", c.data);
    ASSERT_NE(Overview(), nullptr);
    auto* ctrl = CtrlOf<WeaponIntensifyCtrl, WeaponIntensifyPanel>();
    EXPECT_EQ(ctrl->singleSelected(), c.single);
    EXPECT_EQ(Overview()->imgTypeIcon->sprite(), c.single ? "Weapon_img_00126" : "Weapon_img_00127");
    // Only the arrow towards the other kind is on: right while single is shown, left while multi
    // is shown.
    EXPECT_EQ(On(Overview()->btnLeft), !c.single);
    EXPECT_EQ(On(Overview()->btnRight), c.single);
    Close("WeaponIntensifyPanel");
  }
}

TEST_F(WeaponIntensifyTest, TheOverviewHasARowPerAttributeLineAndTheSumOfThePartsBonuses) {
  // The number of attribute values on the worn weapon sets the number of part rows: three values
  // here give the three rows checked below.
  Hold({Weapon("s", testing::kSingleSR, 100, true, {10, 20, 30}), Weapon("m", testing::kMultiSR, 90, true)});
  // Bonuses: 4 + 0, 40 + 130, and a level without a row counts its plan alone.
  Developed({Develop(T::eWeaponSingle, {Part(1, 1, 4), Part(2, 3, 40), Part(3, 9, 7)})});
  OpenAndShow("WeaponIntensifyPanel", T::eWeaponSingle);
  ASSERT_NE(Overview(), nullptr);
  EXPECT_EQ(Overview()->txtName->text(), "Rifle");
  // 4 + 170 + 7: part 3 stands at level 9, which has no config row, so it brings only its 7
  // points.
  EXPECT_EQ(Overview()->txtAttrVal->text(), "+181");
  EXPECT_EQ(Overview()->lstAllParts->Count(), 3);
  auto* ctrl = CtrlOf<WeaponIntensifyCtrl, WeaponIntensifyPanel>();
  // Both kinds are worn, so there is a model for the chosen weapon and one for the other.
  ASSERT_NE(ctrl->models().chosen(), nullptr);
  EXPECT_NE(ctrl->models().other(), nullptr);

  // The other kind: its weapon's two lines, and no development record.
  ASSERT_TRUE(engine::ui::UiInput::Click(Overview()->btnRight->gameObject()));
  EXPECT_FALSE(ctrl->singleSelected());
  EXPECT_EQ(Overview()->txtName->text(), "Shotgun");
  EXPECT_EQ(Overview()->txtAttrVal->text(), "+0");
  EXPECT_EQ(Overview()->lstAllParts->Count(), 2);
  Picture("weapon_screens", "development");
}

TEST_F(WeaponIntensifyTest, APartRowShowsItsLevelBonusAndProgressTowardsTheNextLevel) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<pb::DWeaponPartInfo>> parts;
    std::string level, bonus, progress, background;
    float fill;
    bool max;
  };
  // The progress maximum comes from the row of the next level: 40 points at level 3 count towards
  // the 100 of level 4, and 10 points at level 0 towards the 50 of level 1. The bonus adds the
  // level's own value to the points, so 40 + 130 is 170.
  const Case cases[] = {
      {"no part at the position", {}, "Lv.0", "0", "", "", 0, false},
      {"level 3 of 4", {Part(1, 3, 40)}, "Lv.3", "170", "40/100", "GunUpgrLV2", 0.4f, false},
      // The last level has no maximum to reach: the plan alone, a full bar and the top mark.
      {"the last level", {Part(1, 4, 25)}, "Lv.4", "255", "25", "GunUpgrLV2", 1, true},
      {"a level before the rows", {Part(1, 0, 10)}, "Lv.0", "10", "10/50", "GunUpgrLV1", 0.2f, false},
  };
  // One attribute value gives one row, and the second weapon is the material that keeps the row's
  // button on in each case.
  Hold({Weapon("s", testing::kSingleSR, 100, true, {10}), Weapon("sm", testing::kSingleSR2, 10)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Developed({Develop(T::eWeaponSingle, c.parts)});
    OpenAndShow("WeaponIntensifyPanel", T::eWeaponSingle);
    ASSERT_EQ(Overview()->lstAllParts->Count(), 1);
    auto* row = dynamic_cast<WeaponIntensifyPartItem*>(Overview()->lstAllParts->GetItem(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtLv->text(), c.level);
    EXPECT_EQ(row->txtAddVal->text(), c.bonus);
    EXPECT_EQ(row->txtPro->text(), c.progress);
    EXPECT_FLOAT_EQ(row->imgPro->fillAmount(), c.fill);
    EXPECT_EQ(On(row->goMax), c.max);
    // Without a part the row stops before it loads a background and a name, so the first case
    // leaves both unchecked.
    if (!c.background.empty()) {
      EXPECT_EQ(row->imgBG->sprite(), c.background);
      EXPECT_EQ(row->txtName->text(), "Barrel");
    }
    EXPECT_TRUE(row->btnItem->interactable());
    Close("WeaponIntensifyPanel");
  }
}

TEST_F(WeaponIntensifyTest, APartRowOpensThePartScreenBelowTheHonourCapOnly) {
  Hold({Weapon("s", testing::kSingleSR, 100, true, {10, 20}), Weapon("sm", testing::kSingleSR2, 10)});
  // At honour rank 0 parts stop at level 3; rank 1 ("Sergeant") allows 5 and is the last rank.
  Developed({Develop(T::eWeaponSingle, {Part(1, 2, 0), Part(2, 3, 0)})});
  OpenAndShow("WeaponIntensifyPanel", T::eWeaponSingle);
  // Fetches the row anew for each use, because an update may refill the list between two clicks.
  auto row = [this](int i) {
    return dynamic_cast<WeaponIntensifyPartItem*>(Overview()->lstAllParts->GetItem(i));
  };

  // Part 2 stands at level 3, exactly the cap of rank 0, so the click gives the tip instead of the
  // screen. The frames give a wrongly opened screen time to appear.
  ASSERT_TRUE(engine::ui::UiInput::Click(row(1)->btnItem->gameObject()));
  Frames(4);
  EXPECT_FALSE(Opened("GunUpgerDetailPanel"));
  EXPECT_EQ(TakeTip(), "Code_WeaponIntensifyLvLimitByHonour");

  ASSERT_TRUE(engine::ui::UiInput::Click(row(0)->btnItem->gameObject()));
  Frames(4);
  ASSERT_NE(PartCtrl(), nullptr);
  EXPECT_EQ(PartCtrl()->position(), 0);
  Close("GunUpgerDetailPanel");

  // At the last rank a capped part ignores the click.
  Honour(1);
  Developed({Develop(T::eWeaponSingle, {Part(1, 2, 0), Part(2, 5, 0)})});
  ASSERT_TRUE(engine::ui::UiInput::Click(row(1)->btnItem->gameObject()));
  Frames(4);
  EXPECT_FALSE(Opened("GunUpgerDetailPanel"));
  // No higher rank exists that the tip could name, so none is shown.
  EXPECT_EQ(TakeTip(), "");

  // Without material the rows' buttons are off.
  weapons.Reset();
  // The bag is not empty here: it holds an R weapon, which is below the quality a material needs.
  Hold({Weapon("s", testing::kSingleSR, 100, true, {10, 20}), Weapon("r", testing::kSingleR, 10)});
  Developed({Develop(T::eWeaponSingle, {Part(1, 2, 0)})});
  EXPECT_FALSE(row(0)->btnItem->interactable());
}

TEST_F(WeaponIntensifyTest, ThePartScreenListsMaterialsByTopBandLinesWithTheirRanges) {
  // The last list of each weapon holds the bands of its attribute lines, and band 5 counts as the
  // top: "ssr2" has two such lines, "sr" one and "ssr0" none. The R weapon and the multi weapon
  // are there to be filtered out.
  Hold({Weapon("s", testing::kSingleSR, 100, true, {10, 20}),
        Weapon("ssr2", testing::kSingleSSR, 50, false, {10, 20, 30}, {5, 3, 5}),
        Weapon("sr", testing::kSingleSR2, 40, false, {10, 20}, {5, 1}),
        Weapon("ssr0", testing::kSingleSSR, 60, false, {10}, {1}), Weapon("r", testing::kSingleR, 90),
        Weapon("m", testing::kMultiSR, 90)});
  Developed({Develop(T::eWeaponSingle, {Part(1, 1, 10), Part(2, 2, 20)})});
  OpenAndShow("GunUpgerDetailPanel", WeaponPartScreenData{T::eWeaponSingle, 1});
  ASSERT_NE(PartScreen(), nullptr);
  // Position 1 is the second part, hence level 2 and a bonus of 20 + 50 = 70 below.
  EXPECT_EQ(PartCtrl()->position(), 1);
  EXPECT_EQ(PartScreen()->lstAllToggles->Count(), 2);
  EXPECT_EQ(PartScreen()->partItem->txtLv->text(), "Lv.2");
  EXPECT_EQ(PartScreen()->txtAddVal->GetComponent<engine::ui::Text>()->text(), "70");
  // Only SR and SSR weapons of the kind, fewest top-band lines first.
  EXPECT_THAT(MaterialIds(), ElementsAre("ssr0", "sr", "ssr2"));
  EXPECT_EQ(Material("sr")->txtMin->text(), "1");
  EXPECT_EQ(Material("sr")->txtMax->text(), "4");
  // The count is hidden for a single top-band line and shown from two upwards.
  EXPECT_FALSE(On(Material("sr")->txtCount));
  EXPECT_EQ(Material("ssr2")->txtCount->text(), "2");
  EXPECT_EQ(Material("ssr2")->txtMin->text(), "10");
  EXPECT_EQ(Material("ssr2")->txtMax->text(), "19");
  // With no top-band line there is no range to show, so the text stays empty.
  EXPECT_EQ(Material("ssr0")->txtMin->text(), "");
  Picture("weapon_screens", "part_screen");
}

TEST_F(WeaponIntensifyTest, AMaterialIsSentAtTheEndOfItsClickAnimationAndOnlyItsPartsReplyCounts) {
  Hold({Weapon("s", testing::kSingleSR, 100, true, {10, 20}), Weapon("sr", testing::kSingleSR2, 40)});
  Developed({Develop(T::eWeaponSingle, {Part(1, 1, 10), Part(2, 2, 20)})});
  OpenAndShow("GunUpgerDetailPanel", WeaponPartScreenData{T::eWeaponSingle, 0});
  ASSERT_NE(PartScreen(), nullptr);
  ASSERT_TRUE(engine::ui::UiInput::Click(Material("sr")->btnItem->gameObject()));
  EXPECT_TRUE(On(PartScreen()->goKeep));
  EXPECT_EQ(PartCtrl()->materialSn(), testing::kSingleSR2);
  // The click has only started the animation; a request at this point would mean that the material
  // was sent too early.
  EXPECT_TRUE(Sent<pb::CSWeaponIntensify>(0).empty());
  // 30 frames of 0.02 s are 0.6 s, long enough for the click animation to end and the request to
  // go out.
  Frames(30, 0.02);
  EXPECT_FALSE(On(PartScreen()->goKeep));
  const auto sent = Sent<pb::CSWeaponIntensify>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->eWeaponType(), T::eWeaponSingle);
  EXPECT_EQ(sent[0]->eWeaponPart(), pb::EWeaponPart::weaponPart1);
  EXPECT_THAT(sent[0]->costWeaponId(), ElementsAre("sr"));

  NumberScroll* count = PartScreen()->txtAddVal;
  // Each of these two replies misses in one respect, the first in the part and the second in the
  // kind, so neither may move the count from 10.
  Reply(T::eWeaponSingle, 2, 30, 1);
  Reply(T::eWeaponMulti, 1, 30, 1);
  EXPECT_EQ(count->m_endValue, 10);
  EXPECT_FALSE(On(PartScreen()->goLvUp));

  // The matching reply rolls the number from 10 to 10 + 30 = 40, and its level gain of 1 starts
  // the level-up animation.
  Reply(T::eWeaponSingle, 1, 30, 1);
  EXPECT_EQ(count->m_startValue, 10);
  EXPECT_EQ(count->m_endValue, 40);
  EXPECT_EQ(PartScreen()->txtAni->text(), "+30");
  EXPECT_TRUE(On(PartScreen()->goLvUp));
  ASSERT_NE(PartScreen()->aniLvUp, nullptr);
  EXPECT_TRUE(PartScreen()->aniLvUp->isPlaying());
  Frames(80, 0.02);
  EXPECT_FALSE(PartScreen()->aniLvUp->isPlaying()) << PartScreen()->aniLvUp->progress();
  EXPECT_FALSE(On(PartScreen()->goLvUp));
  EXPECT_EQ(count->GetComponent<engine::ui::Text>()->text(), "40");

  // A reply with a non-zero sysMsg adds nothing: the count stays at 40 instead of going to 45.
  Reply(T::eWeaponSingle, 1, 5, 0, 16002);
  EXPECT_EQ(count->m_endValue, 40);
}

TEST_F(WeaponIntensifyTest, ALevelGainFillsTheBarToTheEndThenRestartsItFromEmpty) {
  Hold({Weapon("s", testing::kSingleSR, 100, true, {10}), Weapon("sr", testing::kSingleSR2, 40)});
  // 70 points of the 100 needed for level 3 fill the bar to 0.7. The later 0.4 is lower, and that
  // drop is what the row takes for a level gain.
  Developed({Develop(T::eWeaponSingle, {Part(1, 2, 70)})});
  OpenAndShow("GunUpgerDetailPanel", WeaponPartScreenData{T::eWeaponSingle, 0});
  WeaponIntensifyPartItem* row = PartScreen()->partItem;
  EXPECT_FLOAT_EQ(row->imgAniPro->fillAmount(), 0.7f);
  EXPECT_EQ(row->imgAniPro->sprite(), "GunUpgr_barLV1");

  // Level 3 with 40 of 100: the old bar runs to its end first.
  Developed({Develop(T::eWeaponSingle, {Part(1, 3, 40)})});
  EXPECT_FLOAT_EQ(row->imgPro->fillAmount(), 1);
  EXPECT_FLOAT_EQ(row->imgAniPro->fillAmount(), 0.7f);
  // 12 frames make 0.24 s, just short of the 0.25 s at which the bar restarts.
  Frames(12, 0.02);  // 0.1 s, then most of the 0.15 s run
  EXPECT_GT(row->imgAniPro->fillAmount(), 0.9f);
  EXPECT_FLOAT_EQ(row->imgPro->fillAmount(), 1);
  Frames(3, 0.02);  // past 0.25 s: the new level from empty
  EXPECT_FLOAT_EQ(row->imgPro->fillAmount(), 0.4f);
  EXPECT_LT(row->imgAniPro->fillAmount(), 0.4f);
  EXPECT_EQ(row->imgAniPro->sprite(), "GunUpgr_barLV2");
  // The refill takes 0.3 s from the restart at 0.25 s; by now 0.7 s have passed, so it has ended.
  Frames(20, 0.02);
  EXPECT_FLOAT_EQ(row->imgAniPro->fillAmount(), 0.4f);

  // More points in the same level: the animated bar follows after 0.1 s.
  Developed({Develop(T::eWeaponSingle, {Part(1, 3, 70)})});
  EXPECT_FLOAT_EQ(row->imgPro->fillAmount(), 0.7f);
  EXPECT_FLOAT_EQ(row->imgAniPro->fillAmount(), 0.4f);
  // 0.5 s covers the delay of 0.1 s and the fill of 0.3 s.
  Frames(25, 0.02);
  EXPECT_FLOAT_EQ(row->imgAniPro->fillAmount(), 0.7f);
}

}  // namespace
}  // namespace game
