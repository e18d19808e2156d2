// Quality settings as recorded state: the project's named quality levels and the one selected, vertical sync,
// multi-sample anti-aliasing and the shadow distance.
#pragma once

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  // The project's levels, lowest first ("Low", "Medium", "High" unless set).
  static std::vector<std::string> names();
  static void setNames(std::vector<std::string> names);
  static int GetQualityLevel();
  // An index outside the levels changes nothing.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // Whether the last selection applied the expensive changes.
  static bool expensiveChangesApplied();
  static int vSyncCount();
  static void setVSyncCount(int count);
  static int antiAliasing();
  static void setAntiAliasing(int samples);
  // How far from the camera shadows are drawn, in world units (150 at start).
  static float shadowDistance();
  static void setShadowDistance(float distance);
};

}  // namespace engine
