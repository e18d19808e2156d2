#include "game/activities/boot_camp/boot_camp_install.h"

#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/activities/boot_camp/camp_scene.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/player/player_hooks.h"
#include "game/scene/map_types.h"
#include "game/scene/scene_hooks.h"
#include "game/shell/core/module_list.h"

namespace game {

void InstallBootCamp() {
  ModuleList::Register<BootCampModule>();
  RegisterCampSceneKinds();

  auto& camp = PlayerHooks::Get().bootCamp;
  camp.isActive = [] { return BootCampModule::IsActive(); };
  camp.requestNewbieInfo = [] { BootCampModule::Instance().RequestNewbieInfo(); };
  camp.requestRealTimeRank = [] { BootCampModule::Instance().RequestRealTimeRank(); };
  camp.requestYesterdayRank = [] { BootCampModule::Instance().RequestYesterdayRank(); };
  camp.requestStageProgressRate = [] { BootCampModule::Instance().RequestStageProgressRate(); };

  BattleHooks& battle = BattleHooks::Get();
  battle.fightEnd.bootCampActive = [] { return BootCampModule::IsActive(); };
  battle.fightEnd.bootCampRequestStageProgressRate = [] {
    BootCampModule::Instance().RequestStageProgressRate();
  };
  // Shared with the treasure hunt: whichever fills it second keeps the other's answer.
  battle.modes.cantFightScene = [other = battle.modes.cantFightScene] {
    return BootCampModule::Instance().IsEnter() || (other && other());
  };
  FightEndScreenHooks::Get().progress.bootCampStageRankPct = [] {
    return BootCampModule::Instance().StageRankPct();
  };
  SceneHooks::Get().enterScene[MapType::BootCamp] = [] { return BootCampModule::Instance().EnterScene(); };
}

}  // namespace game
