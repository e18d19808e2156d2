/*
 * Adds the motion to the world position and raises anything below the ground height to it;
 * touching counts as grounded.
 */
#include "engine/nav/character_controller.h"

#include "engine/transform.h"

namespace engine {

void CharacterController::Move(Vector3 motion) {
  Vector3 position = transform()->position() + motion;
  m_grounded = position.y <= m_groundHeight;
  if (m_grounded) position.y = m_groundHeight;
  transform()->setPosition(position);
}

}  // namespace engine
