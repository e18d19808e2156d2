// An entity that walks the navigation mesh: by a direction (the stick, or a player's moves from the
// server), by a path to a point or to another entity, or by a timed straight move of its model root; and
// that can follow a leader by replaying the leader's trail. Riders, horses, NPCs, pets and fighters derive
// from it.
//
//   Init                   speeds of FastRun, Run, Walk from "moveLevelSpeed" entries 3 to 5 (when there
//                          are six); a level without a speed moves at 0
//   (model arrives)        an agent on the model root (avoidance quality, 720 deg/s, 50 u/s², its base
//                          offset, the capsule's radius and height), enabled as IsMoveAgentEnable; the
//                          model row's footstep act
//   StartMove(x, z, lvl)   the stick turned from the main camera's frame to the ground (the world's without
//                          a camera): ends a path, turns smoothly, moves at that level
//   StartMove(lvl)         the level's run flag and speed; Entity_StartMove on every call
//   StopMove               flags off, the path and a timed move ended, back on the ground height;
//                          Entity_StopMove
//   StartPathFinding       a second path at the level of the running one replaces it without a stop, at
//                          another level the entity stops first; false (stopped) without an agent bound to
//                          the mesh, when not really visible, or when the target cannot be reached. A path
//                          to an entity is planned again every RestartPathFindingTime while it walks
//   (arrival)              within the stopping distance (straight to a target entity, else along the path):
//                          faces the target entity, Entity_StopPathFinding, Entity_StopMove, then the
//                          completion callback (kept for a later re-plan)
//   ActiveFollow           on: onto the leader at once, agent off; the follower then replays the leader's
//                          trail (a record every RecordGap units, one a frame once StartFollowMoveRecordTime
//                          is held, until StopFollowMoveRecordTime is left)
//   DeInit                 both links of following cleared, so that no follower keeps a removed leader
//
// Events carry the entity as a BaseEntity*.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/object.h"
#include "game/scene/animator_behaviours.h"
#include "game/scene/base_entity.h"

namespace game {

enum class MoveLevel { FastRun = 0, Run = 1, Walk = 2 };

class MovableEntity : public BaseEntity, public RunAnimationListener {
 public:
  static constexpr float RecordGap = 0.05f;
  static constexpr float StartFollowMoveRecordTime = 0.2f;
  static constexpr float StopFollowMoveRecordTime = 0.15f;
  static constexpr float RestartPathFindingTime = 0.5f;
  static constexpr float AgentAngularSpeed = 720;
  static constexpr float AgentAcceleration = 50;
  // "moveLevelSpeed": the horse's speeds start at entry 0, every other walker's at entry 3.
  static constexpr std::size_t HorseSpeedEntry = 0;
  static constexpr std::size_t WalkerSpeedEntry = 3;

  using Callback = std::function<void()>;

  MovableEntity();
  ~MovableEntity() override;

  void Init() override;
  void DeInit() override;
  void Update(float deltaTime) override;
  engine::Vector3 Position() const override;
  void setPosition(engine::Vector3 position) override;
  void RefreshVisible() override;

  virtual engine::Vector3 MoveDir() const { return m_moveDir; }
  virtual void setMoveDir(engine::Vector3 moveDir) { m_moveDir = moveDir; }
  // Whether the agent should be enabled: not while following.
  virtual bool IsMoveAgentEnable() const { return !m_activeFollow; }
  engine::ObstacleAvoidanceType ObstacleAvoidanceType() const { return m_obstacleAvoidanceType; }
  void SetObstacleAvoidanceType(engine::ObstacleAvoidanceType quality);

  // A direction move: x and z of the stick, in the main camera's frame.
  virtual void StartMove(float x, float z, MoveLevel moveLevel);
  virtual void StartMove(MoveLevel moveLevel);
  // Off: every run flag cleared. On: the level's flag set (the others left as they are), its speed taken.
  virtual void SetMoveAnimParam(bool start, MoveLevel moveLevel);
  virtual void StopMove();
  virtual bool StartPathFinding(BaseEntity* targetEntity, Callback onComplete, float stopDistance,
                                MoveLevel moveLevel);
  virtual bool StartPathFinding(engine::Vector3 targetPosition, Callback onComplete, float stopDistance,
                                MoveLevel moveLevel);
  virtual bool CanMove() const { return true; }
  virtual bool IsMoving() const { return m_isMoving; }
  virtual bool IsPathFinding() const { return m_isPathFinding; }
  // The corners of the agent's path still ahead, from where it stands.
  virtual std::vector<engine::Vector3> PathFindingCorners() const;
  virtual void SetFollowerMoveAnim(bool start, MoveLevel moveLevel);

