/*
 * Checks the weapon picker, the skill sheet and the part tabs against stores filled by the shared
 * fixture. The first two are opened by name with the same kinds of std::any that other screens
 * pass, and the tests read the resulting widgets, broadcasts and log messages. The tabs have no
 * panel here: their fixture builds a small template and puts a list on it.
 */
#include "game/gear/screens/weapon_select_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "game/gear/screens/testing/weapon_screens_test.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/screens/widgets/weapon_cell_hooks.h"

namespace game {
namespace {

using testing::Develop;
using ::testing::ElementsAre;
using testing::Part;
using testing::Top;
using testing::Weapon;
using T = pb::EWeaponType;

// Builds the deploy form of a weapon, which brings its score and stunt as plain fields. The
// default stunt of 0 means no stunt.
std::shared_ptr<pb::DWeaponDeployInfo> Deployed(std::int32_t sn, std::int32_t sumScore,
                                                std::int32_t stuntSn = 0, std::int32_t stuntLv = 0) {
  auto deploy = std::make_shared<pb::DWeaponDeployInfo>();
  deploy->setWeaponSn(sn);
  deploy->setSumScore(sumScore);
  deploy->setStuntSn(stuntSn);
  deploy->setStuntLv(stuntLv);
  return deploy;
}

class WeaponPickerTest : public testing::WeaponScreensTest {
 protected:
  // WeaponDetailPanel is named so that the picker test can prove a tap on a cell does not open it.
  WeaponPickerTest() : WeaponScreensTest({"WeaponDetailPanel"}) { UnlockWeapons(); }
};

TEST_F(WeaponPickerTest, ThePickerMarksTheCurrentWeaponAndTellsWhichCellWasPicked) {
  // This worn weapon, with its score of 100, is what the offered single weapon "a" is measured
  // against.
  Hold({Weapon("w", testing::kSingleSR, 100, true)});
  std::vector<UIListItem*> picked;
  // The connection is declared after the vector its callback writes to, so it is cut before that
  // vector goes.
  const engine::ScopedConnection heard = Messenger::AddListener(
      GameEvent::Weapon_OnWeaponSelect,
      MessengerCallback<UIListItem*>::Bind(this, [&picked](UIListItem* cell) { picked.push_back(cell); }));
  // Four cases in one list: a bag weapon better than the worn one, a deploy record with no score,
  // the worn record itself, and a weapon whose sn 99 has no base row.
  const std::vector<std::any> offered = {Weapon("a", testing::kSingleSSR, 300),
                                         Deployed(testing::kMultiSR, 0),
                                         weapons.GetBodyWeapon(T::eWeaponSingle), Weapon("x", 99, 1)};
  // Opened as the deploy editor opens it, knowing the picker only by name.
  OpenAndShow("WeaponSelectPanel", WeaponPickData{offered, testing::kMultiSR});
  auto* view = Shown<WeaponSelectPanel>();
  ASSERT_NE(view, nullptr) << m_log.Text();
  std::vector<std::int32_t> sns;
  std::vector<bool> selected;
  view->lstAllWeapons->Foreach<WeaponItem>([&](WeaponItem* cell) {
    sns.push_back(cell->WeaponSn());
    selected.push_back(cell->goSelected->activeSelf());
    EXPECT_FALSE(cell->showDetail());
  });
  // The cells keep the order in which the records were offered, and the row without a base row
  // still gets its cell.
  EXPECT_THAT(sns, ElementsAre(testing::kSingleSSR, testing::kMultiSR, testing::kSingleSR, 99));
  EXPECT_THAT(selected, ElementsAre(false, true, false, false));
  // A cell copied from a shown one keeps nothing of it for a weapon without its row.
  auto* rowless = view->lstAllWeapons->GetChild<WeaponItem>(3);
  EXPECT_EQ(rowless->imgIcon->sprite(), "");
  EXPECT_EQ(rowless->imgQuality->sprite(), "");
  EXPECT_EQ(rowless->suitItem->imgSkill->sprite(), "");
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "WeaponBase has no row 99"));
  // A cell holds one form of record at a time, so a deploy record leaves Info() null.
  auto* deployCell = view->lstAllWeapons->GetChild<WeaponItem>(1);
  EXPECT_EQ(deployCell->DeployInfo()->weaponSn(), testing::kMultiSR);
  EXPECT_EQ(deployCell->Info(), nullptr);
  EXPECT_FALSE(deployCell->txtScore->gameObject()->activeSelf());  // a sumScore of 0
  EXPECT_FALSE(deployCell->goStatus->activeSelf());
  EXPECT_TRUE(view->lstAllWeapons->GetChild<WeaponItem>(0)->goStatus->activeSelf());  // beats the worn one

