// Ground queries on the loaded scenes: the height of the ground under a point, which the colliders on the
// "Ground" and "NotRenderGround" layers make.
#pragma once

namespace game {

struct ShellSeams;

class SceneUtils {
 public:
  // Metres: where a ray from 5000 straight down meets the ground within 10000; 0 where there is none (a
  // hole, or no scene).
  static float GetGroundHeight(float x, float z);

  // Gives the shell the ground height, for the positions of config data.
  static void FillSeams(ShellSeams& seams);
};

}  // namespace game
