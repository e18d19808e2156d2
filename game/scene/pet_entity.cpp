/*
 * Each update lets the base entity move first, then decides whether the pet needs a new point near
 * its master. Both the timer and a finished walk lead into FollowStep, and StartFollow restarts
 * the timer.
 */
#include "game/scene/pet_entity.h"

#include "game/scene/scene_utils.h"

namespace game {

void PetEntity::Init(const std::string& modelSn) {
  MovableEntity::Init();
  setLayer("Player");
  LoadAssetBySn(modelSn, BundleType::Character, PrefabCategory::Pet);
}

void PetEntity::SetMaster(MovableEntity* master) {
  m_masterEntity = master ? master->weak_from_this() : std::weak_ptr<BaseEntity>();
}

// The cast holds because SetMaster, the one writer, takes a MovableEntity.
MovableEntity* PetEntity::Master() const { return static_cast<MovableEntity*>(m_masterEntity.lock().get()); }

void PetEntity::Update(float deltaTime) {
  MovableEntity::Update(deltaTime);
  FollowStep(deltaTime);
}

void PetEntity::ResetPositionAndForward() {
  const MovableEntity* master = Master();
  if (!master) return;
  setPosition(GetRandomPosition());
  setForward(master->Forward());
}

engine::Vector3 PetEntity::GetRandomPosition() const {
  const MovableEntity* master = Master();
  if (!master || !master->transform()) return {0, 0, 0};
  return SceneUtils::GetRandomPosition(master->Position(), kFollowRadius, 0);
}

void PetEntity::FollowStep(float deltaTime) {
  const MovableEntity* master = Master();
  // A master without a model gives no point to walk to.
  if (!master || !master->transform() || !RealVisible()) return;
  m_followTime += deltaTime;
  // Only a standing pet is sent off early; otherwise a distant one would start a new path every
  // frame.
  if (!IsMoving() && glm::distance(Position(), master->Position()) > kFollowRadius) {
    StartFollow();
    return;
  }
  if (m_followTime >= kFollowInterval) StartFollow();
}

void PetEntity::StartFollow() {
  // On arrival FollowStep(0) adds no time but sends the pet on at once if the master has moved
  // away.
  StartPathFinding(
      GetRandomPosition(), [this] { FollowStep(0); }, kFollowRadius, MoveLevel::Run);
  m_followTime = 0;
}

}  // namespace game
