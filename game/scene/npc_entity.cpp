/*
 * Sets up an NPC either from a config row, at a random one of the row's positions, or from a
 * server's stage record, on a waypoint of a scene path that it then walks on command. Both ways
 * check their input before the base Init, so a refusal leaves the entity untouched, and both
 * request the model last, once name and place are set. The info widget comes and goes with the
 * model, through hooks shared by all NPCs.
 */
#include "game/scene/npc_entity.h"

#include "engine/random.h"
#include "engine/singleton.h"
#include "game/config/conf_act_npc.h"
#include "game/config/conf_npc.h"
#include "game/scene/scene_module.h"
#include "game/scene/scene_path.h"
#include "game/scene/walker_rows.h"
#include "game/shell/core/game_log.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/stage.msg.h"

namespace game {

NpcEntity::InfoWidgetHooks& NpcEntity::InfoWidget() { return engine::Singleton<InfoWidgetHooks>::Instance(); }

bool NpcEntity::Init(std::shared_ptr<const ConfNpc> cfg) {
  if (!cfg) return false;
  const auto& positions = cfg->position();
  if (positions.empty()) {
    GameLog::Logic().Error("Npc {0}: no position", cfg->sn());
    return false;
  }
  MovableEntity::Init();
  m_cfgNpc = std::move(cfg);
  ID = m_cfgNpc->sn();
  setName(m_cfgNpc->name());
  SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
  const int index = engine::Random::Shared().Range(0, static_cast<int>(positions.size()));
  SetPosition(WalkerRows::NpcSpawnPosition(positions[index]), false);
  // Position and rotation share one index. The rotation list may be shorter; the NPC then keeps
  // the facing it had.
  if (index < static_cast<int>(m_cfgNpc->rotation().size())) {
    const engine::Vector3 forward = WalkerRows::YawForward(static_cast<float>(m_cfgNpc->rotation()[index]));
    setForward(forward);
    setMoveDir(forward);
  }
  LoadAssetBySn(m_cfgNpc->modelSn(), BundleType::Character, PrefabCategory::Npc);
  return true;
}

bool NpcEntity::Init(std::shared_ptr<const pb::DStageNPC> dStageNPC) {
  if (!dStageNPC) return false;
  auto rows = WalkerRows::FindStageNpcRows(*dStageNPC);
  if (!rows) return false;
  ScenePath* path = SceneModule::Instance().GetScenePath(dStageNPC->pathId());
  // A missing path and an unknown server point both end up as -1, so one check refuses them.
  const int waypointIndex = path ? path->GetServerPointIdx(dStageNPC->posIdx()) : -1;
  if (waypointIndex < 0) {
    GameLog::Logic().Error("Stage NPC {0}: no server point {1} on path {2}", dStageNPC->id(),
                           dStageNPC->posIdx(), dStageNPC->pathId());
    return false;
  }
  MovableEntity::Init();
  m_stageNpc = std::move(dStageNPC);
  m_cfgActNpc = std::move(rows->actNpc);
  m_cfgNpc = std::move(rows->npc);
  ID = m_cfgNpc->sn();
  setName(m_cfgNpc->name());
  SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
  m_scenePath = path;
  // Goal and next waypoint start out equal, so the NPC stands until a later point is named.
  m_targetPosIdx = waypointIndex;
  m_nextWaypointIndex = waypointIndex;
  SetPosition(path->GetWaypointPosition(waypointIndex, true), false);
  LoadAssetBySn(m_cfgNpc->modelSn(), BundleType::Character, PrefabCategory::Npc);
  return true;
}

void NpcEntity::GoToTargetPosIdx(int posIdx) {
  const ScenePath* path = m_scenePath.Get();
  const int waypointIndex = path ? path->GetServerPointIdx(posIdx) : -1;
  if (waypointIndex < 0) {
    GameLog::Logic().Error("Stage NPC {0}: no server point {1}", m_stageNpc ? m_stageNpc->id() : "", posIdx);
    return;
  }
  m_targetPosIdx = waypointIndex;
  checkMoveToTargetPos();
}

// Walks one leg and is called again on its arrival. With the next waypoint at 2 and the goal at 4
// it walks to 3, then to 4, then returns. It only goes forward: a goal at or behind the next
// waypoint starts nothing.
void NpcEntity::checkMoveToTargetPos() {
  const ScenePath* path = m_scenePath.Get();
  if (!path || m_nextWaypointIndex >= m_targetPosIdx) return;
  ++m_nextWaypointIndex;
  StartPathFinding(
      path->GetWaypointPosition(m_nextWaypointIndex, true), [this] { checkMoveToTargetPos(); },
      kLegStopDistance, MoveLevel::Run);
}

void NpcEntity::OnLoadedAsset() {
  MovableEntity::OnLoadedAsset();
  const auto& add = InfoWidget().add;
  // A widget that is still there is kept, so a repeated load does not add a second one.
  if (!m_NpcInfo && m_cfgNpc && add) m_NpcInfo = add(this);
}

void NpcEntity::OnUnloadedAsset(bool isDeInit) {
  // The widget goes before the base class unloads the model.
  if (engine::Component* widget = m_NpcInfo.Get(); widget && InfoWidget().destroy)
    InfoWidget().destroy(widget);
  m_NpcInfo = nullptr;
  MovableEntity::OnUnloadedAsset(isDeInit);
}

void NpcEntity::InitSkinMgr() {
  MovableEntity::InitSkinMgr();
  if (!m_cfgNpc) return;
  // Without a look in the config row the model keeps the skin it has.
  if (const auto look = WalkerRows::NpcLook(*m_cfgNpc)) ChangeSkinByDModel(*look, nullptr);
}

}  // namespace game
