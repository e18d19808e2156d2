/*
 * Opens the weapon detail panel inside the shared screen fixture and checks what its cards show
 * and what their buttons send. Each test fills the weapon module with Hold, opens the panel with
 * one weapon record, then reads the left card from the view and the right card from the
 * controller. Button tests press through the UI input, read the requests sent and look at what was
 * closed, opened or told as a tip. Hold has to come before the panel is opened, and frames must
 * run after a press or a delivered reply before the result is read.
 */
#include "game/gear/screens/weapon_detail_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/loc_text.h"
#include "game/gear/screens/testing/weapon_screens_test.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/shell/text/color_const.h"

namespace game {
namespace {

using testing::Develop;
using ::testing::ElementsAre;
using testing::Part;
using testing::Top;
using testing::Weapon;
using T = pb::EWeaponType;

class WeaponDetailTest : public testing::WeaponScreensTest {
 protected:
  // GoogleTest builds the fixture anew for each test, so the weapons are unlocked before every
  // test body.
  WeaponDetailTest()
      : WeaponScreensTest({"WeaponIntensifyPanel", "WeaponSkillInfoPanel", "EquipSplitResultPanel"}) {
    UnlockWeapons();
  }

  // The accessors look the panel up on each call instead of keeping a pointer, because tests close
  // and reopen the panel.
  WeaponDetailPanel* View() { return Shown<WeaponDetailPanel>(); }
  WeaponDetailCtrl* Ctrl() { return CtrlOf<WeaponDetailCtrl, WeaponDetailPanel>(); }
  WeaponTips* Left() { return View()->weaponTips; }
  // Null while the panel has a single card, which is what a worn weapon gives, so check it before
  // reading the second card.
  WeaponTips* Right() { return Ctrl()->rightTips(); }
  // The lines of a card as "value+bonus" ("value" without a bonus shown), with the values' colours.
  static std::vector<std::string> Lines(WeaponTips* card, std::vector<engine::Color>* colours = nullptr) {
    std::vector<std::string> lines;
    card->lstAllAttrs->Foreach<WeaponPropItem>([&](WeaponPropItem* line) {
      // The plus sign is part of the bonus label's own text: value "10" and label "+60" join to
      // "10+60".
      lines.push_back(line->txtVal->text() +
                      (line->txtAddVal->gameObject()->activeSelf() ? line->txtAddVal->text() : ""));
      // Colours are appended and never cleared, so the caller should hand in an empty vector.
      if (colours) colours->push_back(line->txtVal->color());
    });
    return lines;
  }
  // A failed ASSERT only leaves this helper, and the test body carries on after it.
  void Press(engine::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::ui::UiInput::Click(button->gameObject()));
    Frames(2);
  }
};

TEST_F(WeaponDetailTest, ARewardPreviewOpensTwoCardsWithTheWornWeaponOnTheLeftAndAWornWeaponOneCard) {
  Hold({Weapon("s", testing::kSingleSR, 100, true)});
  // The preview has a weaponSn but no weapon id and is not put in the bag, so the panel has to
  // work from the record it is given.
  auto preview = std::make_shared<pb::DWeaponInfo>();
  preview->setWeaponSn(testing::kSingleSSR);
  OpenAndShow("WeaponDetailPanel", preview);
  ASSERT_NE(View(), nullptr) << m_log.Text();
  EXPECT_EQ(Left()->info()->weaponId(), "s");
  EXPECT_TRUE(On(Left()->goIsBody));
  EXPECT_FALSE(On(Left()->goAllBtn));
  ASSERT_EQ(View()->background->transform()->childCount(), 2);
  ASSERT_NE(Right(), nullptr);
  EXPECT_EQ(Right()->gameObject()->name(), "weaponTips1");
  EXPECT_EQ(Right()->info(), preview);
  EXPECT_EQ(Right()->txtName->text(), "Cannon");
  EXPECT_EQ(Right()->txtName->color(), QualityConst::GetColor(5));
  EXPECT_TRUE(On(Right()->goAllBtn));
  EXPECT_FALSE(On(Right()->goTransformRed));
  EXPECT_TRUE(On(Right()->goStrengthenRed));  // SSR that does not beat the worn one
  EXPECT_FALSE(On(Right()->weaponItem->goStatus));
  Picture("weapon_screens", "detail");

  // This is the second opening in the same test, so the card added by the first must be gone: the
  // child count falls from 2 to 1.
  OpenAndShow("WeaponDetailPanel", weapons.GetBodyWeapon(T::eWeaponSingle));
  EXPECT_EQ(View()->background->transform()->childCount(), 1);
  EXPECT_EQ(Right(), nullptr);
  EXPECT_EQ(Left()->info()->weaponId(), "s");
}

TEST_F(WeaponDetailTest, TheMarksCompareABagWeaponWithTheWornOneOfItsKind) {
  struct Case {
    const char* name;
    std::shared_ptr<pb::DWeaponInfo> weapon;
    bool transformRed, strengthenRed, skillUp, scoreUp;
  };
  Hold({WithSkills(Weapon("w", testing::kSingleSR, 100, true), {7, 7, 7}, {1, 1, 1})});
  // Each row gives the marks in the order of the struct's fields, against a worn score of 100 and
  // stunt levels of 1. Scores 101 and 150 set the transform and score marks, while an equal 100
  // sets neither. Only the SSR at 90 gets the strengthen mark. The last row scores 50 but has
  // levels 2, 3, 2, so the skill mark does not depend on the score.
  const Case cases[] = {
      {"SR one point more", Weapon("a", testing::kSingleSR, 101), true, false, false, true},
      {"SR at equal score", Weapon("b", testing::kSingleSR2, 100), false, false, false, false},
      {"SSR below", Weapon("c", testing::kSingleSSR, 90), false, true, false, false},
      {"SSR above", Weapon("d", testing::kSingleSSR, 150), true, false, false, true},
      {"a higher stunt", WithSkills(Weapon("e", testing::kSingleSR, 50), {7, 7, 7}, {2, 3, 2}), false, false,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected marks rely on the worn weapon from the first Hold still being there after this
    // one.
    Hold({c.weapon});
    OpenAndShow("WeaponDetailPanel", c.weapon);
    ASSERT_NE(Right(), nullptr);
    EXPECT_EQ(On(Right()->goTransformRed), c.transformRed);
    EXPECT_EQ(On(Right()->goStrengthenRed), c.strengthenRed);
    EXPECT_EQ(On(Right()->goSkillUp), c.skillUp);
    EXPECT_EQ(On(Right()->goScoreUp), c.scoreUp);
    EXPECT_EQ(Right()->weaponItem->WeaponSn(), c.weapon->weaponSn());
  }
}

TEST_F(WeaponDetailTest, WithoutAWornWeaponOfItsKindTheFirstCardStaysEmptyAndNothingIsCompared) {
  Hold({Weapon("m", testing::kMultiSR, 10, true), Weapon("b", testing::kSingleSR, 100)});
  // Showing the worn multi weapon first fills the left card, so the checks below also prove that a
  // later opening empties it again.
  OpenAndShow("WeaponDetailPanel", weapons.GetBodyWeapon(T::eWeaponMulti));
  EXPECT_EQ(Left()->txtName->text(), "Shotgun");
  OpenAndShow("WeaponDetailPanel", weapons.AllBagWeapons()[0]);
  EXPECT_EQ(Left()->info(), nullptr);
  EXPECT_EQ(Left()->txtName->text(), "");
  EXPECT_FALSE(Left()->weaponItem->gameObject()->activeSelf());
  EXPECT_TRUE(Lines(Left()).empty());
  for (engine::GameObject* mark :
       {Left()->goIsBody, Left()->goAllBtn, Left()->goTransformRed, Left()->goSkillUp})
    EXPECT_FALSE(On(mark));
  ASSERT_NE(Right(), nullptr);
  EXPECT_EQ(Right()->info()->weaponId(), "b");
  EXPECT_TRUE(Right()->weaponItem->gameObject()->activeSelf());
  EXPECT_FALSE(On(Right()->goSkillUp));
  EXPECT_FALSE(On(Right()->goScoreUp));
  EXPECT_FALSE(On(Right()->goTransformRed));
}

TEST_F(WeaponDetailTest, AttributeLinesCarryTheirQualityAndAWornWeaponsPartBonusesAndAmmunition) {
  auto worn = WithSkills(Weapon("w", testing::kSingleSR, 100, true, {10, 20, 30}, {3}), {7, 0, 7}, {2, 0, 3});
  Hold({worn, Weapon("b", testing::kSingleSR, 90, false, {40}, {4, 5})});
  // The first and second parts add 60 and 5 to the first two lines. The third line has no part, so
  // it shows its bare value.
  Developed({Develop(T::eWeaponSingle, {Part(1, 2, 10), Part(2, 9, 5)})});
  Ammunition({Top(T::eWeaponSingle, 3, 7)});
  OpenAndShow("WeaponDetailPanel", worn);
  std::vector<engine::Color> colours;
  // A quality list shorter than the values reads 0 past its end.
  EXPECT_THAT(Lines(Left(), &colours), ElementsAre("10+60", "20+5", "30"));
  EXPECT_THAT(colours,
              ElementsAre(QualityConst::GetColor(3), QualityConst::GetColor(0), QualityConst::GetColor(0)));
  EXPECT_TRUE(On(Left()->goAmmo));
  EXPECT_EQ(Left()->AmmoProp->txtAddVal->text(), "+7");
  // Skills: sn 0 hides its icon; a level without its row shows no picture.
  ASSERT_EQ(Left()->stuntItems.size(), 3u);
  EXPECT_TRUE(Left()->stuntItems[0]->gameObject()->activeSelf());
  EXPECT_EQ(Left()->stuntItems[0]->imgQuality->sprite(), "item_quality02");
  // The picture's name is built from the stunt's sn and level, here 7 and 2.
  EXPECT_EQ(Left()->stuntItems[0]->imgIcon->sprite(), "stunt_7_2");
  EXPECT_FALSE(Left()->stuntItems[1]->gameObject()->activeSelf());
  EXPECT_FALSE(Left()->stuntItems[2]->imgIcon->gameObject()->activeSelf());
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "WeaponStunt level of stunt 7 has no row 3"));

