/*
 * Runs one visit to a walkable scene, from loading it and filling it with the player, NPCs and
 * items to taking them all out again. Show starts the load, EnterScene is the coroutine that fills
 * the loaded scene, and Hide ends the visit. In public scenes server messages also add, move and
 * remove other players, and in the town NPCs too. Every entity is held here and in WorldModule, so
 * both sides must be updated together. A visit counter lets a suspended EnterScene notice that its
 * visit is over.
 */
#include "game/scene/interactive/interactive_scene_module.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/scene.h"
#include "framework/assets/asset_loader.h"
#include "game/config/conf_npc.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/game_camera.h"
#include "game/scene/interactive/npc_info.h"
#include "game/scene/interactive/scene_entity.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/interactive/small_map.h"
#include "game/scene/npc_entity.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_module.h"
#include "game/scene/scene_player_entity.h"
#include "game/scene/scene_utils.h"
#include "game/scene/world_module.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/ground_units.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// One stage for all interactive scene modules, not one for each, so a reset by any of them clears
// it for the rest.
std::shared_ptr<const pb::SCStageSwitch>& CurStage() {
  static std::shared_ptr<const pb::SCStageSwitch> stage;
  return stage;
}

// The ground under a wire position; none for an absent one.
std::optional<engine::Vector3> GroundOf(const std::shared_ptr<pb::DVector2>& wire) {
  // The wire carries only x and z, so the height is taken from the local scene's ground.
  const auto ground = pb::GroundFromWire(wire);
  if (!ground) return std::nullopt;
  return engine::Vector3(ground->x, SceneUtils::GetGroundHeight(ground->x, ground->z), ground->z);
}

// Height is dropped, and the receiver finds it again from its own ground.
std::shared_ptr<pb::DVector2> ToWire(engine::Vector3 v) { return pb::GroundToWire({v.x, v.z}); }

}  // namespace

const std::shared_ptr<const pb::SCStageSwitch>& InteractiveSceneModule::curStage() { return CurStage(); }

void InteractiveSceneModule::Init() { BaseModule::Init(); }

void InteractiveSceneModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EventHandler& handler = EHandler();
  // The public flag and scene type are read once here, so both must be set before registration.
  // Private scenes listen to no stage messages, but the movement events below are needed in every
  // scene for the camera.
  if (m_isPublicScene) {
    handler.RegMsg(pb::MsgDef::SCStageSwitch,
                   On<pb::SCStageSwitch>(this, [this](const auto& msg) { OnSCStageSwitch(msg); }));
    handler.RegMsg(pb::MsgDef::SCStageHumanAppear, On<pb::SCStageHumanAppear>(this, [this](const auto& msg) {
                     OnSCStageObjectAppear(*msg);
                   }));
    handler.RegMsg(pb::MsgDef::SCStageMove,
                   On<pb::SCStageMove>(this, [this](const auto& msg) { OnSCStageMove(*msg); }));
    handler.RegMsg(
        pb::MsgDef::SCStageHumanDisappear,
        On<pb::SCStageHumanDisappear>(this, [this](const auto& msg) { OnSCStageObjectDisappear(*msg); }));
    if (m_SceneType == SceneType::Town) {
      handler.RegMsg(pb::MsgDef::SCStageNPCUpdate,
                     On<pb::SCStageNPCUpdate>(this, [this](const auto& msg) { OnSCStageNPCUpdate(*msg); }));
      handler.RegMsg(
          pb::MsgDef::SCStageNPCDisappear,
          On<pb::SCStageNPCDisappear>(this, [this](const auto& msg) { OnSCStageNPCDisappear(*msg); }));
    }
  }
  handler.RegEvent(GameEvent::Entity_StartMove,
                   MessengerCallback<BaseEntity*>(this, &InteractiveSceneModule::OnEntityStartMove));
  handler.RegEvent(GameEvent::Entity_StopPathFinding,
                   MessengerCallback<BaseEntity*>(this, &InteractiveSceneModule::OnEntityStopPathFinding));
}

