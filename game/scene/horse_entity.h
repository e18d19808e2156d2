// A rider's mount: a walker of its own in the world registry (entity id 0), at the horses' speeds
// ("moveLevelSpeed" entries 0 to 2), whose run and walk flags are mirrored onto its rider. Listeners of
// movement events that hear a horse report them for its Rider.
#pragma once

#include <memory>
#include <string>

#include "game/scene/movable_entity.h"

namespace game {

class RiderEntity;

class HorseEntity final : public MovableEntity {
 public:
  using MovableEntity::Init;
  void Init(const std::string& modelSn, RiderEntity* hostEntity);
  void DeInit() override;

  void SetMoveAnimParam(bool start, MoveLevel moveLevel) override;

  RiderEntity* Rider() const;

 private:
  std::weak_ptr<BaseEntity> m_hostEntity;
};

}  // namespace game
