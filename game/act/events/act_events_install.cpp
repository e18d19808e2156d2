#include "game/act/events/act_events_install.h"

#include "game/act/act_file.h"
#include "game/act/events/bullet_event.h"
#include "game/act/events/camera_events.h"
#include "game/act/events/hit_event.h"
#include "game/act/events/look_events.h"
#include "game/act/events/movement_events.h"

namespace game {

void InstallActEvents() {
  ActFile::Register<HitEvent>("Torvane.HitEvent");
  ActFile::Register<BulletEvent>("Torvane.BulletEvent");
  ActFile::Register<CameraParamEvent>("Torvane.CameraParamEvent");
  ActFile::Register<CameraShakeEvent>("Torvane.CameraShakeEvent");
  ActFile::Register<CameraTargetEvent>("Torvane.CameraTargetEvent");
  ActFile::Register<ShaderEvent>("Torvane.ShaderEvent");
  ActFile::Register<FlashLightEvent>("Torvane.FlashLightEvent");
  ActFile::Register<GhostEvent>("Torvane.GhostEvent");
  ActFile::Register<GlobalColorEvent>("Torvane.GlobalColorEvent");
  ActFile::Register<TimeScaleEvent>("Torvane.TimeScaleEvent");
  ActFile::Register<ChangePositionEvent>("Torvane.ChangePositionEvent");
  ActFile::Register<MoveToTargetPosEvent>("Torvane.MoveToTargetPosEvent");
}

}  // namespace game