void InteractiveSceneModule::Reset() {
  BaseModule::Reset();
  m_Player.reset();
  m_sceneName.clear();
  ClearOtherPlayers();
  m_lstNpcs.clear();
  m_dictServerNpcs.clear();
  m_sceneEntityList.clear();
  m_sceneItemList.clear();
  m_IsShow = false;
  m_isEnter = false;
  // Makes an EnterScene that is still waiting stop at its next check instead of filling a scene
  // that was reset.
  ++m_visit;
  CurStage().reset();
}

void InteractiveSceneModule::Update() {
  BaseModule::Update();
  DetectNear();
}

void InteractiveSceneModule::Show(PanelType mainPanel, int mapSn, CacheMapType cacheMapType,
                                  bool clearPanels) {
  m_PanelType = mainPanel;
  m_mapSn = mapSn;
  // Must be read before the flags change below. It is true only when no visit is under way,
  // neither loading nor shown.
  const bool wasHidden = !m_isEnter && !m_IsShow;
  // Set before the load, because the stage message handlers drop everything until a visit has been
  // entered.
  m_isEnter = true;
  ++m_visit;
  if (const auto& stopFight = SceneHooks::Get().battle.stopFight) stopFight();
  // The switch's screen clearing closes the main screen, whose hide hides the scene of its tab, which may
  // be this one: that hide belongs to the visit before, so it cannot end a visit that starts from hidden.
  m_switchingIn = wasHidden;
  SceneModule::Instance().LoadScene(mapSn, cacheMapType, clearPanels);
  m_switchingIn = false;
}

// Each wait can outlive the visit, so the counter is copied at the start and compared after every
// wait. If the visit changed, the coroutine ends without touching the scene, since the content by
// then belongs to another visit or to none.
engine::Routine InteractiveSceneModule::EnterScene() {
  const std::uint64_t visit = m_visit;
  m_sceneName = SceneModule::Instance().MainSceneName();
  OnSceneLoaded();
  // Also stops waiting when the visit changes. Otherwise a public scene left before its stage
  // switch arrived would wait on, as Hide clears the stage.
  std::function<bool()> waiting = [this, visit] { return m_visit == visit && !IsStartReady(); };
  if (!IsStartReady()) co_await engine::WaitWhile(waiting);
  if (m_visit != visit) co_return;

  // The camera comes first because placing the player makes it skip its smoothing. All these
  // lookups go by the scene name stored above.
  InitCamera();
  CreatePlayer();
  CreateLocalNpcs();
  InitSceneItems();
  auto* small = SceneModule::Instance().GetSceneComponent<game::SmallCamera>(m_sceneName);
  m_smallCamera = small ? small->smallCamera.Get() : nullptr;
  if (m_PanelType) PanelManager::Instance().Open(m_PanelType);
  // Near detection needs a player to measure from, so it stays off when creating one failed.
  if (m_Player) m_IsDetect = true;
  // The loads started by the steps above are awaited here, so the scene counts as shown only once
  // progress reaches 1.
  if (Quillon::AssetLoader::BeginProgress()) {
    std::function<bool()> loading = [this, visit] {
      return m_visit == visit && Quillon::AssetLoader::CurrentProgress() < 1;
    };
    co_await engine::WaitWhile(loading);
  }
  if (m_visit != visit) co_return;

  // Until this point Hide ends the visit without a hide event, which keeps the show and hide
  // broadcasts in pairs.
  m_IsShow = true;
  OnSceneShow();
  Messenger::Broadcast(GameEvent::InteractionScene_Show, m_SceneType);
}

