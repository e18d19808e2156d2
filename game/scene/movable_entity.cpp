/*
 * Moves an entity in four ways: by stick direction, along a navigation path to a point or entity,
 * by a tween straight to a point, and by replaying the trail of a leader. The first three share
 * m_isMoving and end in StopMove, which cleans up whichever was running; following keeps its own
 * flag and list. Update handles the entity's own move before the following. The navigation agent
 * exists only between loading and unloading of the asset, so the methods test for it, and position
 * writes switch it off for a moment.
 */
#include "game/scene/movable_entity.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/nav/collider.h"
#include "engine/nav/nav_mesh.h"
#include "engine/transform.h"
#include "game/config/conf_model.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/scene/scene_utils.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"

namespace game {

namespace {

// How far from a position the nearest navigation point may lie when the agent's height offset is
// worked out.
constexpr float kBaseOffsetSampleDistance = 1.0f;
// The agent stands at its stopping distance give or take the rounding of the remaining distance, which may
// leave it a hair beyond.
constexpr float kArrivalTolerance = 1e-4f;

AnimatorParam RunFlagOf(MoveLevel moveLevel) {
  switch (moveLevel) {
    case MoveLevel::FastRun:
      return AnimatorParam::FastRun;
    case MoveLevel::Walk:
      return AnimatorParam::Walk;
    case MoveLevel::Run:
      break;
  }
  return AnimatorParam::Run;
}

}  // namespace

MovableEntity::MovableEntity() = default;

MovableEntity::~MovableEntity() {
  // Never leave a link to a destroyed entity behind, whether or not DeInit ran.
  if (m_leader && m_leader->m_follower == this) m_leader->m_follower = nullptr;
  // Each link is cleared only if the other side still points back here, since that entity may have
  // been given another partner.
  if (m_follower && m_follower->m_leader == this) m_follower->m_leader = nullptr;
  if (m_directMoveTween != 0) engine::Tweens::Cancel(m_directMoveTween);
}

void MovableEntity::Init() {
  BaseEntity::Init();
  ReadMoveLevelSpeeds(WalkerSpeedEntry);
}

// Reads three neighbouring entries as fast run, run and walk. With "8|6|2|4|2|1", firstEntry 0
// gives 8, 6, 2 and firstEntry 3 gives 4, 2, 1; firstEntry 4 would need seven entries, so the
// speeds stay as they were.
void MovableEntity::ReadMoveLevelSpeeds(std::size_t firstEntry) {
  const auto speeds = ParamConfig::GetValue<std::vector<float>>(ParamKey::moveLevelSpeed);
  if (!speeds || speeds->size() < firstEntry + 3) return;
  m_moveSpeedDict[MoveLevel::FastRun] = (*speeds)[firstEntry];
  m_moveSpeedDict[MoveLevel::Run] = (*speeds)[firstEntry + 1];
  m_moveSpeedDict[MoveLevel::Walk] = (*speeds)[firstEntry + 2];
}

// A level with no speed read gives 0: the entity then plays its animation without getting
// anywhere.
float MovableEntity::MoveLevelSpeed(MoveLevel moveLevel) const {
  auto found = m_moveSpeedDict.find(moveLevel);
  return found == m_moveSpeedDict.end() ? 0.0f : found->second;
}

void MovableEntity::DeInit() {
  if (m_leader) {
    if (m_leader->m_follower == this) m_leader->m_follower = nullptr;
    m_leader = nullptr;
  }
  // A removed leader leaves no follower pointing at it.
  if (m_follower) {
    if (m_follower->m_leader == this) m_follower->m_leader = nullptr;
    m_follower = nullptr;
  }
  BaseEntity::DeInit();
}

void MovableEntity::Update(float deltaTime) {
  BaseEntity::Update(deltaTime);
  UpdateMove(deltaTime);
  UpdateFollow(deltaTime);
}

void MovableEntity::OnLoadedAsset() {
  BaseEntity::OnLoadedAsset();
  CreateAgent();
  if (m_cfgModel) m_footstepActName = m_cfgModel->footstepAct();
}

// Sets up the agent on the loaded object, reusing one that is already there. Only a capsule
// collider passes on its radius and height; with any other collider the agent keeps the size it
// has.
void MovableEntity::CreateAgent() {
  const engine::Vector3 position = Position();
  engine::GameObject* root = m_gameObject.Get();
  auto* agent = root->GetComponent<engine::NavMeshAgent>();
  if (!agent) agent = root->AddComponent<engine::NavMeshAgent>();
  agent->obstacleAvoidanceType = m_obstacleAvoidanceType;
  agent->angularSpeed = AgentAngularSpeed;
  agent->acceleration = AgentAcceleration;
  agent->baseOffset = GetAgentBaseOffset(position);
  agent->setEnabled(IsMoveAgentEnable());
  if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(EntityCollider())) {
    agent->radius = capsule->radius();
    agent->height = capsule->height();
  }
  m_moveAgent = agent;
}

