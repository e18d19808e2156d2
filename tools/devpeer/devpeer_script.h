// The local peer's script: the one account, role, server and new player it answers with. A JSON object:
//
//   {"account": {"code": "guest", "aid": 11, "channel": 0},
//    "role":    {...members of a role record...},     passed on as it stands
//    "server":  {...members of a server record...},   connIP and connPort become the peer's own
//    "player":  {"humanId": 5, "name": "Ren", "level": 1, "combat": 100, "stageSn": 1},
//    "moreRoles": [{...}, ...],                      optional: the account's roles after "role"
//    "areas":   [{"areaId": 1, "name": "North", "isOpen": 1}, ...]}   optional: the area list
//
// Bounded: at most kMaxBytes, nesting at most kMaxDepth; each of the four members must be an object, the
// two lists (when given) lists of objects, and the player's numbers whole numbers in range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace devpeer {

struct DevPeerScript {
  static constexpr std::size_t kMaxBytes = 1u << 20;
  static constexpr int kMaxDepth = 16;

  nlohmann::json account;
  nlohmann::json role;
  nlohmann::json server;
  nlohmann::json moreRoles = nlohmann::json::array();
  // None given: one open area, the role's.
  nlohmann::json areas;
  std::int64_t humanId = 0;
  std::int64_t accountId = 0;
  std::string name;
  std::int32_t level = 1;
  std::int32_t combat = 0;
  std::int32_t stageSn = 0;
};

engine::Result<DevPeerScript> ParseDevPeerScript(std::string_view text);

// A JSON object within the script's bounds (kMaxBytes, kMaxDepth), for the peer's other data files too.
engine::Result<nlohmann::json> ParseBoundedJson(std::string_view text);

}  // namespace devpeer
