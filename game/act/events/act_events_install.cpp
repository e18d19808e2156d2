#include "game/act/events/act_events_install.h"

#include "game/act/act_file.h"
#include "game/act/events/bullet_event.h"
#include "game/act/events/hit_event.h"

namespace game {

void InstallActEvents() {
  ActFile::Register<HitEvent>("Torvane.HitEvent");
  ActFile::Register<BulletEvent>("Torvane.BulletEvent");
}

}  // namespace game