// Does nothing when no visit is under way or while Show is switching in from hidden. A visit cut
// short before it was shown still has its content removed and the server told, but skips
// OnSceneHide and the broadcast.
void InteractiveSceneModule::Hide(bool needSendStageSwitch) {
  if (m_switchingIn || (!m_isEnter && !m_IsShow)) return;
  // Saved before the flags are cleared, because the end of the method still needs it.
  const bool wasShown = m_IsShow;
  m_IsDetect = false;
  m_IsShow = false;
  m_isEnter = false;
  ++m_visit;
  // Forces the next public visit to wait for a fresh stage switch instead of starting on the old
  // one.
  CurStage().reset();
  RemoveSceneContent();
  if (m_isPublicScene && needSendStageSwitch) SendStageSwitch(pb::EStage::StageNone, 0);
  if (!wasShown) return;
  OnSceneHide();
  Messenger::Broadcast(GameEvent::InteractionScene_Hide, m_SceneType);
}

// Entities are removed from the world by raw pointer, so each container is cleared only after its
// loop, while it still keeps them alive. Server NPCs are in m_lstNpcs as well, so that loop covers
// them and their map only needs clearing.
void InteractiveSceneModule::RemoveSceneContent() {
  WorldModule& world = WorldModule::Instance();
  if (m_Player) world.RemoveEntityImmediate(m_Player.get());
  m_Player.reset();
  ClearOtherPlayers();
  for (const auto& npc : m_lstNpcs) world.RemoveEntityImmediate(npc.get());
  m_lstNpcs.clear();
  m_dictServerNpcs.clear();
  for (const auto& entity : m_sceneEntityList) world.RemoveEntityImmediate(entity.get());
  m_sceneEntityList.clear();
  m_sceneItemList.clear();
}

void InteractiveSceneModule::SendStageSwitch(pb::EStage eStage, std::int32_t sn) {
  auto stage = std::make_shared<pb::DStage>();
  stage->setEStage(eStage);
  stage->setStageSn(sn);
  auto msg = std::make_shared<pb::CSStageSwitch>();
  msg->setDStageTo(std::move(stage));
  ConnectAPI::QueuePacket(std::move(msg));
}

// Reports the player standing still at its present position. This is move type 1, against type 2
// for a walk to a target.
void InteractiveSceneModule::SendStageMove() {
  if (!m_isPublicScene || !m_Player) return;
  auto step = std::make_shared<pb::DStageMove>();
  step->setPos(ToWire(m_Player->Position()));
  step->setIsStop(true);
  step->setMoveType(1);
  auto msg = std::make_shared<pb::CSStageMove>();
  msg->setDStageMove(std::move(step));
  ConnectAPI::QueuePacket(std::move(msg));
}

// Sends the destination rather than the current position. On the receiving side OnSCStageMove
// answers type 2 by path finding there.
void InteractiveSceneModule::SendPathFindingStageMove(engine::Vector3 target) {
  if (!m_isPublicScene) return;
  auto step = std::make_shared<pb::DStageMove>();
  step->setPos(ToWire(target));
  step->setMoveType(2);
  auto msg = std::make_shared<pb::CSStageMove>();
  msg->setDStageMove(std::move(step));
  ConnectAPI::QueuePacket(std::move(msg));
}

// Reads position and direction from the player, so both must be set before the call.
void InteractiveSceneModule::SendStageEnterMsg() {
  if (!m_isPublicScene || !m_Player) return;
  auto step = std::make_shared<pb::DStageMove>();
  step->setIsStop(false);
  step->setPos(ToWire(m_Player->Position()));
  step->setDir(ToWire(m_Player->MoveDir()));
  auto msg = std::make_shared<pb::CSStageEnter>();
  msg->setDStageMove(std::move(step));
  ConnectAPI::QueuePacket(std::move(msg));
}

// Gives 0 while the player's record is missing, and the own-id checks in the message handlers then
// match only an id of 0.
std::int64_t InteractiveSceneModule::OwnHumanId() const {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human && human->dHumanBase() ? human->dHumanBase()->humanId() : 0;
}

GameCamera* InteractiveSceneModule::gameCamera() const { return m_gameCamera.Get(); }
engine::Camera* InteractiveSceneModule::SmallCamera() const { return m_smallCamera.Get(); }

