// The client's root component: the engine creates it on the root object "Main" at launch, with the
// framework's application object beside it; the game manager will run from it.
#pragma once

#include "engine/component.h"

namespace client {

class Main final : public engine::Component {
 public:
  static constexpr const char* kRootObjectName = "Main";

  // The live root component, or null (tool scenes and tests have none).
  static Main* Instance() { return s_instance; }
  // True while the game's root component exists.
  static bool IsGaming() { return s_instance != nullptr; }

  // Creates the root object with this component in the active scene; it survives scene loads.
  static Main* CreateRoot();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline Main* s_instance = nullptr;
};

}  // namespace client
