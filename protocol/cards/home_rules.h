// What the home records say about their own data: the five-number position of a placed piece or a house,
// a fruit piece's ripeness and growth, a commerce enemy's hp in millionths, and the suite slot that a
// request fills. All times are server time stamps in milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_records.msg.h"

namespace pb {

// Where a furniture piece or a house stands. On the wire five numbers in this order; a stored piece has
// none.
struct HomePos {
  static constexpr std::size_t kLength = 5;

  std::int32_t outdoor = 0;  // 1 in the shared outdoor scene, 0 inside a house
  std::int32_t plane = 0;    // the placement plane's index in its scene
  std::int32_t cellX = 0;    // the first grid cell of the footprint
  std::int32_t cellZ = 0;
  std::int32_t angle = 0;  // degrees: 0, 90, 180 or 270

  bool IsOutdoor() const { return outdoor == 1; }
  // Turned by 90 or 270 degrees, the footprint's x and z extents are swapped.
  bool SwapsExtents() const { return angle == 90 || angle == 270; }
  // The five numbers, for the position members of the requests.
  std::vector<std::int32_t> ToList() const { return {outdoor, plane, cellX, cellZ, angle}; }
};

// A position list as received: empty (stored), five numbers (placed), or any other length, which is
// refused rather than read element by element.
class HomePosRead {
 public:
  static HomePosRead From(const std::vector<std::int32_t>& list);

  bool stored() const { return !m_pos && m_error.empty(); }
  bool placed() const { return m_pos.has_value(); }
  bool refused() const { return !m_error.empty(); }
  // Only while placed.
  const std::optional<HomePos>& pos() const { return m_pos; }
  // Empty unless refused.
  const std::string& error() const { return m_error; }

 private:
  std::optional<HomePos> m_pos;
  std::string m_error;
};

// A fruit piece counts as planted once its plant time is above 0.
inline bool IsPlanted(const DHomeFurniture& fruit) { return fruit.plantTime() > 0; }
// Ripe from its ripening time on, that very millisecond included.
inline bool IsRipe(const DHomeFurniture& fruit, std::int64_t serverTime) {
  return serverTime >= fruit.fruitRipeTime();
}
// Time until ripe, never below 0.
std::int64_t RipeningLeft(const DHomeFurniture& fruit, std::int64_t serverTime);
// 1 − time left / (ripening time − plant time), within 0 to 1; full when the ripening time is not after
// the plant time.
double Growth(const DHomeFurniture& fruit, std::int64_t serverTime);

// A commerce enemy's hp in millionths of its full hp.
inline constexpr std::int32_t kFullHpPer = 1'000'000;
// hpCurPer within 0 to full hp.
std::int32_t HpPer(const DHomeMonster& monster);
// An enemy stands in the order's fight while it has hp left.
inline bool FightsInOrder(const DHomeMonster& monster) { return HpPer(monster) > 0; }
// The share of the enemies' hp that remains, 0 to 1; 0 for an order without enemies.
double RemainingHp(const DHomeOrderBusinessInfo& order);

// The slot of a suite that a furniture sn fills, and the suite rows it is looked up in.
struct SuiteSlot {
  std::int32_t suiteSn = 0;
  std::int32_t index = 0;  // counted from 0
};
struct SuiteRow {
  std::int32_t suiteSn = 0;
  std::vector<std::int32_t> furnitureSns;  // in the order of the suite's member rows
};
// The last row in table order that lists the sn, at the sn's first place in it; none when no row does.
std::optional<SuiteSlot> FindSuiteSlot(std::span<const SuiteRow> rows, std::int32_t furnitureSn);
// The request that puts a piece of that sn and quality into its slot. A sn that no suite lists goes too,
// with suite 0 and index 0 written, and the server decides.
std::shared_ptr<CSHomeFurnitureSuiteChange> SuiteChangeRequest(const std::optional<SuiteSlot>& slot,
                                                               std::int32_t furnitureSn, EQuality quality);

}  // namespace pb
