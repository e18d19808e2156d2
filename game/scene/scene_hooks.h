// What the scene module's map switch calls of modules built elsewhere: the battle and its deploy staging,
// the player's login flags, the tutorial, the target achievements, and the entry routine of each map type.
// Their owners fill the entries from their install functions; an empty entry is skipped (a question reads
// as false, 0).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/hook_inventory.h"
#include "engine/routine.h"
#include "game/scene/map_types.h"

namespace engine {
class Camera;
class Component;
class GameObject;
}  // namespace engine

namespace game {

struct SceneHooks {
  using Action = std::function<void()>;
  using Question = std::function<bool()>;

  static SceneHooks& Get();

  // The entry routine run and waited for on entering a map of that ConfMap.type (home, town, union hall,
  // reward hall, boot camp, treasure hunt); fight maps have the module's own.
  std::map<int, std::function<engine::Routine()>> enterScene;

  struct {
    Action stop;                      // BattleModule.Stop
    Action start;                     // BattleModule.Start
    Action createCameraTargetEntity;  // BattleModule.CreateCameraTargetEntity
    Question hasRecvBattlePos;
    Question isChallenge;
    std::function<int()> stageType;
    Action forceStopDeploy;  // BattleDeployModule.ForceStop
    // BattleDeployModule.Start(stageSn, deployType (ECardDeploy), mapSn); mapSn -1: the stage's own map.
    std::function<void(int stageSn, int deployType, int mapSn)> startDeploy;
    Action stopFight;  // BattleModule.StopFight
    // Adds the battle overlay's MatchCameraParam to the 3D overlay camera's object, aimed at the target.
    std::function<void(engine::GameObject& overlayCamera, engine::Camera& target)> addMatchCameraParam;
  } battle;

  struct {
    Question isCPRelieve;
    Action showCPRelieve;
    std::function<void(int idx)> setMainUIselectedIdx;
    Question isLogin;
    Action clearIsLogin;
    std::function<int()> curChallengeSn;
    Question needShowSyncInfo;
    // PlayerModule.HasFun(EMod value, checkGuide) and CheckHasFun (the unlock description as a tip when
    // locked).
    std::function<bool(int mod, bool checkGuide)> hasFun;
    std::function<bool(int mod, bool checkGuide)> checkHasFun;
  } player;

  struct {
    std::function<void(bool autoPlay)> checkUnlockMod;
    Action checkNeedGuide;
    Question isInGuide;
    Question hasNewUnlockMod;
    Action showGuide;  // GuideManager.ShowGuide
    // A tutorial button on the object with one id (AddGuideIds), and off it again (RemoveGuideIds).
    std::function<void(engine::GameObject* button, const std::string& guideId)> addGuideId;
    std::function<void(engine::GameObject* button)> removeGuideIds;
  } guide;

  struct {
    // HomeModule.GetSelfHouseItemName: the plate of the player's own house, or none.
    std::function<engine::Component*()> selfHouseItemName;
  } home;

  std::function<void(bool playAnim)> openTargetAchievement;
  // Opens a screen of the map by its class name; empty: through the panel manager, when the class exists.
  std::function<void(std::string_view className)> openPanel;
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(battle.stop);
    CLIENT_HOOK(battle.start);
    CLIENT_HOOK(battle.createCameraTargetEntity);
    CLIENT_HOOK(battle.hasRecvBattlePos);
    CLIENT_HOOK(battle.isChallenge);
    CLIENT_HOOK(battle.stageType);
    CLIENT_HOOK(battle.forceStopDeploy);
    CLIENT_HOOK(battle.startDeploy);
    CLIENT_HOOK(battle.stopFight);
    CLIENT_HOOK(battle.addMatchCameraParam);
    CLIENT_HOOK(player.isCPRelieve);
    CLIENT_HOOK(player.showCPRelieve);
    CLIENT_HOOK(player.setMainUIselectedIdx);
    CLIENT_HOOK(player.isLogin);
    CLIENT_HOOK(player.clearIsLogin);
    CLIENT_HOOK(player.curChallengeSn);
    CLIENT_HOOK(player.needShowSyncInfo);
    CLIENT_HOOK(player.hasFun);
    CLIENT_HOOK(player.checkHasFun);
    CLIENT_HOOK(guide.checkUnlockMod);
    CLIENT_HOOK(guide.checkNeedGuide);
    CLIENT_HOOK(guide.isInGuide);
    CLIENT_HOOK(guide.hasNewUnlockMod);
    CLIENT_HOOK(guide.showGuide);
    CLIENT_HOOK(guide.addGuideId);
    CLIENT_HOOK(guide.removeGuideIds);
    CLIENT_HOOK(home.selfHouseItemName);
    CLIENT_HOOK(openTargetAchievement);
    CLIENT_HOOK(openPanel);
    visit("enterScene[Home]", enterScene.contains(MapType::Home));
    visit("enterScene[Town]", enterScene.contains(MapType::Town));
    visit("enterScene[Faction]", enterScene.contains(MapType::Faction));
    visit("enterScene[RewardHall]", enterScene.contains(MapType::RewardHall));
    visit("enterScene[BootCamp]", enterScene.contains(MapType::BootCamp));
    visit("enterScene[TreasureHunt]", enterScene.contains(MapType::TreasureHunt));
  }
};

}  // namespace game
