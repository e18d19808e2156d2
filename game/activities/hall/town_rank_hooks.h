// What the town rankings ask of the union room, which fills these when it is installed; tests fake them. An
// empty entry answers none: the player is in no union, and a union row draws nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/hook_inventory.h"

namespace engine {
class GameObject;
}
namespace pb {
class DUnion;
}

namespace game {

struct TownRankHooks {
  static TownRankHooks& Get();

  struct {
    // FactionModule.MyUnion: the player's union, or none.
    std::function<std::shared_ptr<pb::DUnion>()> myUnion;
    // FactionlistItem's drawing of a union on a row object of the union screens' row template.
    std::function<void(engine::GameObject& row, const std::shared_ptr<pb::DUnion>& entry)> drawUnionRow;
  } faction;

  void Reset() { *this = TownRankHooks{}; }
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(faction.myUnion);
    CLIENT_HOOK(faction.drawUnionRow);
  }
};

}  // namespace game
