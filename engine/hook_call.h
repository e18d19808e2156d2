// Calling a hook that may be empty: a lower room's hook entry (see hook_inventory.h) is filled by the room
// above it, which a build or a test may leave out. An empty hook does nothing and answers its type's default.
//
//   RunHook(hooks.fightEnd.showTown);                  // nothing when no room filled it
//   if (AskHook(hooks.modes.cantFightScene)) ...      // false when empty
//   const auto sn = AskHook(hooks.arena.currArenaSn);  // 0 when empty
#pragma once

#include <functional>
#include <utility>

namespace engine {

template <typename... Params, typename... Args>
void RunHook(const std::function<void(Params...)>& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

template <typename Result, typename... Params, typename... Args>
Result AskHook(const std::function<Result(Params...)>& hook, Args&&... args) {
  return hook ? hook(std::forward<Args>(args)...) : Result{};
}

}  // namespace engine
