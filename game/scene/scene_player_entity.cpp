/*
 * Sets up a walking player in two stages. The init calls look up the config row, fill in identity,
 * look and avoidance, then ask for the model; the load hooks later dress that model and pair it
 * with a name plate. The row and the appearance record are stored before the load because dressing
 * reads both.
 */
#include "game/scene/scene_player_entity.h"

#include "game/config/conf_player.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_utils.h"
#include "game/scene/ui_stage_module.h"
#include "game/scene/walker_rows.h"
#include "game/shell/core/game_log.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/ground_units.h"
#include "protocol/fight/stage.msg.h"

namespace game {

bool ScenePlayerEntity::Init(const pb::DHuman& human, bool riding, engine::ObstacleAvoidanceType avoidance) {
  const auto& base = human.dHumanBase();
  // A snapshot without a base is looked up as row 0. The lookup comes before MovableEntity::Init,
  // so a refused entity stays uninitialised and requests no asset.
  auto row = WalkerRows::FindPlayerRow(base ? base->playerSn() : 0);
  if (!row) return false;
  MovableEntity::Init();
  setLayer("Player");
  ID = base->humanId();
  setName(base->name());
  m_dModel = human.dModel();
  SetObstacleAvoidanceType(avoidance);
  m_cfgPlayer = std::move(row);
  LoadAssetBySn(m_cfgPlayer->modelSn(), BundleType::Character, PrefabCategory::Player);
  if (riding) InitHorseSn();
  return true;
}

bool ScenePlayerEntity::InitWithStageHuman(std::shared_ptr<const pb::DStageHuman> humanInfo, bool riding,
                                           engine::ObstacleAvoidanceType avoidance) {
  if (!humanInfo) return false;
  const auto ground = pb::GroundFromWire(humanInfo->pos());
  if (!ground) {
    GameLog::Logic().Error("Stage human {0}: no position", humanInfo->id());
    return false;
  }
  auto row = WalkerRows::FindPlayerRow(humanInfo->playerSn());
  if (!row) return false;
  MovableEntity::Init();
  // The record is moved here, so humanInfo is null from now on and the lines below must read
  // m_stageHuman.
  m_stageHuman = std::move(humanInfo);
  setLayer("Player");
  ID = m_stageHuman->id();
  setName(m_stageHuman->name());
  m_dModel = m_stageHuman->dModel();
  SetObstacleAvoidanceType(avoidance);
  SetPosition({ground->x, SceneUtils::GetGroundHeight(ground->x, ground->z), ground->z}, false);
  // Without a direction the facing stays.
  if (const auto dir = pb::GroundFromWire(m_stageHuman->dir())) setMoveDir({dir->x, MoveDir().y, dir->z});
  m_cfgPlayer = std::move(row);
  LoadAssetBySn(m_cfgPlayer->modelSn(), BundleType::Character, PrefabCategory::Player);
  if (riding) InitHorseSn();
  return true;
}

// Picks the serial only. When there is no horse for the sex, the earlier value stays.
void ScenePlayerEntity::InitHorseSn() {
  if (auto horse = WalkerRows::HorseModelSn(IsMale())) m_horseModelSn = std::move(*horse);
}

void ScenePlayerEntity::OnLoadedAsset() {
  RiderEntity::OnLoadedAsset();
  PlayerName* plate = UIStageModule::Instance().AddPlayerName(this);
  m_playerName = plate;
  // A player hidden before its model came keeps its plate hidden.
  if (plate) plate->Show(RealVisible());
}

// The plate goes and its reference is cleared before the base class unloads, so a visibility
// refresh during that call finds no plate to touch.
void ScenePlayerEntity::OnUnloadedAsset(bool isDeInit) {
  if (PlayerName* plate = m_playerName.Get()) UIStageModule::DestroyPlayerName(plate);
  m_playerName = nullptr;
  RiderEntity::OnUnloadedAsset(isDeInit);
}

void ScenePlayerEntity::InitSkinMgr() {
  RiderEntity::InitSkinMgr();
  // The pointer leads into the row, which m_cfgPlayer keeps alive. The row must be set by now.
  if (m_dModel) ChangeSkinByDModel(*m_dModel, &m_cfgPlayer->nakedBodyParts());
}

// This may run before the model is in; there is no plate then, and OnLoadedAsset applies the
// visibility later.
void ScenePlayerEntity::RefreshVisible() {
  RiderEntity::RefreshVisible();
  if (PlayerName* plate = m_playerName.Get()) plate->Show(RealVisible());
}

}  // namespace game
