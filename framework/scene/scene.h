// A mode object of the scene manager: the application's behaviour while its mode is current.
#pragma once

namespace Quillon {

// Called by SceneMgr only, never by the engine.
class Scene {
 public:
  virtual ~Scene() = default;

  // Once, when the mode object becomes current.
  virtual void Start() {}
  // Once, when it is unloaded.
  virtual void Destroy() {}
  // Once per frame while current.
  virtual void Update() {}
  // Once per frame after all frame updates, while current.
  virtual void LateUpdate() {}
  // When a switch away from it begins, before the pre-unload event.
  virtual void PreUnload() {}
  // Asked each frame while a switch is requested; true keeps the request waiting until it answers false.
  virtual bool IsUnloading() { return false; }
};

}  // namespace Quillon
