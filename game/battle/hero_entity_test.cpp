// A card hero: what it shows of itself, when it counts as loaded with its weapons, and its pool state.
#include "game/battle/hero_entity.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/widgets.h"
#include "game/battle/testing/battle_test.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"

namespace game {
namespace {

// Stands in for the player fighter that owns the hero; the plain fighter behaviour is enough,
// because only its side is asked for.
class Master : public FighterEntity {};

class HeroEntityTest : public testing::BattleTest {
 protected:
  // The first set holds two valid entries. Of the four in the second, two are malformed and
  // skipped, "Lost" fails to load and only the last one arrives.
  HeroEntityTest() {
    Rows<ConfCard>(R"([{"sn": 5, "name": "Languages_none"}])");
    Rows<ConfCardAddStar>(R"([
      {"sn": 5, "star": 1, "petModelSn": "Fighter", "weaponModel1": ["Blade;t_rpalm", "Blade;t_lpalm"],
       "weaponModel2": ["Lost;t_rpalm", "no bind point", "Blade;t_back1;extra", "Blade;t_back1"]}])");
  }
  // The master is set before Init starts the load, because the side of the hp bar is taken from it
  // when the bar is made.
  std::shared_ptr<HeroEntity> Hero(bool firstWeapon, FighterEntity* master) {
    auto hero = std::make_shared<HeroEntity>();
    hero->setMaster(master);
    hero->Init(ConfCardAddStar::Get(5, 1), firstWeapon);
    WorldModule::Instance().AddEntity(hero);
    return hero;
  }
};

// Walks a hero through its life in the pool: loaded and waiting, active but still unseen, shown,
// then put back.
TEST_F(HeroEntityTest, AHeroShowsOnlyItsNameOnABarOfItsMastersSideAndWaitsInvisible) {
  auto master = Spawn<Master>(pb::EPosType::Pos12, 500);
  auto hero = Hero(true, master.get());
  EXPECT_EQ(hero->HpCur(), 1);
  EXPECT_EQ(hero->HpMax(), 1);
  EXPECT_EQ(hero->Name(), "Languages_none");
  ASSERT_TRUE(FramesUntil([&] { return hero->IsAllAssetLoaded(); }, 30));
  Frames(1);
  EXPECT_TRUE(hero->IsFriendly()) << "its master's side";
  ASSERT_NE(hero->hpBar(), nullptr);
  // The hero has no slot of its own, hence "Pos0", yet its bar is a friend's because the master in
  // Pos12 is friendly.
  EXPECT_EQ(hero->hpBar()->gameObject()->name(), "Pos0-HpBarFriend");
  EXPECT_TRUE(hero->hpBar()->nameLb()->gameObject()->activeSelf());
  EXPECT_EQ(hero->normalHurtNumTips(), nullptr) << "no hurt numbers";
  hero->AddHurtNumInfo(-5, false, true, SkillType::Normal, pb::EPosType::Pos1, 1);  // nothing to show on

  EXPECT_FALSE(hero->IsActive());
  EXPECT_FALSE(hero->Visible());
  hero->setIsActive(true);
  EXPECT_FALSE(hero->Visible()) << "its acts show it";
  hero->setVisible(true);
  hero->StartFight();
  EXPECT_FALSE(hero->hpBar()->hpGo()->activeSelf()) << "never its hp";
  // Hiding in battle is set first, so that the check below proves that deactivation clears it
  // along with the visibility.
  hero->setHideInBattle(true);
  hero->setIsActive(false);
  EXPECT_FALSE(hero->HideInBattle());
  EXPECT_FALSE(hero->Visible());
}

// Covers both ways the load count returns to 0: through arrivals with the first set, and through a
// failure beside an arrival with the second.
TEST_F(HeroEntityTest, AHeroIsLoadedOnlyOnceEveryWeaponHasArrivedOrFailed) {
  auto both = Hero(true, nullptr);
  // The wait ends as soon as the model exists, which is the moment when both weapons are requested
  // and neither has arrived, so the count is 2.
  ASSERT_TRUE(FramesUntil([&] { return both->gameObject() != nullptr; }, 30));
  EXPECT_EQ(both->LeftLoadCount(), 2);
  EXPECT_FALSE(both->IsAllAssetLoaded()) << "the model is in, the weapons not yet";
  ASSERT_TRUE(FramesUntil([&] { return both->IsAllAssetLoaded(); }, 30));
  EXPECT_EQ(both->WeaponList().size(), 2u);
  for (const auto& weapon : both->WeaponList())
    EXPECT_FALSE(weapon.Get()->activeSelf()) << "hidden while waiting";

  // The second set: a weapon that never loads still counts down, and malformed entries are skipped.
  auto second = Hero(false, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return second->IsAllAssetLoaded(); }, 60));
  EXPECT_EQ(second->LeftLoadCount(), 0);
  // Only "Blade;t_back1" ends up in the list; the failed weapon was counted down but never added.
  EXPECT_EQ(second->WeaponList().size(), 1u);

  second->setIsActive(true);
  second->setVisible(true);
  EXPECT_TRUE(second->WeaponList().front().Get()->activeSelf());
  // The hero itself stays visible here, so the weapon goes dark through the act flag alone.
  second->setIsHideWeaponInAct(true);
  EXPECT_FALSE(second->WeaponList().front().Get()->activeSelf());
}

}  // namespace
}  // namespace game