ScenePlayerEntity* InteractiveSceneModule::OtherPlayer(std::int64_t humanId) const {
  auto found = m_dictOtherPlayers.find(humanId);
  return found == m_dictOtherPlayers.end() ? nullptr : found->second.get();
}

NpcEntity* InteractiveSceneModule::ServerNpc(const std::string& id) const {
  auto found = m_dictServerNpcs.find(id);
  return found == m_dictServerNpcs.end() ? nullptr : found->second.get();
}

// A scene may have no game camera, so the reference can be null and its users test it first.
void InteractiveSceneModule::InitCamera() {
  m_gameCamera = SceneModule::Instance().GetSceneComponent<GameCamera>(m_sceneName);
  if (GameCamera* camera = m_gameCamera.Get()) camera->RevertOriginValues();
}

void InteractiveSceneModule::CreatePlayer() {
  // An existing player is kept and only placed again. If the record is missing or Init fails,
  // m_Player stays empty and the rest of the visit runs without one.
  if (!m_Player) {
    const auto& human = PlayerModule::Instance().humanInfo();
    if (!human) return;
    auto player = NewPlayerEntity();
    player->AssetLoadedCallback.Add(
        engine::Callback<void(BaseEntity*)>(this, &InteractiveSceneModule::OnPlayerAssetLoaded));
    if (!player->Init(*human, m_isRiding, m_playerObstacleAvoidanceType)) return;
    WorldModule::Instance().AddEntity(player);
    m_Player = std::move(player);
  }
  // Without a birth point the player keeps its position, and no enter message goes out from here.
  if (engine::Transform* birth = GetPlayerBirthTransform()) InitPlayerPositionAndForward(birth);
  m_Player->setVisible(true);
}

// The own player and the other players are both made here, so they share one entity type.
std::shared_ptr<ScenePlayerEntity> InteractiveSceneModule::NewPlayerEntity() {
  return std::make_shared<ScenePlayerEntity>();
}

// The tag search is not limited to one scene, so matches are filtered by scene name and the first
// one left is used.
engine::Transform* InteractiveSceneModule::GetPlayerBirthTransform() const {
  const std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag("Player");
  for (engine::GameObject* object : tagged) {
    if (object->scene() && object->scene()->name() == m_sceneName) return object->transform();
  }
  return nullptr;
}

void InteractiveSceneModule::InitPlayerPositionAndForward(engine::Transform* t) {
  if (t) InitPlayerPositionAndForward(t->position(), t->forward());
}

void InteractiveSceneModule::InitPlayerPositionAndForward(engine::Vector3 pos, engine::Vector3 forward) {
  if (!m_Player) return;
  m_Player->setPosition(SceneUtils::CorrectPosition(pos));
  m_Player->setForward(forward);
  // The enter message sends the move direction rather than the forward, so this has to come before
  // it.
  m_Player->setMoveDir(forward);
  SendStageEnterMsg();
  // Puts the camera at the new place at once instead of letting it glide over from the old one.
  if (GameCamera* camera = m_gameCamera.Get()) camera->SkipSmoothProcess();
}

void InteractiveSceneModule::OnPlayerAssetLoaded(BaseEntity* entity) {
  // The pointer check drops a late callback from a player that has since been replaced or removed.
  if (!m_cameraLockToPlayer || !entity || entity != m_Player.get()) return;
  SceneModule::Instance().SetSceneTargetTransform(m_sceneName, entity->transform());
  if (GameCamera* camera = m_gameCamera.Get()) camera->SkipSmoothProcess();
}

// These NPCs come from the config rows of the current map. They never enter m_dictServerNpcs, so
// the server's NPC messages cannot move or remove them.
void InteractiveSceneModule::CreateLocalNpcs() {
  for (const auto& row : ConfNpc::array()) {
    if (row->mapSn() != m_mapSn) continue;
    auto npc = std::make_shared<NpcEntity>();
    if (!npc->Init(row)) continue;
    WorldModule::Instance().AddEntity(npc);
    m_lstNpcs.push_back(std::move(npc));
  }
}

