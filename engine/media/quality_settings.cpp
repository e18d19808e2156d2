#include "engine/media/quality_settings.h"

#include "engine/singleton.h"

namespace engine {

namespace {
struct QualityState {
  std::vector<std::string> names{"Low", "Medium", "High"};
  int level = 1;
  bool expensive = false;
  int vSyncCount = 1;
  int antiAliasing = 0;
  float shadowDistance = 150;
};
QualityState& State() { return Singleton<QualityState>::Instance(); }
}  // namespace

std::vector<std::string> QualitySettings::names() { return State().names; }
void QualitySettings::setNames(std::vector<std::string> names) { State().names = std::move(names); }
int QualitySettings::GetQualityLevel() { return State().level; }
void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  if (index < 0 || index >= static_cast<int>(State().names.size())) return;
  State().level = index;
  State().expensive = applyExpensiveChanges;
}
bool QualitySettings::expensiveChangesApplied() { return State().expensive; }
int QualitySettings::vSyncCount() { return State().vSyncCount; }
void QualitySettings::setVSyncCount(int count) { State().vSyncCount = count; }
int QualitySettings::antiAliasing() { return State().antiAliasing; }
void QualitySettings::setAntiAliasing(int samples) { State().antiAliasing = samples; }

float QualitySettings::shadowDistance() { return State().shadowDistance; }
void QualitySettings::setShadowDistance(float distance) { State().shadowDistance = distance; }

}  // namespace engine
