// What the home module leaves to the home's scenes (loading, laying and leaving the home scenes): each entry
// is filled by the scenes' install; an empty one does nothing, so the module keeps its data while no home
// scene is built.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/hook_inventory.h"

namespace pb {
class DHomeFurniture;
}

namespace game {

struct HomeSceneSeams {
  static HomeSceneSeams& Get();

  // Loads the current home scene again with the data just received.
  std::function<void()> reloadScene;
  // Lays the outdoor planes, both houses and every placed piece anew after the side changed.
  std::function<void()> repositionOutdoor;
  // Shows the house of that role at its new level (or leaves the interior of that house).
  std::function<void(std::int64_t humanId)> applyHomeLevel;
  // Makes the scene object of a partner's piece when its position belongs to the shown scene.
  std::function<void(const std::shared_ptr<pb::DHomeFurniture>& record)> createPartnerFurniture;
  // Unloads every scene object of the home (the home clear).
  std::function<void()> unloadSceneObjects;
  // Opens the screen asked for when the home was shown, once the loading screen goes.
  std::function<void()> openAskedPanel;

  void Reset() { *this = HomeSceneSeams{}; }

  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(reloadScene);
    CLIENT_HOOK(repositionOutdoor);
    CLIENT_HOOK(applyHomeLevel);
    CLIENT_HOOK(createPartnerFurniture);
    CLIENT_HOOK(unloadSceneObjects);
    CLIENT_HOOK(openAskedPanel);
  }
};

}  // namespace game
