// What the deploy staging, the recommended deploy and the fight setup screen read of the modes' modules built
// elsewhere (arena, home, union). Their owners fill the entries from their install functions; an empty entry
// reads as none (no arena, no order, no boss).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pb {
class DBro;
class DHomeMonster;
class DUnionBossDoor;
}  // namespace pb

namespace game {

struct DeployHooks {
  static DeployHooks& Get();

  struct {
    std::function<std::int32_t()> currArenaSn;                  // ArenaModule.CurrArenaSn
    std::function<std::shared_ptr<pb::DBro>(int page)> getNpc;  // ArenaModule.GetNpc: the page's opponent
  } arena;

  // HomeModule: the monsters of the current commerce order; none without a current order.
  std::function<std::optional<std::vector<std::shared_ptr<pb::DHomeMonster>>>()> commerceOrderMonsters;

  // FactionModule: the doors of the day's boss (empty without a boss record) and the selected door.
  struct {
    std::function<std::vector<std::shared_ptr<pb::DUnionBossDoor>>()> doors;
    std::function<int()> doorIdx;
  } unionBoss;

  void Reset() { *this = DeployHooks{}; }
};

}  // namespace game
