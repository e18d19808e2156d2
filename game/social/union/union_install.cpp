/*
 * Connects the union module and its screens to the hooks through which other parts of the game
 * reach them. InstallUnion registers both and then fills the hook slots, leaving the boss entries
 * of the deploy to FillDeployHooks. The entries capture nothing and look the module up when
 * called, so they report its state at that moment.
 */
#include "game/social/union/union_install.h"

#include "game/battle/battle_hooks.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/player/player_hooks.h"
#include "game/scene/map_types.h"
#include "game/scene/scene_hooks.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/module_list.h"
#include "game/social/union/faction_module.h"
#include "game/social/union/union_screens.h"

namespace game {

namespace {

FactionModule& UnionInstallUnion() { return FactionModule::Instance(); }

void FillDeployHooks() {
  auto& boss = DeployHooks::Get().unionBoss;
  // Hands out a copy of the door list, empty before any boss info; the door records themselves
  // stay shared with the module.
  boss.doors = [] {
    const auto& info = UnionInstallUnion().BossInfo();
    return info ? info->dUnionBossDoor() : std::vector<std::shared_ptr<pb::DUnionBossDoor>>{};
  };
  boss.doorIdx = [] { return UnionInstallUnion().BossDoorIdx(); };
  // The return type is spelled out because nullopt and the pair would otherwise deduce different
  // types.
  boss.boss = []() -> std::optional<std::pair<std::int32_t, std::int32_t>> {
    const auto& info = UnionInstallUnion().BossInfo();
    if (!info) return std::nullopt;
    return std::pair{info->sn(), info->seq()};
  };
  boss.doorPro = [](int doorIdx) { return UnionInstallUnion().getDoorPro(doorIdx); };
  boss.bossFight = [] { UnionInstallUnion().BossFight(); };
}

}  // namespace

void InstallUnion() {
  ModuleList::Register<FactionModule>();
  RegisterUnionScreens();

  auto& tab = MainScreenHooks::Get().tabs[main_ui::kUnionTab];
  tab.show = [] { UnionInstallUnion().ShowFaction(FactionModule::OpenPanelType::None); };
  tab.hide = [] { UnionInstallUnion().Hide(true); };
  SceneHooks::Get().enterScene[MapType::Faction] = [] { return UnionInstallUnion().EnterScene(); };

  auto& faction = PlayerHooks::Get().faction;
  faction.unionId = [] { return UnionInstallUnion().UnionId(); };
  faction.getMember = [](std::int64_t roleId) { return UnionInstallUnion().GetMember(roleId); };
  WidgetHooks::Get().unionMoney = []() -> std::int64_t {
    const auto& own = UnionInstallUnion().MyUnion();
    return own ? own->money() : 0;
  };

  FillDeployHooks();
  // Without boss info this answers 0, not an empty optional.
  FightEndScreenHooks::Get().links.unionBossMyTimes = []() -> std::optional<std::int32_t> {
    const auto& info = UnionInstallUnion().BossInfo();
    return info ? static_cast<std::int32_t>(info->myTimes()) : 0;
  };
  auto& modes = BattleHooks::Get().modes;
  modes.showUnionBoss = [] { UnionInstallUnion().ShowFaction(FactionModule::OpenPanelType::Boss); };
  // The door index is read at the call, so the map follows the door chosen last.
  modes.unionBossDoorMapSn = [] { return UnionInstallUnion().DoorMapSn(UnionInstallUnion().BossDoorIdx()); };
}

}  // namespace game
