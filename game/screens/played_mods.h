// The function-unlock shows already played, as the game server keeps them for the tutorial under the player
// data key PlayedModUnlock: a JSON array of {"sn", "order"} objects, members in that order, no type
// annotations; an empty text is the empty list.
//
//   Parse  bounded (64 KiB, 64 levels); an element that is no object, a member that is no integer or
//          outside the 32-bit range, or a text that is no array is an error with the element's index
//   Write  the compact form, which Parse reads back to the same list
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace game {

// One unlock whose show was played; a new one is {0, 0}.
struct ModInfo {
  std::int32_t sn = 0;
  std::int32_t order = 0;

  auto operator<=>(const ModInfo&) const = default;
};

namespace played_mods {

engine::Result<std::vector<ModInfo>> Parse(std::string_view text);
std::string Write(const std::vector<ModInfo>& played);

}  // namespace played_mods
}  // namespace game
