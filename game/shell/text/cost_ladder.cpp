/*
 * Reads a price ladder from its parameter text and answers what a given number costs.
 * ParseCostEntries keeps the order and the repeats of the text; the CostLadder constructor then
 * sorts them into a map, which Cost searches.
 */
#include "game/shell/text/cost_ladder.h"

#include <iterator>
#include <string>

#include "framework/core/text_utils.h"
#include "game/config/invariant_numbers.h"
#include "game/shell/core/game_log.h"

namespace game {

std::vector<CostEntry> ParseCostEntries(std::string_view text, std::string_view paramName) {
  std::vector<CostEntry> entries;
  if (text.empty()) return entries;
  for (const std::string_view piece : Quillon::TextUtils::Split(text, '|')) {
    const std::size_t semicolon = piece.find(';');
    if (semicolon == std::string::npos) {
      GameLog::Dev().Warning("{0}: the entry \"{1}\" has no price; skipped", paramName, piece);
      continue;
    }
    const std::string_view rest = piece.substr(semicolon + 1);
    // Parts after the second are ignored: "6;7;8" costs 7. With no second semicolon, find gives
    // npos and substr takes the whole rest.
    const std::string_view costText = rest.substr(0, rest.find(';'));
    CostEntry entry;
    if (!TryParseInt32(piece.substr(0, semicolon), entry.n) || !TryParseInt32(costText, entry.cost)) {
      GameLog::Dev().Warning("{0}: the entry \"{1}\" is not a number and a price; skipped", paramName, piece);
      continue;
    }
    entries.push_back(entry);
  }
  return entries;
}

CostLadder::CostLadder(std::span<const CostEntry> entries) {
  for (const CostEntry& entry : entries) m_costs[entry.n] = entry.cost;
}

std::optional<std::int32_t> CostLadder::Cost(std::int32_t n) const {
  auto above = m_costs.upper_bound(n);
  // No key is at or below n, or the map is empty.
  if (above == m_costs.begin()) return std::nullopt;
  return std::prev(above)->second;
}

}  // namespace game
