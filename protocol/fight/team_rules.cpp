/*
 * Turns the text a player types into a team number and decides who gets to see a team's stored
 * password. The functions keep no state of their own and read only the text or records passed in.
 */
#include "protocol/fight/team_rules.h"

#include <limits>

namespace pb {

std::optional<std::int32_t> ParseTeamSn(std::string_view typed) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!typed.empty() && isSpace(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && isSpace(typed.back())) typed.remove_suffix(1);
  if (typed.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : typed) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value never exceeds 2147483647 before the next multiplication
    // and the int64 sum cannot overflow, however long the text is.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

bool IsTeamLocked(const DTeamInfo& team) { return !team.teamPWD().empty(); }

const std::string& TeamPasswordShownTo(const DTeamData& team, std::int64_t viewerHumanId) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string kHidden;
  if (team.dTeamInfo() == nullptr) return kHidden;
  for (const auto& member : team.dMemberInfo()) {
    if (member != nullptr && member->isLeader() && member->dHumanBase() != nullptr &&
        member->dHumanBase()->humanId() == viewerHumanId) {
      return team.dTeamInfo()->teamPWD();
    }
  }
  return kHidden;
}

}  // namespace pb
