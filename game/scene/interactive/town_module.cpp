/*
 * Runs two walkable scenes, town and city, on the shared InteractiveSceneModule, each with its own
 * scene type, map and panel. Overrides call the base first, except Init, which sets its fields
 * beforehand. The town also talks to the server: it asks for the stage switch and challenges the
 * nearest NPC, with a wait display up until the reply.
 */
#include "game/scene/interactive/town_module.h"

#include "engine/singleton.h"
#include "game/player/typed_handler.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/npc_entity.h"
#include "game/shell/link/connect_api.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

void TownModuleOpenByName(std::string_view className) {
  // A name that is not registered opens nothing.
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Open(type);
}

void CloseByName(std::string_view className) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Close(type, true);
}

}  // namespace

TownModule& TownModule::Instance() { return engine::Singleton<TownModule>::Instance(); }

void TownModule::Init() {
  // Set before the base Init, so that it already finds them in place.
  m_isPublicScene = true;
  m_SceneType = SceneType::Town;
  InteractiveSceneModule::Init();
}

void TownModule::RegMsgAndEvents() {
  InteractiveSceneModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCEnterNPCFight, On<pb::SCEnterNPCFight>(this, [](const auto& msg) {
                      // Ends the wait begun in StartChallengeNpc whatever the result; a code other
                      // than 0 is also shown as a tip.
                      PopupManager::ShowWait(false, "");
                      if (msg->resultCode() != 0) PopupManager::ShowTips(msg->resultCode());
                    }));
  EHandler().RegMsg(pb::MsgDef::SCUpdateTownStatus, On<pb::SCUpdateTownStatus>(this, [this](const auto& msg) {
                      m_townStatus = msg->status();
                    }));
}

void TownModule::Reset() {
  InteractiveSceneModule::Reset();
  m_nearestNpc.reset();
  m_townStatus = pb::ETownStatus::ETownOpen;
}

void TownModule::ShowTown() {
  TownModuleOpenByName("MainUIPanel");
  // The request goes out before the map is shown, and Show is called without waiting for the
  // answer.
  SendStageSwitch(pb::EStage::StageTown, 0);
  Show(PanelRegistry::Find("SmallTownPanel"), kTownMapSn, CacheMapType::Other, true);
}

// Keeps the NPC's stage record, not the entity; null clears the choice.
void TownModule::SetNearestNPC(const NpcEntity* npc) { m_nearestNpc = npc ? npc->stageNpc() : nullptr; }

// Does nothing while no NPC is near, so no wait display is left without a request.
void TownModule::StartChallengeNpc() {
  if (!m_nearestNpc) return;
  auto msg = std::make_shared<pb::CSEnterNPCFight>();
  msg->setNpcId(m_nearestNpc->id());
  msg->setActNpcSn(m_nearestNpc->actNpcSn());
  ConnectAPI::QueuePacket(std::move(msg));
  PopupManager::ShowWait(true, "");
}

void TownModule::OnSceneHide() {
  InteractiveSceneModule::OnSceneHide();
  CloseByName("SmallTownPanel");
}

CityModule& CityModule::Instance() { return engine::Singleton<CityModule>::Instance(); }

void CityModule::Init() {
  m_SceneType = SceneType::City;
  InteractiveSceneModule::Init();
}

// Unlike ShowTown, this neither opens the main panel nor sends a stage switch.
void CityModule::ShowCity() {
  Show(PanelRegistry::Find("OutdoorPanel"), kCityMapSn, CacheMapType::Other, true);
}

void CityModule::OnSceneHide() {
  InteractiveSceneModule::OnSceneHide();
  CloseByName("OutdoorPanel");
}

void CityModule::OnSceneItemClick(SceneItem* item) {
  InteractiveSceneModule::OnSceneItemClick(item);
  if (item && item->type == SceneItemType::CardLottery) TownModuleOpenByName("CardLotteryPanel");
}

}  // namespace game
