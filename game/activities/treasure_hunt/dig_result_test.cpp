// The result's lines from the hunt's end on the weapon and item tables: weapons first by quality, then type;
// items by quality.
#include "game/activities/treasure_hunt/dig_result.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/config/conf_item.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/testing/load_table.h"
#include "game/testing/game_test.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/dig.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class DigResultTest : public testing::GameTest {};

// The drops arrive with the kinds mixed and the lower quality first within each kind, so keeping
// arrival order would give 501, 201, 502, 202 and fail.
TEST_F(DigResultTest, WeaponsComeFirstByQualityThenItemsByQuality) {
  // The drops below set only a kind, an sn and a count, so the quality that decides the order has
  // to come from these rows, loaded before the lines are built.
  testing::LoadTable<ConfWeaponBase>(
      "WeaponBase", R"([{"sn": 201, "quality": 2, "type": 1}, {"sn": 202, "quality": 3, "type": 2}])");
  testing::LoadTable<ConfItem>("Item", R"([{"sn": 501, "quality": 3}, {"sn": 502, "quality": 5}])");
  pb::SCTeamDigEnd end;
  auto drop = [&end](pb::EDropConfType type, std::int32_t sn, std::int32_t num) {
    auto d = std::make_shared<pb::DDigDrop>();
    d->setEDropConfType(type);
    d->setSn(sn);
    d->setNum(num);
    end.dDigDrop().push_back(d);
  };
  drop(pb::EDropConfType::ConfTypeItem, 501, 4);
  drop(pb::EDropConfType::ConfTypeWeapon, 201, 1);
  // A count of 0 still has to give a line: 502 leads the items by its quality 5 and keeps its 0.
  drop(pb::EDropConfType::ConfTypeItem, 502, 0);
  drop(pb::EDropConfType::ConfTypeWeapon, 202, 1);
  std::vector<std::int32_t> order;
  std::vector<std::int32_t> counts;
  for (const ResultLine& line : DigResultLines(end)) {
    order.push_back(line.sn);
    counts.push_back(line.count);
  }
  EXPECT_THAT(order, ElementsAre(202, 201, 502, 501));
  EXPECT_THAT(counts, ElementsAre(1, 1, 0, 4));
}

}  // namespace
}  // namespace game
