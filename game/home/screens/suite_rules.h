// The suite list's rules, read from the home module and the suite and furniture tables.
//
//   order     suites that can be raised, then those with a better piece held for a slot, then by suiteSn
//   preview   after them, locked, the first suite row in table order not held whose unlocking stage lies
//             beyond the last awarded stage: quality 0, one empty slot per member
//   pieces    slot i: the own piece of that id, or the member's sn at quality 0 (empty slot, preview)
//   hp        the suite's bonus at its quality plus every piece's bonus
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/home/core/home_module.h"

namespace pb {
class DHomeFurniture;
class DHomeFurnitureSuite;
}  // namespace pb

namespace game::Home {

// Above this quality a suite shows the top mark.
inline constexpr std::int32_t kTopSuiteQuality = 5;

struct SuiteRowData {
  std::shared_ptr<pb::DHomeFurnitureSuite> dHomeFurnitureSuite;
  bool isLock = false;
};

std::vector<SuiteRowData> SuiteListRows(const HomeModule& home, std::int32_t curAwardRepSn);
std::vector<std::shared_ptr<pb::DHomeFurniture>> SuitePieces(const HomeModule& home,
                                                             const pb::DHomeFurnitureSuite& suite);
std::int32_t SuiteAddHp(std::int32_t suiteSn, std::int32_t quality);
// The suite's bonus and its pieces' bonuses.
std::int32_t SuiteTotalAddHp(const HomeModule& home, const pb::DHomeFurnitureSuite& suite);

}  // namespace game::Home
