/*
 * Takes its object's camera once in Awake, then each Update copies the target's field of view on a
 * difference; with either camera missing nothing is copied.
 */
#include "game/battle/match_camera_param.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"

namespace game {

void MatchCameraParam::Awake() { m_camera = gameObject()->GetComponent<engine::Camera>(); }

void MatchCameraParam::Update() {
  engine::Camera* target = m_targetCamera.Get();
  engine::Camera* own = m_camera.Get();
  if (target && own && own->fieldOfView() != target->fieldOfView())
    own->setFieldOfView(target->fieldOfView());
}

}  // namespace game
