/*
 * Answers position questions from two sources: the navigation mesh settles x and z, and a downward
 * ray against the ground colliders settles y. GetRandomPosition and the one-point GetValidPosition
 * finish in CorrectPosition, so their height comes from the colliders; the mesh-ray walks return
 * without that step. Random draws share one process-wide Randomness, including a range set by a
 * test.
 */
#include "game/scene/scene_utils.h"

#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "engine/media/layer_mask.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/physics.h"
#include "engine/singleton.h"
#include "game/shell/core/shell_seams.h"

namespace game {

namespace {

constexpr float kRayStartHeight = 5000;
constexpr float kRayLength = 10000;

struct Randomness {
  SceneUtils::RandomRange range;
  std::mt19937 generator{std::random_device{}()};

  float Range(float min, float max) {
    if (range) return range(min, max);
    // The distribution needs ordered bounds, so equal or reversed ones give min without a draw; a
    // ring from 4 to 4 has distance 4.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(generator);
  }
};

Randomness& Random() { return engine::Singleton<Randomness>::Instance(); }

// The distance counts in height too: a point more than kSampleDistance above the mesh fails even
// when its x and z lie on it.
std::optional<engine::Vector3> Walkable(engine::Vector3 pos) {
  auto hit = engine::NavMesh::SamplePosition(pos, SceneUtils::kSampleDistance, engine::NavMesh::AllAreas);
  if (!hit) return std::nullopt;
  return hit->position;
}

}  // namespace

// The ray covers heights from 5000 down to -5000. A caller can't tell a miss from ground at height
// 0.
float SceneUtils::GetGroundHeight(float x, float z) {
  static engine::FixedLayerMask ground{"Ground", "NotRenderGround"};
  const auto hit = engine::Physics::Raycast({x, kRayStartHeight, z}, {0, -1, 0}, kRayLength, ground.mask());
  return hit ? hit->point.y : 0.0f;
}

engine::Vector3 SceneUtils::CorrectPosition(engine::Vector3 pos) {
  return {pos.x, GetGroundHeight(pos.x, pos.z), pos.z};
}

engine::Vector3 SceneUtils::GetValidPosition(engine::Vector3 pos) {
  if (auto walkable = Walkable(pos)) {
    pos.x = walkable->x;
    pos.z = walkable->z;
  }
  return CorrectPosition(pos);
}

// With start x -9, target x 1 and range 3, the ray runs from x -2 towards 1 and stops at 0 if the
// mesh ends there. Equal points leave the direction zero, which avoids a division by zero.
engine::Vector3 SceneUtils::GetValidPosition(engine::Vector3 startPos, engine::Vector3 targetPos,
                                             float range) {
  engine::Vector3 dir = startPos - targetPos;
  dir.y = 0;
  const float length = glm::length(dir);
  if (length > 0) dir /= length;
  const engine::NavMeshHit hit =
      engine::NavMesh::Raycast(targetPos + dir * range, targetPos, engine::NavMesh::AllAreas);
  return hit.hit ? hit.position : targetPos;
}

// Candidates keep the centre's height, so it must lie near the mesh's. Distance is drawn evenly
// along the radius, so points crowd towards the inner edge.
engine::Vector3 SceneUtils::GetRandomPosition(engine::Vector3 center, float radius, float insideRadius) {
  engine::Vector3 result = center;
  for (int attempt = 0; attempt < kRandomTries; ++attempt) {
    const float angle = Random().Range(0, 2 * std::numbers::pi_v<float>);
    const float distance = Random().Range(insideRadius, radius);
    const engine::Vector3 candidate =
        center + engine::Vector3(std::cos(angle), 0, std::sin(angle)) * distance;
    if (auto walkable = Walkable(candidate)) {
      result.x = walkable->x;
      result.z = walkable->z;
      break;
    }
  }
  return CorrectPosition(result);
}

engine::Vector3 SceneUtils::GetNavPositionByDir(engine::Vector3 start, engine::Vector3 dir, float distance) {
  engine::Vector3 normal;
  return GetNavPositionByDir(start, dir, distance, normal);
}

// The direction is not normalised: (2, 0, 0) with distance 3 aims 6 away. An unblocked walk leaves
// distance as it was.
engine::Vector3 SceneUtils::GetNavPositionByDir(engine::Vector3 start, engine::Vector3 dir, float& distance,
                                                engine::Vector3& normal) {
  normal = {1, 0, 0};
  const engine::Vector3 end = start + dir * distance;
  const engine::NavMeshHit hit = engine::NavMesh::Raycast(start, end, engine::NavMesh::AllAreas);
  if (!hit.hit) return end;
  distance = hit.distance;
  normal = hit.normal;
  return hit.position;
}

void SceneUtils::SetRandomRange(RandomRange range) { Random().range = std::move(range); }

void SceneUtils::FillSeams(ShellSeams& seams) {
  seams.sceneUtils.getGroundHeight = &SceneUtils::GetGroundHeight;
}

}  // namespace game
