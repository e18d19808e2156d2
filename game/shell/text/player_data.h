// What the shell's helpers read of the player and card modules, which stand above the shell: each module
// installs its answer when it is made. Until then the player has no money record and an empty bag.
#pragma once

#include <cstdint>
#include <functional>

namespace pb {
class DMoney;
}

namespace game {

struct PlayerData {
  static PlayerData& Get();

  // The money record of the player's character; none before the game server's login delivered it.
  std::function<const pb::DMoney*()> money;
  // The count of an item in the player's bag (CardModule.GetItemNum); 0 without such an item.
  std::function<std::int32_t(std::int32_t itemSn)> bagCount;

  void Reset() { *this = PlayerData{}; }
};

}  // namespace game
