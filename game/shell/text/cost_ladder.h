// Price ladders of the global parameters: "n;cost|n;cost|…", each entry a purchase number n (the day's
// purchases counted from 1) and the price of that purchase; a number between two entries costs what the
// nearest entry below it costs.
//
//   ParseCostEntries(text, name)   the entries in order; one of fewer than two parts, or whose first two
//   parts
//                                  are not integers, is skipped and logged on Dev with the parameter's name
//   CostLadder(entries)            a repeated n replaces the earlier price
//   CostLadder::Cost(n)            the price of the nearest entry at or below n; none below the lowest entry
//                                  or on an empty ladder (never a free purchase)
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace game {

struct CostEntry {
  std::int32_t n = 0;
  std::int32_t cost = 0;
  bool operator==(const CostEntry&) const = default;
};

std::vector<CostEntry> ParseCostEntries(std::string_view text, std::string_view paramName);

class CostLadder {
 public:
  CostLadder() = default;
  explicit CostLadder(std::span<const CostEntry> entries);

  std::optional<std::int32_t> Cost(std::int32_t n) const;
  bool empty() const { return m_costs.empty(); }

 private:
  std::map<std::int32_t, std::int32_t> m_costs;
};

}  // namespace game
