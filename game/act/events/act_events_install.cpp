/*
 * Ties the type names found in act files to the C++ classes built for them. It has to run before
 * act text is read, since ActFile::Read finds these classes by the registered names.
 */
#include "game/act/events/act_events_install.h"

#include "game/act/act_file.h"
#include "game/act/events/bullet_event.h"
#include "game/act/events/camera_events.h"
#include "game/act/events/effect_event.h"
#include "game/act/events/hiding_events.h"
#include "game/act/events/hit_event.h"
#include "game/act/events/look_events.h"
#include "game/act/events/model_events.h"
#include "game/act/events/movement_events.h"
#include "game/act/events/sound_speech_events.h"

namespace game {

// Each string is the part of an event's "$type" before the comma: "Torvane.HitEvent, game_act"
// selects HitEvent. The strings belong to the file format, so renaming a C++ class must leave its
// string as it is, or existing act files no longer match. Callers cast a read event to its class
// without a check, so name and class must stay paired. A new event class needs a line here and an
// entry in the list of the install test.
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
  ActFile::Register<EffectEvent>("Torvane.EffectEvent");
  ActFile::Register<HideGameObjectEvent>("Torvane.HideGameObjectEvent");
  ActFile::Register<VisibleEvent>("Torvane.VisibleEvent");
  ActFile::Register<NameVisibleEvent>("Torvane.NameVisibleEvent");
  ActFile::Register<HideFighterEvent>("Torvane.HideFighterEvent");
  ActFile::Register<HideFighterHurtNumEvent>("Torvane.HideFighterHurtNumEvent");
  ActFile::Register<ChangeAnimatorEvent>("Torvane.ChangeAnimatorEvent");
  ActFile::Register<ChangeWeaponEvent>("Torvane.ChangeWeaponEvent");
  ActFile::Register<SwitchWeaponToHandEvent>("Torvane.SwitchWeaponToHandEvent");
  ActFile::Register<AnimatorParamEvent>("Torvane.AnimatorParamEvent");
  ActFile::Register<AudioEvent>("Torvane.AudioEvent");
  ActFile::Register<TalkBubbleEvent>("Torvane.TalkBubbleEvent");
}

}  // namespace game
