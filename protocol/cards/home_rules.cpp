/*
 * Turns raw home records into values that stay within their ranges whatever numbers arrive. Growth
 * builds on RipeningLeft, and RemainingHp on HpPer, so each clamp is made in one place. The slot
 * that FindSuiteSlot finds, or its absence, is passed on to SuiteChangeRequest, which builds the
 * request but does not send it.
 */
#include "protocol/cards/home_rules.h"

#include <algorithm>
#include <limits>

namespace pb {

HomePosRead HomePosRead::From(const std::vector<std::int32_t>& list) {
  HomePosRead read;
  // Leaves both position and error unset, which is the state that stored() tests for.
  if (list.empty()) return read;
  // Must come before the indexing below, which reads elements 0 to 4 unchecked.
  if (list.size() != HomePos::kLength) {
    read.m_error = "a home position holds " + std::to_string(HomePos::kLength) + " numbers, not " +
                   std::to_string(list.size());
    return read;
  }
  read.m_pos = HomePos{list[0], list[1], list[2], list[3], list[4]};
  return read;
}

std::int64_t RipeningLeft(const DHomeFurniture& fruit, std::int64_t serverTime) {
  const std::int64_t ripe = fruit.fruitRipeTime();
  if (serverTime >= ripe) return 0;
  // A server time far before a ripening time far ahead would overflow the difference.
  if (serverTime < 0 && ripe > std::numeric_limits<std::int64_t>::max() + serverTime)
    return std::numeric_limits<std::int64_t>::max();
  return ripe - serverTime;
}

double Growth(const DHomeFurniture& fruit, std::int64_t serverTime) {
  // In doubles: the difference of two outside 64-bit times may not fit 64 bits.
  const double span = static_cast<double>(fruit.fruitRipeTime()) - static_cast<double>(fruit.plantTime());
  // Keeps the division below from a zero or negative span. Growth is then full even while time is
  // left: planted and ripe at 3000, clock at 2000, gives 1.0.
  if (span <= 0) return 1.0;
  const double left = static_cast<double>(RipeningLeft(fruit, serverTime));
  // A clock before the plant time makes left exceed span: 1 − 3000/2000 = −0.5, held at 0.
  return std::clamp(1.0 - left / span, 0.0, 1.0);
}

std::int32_t HpPer(const DHomeMonster& monster) { return std::clamp(monster.hpCurPer(), 0, kFullHpPer); }

double RemainingHp(const DHomeOrderBusinessInfo& order) {
  const auto& monsters = order.dHomeMonster();
  if (monsters.empty()) return 0.0;
  // 64 bits, since 2148 enemies at full hp already exceed 32.
  std::int64_t sum = 0;
  for (const auto& monster : monsters) {
    // A null entry adds no hp but still counts in the divisor below.
    if (monster) sum += HpPer(*monster);
  }
  return static_cast<double>(sum) / (static_cast<double>(monsters.size()) * kFullHpPer);
}

std::optional<SuiteSlot> FindSuiteSlot(std::span<const SuiteRow> rows, std::int32_t furnitureSn) {
  // Walks backwards, so the first hit is in the last row that lists the sn.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    const auto& sns = row->furnitureSns;
    const auto place = std::find(sns.begin(), sns.end(), furnitureSn);
    if (place != sns.end()) return SuiteSlot{row->suiteSn, static_cast<std::int32_t>(place - sns.begin())};
  }
  return std::nullopt;
}

std::shared_ptr<CSHomeFurnitureSuiteChange> SuiteChangeRequest(const std::optional<SuiteSlot>& slot,
                                                               std::int32_t furnitureSn, EQuality quality) {
  // No slot becomes suite 0, index 0; both are still set below, which puts the zeros on the wire.
  const SuiteSlot place = slot.value_or(SuiteSlot{});
  auto request = std::make_shared<CSHomeFurnitureSuiteChange>();
  request->setSuiteSn(place.suiteSn);
  request->setFurnitureSn(furnitureSn);
  request->setEQuality(quality);
  request->setIndex(place.index);
  return request;
}

}  // namespace pb
