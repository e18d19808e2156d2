// An authored path of a map scene: its child objects are the waypoints, in child order, some of them fight
// spots (a BattleZone, the battle's subclass of BattleZoneBase) and some points the server names by number
// (SceneServerPoint). The battle walks the player along it and reports the walk as (NextWaypointIndex,
// percent between the previous and the next waypoint); NPCs map server point numbers to waypoints.
//
//   (created)                   every child deactivated; children without a waypoint take no index; a fight
//                               spot computes its slots (Init)
//   GetWaypointPosition(i, e)   on the mesh: exactly (e) or a random point within 2; the zero vector for an
//                               index outside the list
//   TeleportToNextBattleZone    the next fight spot from NextWaypointIndex on, wrapping to the start once
//   TeleportToWaypoint(i, pct)  sets NextWaypointIndex; the point pct of the way from waypoint i-1 to i, or
//                               waypoint 0 / the last one; an index below 0, or a path without waypoints,
//                               moves nothing and is logged
//   GetCurPositionPct(p)        floor(clamp01(|p - prev| / |prev - next|) * 100), flattened; 0 at index 0,
//                               past the last, and where prev and next coincide
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/value_types.h"

namespace game {

struct BattleZoneCameraParam;  // the battle's

// A point of a path: its object's position, forward direction and yaw.
class SceneWaypoint : public engine::Cloneable<SceneWaypoint> {};

// A waypoint the server refers to by its number among the path's server points.
class SceneServerPoint final : public engine::Cloneable<SceneServerPoint, SceneWaypoint> {};

// A fight spot with the fighters' slots; the battle's BattleZone fills it.
class BattleZoneBase : public SceneWaypoint {
 public:
  // Computes the centres of the slots, for each side and team size.
  virtual void Init() = 0;
  virtual engine::Vector3 GetPosition(bool friendly, int amount, int index, bool isPrepare,
                                      bool needRandom) const = 0;
  virtual engine::Vector3 GetForward(bool friendly, int amount, int index, bool isPrepare) const = 0;
  virtual engine::Vector3 GetBattleCenter(bool friendly, int amount) const = 0;
  virtual const BattleZoneCameraParam* CameraParam() const = 0;
};

enum class ScenePathType { LayAside = 0, Challenge = 1, Town = 2 };

class ScenePath final : public engine::Cloneable<ScenePath> {
 public:
  int m_pathId = 0;  // above 0: found by id
  ScenePathType m_pathType = ScenePathType::LayAside;

  ScenePath() = default;
  // A copy builds its own list from its own children.
  ScenePath(const ScenePath& other)
      : Cloneable(other), m_pathId(other.m_pathId), m_pathType(other.m_pathType) {}

  int NextWaypointIndex() const { return m_nextWaypointIndex; }
  void setNextWaypointIndex(int index) { m_nextWaypointIndex = index; }
  int waypointCount() const { return static_cast<int>(m_waypointList.size()); }
  bool IsLastWaypoint() const { return m_nextWaypointIndex >= waypointCount(); }
  bool NextWaypointIsBattleZone() const;
  int GetServerPointIdx(int idx) const;

  engine::Vector3 GetWaypointPosition(int idx, bool exact) const;
  engine::Vector3 GetNextWaypointPosition(bool exact) const;
  engine::Vector3 GetNextWaypointForward() const;
  float GetNextWaypointEulerAngleY() const;

  engine::Vector3 GetNextBattleZonePositionByIndex(bool friendly, int amount, int index, bool isPrepare,
                                                   bool needRandom) const;
  engine::Vector3 GetNextBattleZonePositionByIndex(int startIndex, bool friendly, int amount, int index,
                                                   bool isPrepare, bool needRandom, int zoneIndex) const;
  engine::Vector3 GetNextBattleZoneForwardByIndex(bool friendly, int amount, int index, bool isPrepare) const;
  engine::Vector3 GetNextBattleZoneForwardByIndex(int startIndex, bool friendly, int amount, int index,
                                                  bool isPrepare, int zoneIndex) const;
  const BattleZoneCameraParam* GetNextBattleZoneCameraParam() const;
  engine::Vector3 GetNextBattleZoneCenter(bool friendly, int amount) const;

  void TeleportToNextBattleZone();
  // False (and nothing set) for a negative index or a path without waypoints.
  bool TeleportToWaypoint(int waypointIndex, int posPct, engine::Vector3& position, engine::Vector3& forward);
  int GetCurPositionPct(engine::Vector3 position) const;
  engine::Vector3 GetRandomPosition(engine::Vector3 position) const;

 protected:
  void Awake() override;

 private:
  SceneWaypoint* Waypoint(int index) const;
  BattleZoneBase* ZoneAt(int index) const;
  // The zoneIndex-th fight spot (the first is 1) from startIndex on, or none.
  BattleZoneBase* FindZone(int startIndex, int zoneIndex) const;

  std::vector<engine::WeakRef<SceneWaypoint>> m_waypointList;
  std::vector<int> m_lstServerPointIdxs;
  int m_nextWaypointIndex = 0;
};

}  // namespace game
