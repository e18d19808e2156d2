/*
 * Turns typed text into union requests, or into the key of a tip when the text is refused.
 * Founding and Settings share MinCombat for the number field. The text checks work on the result
 * of Trimmed, while the name and proclamation are sent as typed. A message is created after its
 * checks, so a refusal leaves nothing half built.
 */
#include "game/social/union/union_requests.h"

#include <charconv>

#include "game/shell/text/words_filter.h"

namespace game::union_requests {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

}  // namespace

// The result is a view into the caller's characters and is valid only as long as they are.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::variant<std::optional<std::int32_t>, Refusal> MinCombat(std::string_view text) {
  const std::string_view digits = Trimmed(text);
  if (digits.empty()) return std::optional<std::int32_t>{};
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" is caught by the end check,
  // while "-5" parses and needs the sign check.
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0)
    return Refusal{"Code_Faction_MinCombatInvalid"};
  return std::optional<std::int32_t>{value};
}

Checked<pb::CSCreateUnion> Founding(const std::string& name, const std::string& proclaim,
                                    std::int32_t joinType, const std::string& minCombat) {
  if (Trimmed(name).empty() || Trimmed(proclaim).empty()) return Refusal{"Code_FactionEstablish_1"};
  if (WordsFilter::Inst().HasBadWord(Trimmed(name))) return Refusal{"Faction_Create_1"};
  const auto minimum = MinCombat(minCombat);
  if (const auto* refused = std::get_if<Refusal>(&minimum)) return *refused;
  auto msg = std::make_shared<pb::CSCreateUnion>();
  msg->setName(name);
  msg->setProclaim(proclaim);
  msg->setJoinType(joinType);
  if (const auto& value = std::get<std::optional<std::int32_t>>(minimum)) msg->setMinCombat(*value);
  return msg;
}

Checked<pb::CSUnionEdit> Settings(const std::string& proclaim, std::int32_t joinType,
                                  const std::string& minCombat) {
  const auto minimum = MinCombat(minCombat);
  if (const auto* refused = std::get_if<Refusal>(&minimum)) return *refused;
  auto msg = std::make_shared<pb::CSUnionEdit>();
  msg->setProclaim(proclaim);
  msg->setJoinType(joinType);
  msg->setMinCombat(std::get<std::optional<std::int32_t>>(minimum).value_or(0));
  return msg;
}

}  // namespace game::union_requests
