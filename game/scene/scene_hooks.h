// What the scene module's map switch calls of modules built elsewhere: the battle and its deploy staging,
// the player's login flags, the tutorial, the target achievements, and the entry routine of each map type.
// Their owners fill the entries from their install functions; an empty entry is skipped (a question reads
// as false, 0).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/routine.h"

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
};

}  // namespace game
