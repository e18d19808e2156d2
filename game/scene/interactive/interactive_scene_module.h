// The base of every game module that owns a walkable scene (the town and the city here; the home, the union
// hall, the reward hall and the treasure hunt elsewhere). Each subclass is made once and reached through its
// own Instance; it sets its SceneType and flags in its Init before calling this Init.
//
//   state            m_isEnter m_IsShow  entered by                 left by
//   Hidden           false     false     creation, Hide, Reset      Show
//   Loading          true      false     Show                       the entry's first step
//   Waiting          true      false     entry step 1               IsStartReady() (a public scene: a stage)
//   Building         true      false     entry step 2               the asset loads in flight done
//   Shown            true      true      entry step 3               Hide, Reset
//
//   entry (EnterScene, run by the scene module once the map is in): the scene's name, OnSceneLoaded, a wait
//     for IsStartReady; then the camera, the own player at the node tagged "Player" (CSStageEnter in a
//     public scene), the ConfNpc rows of the map, the scene items, the small-map camera, the main screen,
//     a wait for the asset loads; then Shown, OnSceneShow, InteractionScene_Show with the SceneType
//   stage messages   (registered by public scenes; every public module hears them, only one that is
//                    entering or shown applies them; the stage switch is shared by all)
//     SCStageSwitch          the current stage (curStage), unless its kind is StageNone or it has none
//     SCStageMove            another player's last step: a path for type 2 (stop 3.0), else a jump to it
//                            with its facing and a stop or run; a step without a position is skipped, one
//                            without a direction keeps the facing
//     SCStageHumanAppear     a player per new id (not the own); one without a position is not made
//     SCStageHumanDisappear  the players of those ids removed at once
//     SCStageNPCUpdate/Disappear  (the town) server NPCs walk to their point, appear, go
//   each frame, shown   the nearest scene entity closer than 6.0 (the first on ties): OnItemNear and
//                       InteractionScene_OnItemNear, else OnNotItemNear; the NPCs within their range: their
//                       function buttons shown, the others' hidden; OnNpcNear and InteractionScene_OnNpcNear,
//                       else OnNotNpcNear
//   Hide(send)       from Shown: everything made removed, flags and curStage cleared, StageNone sent when
//                    asked (public), OnSceneHide, InteractionScene_Hide. From Loading, Waiting or Building it
//                    also stops the entry and removes what it made, but broadcasts nothing. Hidden: nothing;
//                    nor during a Show from Hidden (the hide its map switch's screen clearing raises)
//   Reset (relogin)  the own player forgotten (the world goes with the relogin), the others removed, NPCs
//                    forgotten, flags, the scene name and curStage cleared
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/value_types.h"
#include "game/scene/map_types.h"
#include "game/scene/scene_item_kinds.h"
#include "game/shell/core/base_module.h"
#include "game/ui/panels/panel_registry.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace pb {
class DStageHuman;
class SCStageHumanAppear;
class SCStageHumanDisappear;
class SCStageMove;
class SCStageNPCDisappear;
class SCStageNPCUpdate;
class SCStageSwitch;
enum class EStage : std::int32_t;
}  // namespace pb

namespace game {

class BaseEntity;
class GameCamera;
class NpcEntity;
class SceneEntity;
class SceneItem;
class ScenePlayerEntity;

class InteractiveSceneModule : public BaseModule {
 public:
  enum class SceneType { Home = 0, Town = 1, City = 2, RewardHall = 3, TreasureHunting = 4, Faction = 5 };
  static constexpr float kItemNearDistance = 6.0f;
  static constexpr float kOtherPathStopDistance = 3.0f;

  // The current public stage, shared by every public scene: the last stage switch of another kind than
  // StageNone; none before one and after a scene is hidden or the modules are reset.
  static const std::shared_ptr<const pb::SCStageSwitch>& curStage();

  void Init() override;
  void RegMsgAndEvents() override;
  void Reset() override;
  void Update() override;

  // Starts showing the scene of map mapSn with mainPanel as its main screen.
  void Show(PanelType mainPanel, int mapSn, CacheMapType cacheMapType, bool clearPanels);
  void Hide(bool needSendStageSwitch);
  engine::Routine EnterScene();

  static void SendStageSwitch(pb::EStage eStage, std::int32_t sn);
  void SendStageMove();
  void SendPathFindingStageMove(engine::Vector3 target);
  void MoveToSceneItem(SceneItemType type, std::function<void()> onArrive = nullptr);
  void MoveToSceneItem(SceneItem* item, std::function<void()> onArrive = nullptr);
  void AddSceneItem(SceneItem* item);
  void RemoveSceneItem(SceneItem* item);
  void ClearOtherPlayers();
  void InitPlayerPositionAndForward(engine::Transform* t);
  void InitPlayerPositionAndForward(engine::Vector3 pos, engine::Vector3 forward);