void MovableEntity::OnUnloadedAsset(bool isDeInit) {
  // Unloading drops a running tween without calling its completion callback, whereas StopMove ends
  // the tween at its target and does call it.
  if (m_directMoveTween != 0) {
    engine::Tweens::Cancel(m_directMoveTween);
    m_directMoveTween = 0;
    m_onDirectMoveComplete = nullptr;
  }
  if (engine::NavMeshAgent* agent = m_moveAgent.Get()) engine::Object::DestroyImmediate(agent);
  if (engine::NavMeshObstacle* obstacle = m_obstacle.Get()) engine::Object::DestroyImmediate(obstacle);
  m_moveAgent = nullptr;
  m_obstacle = nullptr;
  BaseEntity::OnUnloadedAsset(isDeInit);
}

engine::Vector3 MovableEntity::Position() const { return BaseEntity::Position(); }

// The agent is off while the transform is written, so it cannot hold the entity to its old place,
// and its offset is recomputed for the new height. Its former state is then restored, so an agent
// that was off stays off. A follower is brought along at once, except while StopMove merely
// corrects the height.
void MovableEntity::setPosition(engine::Vector3 position) {
  if (engine::NavMeshAgent* agent = m_moveAgent.Get()) {
    const bool enabled = agent->enabled();
    agent->setEnabled(false);
    agent->baseOffset = GetAgentBaseOffset(position);
    BaseEntity::setPosition(position);
    agent->setEnabled(enabled);
  } else {
    BaseEntity::setPosition(position);
  }
  if (m_follower && !m_groundingPosition) m_follower->ChangePositionByLeader();
}

void MovableEntity::RefreshVisible() {
  BaseEntity::RefreshVisible();
  if (!RealVisible()) StopMove();
}

void MovableEntity::SetObstacleAvoidanceType(engine::ObstacleAvoidanceType quality) {
  // Also kept in the field, so an agent created later starts with the same setting.
  m_obstacleAvoidanceType = quality;
  if (engine::NavMeshAgent* agent = m_moveAgent.Get()) agent->obstacleAvoidanceType = quality;
}

// Gives the height above the navigation mesh in the object's own scale. At y 2.0 over a mesh point
// at 1.5 with scale 2, the result is 0.5 / 2 = 0.25. It is 0 when no mesh point is near or the
// scale is 0.
float MovableEntity::GetAgentBaseOffset(engine::Vector3 pos) const {
  const auto hit = engine::NavMesh::SamplePosition(pos, kBaseOffsetSampleDistance, engine::NavMesh::AllAreas);
  if (!hit) return 0;
  const engine::Transform* root = transform();
  const float scale = root ? root->lossyScale().y : 1.0f;
  return scale != 0 ? (pos.y - hit->position.y) / scale : 0.0f;
}

// Stick movement replaces a path; the path's completion callback is not called.
void MovableEntity::StartMove(float x, float z, MoveLevel moveLevel) {
  if (!m_moveAgent || !CanMove()) return;
  StopPathFinding();
  engine::Vector3 direction(x, 0, z);
  // The stick is camera-relative.
  if (const engine::Camera* camera = engine::Camera::main())
    direction = camera->transform()->TransformDirection(direction);
  // Dropping the height before normalising keeps a tilted camera from slowing the walk. The length
  // is normalised away too, so a stick pushed halfway moves as fast as one pushed fully; a zero
  // input stays zero instead of dividing by zero.
  direction.y = 0;
  const float length = glm::length(direction);
  direction = length > 0 ? direction / length : engine::Vector3(0, 0, 0);
  setMoveDir(direction);
  SetForward(direction, true);
  StartMove(moveLevel);
}

void MovableEntity::StartMove(MoveLevel moveLevel) {
  engine::NavMeshAgent* agent = m_moveAgent.Get();
  if (!agent) return;
  m_moveLevel = moveLevel;
  m_isMoving = true;
  // Must come before the agent's speed is set, because this call looks up m_moveSpeed for the
  // level.
  SetMoveAnimParam(true, moveLevel);
  agent->speed = m_moveSpeed;
  OnStartMove();
  Messenger::Broadcast(GameEvent::Entity_StartMove, static_cast<BaseEntity*>(this));
}

