// The player's money as the peer's state keeps it under "/money" ("coin", "gold", "act", "exp" and
// "money<N>" for the other kinds, N 5 to 21) and as SCMoneyInfoChange carries it (DMoney by member name).
// The client replaces its whole record with each change, so every kind the state holds goes in each one.
//
//   MoneyRecord(all)    DMoney members of every whole-number kind of all["money"]; others are left out
#pragma once

#include <cctype>
#include <nlohmann/json.hpp>
#include <string>

namespace devpeer {

inline nlohmann::json MoneyRecord(const nlohmann::json& all) {
  nlohmann::json record = nlohmann::json::object();
  const auto money = all.find("money");
  if (money == all.end() || !money->is_object()) return record;
  for (const auto& [kind, value] : money->items()) {
    if (!value.is_number_integer() || kind.empty()) continue;
    std::string member = kind;
    member[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(member[0])));
    record[member] = value;
  }
  return record;
}

}  // namespace devpeer
