// The inventory of a hooks struct: a lower room's struct of std::function entries that a higher room fills
// (game/battle/battle_hooks.h and the like) names each of its entries, so that a test can ask which ones the
// running client left empty.
//
//   struct BattleHooks {
//     ...
//     template <class Visit>
//     void ForEachHook(Visit&& visit) const {
//       CLIENT_HOOK(cards.myCardInfo);        // visit("cards.myCardInfo", bool(cards.myCardInfo))
//       visit("enterScene[3]", enterScene.contains(3));  // an entry kept in a map, by its key
//     }
//   };
//
//   HookEntries(hooks)   every entry as {name, filled}, in the struct's order
//   EmptyHooks(hooks)    the names of the entries nobody filled
//
// A struct lists every entry it declares, in the dotted path a caller writes (`fightEnd.showTown`,
// `tabs[1].show`); scripts/check_hooks fails when a declared entry is missing from its list or the list names
// one the struct does not declare.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Inside ForEachHook: visits the entry under the text of its path.
#define CLIENT_HOOK(entry) visit(#entry, static_cast<bool>(entry))

namespace engine {

struct HookEntry {
  std::string name;
  bool filled = false;
};

template <class Hooks>
concept HookInventory = requires(const Hooks& hooks) {
  hooks.ForEachHook([](std::string_view, bool) {});
};

template <HookInventory Hooks>
std::vector<HookEntry> HookEntries(const Hooks& hooks) {
  std::vector<HookEntry> entries;
  hooks.ForEachHook([&entries](std::string_view name, bool filled) {
    entries.push_back({std::string(name), filled});
  });
  return entries;
}

template <HookInventory Hooks>
std::vector<std::string> EmptyHooks(const Hooks& hooks) {
  std::vector<std::string> empty;
  hooks.ForEachHook([&empty](std::string_view name, bool filled) {
    if (!filled) empty.emplace_back(name);
  });
  return empty;
}

}  // namespace engine