  bool IsShow() const { return m_IsShow; }
  bool IsEnter() const { return m_isEnter; }
  SceneType sceneType() const { return m_SceneType; }
  int mapSn() const { return m_mapSn; }
  ScenePlayerEntity* Player() const { return m_Player.get(); }
  const std::vector<engine::WeakRef<SceneItem>>& SceneItemList() const { return m_sceneItemList; }
  const std::string& SceneName() const { return m_sceneName; }
  const std::vector<std::shared_ptr<NpcEntity>>& Npcs() const { return m_lstNpcs; }
  ScenePlayerEntity* OtherPlayer(std::int64_t humanId) const;
  std::size_t OtherPlayerCount() const { return m_dictOtherPlayers.size(); }
  NpcEntity* ServerNpc(const std::string& id) const;
  GameCamera* gameCamera() const;

  virtual engine::Camera* SmallCamera() const;

 protected:
  virtual void OnSCStageObjectDisappear(const pb::SCStageHumanDisappear& data);
  virtual void RemoveOtherPlayer(std::int64_t humanId);
  virtual void OnSCStageObjectAppear(const pb::SCStageHumanAppear& data);
  virtual std::shared_ptr<ScenePlayerEntity> CreateOtherPlayer(std::shared_ptr<const pb::DStageHuman> human);
  // The entity of every player the scene shows, the own one and the others; a scene whose players carry
  // more makes its own class.
  virtual std::shared_ptr<ScenePlayerEntity> NewPlayerEntity();
  virtual void OnItemNear(SceneItem* nearestItem) { (void)nearestItem; }
  virtual void OnNotItemNear() {}
  virtual void OnNpcNear(const std::vector<NpcEntity*>& nearestNpcs) { (void)nearestNpcs; }
  virtual void OnNotNpcNear() {}
  virtual void OnSceneLoaded() {}
  virtual void OnSceneShow() {}
  virtual void OnSceneHide() {}
  virtual void InitCamera();
  virtual void CreatePlayer();
  virtual engine::Transform* GetPlayerBirthTransform() const;
  virtual void InitSceneItems();
  virtual void OnSceneItemClick(SceneItem* item);
  virtual bool IsStartReady() const;
  virtual bool IsCameraTargetEntity(const BaseEntity* entity) const;

  // Settings a subclass makes in its Init, before the base Init.
  SceneType m_SceneType = SceneType::Home;
  bool m_isPublicScene = false;
  bool m_isRiding = false;
  engine::ObstacleAvoidanceType m_playerObstacleAvoidanceType =
      engine::ObstacleAvoidanceType::NoObstacleAvoidance;
  bool m_cameraLockToPlayer = true;

 private:
  void OnSCStageSwitch(const std::shared_ptr<const pb::SCStageSwitch>& data);
  void OnSCStageMove(const pb::SCStageMove& data);
  void OnSCStageNPCUpdate(const pb::SCStageNPCUpdate& data);
  void OnSCStageNPCDisappear(const pb::SCStageNPCDisappear& data);
  void OnEntityStartMove(BaseEntity* entity);
  void OnEntityStopPathFinding(BaseEntity* entity);
  void OnPlayerAssetLoaded(BaseEntity* entity);
  void CreateLocalNpcs();
  void PrepareSceneItem(SceneItem* item);
  void DetectNear();
  void SendStageEnterMsg();
  // Everything the scene made, removed at once.
  void RemoveSceneContent();
  std::int64_t OwnHumanId() const;

  int m_mapSn = 0;
  std::string m_sceneName;
  PanelType m_PanelType = nullptr;
  std::shared_ptr<ScenePlayerEntity> m_Player;
  bool m_IsDetect = true;
  bool m_IsShow = false;
  bool m_isEnter = false;
  // Moved on by every Show and Hide, so that an entry routine of an earlier visit ends at its next step.
  std::uint64_t m_visit = 0;
  // Show is switching the map in from hidden: hides raised meanwhile are of the visit before.
  bool m_switchingIn = false;
  std::map<std::int64_t, std::shared_ptr<ScenePlayerEntity>> m_dictOtherPlayers;
  std::vector<std::shared_ptr<NpcEntity>> m_lstNpcs;
  std::map<std::string, std::shared_ptr<NpcEntity>> m_dictServerNpcs;
  std::vector<std::shared_ptr<SceneEntity>> m_sceneEntityList;
  std::vector<engine::WeakRef<SceneItem>> m_sceneItemList;
  engine::WeakRef<GameCamera> m_gameCamera;
  engine::WeakRef<engine::Camera> m_smallCamera;
};

}  // namespace game
