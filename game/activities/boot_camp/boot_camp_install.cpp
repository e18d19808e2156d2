/*
 * Hooks the boot camp into the client in one pass. The module, the camp's scene kinds, the entry's
 * template tag and the panels are registered first, then slots of the player, battle, fight result
 * and scene code are filled with lambdas. Those lambdas look the module up when they run, so
 * filling a slot does not need its instance yet.
 */
#include "game/activities/boot_camp/boot_camp_install.h"

#include "game/activities/boot_camp/boot_camp_gift_panels.h"
#include "game/activities/boot_camp/boot_camp_main_panels.h"
#include "game/activities/boot_camp/boot_camp_member_panels.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/activities/boot_camp/boot_camp_rank_panels.h"
#include "game/activities/boot_camp/camp_scene.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/player/player_hooks.h"
#include "game/scene/map_types.h"
#include "game/scene/scene_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallBootCamp() {
  ModuleList::Register<BootCampModule>();
  RegisterCampSceneKinds();
  BootCampEntry::RegisterTemplateTag();
  // Each pair must match, because a panel casts its controller without a check:
  // BootCampPanel::OnInit treats ctrl() as a BootCampCtrl.
  PanelRegistry::Register<BootCampPanel, BootCampCtrl>();
  PanelRegistry::Register<BootCampIntroducePanel, BootCampIntroduceCtrl>();
  PanelRegistry::Register<BootCampRealTimeRankPanel, BootCampRealTimeRankCtrl>();
  PanelRegistry::Register<BootCampYesterdayRankPanel, BootCampYesterdayRankCtrl>();
  PanelRegistry::Register<BootCampRecruitArchivesPanel, BootCampRecruitArchivesCtrl>();
  PanelRegistry::Register<BootCampRecruitInfoPanel, BootCampRecruitInfoCtrl>();
  PanelRegistry::Register<BootCampRenamePanel, BootCampRenameCtrl>();
  PanelRegistry::Register<BootCampGiftsPanel, BootCampGiftsCtrl>();
  PanelRegistry::Register<BootCampGiftGetPanel, BootCampGiftGetCtrl>();
  PanelRegistry::Register<BootCampGiftGetRecordPanel, BootCampGiftGetRecordCtrl>();
  PanelRegistry::Register<BootCampGradurationPanel, BootCampGradurationCtrl>();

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
    // The capture copies the previous function before the slot is overwritten; calling the slot
    // itself from here would recurse without end. The earlier answer is asked only when the camp's
    // own is false, and an empty one counts as false, since calling an empty std::function throws.
    return BootCampModule::Instance().IsEnter() || (other && other());
  };
  // Read at the moment of the call, so the caller gets the module's current value and not one
  // fixed at install.
  FightEndScreenHooks::Get().progress.bootCampStageRankPct = [] {
    return BootCampModule::Instance().StageRankPct();
  };
  SceneHooks::Get().enterScene[MapType::BootCamp] = [] { return BootCampModule::Instance().EnterScene(); };
}

}  // namespace game
