// Ground and navigation-mesh queries on the loaded scenes, which put positions on walkable ground. The
// ground is made by the colliders on the "Ground" and "NotRenderGround" layers; walkable points are those
// of the navigation meshes, every area.
//
//   GetGroundHeight(x, z)                 where a ray from 5000 straight down meets the ground within 10000;
//                                         0 where there is none (a hole, or no scene)
//   CorrectPosition(p)                    p on the ground
//   GetValidPosition(p)                   the walkable point within 1 of p (else p), on the ground
//   GetValidPosition(start, target, r)    walking up to target from start's side: where a mesh ray from r
//                                         before target towards it is blocked, else target
//   GetRandomPosition(c, r, inside)       up to 30 tries of a point in the ring between inside and r around
//                                         c with a walkable point within 1; the first such point (else c),
//                                         on the ground
//   GetNavPositionByDir(start, dir, d)    how far a walk from start along dir gets, up to d
#pragma once

#include <functional>

#include "engine/value_types.h"

namespace game {

struct ShellSeams;

class SceneUtils {
 public:
  static constexpr int kRandomTries = 30;
  static constexpr float kSampleDistance = 1;

  static float GetGroundHeight(float x, float z);
  static engine::Vector3 CorrectPosition(engine::Vector3 pos);
  static engine::Vector3 GetValidPosition(engine::Vector3 pos);
  static engine::Vector3 GetValidPosition(engine::Vector3 startPos, engine::Vector3 targetPos, float range);
  static engine::Vector3 GetRandomPosition(engine::Vector3 center, float radius, float insideRadius);
  static engine::Vector3 GetNavPositionByDir(engine::Vector3 start, engine::Vector3 dir, float distance);
  // The same; when blocked, also the distance walked and the edge's normal ((1, 0, 0) otherwise).
  static engine::Vector3 GetNavPositionByDir(engine::Vector3 start, engine::Vector3 dir, float& distance,
                                             engine::Vector3& normal);

  // A uniform number between min and max; tests set their own (none: the process's generator).
  using RandomRange = std::function<float(float min, float max)>;
  static void SetRandomRange(RandomRange range);

  // Gives the shell the ground height, for the positions of config data.
  static void FillSeams(ShellSeams& seams);
};

}  // namespace game
