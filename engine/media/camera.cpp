#include "engine/media/camera.h"

#include "engine/game_object.h"

namespace engine {

Camera* Camera::main() {
  for (GameObject* object : GameObject::FindGameObjectsWithTag(kMainCameraTag)) {
    for (Camera* camera : object->GetComponents<Camera>()) {
      if (camera->isActiveAndEnabled()) return camera;
    }
  }
  return nullptr;
}

}  // namespace engine
