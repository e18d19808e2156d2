#include "game/act/act_time_scale.h"

#include <algorithm>

#include "framework/app/application_mgr.h"
#include "game/shell/link/time_manager.h"

namespace game {
namespace {

void RemoveActScale(const Quillon::UserData&) { TimeManager::Instance().RemoveScale(ScaleType::Act); }

}  // namespace

bool ActTimeScale::Apply(float scale, float realSeconds) {
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  if (!application) return false;
  TimeManager::Instance().SetScale(ScaleType::Act, std::max(0.0f, scale));
  // Refused while one is pending: the earlier timer ends every overlapping request.
  application->ScheduleCallback(realSeconds, true, Quillon::ScheduledCallback(&RemoveActScale));
  return true;
}

}  // namespace game