void InteractiveSceneModule::InitSceneItems() {
  m_sceneItemList.clear();
  for (SceneItem* item : SceneModule::Instance().GetSceneComponents<SceneItem>(m_sceneName)) {
    m_sceneItemList.emplace_back(item);
    PrepareSceneItem(item);
  }
}

void InteractiveSceneModule::PrepareSceneItem(SceneItem* item) {
  if (item->m_canClick) {
    item->AddClickEvent([this](SceneItem* clicked) { OnSceneItemClick(clicked); });
    return;
  }
  auto entity = std::make_shared<SceneEntity>();
  entity->Init(item);
  WorldModule::Instance().AddEntity(entity);
  m_sceneEntityList.push_back(std::move(entity));
}

void InteractiveSceneModule::AddSceneItem(SceneItem* item) {
  if (!item) return;
  for (const auto& held : m_sceneItemList) {
    if (held.Get() == item) return;
  }
  m_sceneItemList.emplace_back(item);
  PrepareSceneItem(item);
}

void InteractiveSceneModule::RemoveSceneItem(SceneItem* item) {
  std::erase_if(m_sceneItemList, [item](const auto& held) { return held.Get() == item; });
  auto found = std::find_if(m_sceneEntityList.begin(), m_sceneEntityList.end(),
                            [item](const auto& entity) { return entity->Item() == item; });
  if (found == m_sceneEntityList.end()) return;
  // The world is told before the erase, because the list entry supplies the pointer.
  WorldModule::Instance().RemoveEntityImmediate(found->get());
  m_sceneEntityList.erase(found);
}

// The default reaction is the same for each item: open the guide if that hook is set.
void InteractiveSceneModule::OnSceneItemClick(SceneItem*) {
  if (const auto& showGuide = SceneHooks::Get().guide.showGuide) showGuide();
}

// Private scenes are ready at once, while public ones wait until the server has named a stage.
bool InteractiveSceneModule::IsStartReady() const { return !m_isPublicScene || CurStage() != nullptr; }

bool InteractiveSceneModule::IsCameraTargetEntity(const BaseEntity* entity) const {
  return entity && entity == m_Player.get();
}

void InteractiveSceneModule::ClearOtherPlayers() {
  for (const auto& [id, player] : m_dictOtherPlayers)
    WorldModule::Instance().RemoveEntityImmediate(player.get());
  m_dictOtherPlayers.clear();
}

void InteractiveSceneModule::OnSCStageSwitch(const std::shared_ptr<const pb::SCStageSwitch>& data) {
  // Messages without a real stage are ignored, so a non-null CurStage means that a stage has been
  // entered.
  if (!data->dStageTo() || data->dStageTo()->eStage() == pb::EStage::StageNone) return;
  CurStage() = data;
}

void InteractiveSceneModule::OnSCStageMove(const pb::SCStageMove& data) {
  if (!m_isEnter || data.id() == OwnHumanId() || data.dStageMove().empty()) return;
  ScenePlayerEntity* player = OtherPlayer(data.id());
  // Only the newest step counts. With steps at (1, 1), (2, 1) and (3, 1) the player goes straight
  // to (3, 1).
  const auto& step = data.dStageMove().back();
  if (!player || !step) return;
  const auto target = GroundOf(step->pos());
  if (!target) return;
  // Type 2 names a destination to run to. For other types the position is where the player already
  // is, so it is set directly and the direction and stop flag follow.
  if (step->moveType() == 2) {
    player->StartPathFinding(*target, nullptr, kOtherPathStopDistance, MoveLevel::Run);
    return;
  }
  player->SetPosition(*target, false);
  if (const auto dir = pb::GroundFromWire(step->dir())) {
    // The wire direction has only x and z, so y is carried over from the present direction.
    const engine::Vector3 facing(dir->x, player->MoveDir().y, dir->z);
    player->setForward(facing);
    player->setMoveDir(facing);
  }
  if (step->isStop()) {
    player->StopMove();
  } else {
    player->StartMove(MoveLevel::Run);
  }
}

