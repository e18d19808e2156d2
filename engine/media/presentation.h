// The frame's presentation: once a camera or an overlay drawer has woken, a frame service of the current loop
// renders every woken camera that is enabled on an active object, by depth, then paints the overlay.
#pragma once

namespace engine {

class Camera;

class Presentation {
 public:
  // Idempotent for one loop; a new loop gets its own service.
  static void AttachToCurrentLoop();
  // A camera takes part in the presentation from its waking until it is destroyed.
  static void AddCamera(Camera* camera);
  // One presentation now (the service's work).
  static void Present();
};

}  // namespace engine
