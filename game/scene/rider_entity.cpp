/*
 * Joins a walker to a horse and hands its movement over to it. m_isRiding is the switch: while it
 * is set, the move and placement overrides go to m_horse, which must then exist, and otherwise to
 * MovableEntity. Mounting waits for two models, so MountImp is tried from Mount, from the horse's
 * load and from the rider's own load, and goes through once. Much of the order in MountImp and
 * Dismount depends on which side of that switch a call falls.
 */
#include "game/scene/rider_entity.h"

#include "engine/constraints.h"
#include "engine/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/scene/horse_entity.h"
#include "game/scene/world_module.h"

namespace game {

// Built from the same object and method each time, so that Remove matches what Add put in.
engine::Callback<void(BaseEntity*)> RiderEntity::HorseLoadedListener() {
  return {this, &RiderEntity::OnHorseLoaded};
}

void RiderEntity::Mount() {
  if (m_horseModelSn.empty() || m_horse) return;
  m_horse = std::make_shared<HorseEntity>();
  m_horse->SetObstacleAvoidanceType(ObstacleAvoidanceType());
  m_horse->Init(m_horseModelSn, this);
  WorldModule::Instance().AddEntity(m_horse);
  // Seats the rider now if both models are in; otherwise this call at least sets up the wait for
  // the horse.
  MountImp();
}

void RiderEntity::MountImp() {
  // The rider's own model is not in yet: its OnLoadedAsset mounts.
  if (!transform() || !m_horse || m_isRiding) return;
  if (!m_horse->IsAllAssetLoaded()) {
    // Mount and the rider's own load can both get here while the horse is loading; removing first
    // keeps a single listener.
    m_horse->AssetLoadedCallback.Remove(HorseLoadedListener());
    m_horse->AssetLoadedCallback.Add(HorseLoadedListener());
    return;
  }
  // Read before StopMove, which ends the walk these two report.
  const bool wasPathFinding = MovableEntity::IsMoving() && MovableEntity::IsPathFinding();
  MovableEntity::StopMove();
  // The agent would otherwise go on steering the root that the constraint is about to hold to the
  // seat.
  if (engine::NavMeshAgent* agent = m_moveAgent.Get()) agent->setEnabled(false);

  m_horse->setVisible(true);
  // The horse takes the rider's place before the rider is tied to it; tied first, the rider would
  // be pulled to wherever the horse was.
  m_horse->setPosition(MovableEntity::Position());
  m_horse->setForward(MovableEntity::Forward());

  Seat();
  SetAnimatorParam(AnimatorParam::Riding, true);
  // HideRenderers reaches the horse only while riding, so a rider hidden earlier has to pass that
  // on here.
  if (m_transformMgr.IsHideRenderer()) m_horse->HideRenderers(true);
  // From here the overrides mean the horse, so the StartPathFinding below sets the horse walking
  // and not the rider.
  m_isRiding = true;
  OnMount();
  if (wasPathFinding) {
    const engine::NavMeshAgent* agent = m_moveAgent.Get();
    StartPathFinding(m_moveTargetPos, m_onPathFindingComplete, agent ? agent->stoppingDistance : 0,
                     m_moveLevel);
  }
}

// Needs both models in, since it uses the rider's root and a node of the horse.
void RiderEntity::Seat() {
  auto* constraint = transform()->gameObject()->AddComponent<engine::ParentConstraint>();
  constraint->AddSource({m_horse->GetBindPointTransform(kSeat), 1});
  constraint->setConstraintActive(true);
  m_parentConstraint = constraint;
}

// Destroys at once, not at the end of the frame, so that the root is free when the caller goes on.
// Without a constraint it does nothing.
void RiderEntity::Unseat() {
  if (engine::ParentConstraint* constraint = m_parentConstraint.Get())
    engine::Object::DestroyImmediate(constraint);
  m_parentConstraint = nullptr;
}

void RiderEntity::OnHorseLoaded(BaseEntity* horse) {
  horse->AssetLoadedCallback.Remove(HorseLoadedListener());
  // A horse that has since been replaced or given up does not mount the rider.
  if (horse == m_horse.get()) MountImp();
}

void RiderEntity::Dismount() {
  if (m_isRiding) {
    // Must come while m_isRiding is still set, so that it stops the horse.
    StopMove();
    // Cleared before the lines below: IsMoveAgentEnable is false while riding, and setPosition and
    // setForward would move the horse instead of the rider.
    m_isRiding = false;
    if (engine::NavMeshAgent* agent = m_moveAgent.Get()) agent->setEnabled(IsMoveAgentEnable());
    // Comes before the rider is placed, or the constraint would draw it back to the seat.
    Unseat();
    m_horse->setVisible(false);
    setPosition(m_horse->Position());
    setForward(m_horse->Forward());
    SetAnimatorParam(AnimatorParam::Riding, false);
    // The hook can still reach the horse through Horse(), which is let go only below.
    OnDismount();
  }
  // Also reached without a ride, when the horse is still loading; taking the listener off keeps
  // its late load from calling back.
  if (m_horse) {
    m_horse->AssetLoadedCallback.Remove(HorseLoadedListener());
    WorldModule::Instance().RemoveEntity(m_horse.get());
    m_horse = nullptr;
  }
}

void RiderEntity::DeInit() {
  Dismount();
  MovableEntity::DeInit();
}

void RiderEntity::OnLoadedAsset() {
  MovableEntity::OnLoadedAsset();
  if (m_isRiding) {
    // A new model of a riding rider sits down at once (its agent is made disabled).
    Seat();
  } else if (m_horse) {
    MountImp();
  }
}

void RiderEntity::OnUnloadedAsset(bool isDeInit) {
  // The pooled model goes back without the seat's constraint.
  Unseat();
  MovableEntity::OnUnloadedAsset(isDeInit);
}

engine::Vector3 RiderEntity::MoveDir() const {
  return m_isRiding ? m_horse->MoveDir() : MovableEntity::MoveDir();
}

void RiderEntity::setMoveDir(engine::Vector3 dir) {
  if (m_isRiding) {
    m_horse->setMoveDir(dir);
  } else {
    MovableEntity::setMoveDir(dir);
  }
}

// Keeps the rider's own agent off for the whole ride, whatever the base class would allow.
bool RiderEntity::IsMoveAgentEnable() const { return MovableEntity::IsMoveAgentEnable() && !m_isRiding; }

void RiderEntity::StartMove(float x, float z, MoveLevel moveLevel) {
  if (m_isRiding) {
    m_horse->StartMove(x, z, moveLevel);
  } else {
    MovableEntity::StartMove(x, z, moveLevel);
  }
}

void RiderEntity::StartMove(MoveLevel moveLevel) {
  if (m_isRiding) {
    m_horse->StartMove(moveLevel);
  } else {
    MovableEntity::StartMove(moveLevel);
  }
}

void RiderEntity::StopMove() {
  if (m_isRiding) {
    m_horse->StopMove();
  } else {
    MovableEntity::StopMove();
  }
}

bool RiderEntity::IsMoving() const { return m_isRiding ? m_horse->IsMoving() : MovableEntity::IsMoving(); }

bool RiderEntity::IsPathFinding() const {
  return m_isRiding ? m_horse->IsPathFinding() : MovableEntity::IsPathFinding();
}

std::vector<engine::Vector3> RiderEntity::PathFindingCorners() const {
  return m_isRiding ? m_horse->PathFindingCorners() : MovableEntity::PathFindingCorners();
}

bool RiderEntity::StartPathFinding(BaseEntity* targetEntity, Callback onComplete, float stopDistance,
                                   MoveLevel moveLevel) {
  return m_isRiding
             ? m_horse->StartPathFinding(targetEntity, std::move(onComplete), stopDistance, moveLevel)
             : MovableEntity::StartPathFinding(targetEntity, std::move(onComplete), stopDistance, moveLevel);
}

bool RiderEntity::StartPathFinding(engine::Vector3 targetPosition, Callback onComplete, float stopDistance,
                                   MoveLevel moveLevel) {
  return m_isRiding
             ? m_horse->StartPathFinding(targetPosition, std::move(onComplete), stopDistance, moveLevel)
             : MovableEntity::StartPathFinding(targetPosition, std::move(onComplete), stopDistance,
                                               moveLevel);
}

engine::Vector3 RiderEntity::Position() const {
  return m_isRiding ? m_horse->Position() : MovableEntity::Position();
}

void RiderEntity::setPosition(engine::Vector3 position) {
  if (m_isRiding) {
    m_horse->setPosition(position);
  } else {
    MovableEntity::setPosition(position);
  }
}

engine::Vector3 RiderEntity::Forward() const {
  return m_isRiding ? m_horse->Forward() : MovableEntity::Forward();
}

void RiderEntity::setForward(engine::Vector3 forward) {
  if (m_isRiding) {
    m_horse->setForward(forward);
  } else {
    MovableEntity::setForward(forward);
  }
}

engine::Quaternion RiderEntity::Rotation() const {
  return m_isRiding ? m_horse->Rotation() : MovableEntity::Rotation();
}

void RiderEntity::setRotation(engine::Quaternion rotation) {
  if (m_isRiding) {
    m_horse->setRotation(rotation);
  } else {
    MovableEntity::setRotation(rotation);
  }
}

void RiderEntity::SetFollowerMoveAnim(bool start, MoveLevel moveLevel) {
  if (m_isRiding) {
    // The horse gets this through SetMoveAnimParam, not through a method of the same name.
    m_horse->SetMoveAnimParam(start, moveLevel);
  } else {
    MovableEntity::SetFollowerMoveAnim(start, moveLevel);
  }
}

void RiderEntity::HideRenderers(bool hide) {
  // Unlike the overrides above, this one acts on both: the rider's own model is still shown while
  // it rides.
  MovableEntity::HideRenderers(hide);
  if (m_isRiding) m_horse->HideRenderers(hide);
}

}  // namespace game
