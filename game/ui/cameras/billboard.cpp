/*
 * Turns an object by the main camera's forward direction, and records another object's local
 * placement when it awakes. Start turns once; Update then turns again only when a direction
 * differs from the one stored by the last UpdateRotation.
 */
#include "game/ui/cameras/billboard.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"

namespace game {

using engine::Vector3;

void Billboard::FindMainCamera() {
  if (engine::Camera* camera = engine::Camera::main()) m_camTrans = camera->transform();
}

void Billboard::Start() {
  m_trans = transform();
  FindMainCamera();
  UpdateRotation();
}

void Billboard::UpdateRotation() {
  if (!m_camTrans) return;
  Vector3 direction = m_camTrans->forward();
  if (m_face) direction = -direction;
  if (m_vertical) direction.y = 0;
  // An upright object under a camera looking straight down gets (0, -1, 0) flattened to zero,
  // which gives no direction to look in, so it keeps its rotation.
  if (direction != Vector3(0, 0, 0)) m_trans->setRotation(engine::QuaternionLookRotation(direction));
  m_lastForward = m_trans->forward();
  m_lastCameraForward = m_camTrans->forward();
}

void Billboard::Update() {
  if (!m_camTrans || !m_camTrans->gameObject()->activeInHierarchy()) {
    // The search writes only when it finds a camera, so an inactive one stays in use until another
    // is there.
    FindMainCamera();
    if (!m_camTrans) return;
  }
  if (m_trans->forward() != m_lastForward || m_camTrans->forward() != m_lastCameraForward) UpdateRotation();
}

void LockTransform::Awake() {
  m_trans = transform();
  m_position = m_trans->localPosition();
  m_rotation = m_trans->localRotation();
  m_scale = m_trans->localScale();
}

}  // namespace game