// Starting sets one flag and leaves the other two alone; stopping clears all three.
void MovableEntity::SetMoveAnimParam(bool start, MoveLevel moveLevel) {
  if (!start) {
    SetAnimatorParam(AnimatorParam::FastRun, false);
    SetAnimatorParam(AnimatorParam::Run, false);
    SetAnimatorParam(AnimatorParam::Walk, false);
    return;
  }
  m_moveSpeed = MoveLevelSpeed(moveLevel);
  SetAnimatorParam(RunFlagOf(moveLevel), true);
}

void MovableEntity::StopMove() {
  if (!m_isMoving) return;
  // Cleared first because FinishDirectMove below calls StopMove again, and that inner call must
  // return at once.
  m_isMoving = false;
  m_moveTargetEntity.reset();
  StopPathFinding();
  if (m_directMoveTween != 0) {
    const int tween = m_directMoveTween;
    // The id is zeroed before the cancel, so the tween's own completion handler would find 0 and
    // do nothing. A direct move that is cut short still lands on its target and runs its callback.
    m_directMoveTween = 0;
    engine::Tweens::Cancel(tween);
    if (engine::Transform* root = transform()) root->setPosition(m_directMoveTarget);
    FinishDirectMove();
  }
  SetMoveAnimParam(false, MoveLevel::Run);
  // Only the height changes: a follower goes on catching up rather than jumping onto its leader.
  m_groundingPosition = true;
  setPosition(SceneUtils::CorrectPosition(Position()));
  m_groundingPosition = false;
  OnStopMove();
  Messenger::Broadcast(GameEvent::Entity_StopMove, static_cast<BaseEntity*>(this));
}

void MovableEntity::StopPathFinding() {
  if (!m_isPathFinding) return;
  // Also a disabled agent's path: it would walk it on otherwise.
  if (engine::NavMeshAgent* agent = m_moveAgent.Get()) agent->ResetPath();
  m_isPathFinding = false;
  Messenger::Broadcast(GameEvent::Entity_StopPathFinding, static_cast<BaseEntity*>(this));
}

bool MovableEntity::StartPathFinding(engine::Vector3 targetPosition, Callback onComplete, float stopDistance,
                                     MoveLevel moveLevel) {
  // A path at the same level replaces the current one without a stop, so regular re-pathing does
  // not interrupt the animation or send stop events. A new level needs the full stop, since that
  // is what clears the old animation flag.
  if (m_isMoving && (!m_isPathFinding || moveLevel != m_moveLevel)) StopMove();
  // The path is computed before any state of the new walk is stored. On failure the entity stands
  // still and the given callback is dropped.
  if (!CanMove() || !OnStartPathFinding(targetPosition, stopDistance)) {
    StopMove();
    return false;
  }
  m_isTurnRound = false;
  m_isSmoothMove = false;
  m_moveTargetPos = targetPosition;
  // A path to a point ends a path to an entity; the entity's own call sets it again.
  m_moveTargetEntity.reset();
  m_onPathFindingComplete = std::move(onComplete);
  m_isPathFinding = true;
  StartMove(moveLevel);
  return true;
}

bool MovableEntity::StartPathFinding(BaseEntity* targetEntity, Callback onComplete, float stopDistance,
                                     MoveLevel moveLevel) {
  if (!targetEntity) return false;
  // The qualified call runs this class's version even if a subclass overrides it. The target is
  // stored afterwards because that version clears it.
  if (!MovableEntity::StartPathFinding(targetEntity->Position(), std::move(onComplete), stopDistance,
                                       moveLevel))
    return false;
  m_moveTargetEntity = targetEntity->weak_from_this();
  m_restartPathFindingTime = 0;
  return true;
}

bool MovableEntity::OnStartPathFinding(engine::Vector3 targetPosition, float stopDistance) {
  engine::NavMeshAgent* agent = m_moveAgent.Get();
  if (!RealVisible() || !agent || !agent->isOnNavMesh()) return false;
  engine::NavMeshPath path;
  if (!agent->CalculatePath(targetPosition, path)) return false;
  // Set before the path, so the agent never walks the new path with the old stopping distance.
  agent->stoppingDistance = stopDistance;
  return agent->SetPath(path);
}

// An entity that still exists but is no longer initialised counts as gone.
BaseEntity* MovableEntity::MoveTargetEntity() const {
  auto target = m_moveTargetEntity.lock();
  return target && target->IsInit() ? target.get() : nullptr;
}