  ASSERT_TRUE(
      engine::ui::UiInput::Click(view->lstAllWeapons->GetChild<WeaponItem>(0)->btnItem->gameObject()));
  Frames(2);
  // One tap must make exactly one broadcast. The cell is then read after the picker has closed, so
  // it must still hold its record by that time.
  ASSERT_EQ(picked.size(), 1u);
  // The listener knows the cell only as a UIListItem, and the hooks give back the record in the
  // type it was offered in.
  const std::any shown = WeaponCellHooks::ShownRecord(picked[0]);
  const auto* record = std::any_cast<std::shared_ptr<pb::DWeaponInfo>>(&shown);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ((*record)->weaponId(), "a");
  EXPECT_EQ(WeaponCellHooks::WeaponSnOf(WeaponCellHooks::ShownRecord(deployCell)), testing::kMultiSR);
  EXPECT_FALSE(Opened("WeaponSelectPanel"));
  EXPECT_TRUE(ShownNames().empty());  // no detail from a picker cell
}

class WeaponSkillSheetTest : public testing::WeaponScreensTest {
 protected:
  WeaponSkillSheetTest() : WeaponScreensTest({}) { UnlockWeapons(); }
  WeaponSkillInfoPanel* View() { return Shown<WeaponSkillInfoPanel>(); }
};

TEST_F(WeaponSkillSheetTest, SkillTextsCarryTheDamageAtTheKindsAmmunitionFactorAndFullBarsForNoCoolDown) {
  struct Case {
    const char* name;
    std::any data;
    std::string weaponName, skillDesc, superDesc;
  };
  // The three skills share stunt 7 at levels 2, 2 and 3, so the sheet has to settle on level 2,
  // the "Burst II" expected at the end.
  auto single = WithSkills(Weapon("s", testing::kSingleSR, 100, true), {7, 7, 7}, {2, 2, 3});
  Hold({single});
  Ammunition({Top(T::eWeaponSingle, 3), Top(T::eWeaponMulti, 11)});  // 3 adds 500 to singles, 11 nothing
  // The second case runs at the plain factor: 10000 x 15000 / 10000 / 100 is 150 and 10000 x 333 /
  // 10000 / 100 is 3.33. It also comes as a deploy record, so both record types pass through the
  // loop.
  const Case cases[] = {
      // 10500 x 15000 / 10000 / 100 and 10500 x 333 / 10000 / 100 in single precision.
      {"single, page 3", single, "Rifle", "Hits for 157.5%", "Blasts for 3.4965%"},
      {"multi, a page without factors", Deployed(testing::kMultiSR, 10), "Shotgun", "Hits for 150%",
       "Blasts for 3.33%"},
  };
  // Both weapons use the same two skills, so the skill names, icon and bars are fixed in the loop;
  // only the weapon's name and the damage texts differ by case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAndShow("WeaponSkillInfoPanel", c.data);
    ASSERT_NE(View(), nullptr) << m_log.Text();
    EXPECT_EQ(View()->txtWeaponName->text(), c.weaponName);
    EXPECT_EQ(View()->txtSkillName->text(), "Shot");
    EXPECT_EQ(View()->imgSkillIcon->sprite(), "skill_901");
    EXPECT_EQ(View()->txtSkillDesc->text(), c.skillDesc);
    EXPECT_EQ(View()->txtSuperSkillName->text(), "Blast");
    EXPECT_EQ(View()->txtSuperSkillDesc->text(), c.superDesc);
    EXPECT_FLOAT_EQ(View()->imgAtkCD->fillAmount(), 1.0f / 3.0f);          // "weaponAtkCDMin" 1 of 3
    EXPECT_FLOAT_EQ(View()->imgSkillCD->fillAmount(), 1.0f);               // a cool-down of 0
    EXPECT_EQ(View()->imgAtkCD->type(), engine::ui::Image::Type::Filled);  // as the template says
    EXPECT_EQ(View()->imgSkillCD->type(), engine::ui::Image::Type::Filled);
    EXPECT_FALSE(View()->weaponItem->showDetail());
    EXPECT_FALSE(View()->weaponItem->goStatus->activeSelf());
  }
  // The first case's stunt at its least level, 2.
  OpenAndShow("WeaponSkillInfoPanel", std::any(single));
  // The loop ended on a record without a stunt, so the section has to come back on as well as take
  // its text.
  EXPECT_TRUE(View()->goStunt->activeSelf());
  EXPECT_EQ(View()->txtStuntDesc->text(), "Burst II");
  EXPECT_EQ(View()->stuntItem->imgSkill->sprite(), "stunt_7");
  Picture("weapon_screens", "skill_sheet");
}

