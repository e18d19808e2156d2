/*
 * Holds the quality settings in one singleton that the static accessors read and write. Setters
 * here only record a value and apply nothing to rendering, and the level index is the only input
 * checked.
 */
#include "engine/media/quality_settings.h"

#include "engine/singleton.h"

namespace engine {

namespace {
struct QualityState {
  std::vector<std::string> names{"Low", "Medium", "High"};
  // An index into names, so the starting level is "Medium".
  int level = 1;
  bool expensive = false;
  int vSyncCount = 1;
  int antiAliasing = 0;
  float shadowDistance = 150;
};
QualityState& QualitySettingsState() { return Singleton<QualityState>::Instance(); }
}  // namespace

// Returns a copy; changing the stored levels takes a call to setNames.
std::vector<std::string> QualitySettings::names() { return QualitySettingsState().names; }
void QualitySettings::setNames(std::vector<std::string> names) {
  QualitySettingsState().names = std::move(names);
}
int QualitySettings::GetQualityLevel() { return QualitySettingsState().level; }
void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  // The bound follows the current names: with the initial three, 0 to 2 are accepted, while -1 or
  // 3 leaves both the level and the expensive flag untouched.
  if (index < 0 || index >= static_cast<int>(QualitySettingsState().names.size())) return;
  QualitySettingsState().level = index;
  QualitySettingsState().expensive = applyExpensiveChanges;
}
bool QualitySettings::expensiveChangesApplied() { return QualitySettingsState().expensive; }
int QualitySettings::vSyncCount() { return QualitySettingsState().vSyncCount; }
void QualitySettings::setVSyncCount(int count) { QualitySettingsState().vSyncCount = count; }
int QualitySettings::antiAliasing() { return QualitySettingsState().antiAliasing; }
void QualitySettings::setAntiAliasing(int samples) { QualitySettingsState().antiAliasing = samples; }

float QualitySettings::shadowDistance() { return QualitySettingsState().shadowDistance; }
void QualitySettings::setShadowDistance(float distance) { QualitySettingsState().shadowDistance = distance; }

}  // namespace engine
