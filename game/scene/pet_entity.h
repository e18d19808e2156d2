// A pet that keeps close to its master: while both stand in the scene and the pet is really visible, it
// walks to a random walkable point within 0.5 of the master every 0.5 s of unpaused time, and at once when
// it stands more than 0.5 away. A pet without a master, or whose master has no model, stands.
#pragma once

#include <memory>
#include <string>

#include "game/scene/movable_entity.h"

namespace game {

class PetEntity final : public MovableEntity {
 public:
  static constexpr float kFollowInterval = 0.5f;
  static constexpr float kFollowRadius = 0.5f;

  using MovableEntity::Init;
  void Init(const std::string& modelSn);
  void SetMaster(MovableEntity* master);
  MovableEntity* Master() const;

  void Update(float deltaTime) override;
  // Beside the master, facing its way.
  void ResetPositionAndForward();
  // A walkable point within 0.5 of the master; the zero vector without a master or its model.
  engine::Vector3 GetRandomPosition() const;

 private:
  void FollowStep(float deltaTime);
  void StartFollow();

  std::weak_ptr<BaseEntity> m_masterEntity;
  float m_followTime = 0;
};

}  // namespace game
