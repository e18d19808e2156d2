// The frame's presentation: once something that renders exists, a frame service of the current loop renders
// every enabled camera on an active object by depth, then paints the overlay.
#pragma once

namespace engine {

class Presentation {
 public:
  // Idempotent for one loop; a new loop gets its own service.
  static void AttachToCurrentLoop();
  // One presentation now (the service's work).
  static void Present();
};

}  // namespace engine
