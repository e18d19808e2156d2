// What the arena reaches of the notices, built in a room of their own: the scrolling system notices of the
// settlement's countdown. An empty entry posts nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/hook_inventory.h"

namespace game {

struct ArenaHooks {
  static ArenaHooks& Get();

  // NoticeModule.AddSystemNotice: queues the notice template sn at nowTime, filled with parameters.
  std::function<void(std::int32_t sn, std::int64_t nowTime, const std::vector<std::string>& parameters)>
      addSystemNotice;

  void Reset() { *this = ArenaHooks{}; }
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(addSystemNotice);
  }
};

}  // namespace game