  // The footstep act plays while the run animation plays, and only while really visible.
  void OnStartRunAnimation() override;
  void OnEndRunAnimation() override;

  MoveLevel moveLevel() const { return m_moveLevel; }
  float MoveSpeed() const { return m_moveSpeed; }
  // The speed of a level; 0 for one without a speed.
  float MoveLevelSpeed(MoveLevel moveLevel) const;

  MovableEntity* Leader() const { return m_leader; }
  MovableEntity* Follower() const { return m_follower; }
  void SetLeader(MovableEntity* leader);
  bool ActiveFollow() const { return m_activeFollow; }
  void setActiveFollow(bool activeFollow);
  bool IsFollowMoving() const { return m_isFollowMoving; }
  // Onto the leader's place and facing, the trail forgotten; while following a leader only.
  void ChangePositionByLeader();
  std::size_t LeaderPosCount() const { return m_leaderPosList.size(); }

  // The model root tweened to tarPos over duration with the easing; without a model, onComplete at once
  // and false. StopMove completes it at once.
  bool MoveDirectly(engine::Vector3 tarPos, float duration, Callback onComplete, engine::Ease ease,
                    MoveLevel moveLevel);
  // An obstacle of the collision shape (capsule or box) on the model root; nothing without a shape.
  void CreateObstacle();
  // The height of pos above the mesh point within 1 under it, in the root's vertical scale; 0 off the mesh.
  float GetAgentBaseOffset(engine::Vector3 pos) const;

  engine::NavMeshAgent* MoveAgent() const { return m_moveAgent.Get(); }
  engine::NavMeshObstacle* Obstacle() const { return m_obstacle.Get(); }
  engine::Vector3 MoveTargetPos() const { return m_moveTargetPos; }
  BaseEntity* MoveTargetEntity() const;

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;
  virtual void OnStartMove() {}
  virtual void OnStopMove() {}

  // Speeds of FastRun, Run, Walk from three entries of "moveLevelSpeed" from firstEntry on, when it has them.
  void ReadMoveLevelSpeeds(std::size_t firstEntry);
  void StopPathFinding();

 private:
  // First, next to the base's fields of the update: what every frame's update reads.
  MovableEntity* m_leader = nullptr;
  bool m_activeFollow = false;

 protected:
  bool m_isMoving = false;
  bool m_isPathFinding = false;
  engine::WeakRef<engine::NavMeshAgent> m_moveAgent;
  std::weak_ptr<BaseEntity> m_moveTargetEntity;
  MoveLevel m_moveLevel = MoveLevel::Run;
  engine::WeakRef<engine::NavMeshObstacle> m_obstacle;
  float m_moveSpeed = 0;
  engine::Vector3 m_moveDir{0, 0, 0};
  engine::ObstacleAvoidanceType m_obstacleAvoidanceType =
      engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  engine::Vector3 m_moveTargetPos{0, 0, 0};
  float m_restartPathFindingTime = 0;
  Callback m_onPathFindingComplete;
  std::string m_footstepActName;
  std::map<MoveLevel, float> m_moveSpeedDict;

 private:
  bool OnStartPathFinding(engine::Vector3 targetPosition, float stopDistance);
  void UpdateMove(float deltaTime);
  void UpdateFollow(float deltaTime);
  void CreateAgent();
  void FinishDirectMove();

  MovableEntity* m_follower = nullptr;
  std::deque<std::pair<float, engine::Vector3>> m_leaderPosList;  // (frame time, position), oldest first
  bool m_isFollowMoving = false;
  bool m_groundingPosition = false;  // StopMove's height correction, which moves no follower
  int m_directMoveTween = 0;
  engine::Vector3 m_directMoveTarget{0, 0, 0};
  bool m_directMoveAgentEnabled = false;
  Callback m_onDirectMoveComplete;
};

}  // namespace game
