// A loot piece on stand-in assets (held until the test hands them over): the glow by quality, a landing at
// once without a ground point around the box, the pickup from the birth point before the model is in, and
// late models and glows destroyed instead of kept.
#include "game/activities/treasure_hunt/treasure_hunt_drop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/config/conf_item.h"
#include "game/config/conf_param.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/testing/load_table.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class TreasureHuntDropTest : public testing::GameTest {
 protected:
  TreasureHuntDropTest() : m_saved(TreasureHuntDrop::Loader()) {
    testing::LoadTable<ConfParam>(ConfParam::ASSET_NAME, R"([{"sn": "dropWhiteEffect", "value": "white"},
        {"sn": "dropGreenEffect", "value": "green"}, {"sn": "dropBlueEffect", "value": "blue"},
        {"sn": "dropPurpleEffect", "value": "purple"}, {"sn": "dropGoldEffect", "value": "gold"},
        {"sn": "dropOrangeEffect", "value": "orange"}, {"sn": "dropRedEffect", "value": "red"}])");
    testing::LoadTable<ConfWeaponBase>(ConfWeaponBase::ASSET_NAME, R"([
        {"sn": 1, "quality": 1, "model1": ["Blade;Hand"]}, {"sn": 2, "quality": 2, "model1": ["Axe"]},
        {"sn": 3, "quality": 3, "model1": ["Bow;Hand"]}])");
    testing::LoadTable<ConfItem>(
        ConfItem::ASSET_NAME,
        R"([{"sn": 10, "quality": 5, "modelAsset": "Chest"}, {"sn": 11, "quality": 9}])");
    TreasureHuntDrop::Loader() = {[this](const std::string&, const std::string& asset, auto arrived) {
                                    m_pending.emplace_back(asset, std::move(arrived));
                                  },
                                  [this](engine::GameObject* instance) {
                                    ++m_destroyed;
                                    engine::Object::DestroyImmediate(instance);
                                  }};
  }
  ~TreasureHuntDropTest() override { TreasureHuntDrop::Loader() = m_saved; }

  // Hands the oldest pending asset of that name over as a fresh object.
  bool Arrive(const std::string& asset) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
      if (it->first != asset) continue;
      auto arrived = std::move(it->second);
      m_pending.erase(it);
      arrived(engine::GameObject::Create(asset));
      return true;
    }
    return false;
  }
  std::vector<std::string> Pending() const {
    std::vector<std::string> names;
    for (const auto& [name, arrived] : m_pending) names.push_back(name);
    return names;
  }

  engine::Random random{7};
  int m_destroyed = 0;

 private:
  TreasureHuntDrop::Assets m_saved;
  std::vector<std::pair<std::string, TreasureHuntDrop::Assets::Arrived>> m_pending;
};

TEST_F(TreasureHuntDropTest, WeaponsGlowTwoQualitiesHigherThanItemsAndOnlyKnownQualitiesGlow) {
  struct Case {
    bool weapon;
    int sn;
    const char* model;
    const char* glow;
  };
  const Case cases[] = {{true, 1, "Blade", "blue"},   {true, 2, "Axe", "purple"}, {true, 3, "Bow", "gold"},
                        {false, 10, "Chest", "gold"}, {false, 11, "", ""},        {false, 99, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sn);
    TreasureHuntDrop drop(random);
    drop.Init({1, 0, 1}, c.weapon, c.sn);
    EXPECT_EQ(drop.QualityEffectName(), c.glow);
    EXPECT_EQ(Pending(),
              std::string(c.model).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.model});
    drop.DeInit();
    if (*c.model) EXPECT_TRUE(Arrive(c.model));
  }
}

TEST_F(TreasureHuntDropTest, WithoutGroundAroundItLandsAtOnceAndAPickupBeforeItsModelFliesFromBirth) {
  TreasureHuntDrop drop(random);
  drop.Init({2, 0, 3}, false, 10);
  // No walkable point around the box: no flight at all, the glow asked for on the first update.
  EXPECT_FLOAT_EQ(drop.ParaCurveTime(), 0);
  drop.Update(0.02f);
  EXPECT_FALSE(drop.IsInAir());
  EXPECT_THAT(Pending(), ::testing::ElementsAre("Chest", "gold"));
  ASSERT_TRUE(Arrive("gold"));
  ASSERT_NE(drop.QualityEffect(), nullptr);

  drop.PickUp({5, 1, 5}, 0.3f);
  EXPECT_FLOAT_EQ(drop.PickupStartPos().x, 2);
  EXPECT_FLOAT_EQ(drop.PickupStartPos().z, 3);
  EXPECT_EQ(drop.QualityEffect(), nullptr);  // the glow goes as the pickup starts
  EXPECT_EQ(m_destroyed, 1);
  drop.Update(0.31f);
  EXPECT_FALSE(drop.IsPicking());
}

TEST_F(TreasureHuntDropTest, AModelOrGlowArrivingTooLateIsDestroyedAtOnce) {
  {
    TreasureHuntDrop drop(random);
    drop.Init({0, 0, 0}, false, 10);
    drop.Update(0.02f);  // landed: the glow asked for
    drop.PickUp({0, 1, 0}, 0.3f);
    ASSERT_TRUE(Arrive("gold"));  // after the pickup began
    EXPECT_EQ(drop.QualityEffect(), nullptr);
    EXPECT_EQ(m_destroyed, 1);
    ASSERT_TRUE(Arrive("Chest"));  // still live: kept, and moved along the pickup
    ASSERT_NE(drop.Model(), nullptr);
    drop.Update(0.15f);
    EXPECT_GT(drop.Model()->transform()->position().y, 0);
  }
  EXPECT_EQ(m_destroyed, 2);  // the model went with the piece
  TreasureHuntDrop gone(random);
  gone.Init({0, 0, 0}, true, 1);
  gone.DeInit();
  ASSERT_TRUE(Arrive("Blade"));
  EXPECT_EQ(m_destroyed, 3);
}

}  // namespace
}  // namespace game
