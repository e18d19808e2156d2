/*
 * Links a mount to its rider, so that movement flags set on the horse reach both.
 */
#include "game/scene/horse_entity.h"

#include "game/scene/rider_entity.h"

namespace game {

void HorseEntity::Init(const std::string& modelSn, RiderEntity* hostEntity) {
  MovableEntity::Init();
  // Held weakly, so the horse never keeps its rider alive; without a host, Rider() returns null.
  m_hostEntity = hostEntity ? hostEntity->weak_from_this() : std::weak_ptr<BaseEntity>();
  setLayer("Player");
  LoadAssetBySn(modelSn, BundleType::Character, PrefabCategory::Horse);
  ReadMoveLevelSpeeds(HorseSpeedEntry);
}

void HorseEntity::DeInit() {
  MovableEntity::DeInit();
  m_hostEntity.reset();
}

void HorseEntity::SetMoveAnimParam(bool start, MoveLevel moveLevel) {
  MovableEntity::SetMoveAnimParam(start, moveLevel);
  // The same flag on the rider, which blends it with "Riding".
  if (RiderEntity* rider = Rider()) rider->SetMoveAnimParam(start, moveLevel);
}

// The cast holds because Init stores only a RiderEntity here.
RiderEntity* HorseEntity::Rider() const { return static_cast<RiderEntity*>(m_hostEntity.lock().get()); }

}  // namespace game
