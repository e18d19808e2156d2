// The hunt's result screen on its sample template: it waits for the hunt's end, lists weapons before items
// in quality order with their frames, hides a zero count, and shows how long the hunt took.
#include "game/activities/treasure_hunt/dig_result_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/treasure_hunt/treasure_hunt_install.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/config/conf_item.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/testing/load_table.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/dig.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class DigResultPanelTest : public testing::WidgetsTest {
 protected:
  DigResultPanelTest() : WidgetsTest({}) {
    testing::LoadTable<ConfWeaponBase>(ConfWeaponBase::ASSET_NAME, R"([
        {"sn": 1, "quality": 2, "type": 3, "icon": "w1"}, {"sn": 2, "quality": 3, "type": 2, "icon": "w2"},
        {"sn": 3, "quality": 3, "type": 1, "icon": "w3"}, {"sn": 4, "quality": 4, "type": 1, "icon": "w4"}])");
    testing::LoadTable<ConfItem>(
        ConfItem::ASSET_NAME,
        R"([{"sn": 10, "quality": 5, "icon": "i10"}, {"sn": 11, "quality": 3, "icon": "i11"}])");
    RegisterTreasureHuntCoreScreens();
    hunt.Init();
  }
  ~DigResultPanelTest() override { hunt.DeInit(); }

  static std::shared_ptr<pb::DDigDrop> Drop(bool weapon, std::int32_t sn, std::int32_t num) {
    auto drop = std::make_shared<pb::DDigDrop>();
    drop->setEDropConfType(weapon ? pb::EDropConfType::ConfTypeWeapon : pb::EDropConfType::ConfTypeItem);
    drop->setSn(sn);
    drop->setNum(num);
    return drop;
  }
  // Each cell as "<icon> <frame> <count>", the count "-" when hidden.
  std::vector<std::string> Cells() {
    std::vector<std::string> cells;
    Shown<TreasureHuntDigResultPanel>()->m_list->Foreach<TreasureHuntDigResultItem>([&cells](auto* cell) {
      if (!cell->gameObject()->activeSelf()) return;
      const bool weapon = cell->m_weaponIconImg->gameObject()->activeSelf();
      EXPECT_NE(weapon, cell->m_produceIconImg->gameObject()->activeSelf());
      const std::string icon = weapon ? cell->m_weaponIconImg->sprite() : cell->m_produceIconImg->sprite();
      cells.push_back(icon + " " + cell->m_qualityImg->sprite() + " " +
                      (cell->m_numGo->activeSelf() ? cell->m_numLb->text() : "-"));
    });
    return cells;
  }

  TreasureHuntModule& hunt = TreasureHuntModule::Instance();
};

TEST_F(DigResultPanelTest, WaitsForTheEndThenListsWeaponsFirstByQualityWithTheHuntsDuration) {
  // The task started 1 h 2 min 3.4 s ago.
  TimeManager::Instance().SetServerTime(10'000'000);
  auto sync = std::make_shared<pb::SCTeamDigSync>();
  sync->setTmStart(TimeManager::Instance().ServerTime() - 3'723'400);
  Deliver(sync);

  Open("TreasureHuntDigResultPanel");
  Frames(6);
  BasePanel* waiting = Loaded("TreasureHuntDigResultPanel");
  EXPECT_TRUE(waiting == nullptr || !waiting->Visible());

  auto end = std::make_shared<pb::SCTeamDigEnd>();
  end->dDigDrop() = {Drop(true, 1, 1), Drop(true, 2, 2),   Drop(false, 10, 0),
                     Drop(true, 3, 1), Drop(false, 11, 4), Drop(true, 4, 1)};
  Deliver(end);
  Frames(4);
  ASSERT_NE(Shown<TreasureHuntDigResultPanel>(), nullptr);
  EXPECT_TRUE(Shown<TreasureHuntDigResultPanel>()->Visible());
  // Weapons by quality down then type up; items by quality down, framed two steps lower; a weapon of
  // quality 4 has a frame without suffix.
  EXPECT_THAT(Cells(),
              ElementsAre("w4 Weapon_quality_ 1", "w3 Weapon_quality_SSR 1", "w2 Weapon_quality_SSR 2",
                          "w1 Weapon_quality_SR 1", "i10 Weapon_quality_SSR -", "i11 Weapon_quality_R 4"));
  EXPECT_EQ(Shown<TreasureHuntDigResultPanel>()->m_totalTimeLb->text(),
            CommonUtils::TimeToDisplay(3'723'000, true));
  Picture("hunt", "TreasureHuntDigResult");
}

}  // namespace
}  // namespace game
