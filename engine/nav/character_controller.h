// A character controller on flat ground: Move displaces the object and keeps it on or above the ground
// plane, and tells whether it stands on it.
#pragma once

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {

class CharacterController : public Cloneable<CharacterController> {
 public:
  // Moves the object by motion (world units); a move that would end below the ground stops on it.
  void Move(Vector3 motion);
  // On the ground after the last move (or placed on it).
  bool isGrounded() const { return m_grounded; }

  float groundHeight() const { return m_groundHeight; }
  void setGroundHeight(float height) { m_groundHeight = height; }

 private:
  float m_groundHeight = 0;
  bool m_grounded = true;
};

}  // namespace engine