void InteractiveSceneModule::OnSCStageObjectAppear(const pb::SCStageHumanAppear& data) {
  if (!m_isEnter) return;
  const std::int64_t own = OwnHumanId();
  for (const auto& human : data.dStageHuman()) {
    // Known ids are skipped, so a repeated appear message neither rebuilds a player nor leaves the
    // first one orphaned in the world. The own player is held in m_Player and must not show up
    // twice.
    if (!human || human->id() == own || m_dictOtherPlayers.contains(human->id())) continue;
    CreateOtherPlayer(human);
  }
}

std::shared_ptr<ScenePlayerEntity> InteractiveSceneModule::CreateOtherPlayer(
    std::shared_ptr<const pb::DStageHuman> human) {
  auto player = NewPlayerEntity();
  if (!player->InitWithStageHuman(human, m_isRiding, m_playerObstacleAvoidanceType)) return nullptr;
  WorldModule::Instance().AddEntity(player);
  // The key is the entity's ID, while lookups use the id from the wire, so InitWithStageHuman has
  // to give the entity that same id.
  m_dictOtherPlayers[player->ID] = player;
  return player;
}

void InteractiveSceneModule::OnSCStageObjectDisappear(const pb::SCStageHumanDisappear& data) {
  if (!m_isEnter) return;
  const std::int64_t own = OwnHumanId();
  for (const std::int64_t id : data.id()) {
    if (id != own) RemoveOtherPlayer(id);
  }
}

// An unknown id is ignored, so a disappear message for a player that was never created does no
// harm.
void InteractiveSceneModule::RemoveOtherPlayer(std::int64_t humanId) {
  auto found = m_dictOtherPlayers.find(humanId);
  if (found == m_dictOtherPlayers.end()) return;
  WorldModule::Instance().RemoveEntityImmediate(found->second.get());
  m_dictOtherPlayers.erase(found);
}

void InteractiveSceneModule::OnSCStageNPCUpdate(const pb::SCStageNPCUpdate& data) {
  if (!m_isEnter) return;
  for (const auto& record : data.dStageNPC()) {
    if (!record) continue;
    // One message serves both cases: a known NPC is sent to its new position index, and an unknown
    // one is created and put in both containers.
    if (NpcEntity* known = ServerNpc(record->id())) {
      known->GoToTargetPosIdx(record->posIdx());
      continue;
    }
    auto npc = std::make_shared<NpcEntity>();
    if (!npc->Init(std::shared_ptr<const pb::DStageNPC>(record))) continue;
    WorldModule::Instance().AddEntity(npc);
    m_lstNpcs.push_back(npc);
    m_dictServerNpcs[record->id()] = std::move(npc);
  }
}

void InteractiveSceneModule::OnSCStageNPCDisappear(const pb::SCStageNPCDisappear& data) {
  if (!m_isEnter) return;
  for (const std::string& id : data.id()) {
    auto found = m_dictServerNpcs.find(id);
    if (found == m_dictServerNpcs.end()) continue;
    WorldModule::Instance().RemoveEntity(found->second.get());
    // The list entry is found by comparing with the map's pointer, so the map entry has to be
    // erased last.
    std::erase(m_lstNpcs, found->second);
    m_dictServerNpcs.erase(found);
  }
}

// The first live item of the type in list order is used. When there is none, nothing moves and
// onArrive is never called.
void InteractiveSceneModule::MoveToSceneItem(SceneItemType type, std::function<void()> onArrive) {
  for (const auto& held : m_sceneItemList) {
    if (SceneItem* item = held.Get(); item && item->type == type)
      return MoveToSceneItem(item, std::move(onArrive));
  }
}

