// The client's root component: the engine creates it on the root object "Main" at launch, and it hands every
// engine step to the game manager. Game code asks it whether the game runs.
#pragma once

#include "engine/component.h"

namespace game {

class Main final : public engine::Component {
 public:
  static constexpr const char* kRootObjectName = "Main";

  // The live root component, or null (tool scenes and tests have none).
  static Main* Instance() { return s_instance; }
  // True while the game's root component exists.
  static bool IsGaming() { return s_instance != nullptr; }

  // Creates the root object with the gesture recogniser (TouchInput) and this component in the active scene;
  // it survives scene loads.
  static Main* CreateRoot();

 protected:
  // Sets Instance, then starts the game manager.
  void Awake() override;
  void Update() override;
  // Clears Instance, then tears the game manager's modules down.
  void OnDestroy() override;

 private:
  static inline Main* s_instance = nullptr;
};

}  // namespace game
