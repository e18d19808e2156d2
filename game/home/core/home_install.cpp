/*
 * Connects the home module to the rest of the game by registering it, its placement kinds, bubble
 * template and shop panel, and then filling hooks that other modules call. The hooks capture
 * nothing and fetch the module instance on each call, so none of them holds a pointer to it.
 */
#include "game/home/core/home_install.h"

#include "game/battle/battle_hooks.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/home/core/home_module.h"
#include "game/home/core/home_shop_panel.h"
#include "game/home/core/proceeds_furniture_info.h"
#include "game/home/placement/placement_install.h"
#include "game/player/player_hooks.h"
#include "game/scene/map_types.h"
#include "game/scene/scene_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallHome() {
  ModuleList::Register<HomeModule>();
  RegisterPlacementKinds();
  Home::ProceedsFurnitureInfo::RegisterTemplateKind();
  PanelRegistry::Register<HomeShopPanel, HomeShopCtrl>();

  // Fills the callbacks through which the home module reaches scene code, such as unloading and
  // reloading its objects.
  HomeModule::FillSceneSeams();
  SceneHooks& scene = SceneHooks::Get();
  scene.home.selfHouseItemName = [] { return HomeModule::Instance().GetSelfHouseItemName(); };
  scene.enterScene[MapType::Home] = [] { return HomeModule::Instance().EnterScene(); };
  BattleHooks::Get().modes.showHomeCommerce = [] {
    HomeModule::Instance().ShowHome(HomeModule::OpenPanelType::Commerce);
  };
  PlayerHooks& player = PlayerHooks::Get();
  // The hook carries a plain integer, so the caller needs no knowledge of SceneItemType; the cast
  // back happens here.
  player.scene.moveToSceneItem = [](std::int32_t itemType) {
    HomeModule::Instance().MoveToSceneItem(static_cast<SceneItemType>(itemType));
  };
  player.home.refreshShopStatus = [] { HomeModule::Instance().RefreshShopStatus(); };
  player.home.refreshCommerceOrderStatus = [] { HomeModule::Instance().RefreshCommerceOrderStatus(); };
  player.home.homeLevel = []() -> std::optional<int> {
    const auto& info = HomeModule::Instance().HomeInfo();
    // Until the home info message has arrived there is no level to report, and nullopt keeps that
    // apart from a level of 0.
    if (!info) return std::nullopt;
    return info->meHomeLv();
  };
  DeployHooks& deploy = DeployHooks::Get();
  deploy.commerceOrderMonsters = [] { return HomeModule::Instance().CurrCommerceOrderMonsters(); };
  deploy.startCommerceFight = [](bool verifyChallengeNum) {
    HomeModule::Instance().StartCommerceFight(verifyChallengeNum);
  };
  FightEndScreenHooks::Get().links.homeCanUpgrade = [] { return HomeModule::Instance().HomeCanUpgrade(); };
}

}  // namespace game