  OpenAndShow("WeaponDetailPanel", weapons.AllBagWeapons()[0]);
  // The weapon is of the developed kind but not worn, so its line reads "40" and not "40+60". It
  // has two quality entries for one value, and the number of lines follows the values.
  EXPECT_THAT(Lines(Right()), ElementsAre("40"));
  EXPECT_FALSE(On(Right()->goAmmo));
}

TEST_F(WeaponDetailTest, WearingAsksTheServerUnlessTheWeaponHasFewerLinesAndItsReplyClosesOrTellsOnce) {
  Hold({Weapon("w", testing::kSingleSR, 100, true, {1, 2}),
        Weapon("few", testing::kSingleSR, 200, false, {9}),
        Weapon("ok", testing::kSingleSR2, 200, false, {9, 9})});
  // The bag list leaves out the worn weapon and does not keep the order given to Hold: "few" was
  // held before "ok" but comes after it. The id checks guard these positions.
  OpenAndShow("WeaponDetailPanel", weapons.AllBagWeapons()[1]);  // "few"
  ASSERT_EQ(Right()->info()->weaponId(), "few");
  Press(Right()->btnTransform);
  // One line against the worn weapon's two is refused on the client with a tip, although the score
  // of 200 is higher.
  EXPECT_EQ(TakeTip(), LocText::GetLocString("Code_WeaponTips_1"));
  EXPECT_TRUE(Sent<pb::CSWeaponShift>(0).empty());

  OpenAndShow("WeaponDetailPanel", weapons.AllBagWeapons()[0]);  // "ok"
  ASSERT_EQ(Right()->info()->weaponId(), "ok");
  Press(Right()->btnTransform);
  const auto sent = Sent<pb::CSWeaponShift>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->newWeaponId(), "ok");
  auto refused = std::make_shared<pb::SCWeaponShift>();
  refused->setSysMsg(10527);
  Deliver(refused);
  Frames(1);
  EXPECT_EQ(TakeTip(), Msg(10527));
  // The extra frames give a second tip, from the other card, time to appear.
  Frames(3);
  EXPECT_EQ(Tip(), "");  // once, though two cards are up
  EXPECT_TRUE(Opened("WeaponDetailPanel"));
  // A reply without a sysMsg counts as success and closes the panel, which the refusal before it
  // left open.
  Deliver(std::make_shared<pb::SCWeaponShift>());
  Frames(2);
  EXPECT_FALSE(Opened("WeaponDetailPanel"));
}

