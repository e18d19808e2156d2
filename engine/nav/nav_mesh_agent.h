// Walkers on the navigation meshes (nav_mesh.h) and the obstacles they steer around. The current loop steps
// every agent once a frame, in creation order, in scaled time (a frame service attached on first use).
//
//   binding            an agent is bound to the nearest mesh point within kBindDistance of its object's
//                      position less its base offset, found again whenever the object was moved by anyone
//                      else; enabled or not, an agent keeps its binding (a disabled one still walks a path)
//   Move(offset)       at once, along the mesh (blocked at its edges); enabled agents only
//   CalculatePath      the corners of a complete path to the mesh point nearest the target; false when the
//                      target is off every mesh of the agent or cannot be reached from where it stands
//   SetPath/ResetPath  the step walks the corners at up to `speed` (gaining `acceleration`), turning towards
//                      the way at `angularSpeed`, and stands once the remaining distance is down to
//                      `stoppingDistance`; the path is kept until it is reset
//   avoidance          an enabled agent of a quality above none is pushed out of the enabled agents and the
//                      obstacles it overlaps, a share of the overlap per step that grows with its quality
//                      (low 1/4 ... high all); every enabled agent is avoided, whatever its own quality
//   disabled           out of avoidance both ways, and Move does nothing
// Obstacles do not cut the mesh: agents steer around them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/nav/nav_mesh.h"
#include "engine/value_types.h"

namespace engine {

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance = 0,
  LowQualityObstacleAvoidance = 1,
  MedQualityObstacleAvoidance = 2,
  GoodQualityObstacleAvoidance = 3,
  HighQualityObstacleAvoidance = 4,
};

// A computed way: its corners from the start to the end.
struct NavMeshPath {
  std::vector<Vector3> corners;
};

// On whole cache lines: the first holds the component's own fields and all that the crowd's pass over the
// agents and the arrival check read of the agent; a step reads the second too.
class alignas(64) NavMeshAgent final : public Cloneable<NavMeshAgent> {
 public:
  static constexpr float kBindDistance = 2;
  // How far an agent may move in a step and still meet every agent it may overlap.
  static constexpr float kCrowdSlack = 0.5f;

  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;  // the object's origin above the mesh, in units of its vertical scale
  float stoppingDistance = 0;

 private:
  // What a step reads and writes of the agent besides its settings, kept with every other agent's in one
  // pool, so that a step over a large crowd reads few cache lines an agent.
  struct Walk;
  Walk* m_walk = nullptr;  // the pool's slots never move; only an awoken agent has one

 public:
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  float angularSpeed = 120;  // degrees per second
  float acceleration = 8;    // units per second squared
  float speed = 3.5f;        // units per second
  int areaMask = NavMesh::AllAreas;

  NavMeshAgent();
  // A copy has the settings and nothing of the walk.
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  bool isOnNavMesh() const;
  bool hasPath() const { return !m_corners.empty(); }
  // Along the corners still ahead; 0 without a path.
  float remainingDistance() const;
  // The corners still ahead, from where the agent stands; empty without a path.
  std::vector<Vector3> corners() const;
  Vector3 velocity() const;

  void Move(Vector3 offset);
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;
  // False (and nothing taken) for a path without corners or an agent that is not bound.
  bool SetPath(const NavMeshPath& path);
  void ResetPath();

  // Advances every agent; the frame service calls it.
  static void StepAll(float deltaTime);
  static std::size_t count();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Binding;
  struct Crowd;  // where the enabled agents stand this step
  friend class NavMeshObstacle;

  void Unregister();
  // Hints to the cache: what the footprint pass and a step read of this agent.
  void PrefetchPlacement() const;
  void PrefetchWalk() const;
  // self: the agent's place in the crowd, or none when it is not in it.
  void Step(float deltaTime, Crowd& crowd, std::size_t self);
  // Binds again when the object moved or the mesh went; false when no mesh is near.
  bool Refresh() const;
  // Refresh's full check, apart so that the usual call, which finds nothing moved, stays small.
  [[gnu::noinline]] bool Rebind(std::uint64_t meshesVersion) const;
  Vector3 OffsetAbove() const;
  Vector3 WalkPath(Vector3 start, float deltaTime);
  // Along the corners still ahead, from a point.
  float RemainingFrom(Vector3 from) const;
  Vector3 Avoid(Vector3 position, const Crowd& crowd, std::size_t self) const;
  // Slides from the bound point towards target along the mesh and places the object there.
  bool SlideTo(Vector3 target);
  // The slide alone: the binding moves, the object is placed by Place (with a rotation, when given).
  bool Slide(Vector3 target);
  void Place(const Quaternion* rotation);
  // True with the rotation to write, which the transform normalises as it takes it; Turned follows once it
  // is written.
  bool TurnTowards(Vector3 direction, float deltaTime, Quaternion& rotation);
  void Turned();

  // The distance left last measured: the arrival check and the step measure it from the same point.
  // Small, so that the walk's first line also holds the binding's versions and point (see Walk).
  struct Remaining {
    Vector3 from{0, 0, 0};
    float distance = 0;
    std::uint32_t nextCorner = 0;  // a path has far fewer corners
    bool known = false;
  };

  Walk* walk() const { return m_walk; }

  std::vector<Vector3> m_corners;
};

enum class NavMeshObstacleShape { Capsule, Box };

// An upright capsule or a box that enabled agents steer around while it is enabled.
class NavMeshObstacle final : public Cloneable<NavMeshObstacle> {
 public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center{0, 0, 0};  // local
  float radius = 0.5f;      // capsule
  float height = 2;         // capsule
  Vector3 size{1, 1, 1};    // box, local

  // How far a circle of that radius standing at position must move on the ground to be clear of it; the
  // zero vector when it is clear already.
  Vector3 PushOut(Vector3 position, float agentRadius, float agentHeight) const;
  static std::size_t count();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