void InteractiveSceneModule::MoveToSceneItem(SceneItem* item, std::function<void()> onArrive) {
  if (!m_Player || !item) return;
  if (!onArrive) {
    // The item may be destroyed during the walk, so the default arrival action holds it weakly and
    // does nothing if it is gone.
    engine::WeakRef<SceneItem> weak(item);
    onArrive = [this, weak] {
      if (SceneItem* arrived = weak.Get()) OnSceneItemClick(arrived);
    };
  }
  const engine::Vector3 close = item->closeTrans()->position();
  const engine::Vector3 target =
      SceneUtils::GetValidPosition(m_Player->Position(), close, item->m_interactiveDist);
  engine::Vector3 facing = target - m_Player->Position();
  facing.y = 0;
  // A player already at the target gives a zero vector, which has no direction to face, so the
  // turn is skipped.
  if (glm::length(facing) > 0) {
    m_Player->setForward(facing);
    if (GameCamera* camera = m_gameCamera.Get()) {
      // The angle is measured from +z towards +x: a facing of (0, 0, 1) gives 0 degrees and (1, 0,
      // 0) gives 90.
      camera->SetTargetEulerAngleY(glm::degrees(std::atan2(facing.x, facing.z)));
    }
  }
  m_Player->StartPathFinding(target, std::move(onArrive), item->m_interactiveDist, MoveLevel::Run);
  SendPathFindingStageMove(target);
}

// Runs on every update and reports on each pass, not only when something comes into or goes out of
// range, so listeners hear the same item or NPC repeatedly.
void InteractiveSceneModule::DetectNear() {
  if (!m_Player || !m_IsDetect) return;
  const engine::Vector3 own = m_Player->Position();
  SceneItem* nearest = nullptr;
  // Starting at the limit makes one comparison do two jobs: an item at or beyond it is never
  // chosen, and a closer one replaces the last. With two items inside the limit at 2 and 1.5, the
  // second wins.
  float nearestDistance = kItemNearDistance;
  for (const auto& entity : WorldModule::Instance().EntityList()) {
    const auto* standIn = dynamic_cast<const SceneEntity*>(entity.get());
    if (!standIn) continue;
    const float distance = glm::distance(standIn->Position(), own);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = standIn->Item();
    }
  }
  // Reported after the loop, so a handler that adds or removes entities cannot disturb the
  // iteration.
  if (nearest) {
    Messenger::Broadcast(GameEvent::InteractionScene_OnItemNear, nearest);
    OnItemNear(nearest);
  } else {
    OnNotItemNear();
  }

  std::vector<NpcEntity*> near;
  for (const auto& npc : m_lstNpcs) {
    const auto& cfg = npc->cfgNpc();
    // The range is set per NPC by its config row, and an NPC without a row is never near.
    const bool inRange =
        cfg && glm::distance(npc->Position(), own) < static_cast<float>(cfg->interactiveRange());
    if (inRange) near.push_back(npc.get());
    // Called for every plate on each pass, so plates of NPCs left behind are switched off too.
    if (auto* plate = dynamic_cast<NPCInfo*>(npc->infoUI())) plate->ShowFun(inRange);
  }
  if (near.empty()) {
    OnNotNpcNear();
  } else {
    Messenger::Broadcast(GameEvent::InteractionScene_OnNpcNear, near);
    OnNpcNear(near);
  }
}

void InteractiveSceneModule::OnEntityStartMove(BaseEntity* entity) {
  if (!m_IsShow || !IsCameraTargetEntity(entity)) return;
  auto* movable = dynamic_cast<MovableEntity*>(entity);
  GameCamera* camera = m_gameCamera.Get();
  // Only path finding turns on the rear view; a move started any other way leaves the camera as it
  // is.
  if (movable && movable->IsPathFinding() && camera) camera->m_isRearView = true;
}

// Clears the rear view set at the start of path finding, and only while the scene is shown.
void InteractiveSceneModule::OnEntityStopPathFinding(BaseEntity* entity) {
  if (!m_IsShow || !IsCameraTargetEntity(entity)) return;
  if (GameCamera* camera = m_gameCamera.Get()) camera->m_isRearView = false;
}

}  // namespace game