TEST_F(WeaponSkillSheetTest, ADeployRecordsStuntComesFromItsOwnFieldsAndALevelWithoutItsRowShowsNoText) {
  // No weapon is held here, so the stunt and the score can come only from the deploy record's own
  // fields.
  OpenAndShow("WeaponSkillInfoPanel", Deployed(testing::kSingleSR, 500, 7, 1));
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(View()->goStunt->activeSelf());
  EXPECT_EQ(View()->txtStuntDesc->text(), "Burst I");
  EXPECT_EQ(View()->weaponItem->txtScore->text(), "500");
  for (int shown = 0; shown < 2; ++shown)
    OpenAndShow("WeaponSkillInfoPanel", Deployed(testing::kSingleSR, 500, 7, 9));
  // "Burst I" was on the sheet before, so an empty text proves that it was overwritten and not
  // just left alone.
  EXPECT_EQ(View()->txtStuntDesc->text(), "");
  std::size_t logged = 0;
  // The comparison adds 1 for each matching error. Two showings with the same missing level must
  // leave a single message, since a missing row is logged once.
  for (const std::string& message : m_log.Messages(Quillon::LogLevel::Error))
    logged += message.find("WeaponStunt level of stunt 7 has no row 9") != std::string::npos;
  EXPECT_EQ(logged, 1u) << m_log.Text();  // once for both showings
  // The previous record had a stunt, so this one also checks that the section is switched off
  // again.
  OpenAndShow("WeaponSkillInfoPanel", Deployed(testing::kSingleSR, 500));
  EXPECT_FALSE(View()->goStunt->activeSelf());
}

// The part tabs of the development screens, on a list of their own.
class PartToggleTest : public testing::WeaponScreensTest {
 protected:
  // Builds the tab's template from text, with child names equal to the PartToggleItem fields the
  // test reads, then makes the list on its root. The build is checked with EXPECT because the
  // fatal ASSERT macros return from the function and cannot be used in a constructor.
  PartToggleTest() : WeaponScreensTest({}) {
    UnlockWeapons();
    auto built = engine::ui::UiTemplate::Build(R"(Tabs
  Tab at=0,0,100,60
    imgBG image at=0,0,100,60
    imgIcon image at=0,0,40,40
    txtName text at=40,0,60,40
    tglItem toggle at=0,0,100,60
)");
    EXPECT_TRUE(built) << built.error();
    m_root = built.value();
    m_root->SetActive(true);
    list = m_root->AddComponent<UIList>();
    list->InitTemplete<PartToggleItem>();
  }
  // The tree belongs to this fixture. A derived destructor runs before its base's, so the tabs go
  // while the shared fixture still stands.
  ~PartToggleTest() override { engine::Object::DestroyImmediate(m_root); }

  UIList* list = nullptr;

 private:
  engine::GameObject* m_root = nullptr;
};

TEST_F(PartToggleTest, ATabShowsItsPartsBandNameAndIconAndRaisesTheListsClickWhenTurnedOn) {
  auto worn = Weapon("w", testing::kSingleSR, 100, true, {1, 2, 3, 4});
  Hold({worn});
  // Levels 2 and 4 have rows; 0 has none, so its band is level 1's; 9 and 10 have none.
  Developed({Develop(T::eWeaponSingle, {Part(1, 2, 10), Part(2, 4, 0), Part(3, 0, 0), Part(4, 9, 0)})});
  // Tabs count parts from 0 while the records above number them from 1, so tab 0 shows Part(1,
  // ...) at level 2.
  std::vector<std::any> tabs;
  for (std::int32_t part = 0; part < 4; ++part)
    tabs.emplace_back(WeaponIntensifyPartItem::ItemData{worn, part});
  list->UpdateData(tabs);
  std::vector<std::string> bands, names, icons;
  list->Foreach<PartToggleItem>([&](PartToggleItem* tab) {
    bands.push_back(tab->imgBG->sprite());
    names.push_back(tab->txtName->text());
    icons.push_back(tab->imgIcon->sprite());
    // No tab has been turned on yet, and the name shows only on one that is.
    EXPECT_FALSE(tab->txtName->gameObject()->activeSelf());
  });
  // Level 2 falls in the first band and level 4 in the second; level 0 borrows level 1's band, and
  // level 9 has no row and so no sprite.
  EXPECT_THAT(bands, ElementsAre("GunUpgrLV1", "GunUpgrLV2", "GunUpgrLV1", ""));
  EXPECT_THAT(names, ElementsAre("Barrel", "Grip", "Sight", ""));  // three parts in the weapon's row
  EXPECT_THAT(icons, ElementsAre("part_1", "part_2", "part_3", ""));

  std::vector<std::int32_t> clicked;
  list->onItemClick = [&clicked](UIListItem* item) { clicked.push_back(item->idx); };
  auto* second = list->GetChild<PartToggleItem>(1);
  // Setting the toggle in code stands for a tap: turning it on shows the name and raises the
  // list's click.
  second->tglItem->setIsOn(true);
  EXPECT_TRUE(second->txtName->gameObject()->activeSelf());
  second->tglItem->setIsOn(false);
  EXPECT_FALSE(second->txtName->gameObject()->activeSelf());
  // One entry for two changes: turning the tab off hides the name but raises no click. The value
  // is the tab's index, 1 for the second.
  EXPECT_THAT(clicked, ElementsAre(1));
}

}  // namespace
}  // namespace game