std::vector<engine::Vector3> MovableEntity::PathFindingCorners() const {
  const engine::NavMeshAgent* agent = m_moveAgent.Get();
  return agent ? agent->corners() : std::vector<engine::Vector3>{};
}

void MovableEntity::UpdateMove(float deltaTime) {
  if (!m_isMoving) return;
  engine::NavMeshAgent* agent = m_moveAgent.Get();
  if (m_isPathFinding) {
    // A target that is gone leaves the walk to its last known place.
    BaseEntity* target = MoveTargetEntity();
    if (!target) m_moveTargetEntity.reset();
    if (!agent) return;
    // For an entity this is the straight distance to where it is now; for a point it is what
    // remains of the path.
    const float distance = target ? glm::length(target->Position() - Position()) : agent->remainingDistance();
    if (distance <= agent->stoppingDistance + kArrivalTolerance) {
      // Turned before the stop, as StopMove forgets the target.
      if (target) FaceTarget(*target);
      StopMove();
      if (m_onPathFindingComplete) {
        // A copy: the callback may start the next path, which replaces the stored one.
        const Callback complete = m_onPathFindingComplete;
        complete();
      }
      return;
    }
    if (target) {
      // The target may have moved, so the path is renewed at intervals with the same callback,
      // stopping distance and level. If no new path is found, the walk ends there without the
      // callback.
      m_restartPathFindingTime += deltaTime;
      if (m_restartPathFindingTime >= RestartPathFindingTime)
        StartPathFinding(target, m_onPathFindingComplete, agent->stoppingDistance, m_moveLevel);
    }
    return;
  }
  if (m_directMoveTween != 0 || !agent) return;
  engine::GameObject* root = m_gameObject.Get();
  // The direction has length 1 or 0, so speed 6 and a frame of 0.02 s give a step of 0.12.
  if (root && root->activeSelf() && agent->isOnNavMesh()) agent->Move(m_moveDir * m_moveSpeed * deltaTime);
}

void MovableEntity::SetFollowerMoveAnim(bool start, MoveLevel moveLevel) {
  SetMoveAnimParam(start, moveLevel);
}

void MovableEntity::OnStartRunAnimation() {
  if (!m_footstepActName.empty() && RealVisible()) PlayAct(m_footstepActName, nullptr, 1, nullptr, nullptr);
}

void MovableEntity::OnEndRunAnimation() {
  // No visibility test here, unlike at the start, so footsteps begun while visible also end after
  // the entity is hidden.
  if (!m_footstepActName.empty()) StopAct(m_footstepActName, true);
}

void MovableEntity::SetLeader(MovableEntity* leader) {
  if (m_leader && m_leader->m_follower == this) m_leader->m_follower = nullptr;
  m_leader = leader;
  if (!leader) return;
  // A leader has one follower: the one it had before loses its leader rather than keep a one-way link.
  if (leader->m_follower && leader->m_follower != this) leader->m_follower->m_leader = nullptr;
  leader->m_follower = this;
}

void MovableEntity::setActiveFollow(bool activeFollow) {
  if (activeFollow == m_activeFollow) return;
  m_activeFollow = activeFollow;
  if (engine::NavMeshAgent* agent = m_moveAgent.Get()) agent->setEnabled(IsMoveAgentEnable());
  // The flag is already changed, so this jumps to the leader when following begins and does
  // nothing when it ends.
  ChangePositionByLeader();
  if (!activeFollow) {
    m_isFollowMoving = false;
    SetFollowerMoveAnim(false, MoveLevel::Run);
  }
}

void MovableEntity::ChangePositionByLeader() {
  if (!m_activeFollow || !m_leader) return;
  setPosition(m_leader->Position());
  setForward(m_leader->Forward());
  // The recorded points are older than the jump and would pull the follower back.
  m_leaderPosList.clear();
  m_isFollowMoving = false;
}

