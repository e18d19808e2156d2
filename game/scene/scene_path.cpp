/*
 * Turns the child objects of a path into an indexed list of waypoints and answers questions about
 * positions, facings and fight spots along it. Awake builds the list, and the other methods read
 * it through Waypoint, ZoneAt and FindZone, which give null where there is nothing to find. The
 * walk's state is a single number, the index of the next waypoint; it may equal or exceed the
 * count, which means that the path is finished. TeleportToWaypoint and GetCurPositionPct convert
 * between that index with a percent and a place in the world.
 */
#include "game/scene/scene_path.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/scene/scene_utils.h"
#include "game/shell/core/game_log.h"

namespace game {

namespace {

// The radius for random points, shared by the waypoint query and GetRandomPosition.
constexpr float kRandomRadius = 2;
// The facing given when there is no waypoint or fight spot to take one from; unlike the zero
// vector it is a usable direction.
const engine::Vector3 kWorldForward{0, 0, 1};

// Drops the height, so that slopes affect neither directions nor distances along the path.
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

engine::Vector3 PositionOf(const SceneWaypoint& waypoint) { return waypoint.transform()->position(); }

}  // namespace

// Both lists are emptied first, so running this again rebuilds them instead of appending.
void ScenePath::Awake() {
  m_waypointList.clear();
  m_lstServerPointIdxs.clear();
  for (engine::Transform* child : transform()->children()) {
    // Comes before the waypoint check, so children without a waypoint are deactivated too.
    child->gameObject()->SetActive(false);
    auto* waypoint = child->gameObject()->GetComponent<SceneWaypoint>();
    if (!waypoint) continue;
    if (dynamic_cast<SceneServerPoint*>(waypoint)) {
      // The count is read before this waypoint is appended, so it equals the index it is about to
      // get. For children w, -, s, z, s, w the server points get 1 and 3, as the second child
      // takes no index. Moving the append above this line would shift them all by one.
      m_lstServerPointIdxs.push_back(waypointCount());
    } else if (auto* zone = dynamic_cast<BattleZoneBase*>(waypoint)) {
      zone->Init();
    }
    m_waypointList.emplace_back(waypoint);
  }
}

// Null has two causes: an index outside the list, or a waypoint destroyed since Awake. The list
// holds weak references, so a destroyed one keeps its slot and the later indices stay valid.
SceneWaypoint* ScenePath::Waypoint(int index) const {
  if (index < 0 || index >= waypointCount()) return nullptr;
  return m_waypointList[index].Get();
}

BattleZoneBase* ScenePath::ZoneAt(int index) const { return dynamic_cast<BattleZoneBase*>(Waypoint(index)); }

// Counts fight spots from 1, so a zoneIndex of 0 or less finds none. On a path w, z, w, z with
// startIndex 0, zoneIndex 2 gives index 3 and zoneIndex 3 gives null. A negative start is raised
// to 0.
BattleZoneBase* ScenePath::FindZone(int startIndex, int zoneIndex) const {
  int counted = 0;
  for (int index = std::max(startIndex, 0); index < waypointCount(); ++index) {
    if (BattleZoneBase* zone = ZoneAt(index); zone && ++counted == zoneIndex) return zone;
  }
  return nullptr;
}

bool ScenePath::NextWaypointIsBattleZone() const { return !IsLastWaypoint() && ZoneAt(m_nextWaypointIndex); }

int ScenePath::GetServerPointIdx(int idx) const {
  // The -1 can be passed on to GetWaypointPosition, which answers it with the zero vector.
  if (idx < 0 || idx >= static_cast<int>(m_lstServerPointIdxs.size())) return -1;
  return m_lstServerPointIdxs[idx];
}

engine::Vector3 ScenePath::GetWaypointPosition(int idx, bool exact) const {
  // The index comes from the server: one below 0 is as wrong as one past the end.
  const SceneWaypoint* waypoint = Waypoint(idx);
  if (!waypoint) return {0, 0, 0};
  const engine::Vector3 position = PositionOf(*waypoint);
  return exact ? SceneUtils::GetValidPosition(position)
               : SceneUtils::GetRandomPosition(position, kRandomRadius, 0);
}

engine::Vector3 ScenePath::GetNextWaypointPosition(bool exact) const {
  if (IsLastWaypoint()) return {0, 0, 0};
  return GetWaypointPosition(m_nextWaypointIndex, exact);
}

// The result is not normalised: from (0, 0, 0) to (10, 5, 10) it is (10, 0, 10). The last waypoint
// has no successor and uses its own forward direction, which is not flattened.
engine::Vector3 ScenePath::GetNextWaypointForward() const {
  const SceneWaypoint* next = Waypoint(m_nextWaypointIndex);
  if (!next) return kWorldForward;
  const SceneWaypoint* after = Waypoint(m_nextWaypointIndex + 1);
  if (!after) return next->transform()->forward();
  return Flat(PositionOf(*after) - PositionOf(*next));
}

float ScenePath::GetNextWaypointEulerAngleY() const {
  const SceneWaypoint* next = Waypoint(m_nextWaypointIndex);
  return next ? next->transform()->eulerAngles().y : 0.0f;
}

engine::Vector3 ScenePath::GetNextBattleZonePositionByIndex(bool friendly, int amount, int index,
                                                            bool isPrepare, bool needRandom) const {
  if (IsLastWaypoint()) return {0, 0, 0};
  // The final 1 asks for the first fight spot at or after the next waypoint, so plain waypoints in
  // between are skipped.
  return GetNextBattleZonePositionByIndex(m_nextWaypointIndex, friendly, amount, index, isPrepare, needRandom,
                                          1);
}

engine::Vector3 ScenePath::GetNextBattleZonePositionByIndex(int startIndex, bool friendly, int amount,
                                                            int index, bool isPrepare, bool needRandom,
                                                            int zoneIndex) const {
  const BattleZoneBase* zone = FindZone(startIndex, zoneIndex);
  return zone ? zone->GetPosition(friendly, amount, index, isPrepare, needRandom) : engine::Vector3(0, 0, 0);
}

engine::Vector3 ScenePath::GetNextBattleZoneForwardByIndex(bool friendly, int amount, int index,
                                                           bool isPrepare) const {
  if (IsLastWaypoint()) return kWorldForward;
  return GetNextBattleZoneForwardByIndex(m_nextWaypointIndex, friendly, amount, index, isPrepare, 1);
}

engine::Vector3 ScenePath::GetNextBattleZoneForwardByIndex(int startIndex, bool friendly, int amount,
                                                           int index, bool isPrepare, int zoneIndex) const {
  const BattleZoneBase* zone = FindZone(startIndex, zoneIndex);
  return zone ? zone->GetForward(friendly, amount, index, isPrepare) : kWorldForward;
}

const BattleZoneCameraParam* ScenePath::GetNextBattleZoneCameraParam() const {
  if (IsLastWaypoint()) return nullptr;
  const BattleZoneBase* zone = FindZone(m_nextWaypointIndex, 1);
  return zone ? zone->CameraParam() : nullptr;
}

engine::Vector3 ScenePath::GetNextBattleZoneCenter(bool friendly, int amount) const {
  // Looks at the next waypoint itself and does not search ahead, unlike the position, forward and
  // camera queries: a plain waypoint there gives the zero vector even if a fight spot follows.
  const BattleZoneBase* zone = IsLastWaypoint() ? nullptr : ZoneAt(m_nextWaypointIndex);
  return zone ? zone->GetBattleCenter(friendly, amount) : engine::Vector3(0, 0, 0);
}

void ScenePath::TeleportToNextBattleZone() {
  // The step limit ends the loop on a path without fight spots. On w, z, w, z an index of 4 wraps
  // to 0 and stops at 1; an index already on a fight spot stays.
  for (int step = 0; step < waypointCount(); ++step) {
    if (IsLastWaypoint()) m_nextWaypointIndex = 0;
    if (ZoneAt(m_nextWaypointIndex)) return;
    ++m_nextWaypointIndex;
  }
}

bool ScenePath::TeleportToWaypoint(int waypointIndex, int posPct, engine::Vector3& position,
                                   engine::Vector3& forward) {
  // The index comes from the server; a negative one, or a path without waypoints, has no place to give.
  if (waypointIndex < 0 || m_waypointList.empty()) {
    GameLog::Logic().Error("ScenePath {0}: no waypoint {1} of {2}", gameObject()->name(), waypointIndex,
                           waypointCount());
    return false;
  }
  // Stored as given, even past the end: 9 on a path of four stays 9, and IsLastWaypoint is then
  // true.
  m_nextWaypointIndex = waypointIndex;
  const SceneWaypoint* previous = Waypoint(waypointIndex - 1);
  const SceneWaypoint* next = Waypoint(waypointIndex);
  // Both exist for indices from 1 to count - 1. With waypoints at x 10 and 20, index 2 and 25
  // percent give 10 + 10 * 0.25 = 12.5, which is then put on the mesh.
  if (previous && next) {
    const float factor = std::clamp(static_cast<float>(posPct) / 100.0f, 0.0f, 1.0f);
    const engine::Vector3 from = PositionOf(*previous);
    const engine::Vector3 to = PositionOf(*next);
    position = SceneUtils::GetValidPosition(from + (to - from) * factor);
    forward = Flat(to - from);
    return true;
  }
  // Here one neighbour is missing, so the percent has no stretch to apply to. Index 0 gives the
  // first waypoint and any other the last.
  const SceneWaypoint* end = waypointIndex == 0 ? Waypoint(0) : Waypoint(waypointCount() - 1);
  if (!end) return false;  // a waypoint destroyed under the path
  position = SceneUtils::GetValidPosition(PositionOf(*end));
  forward = end->transform()->forward();
  return true;
}

int ScenePath::GetCurPositionPct(engine::Vector3 position) const {
  if (m_nextWaypointIndex == 0 || IsLastWaypoint()) return 0;
  const SceneWaypoint* previous = Waypoint(m_nextWaypointIndex - 1);
  const SceneWaypoint* next = Waypoint(m_nextWaypointIndex);
  if (!previous || !next) return 0;
  const engine::Vector3 from = Flat(PositionOf(*previous));
  const engine::Vector3 to = Flat(PositionOf(*next));
  const float span = glm::length(from - to);
  // Coinciding waypoints would make the division below 0 / 0, and the resulting NaN cannot be
  // converted to int.
  if (span == 0) return 0;
  // This is the distance from the previous waypoint, not a projection onto the path. Between x 10
  // and 20, a position at 5 gives |5 - 10| / 10, so 50 percent, the same as one at 15.
  const float ratio = std::clamp(glm::length(Flat(position) - from) / span, 0.0f, 1.0f);
  return static_cast<int>(std::floor(ratio * 100));
}

engine::Vector3 ScenePath::GetRandomPosition(engine::Vector3 position) const {
  return SceneUtils::GetRandomPosition(position, kRandomRadius, 0);
}

}  // namespace game
