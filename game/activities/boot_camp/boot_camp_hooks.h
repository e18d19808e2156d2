// What the boot camp calls of features built elsewhere: the home's scene, where leaving the camp returns when
// it was not entered from the stage-place fight. Its owner fills it from its install function; an empty
// entry is skipped.
#pragma once

#include <functional>

#include "engine/hook_inventory.h"
#include "engine/singleton.h"

namespace game {

struct BootCampHooks {
  static BootCampHooks& Get() { return engine::Singleton<BootCampHooks>::Instance(); }

  std::function<void()> showHome;  // HomeModule.ShowHome(None)

  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(showHome);
  }
};

}  // namespace game