// Replays the leader's trail with a delay. A point is recorded once the leader is more than
// RecordGap from the last one, so slow steps add up, and it carries the frame's time. Replay
// starts when the records hold more than the start time and goes on while they hold more than the
// stop time. It uses one record per frame: while the leader walks, records come in as they are
// used; once it stands, the rest runs down and the follower halts short of it.
void MovableEntity::UpdateFollow(float deltaTime) {
  if (!m_activeFollow || !m_leader) return;
  const engine::Vector3 leaderPosition = m_leader->Position();
  bool replaying = false;
  if (m_leaderPosList.empty()) {
    m_leaderPosList.emplace_back(deltaTime, leaderPosition);
  } else {
    const engine::Vector3 apart = leaderPosition - m_leaderPosList.back().second;
    if (glm::dot(apart, apart) > RecordGap * RecordGap)
      m_leaderPosList.emplace_back(deltaTime, leaderPosition);
    float held = 0;
    for (const auto& record : m_leaderPosList) held += record.first;
    if (held > StartFollowMoveRecordTime || (m_isFollowMoving && held > StopFollowMoveRecordTime)) {
      // Copied before the removal, and the facing is taken from the old position before it is
      // overwritten.
      const engine::Vector3 next = m_leaderPosList.front().second;
      m_leaderPosList.pop_front();
      engine::Vector3 facing = next - Position();
      facing.y = 0;
      setForward(facing);  // a zero vector is ignored
      setPosition(next);
      replaying = true;
    }
  }
  // The leader may have been cleared by a position write of this step (a follower's own follower).
  const MoveLevel leaderLevel = m_leader ? m_leader->m_moveLevel : MoveLevel::Run;
  SetFollowerMoveAnim(replaying, leaderLevel);
  m_isFollowMoving = replaying;
}

bool MovableEntity::MoveDirectly(engine::Vector3 tarPos, float duration, Callback onComplete,
                                 engine::Ease ease, MoveLevel moveLevel) {
  engine::Transform* root = transform();
  if (!root) {
    // The callback runs even though no move takes place, so a caller waiting for it is not left
    // hanging.
    if (onComplete) onComplete();
    return false;
  }
  // Finishes an earlier direct move first, including its callback; the start point is read later
  // because this can shift the entity.
  StopMove();
  StartMove(moveLevel);
  engine::NavMeshAgent* agent = m_moveAgent.Get();
  m_directMoveAgentEnabled = agent && agent->enabled();
  if (agent) agent->setEnabled(false);
  m_directMoveTarget = tarPos;
  m_onDirectMoveComplete = std::move(onComplete);
  const engine::Vector3 from = root->position();
  // Held weakly, so the tween does not keep a removed entity alive.
  std::weak_ptr<BaseEntity> self = weak_from_this();
  engine::TweenSettings settings;
  settings.seconds = duration;
  settings.ease = ease;
  settings.target = root;
  // Writes the transform directly, since setPosition would make a follower jump along on every
  // frame. From x 2 to x 10, a progress of 0.25 gives x 4.
  settings.onUpdate = [self, from, tarPos](float progress) {
    auto entity = self.lock();
    if (engine::Transform* placement = entity ? entity->transform() : nullptr)
      placement->setPosition(from + (tarPos - from) * progress);
  };
  settings.onComplete = [self] {
    auto entity = std::static_pointer_cast<MovableEntity>(self.lock());
    if (!entity || entity->m_directMoveTween == 0) return;
    // Zeroed before finishing, so the StopMove inside takes the move as ended and does not cancel
    // it again.
    entity->m_directMoveTween = 0;
    entity->FinishDirectMove();
  };
  m_directMoveTween = engine::Tweens::Start(std::move(settings));
  return true;
}

void MovableEntity::FinishDirectMove() {
  if (engine::NavMeshAgent* agent = m_moveAgent.Get()) agent->setEnabled(m_directMoveAgentEnabled);
  // Taken out of the field before anything else runs, so it is called once, and last, when the
  // callback is free to start another direct move.
  const Callback complete = std::move(m_onDirectMoveComplete);
  m_onDirectMoveComplete = nullptr;
  StopMove();
  if (complete) complete();
}

// Gives the object an obstacle shaped like its capsule or box collider; other collider kinds leave
// the shape as it is. Without a collider or a loaded object nothing happens. Unloading the asset
// destroys the obstacle again.
void MovableEntity::CreateObstacle() {
  engine::Collider* collider = EntityCollider();
  engine::GameObject* root = m_gameObject.Get();
  if (!collider || !root) return;
  auto* obstacle = root->GetComponent<engine::NavMeshObstacle>();
  if (!obstacle) obstacle = root->AddComponent<engine::NavMeshObstacle>();
  if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(collider)) {
    obstacle->shape = engine::NavMeshObstacleShape::Capsule;
    obstacle->center = capsule->center();
    obstacle->radius = capsule->radius();
    obstacle->height = capsule->height();
  } else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
    obstacle->shape = engine::NavMeshObstacleShape::Box;
    obstacle->center = box->center();
    obstacle->size = box->size();
  }
  m_obstacle = obstacle;
}

}  // namespace game