TEST_F(WeaponDetailTest, DismantlingClosesTheDetailAndEachReplyWithLinesTellsOnce) {
  Hold({Weapon("w", testing::kSingleSR, 100, true), Weapon("b", testing::kSingleSR, 50)});
  auto reply = std::make_shared<pb::SCWeaponResolve>();
  reply->info().push_back(std::make_shared<pb::DDecompose>());
  // The second round shows that reopening the panel does not pile up reply handlers, which would
  // tell the tip twice.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    OpenAndShow("WeaponDetailPanel", weapons.AllBagWeapons()[0]);
    Press(Right()->btnSplit);
    EXPECT_FALSE(Opened("WeaponDetailPanel"));
    // Requests from earlier rounds stay in the list, so round 1 expects two and the newest is at
    // the back.
    const auto sent = Sent<pb::CSWeaponResolve>(round + 1);
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(round + 1));
    EXPECT_EQ(sent.back()->weaponId(), "b");
    EXPECT_FALSE(sent.back()->isOneKey());
    // The panel has already closed by now, so the tip must not depend on it still being open.
    Deliver(reply);
    Frames(1);
    EXPECT_EQ(TakeTip(), LocText::GetLocString("UI_EquipDetail_11"));
    Frames(3);
    EXPECT_EQ(Tip(), "");
  }
  // The same reply told a tip in both rounds. With no request waiting for it, it must stay silent.
  Deliver(reply);  // unasked
  Frames(2);
  EXPECT_EQ(Tip(), "");
}

TEST_F(WeaponDetailTest, DevelopingClosesTheDetailAndOpensTheDevelopmentOfTheWeaponsKind) {
  Hold({Weapon("m", testing::kMultiSR, 100, true), Weapon("b", testing::kMultiSR, 50)});
  OpenAndShow("WeaponDetailPanel", weapons.AllBagWeapons()[0]);
  Press(Right()->btnStrengthen);
  EXPECT_FALSE(Opened("WeaponDetailPanel"));
  ASSERT_THAT(ShownNames(), ElementsAre("WeaponIntensifyPanel"));
  // any_cast matches the exact type, so the kind has to be passed as an int32; an enum value in
  // the any would give null here.
  const auto* type = std::any_cast<std::int32_t>(&testing::ShownScreens().back().data);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(*type, static_cast<std::int32_t>(T::eWeaponMulti));
}

}  // namespace
}  // namespace game
