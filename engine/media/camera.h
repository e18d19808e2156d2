// Cameras as recorded state: the component that marks an object as a camera, and the main camera, the
// first enabled one on an active object tagged "MainCamera".
#pragma once

#include "engine/component.h"

namespace engine {

class Camera : public Cloneable<Camera> {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // None when no such camera exists.
  static Camera* main();
};

}  // namespace engine
