// What the home challenge's screens reach of rooms above or beside them: the home, shown again after an
// activity fight. Its owner fills the entry from its install function; an empty entry does nothing.
#pragma once

#include <functional>

#include "engine/hook_inventory.h"

namespace game {

struct ChallengeHooks {
  static ChallengeHooks& Get();

  // HomeModule.ShowHome(OpenPanelType Activity): the home, which reopens the home challenge screen.
  std::function<void()> showHomeActivity;

  void Reset() { *this = ChallengeHooks{}; }
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(showHomeActivity);
  }
};

}  // namespace game
