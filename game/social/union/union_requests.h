// The union's requests built from what the player typed, checked before anything is sent.
//
//   Founding(name, proclaim, joinType, minCombat)
//     a name or proclamation of blanks only       refused: "Code_FactionEstablish_1"
//     a name with a blocked word (blanks trimmed)  refused: "Faction_Create_1"
//     a minimum that is no 32-bit whole number     refused: "Code_Faction_MinCombatInvalid"
//     else CSCreateUnion with the texts as typed; minCombat only when the field holds more than blanks
//   Settings(proclaim, joinType, minCombat)      CSUnionEdit; minCombat 0 for an empty field, the same
//                                                refusal for a number that is not one
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "protocol/social/union.msg.h"

namespace game::union_requests {

// The localisation key of the tip that refuses a request.
struct Refusal {
  std::string key;
};

template <class T>
using Checked = std::variant<std::shared_ptr<T>, Refusal>;

std::string_view Trimmed(std::string_view text);
// The field's number: none for an empty field, a refusal for one that is no 32-bit whole number.
std::variant<std::optional<std::int32_t>, Refusal> MinCombat(std::string_view text);

Checked<pb::CSCreateUnion> Founding(const std::string& name, const std::string& proclaim,
                                    std::int32_t joinType, const std::string& minCombat);
Checked<pb::CSUnionEdit> Settings(const std::string& proclaim, std::int32_t joinType,
                                  const std::string& minCombat);

}  // namespace game::union_requests
