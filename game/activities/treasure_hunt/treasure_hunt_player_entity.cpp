/*
 * Carries a dig from its start through its strokes to its end, with the tool's acts and the tool
 * model kept in step. StartDig sets the stroke counter going, Update advances it and either plays
 * the next act or hands over to EndDig. Stroke acts, the start and the end go through
 * m_digActName, so a running act can be stopped by name. The tool sn outlives the loading of the
 * player model, which is why both setDigToolSn and OnAllAssetLoaded can load the tool.
 */
#include "game/activities/treasure_hunt/treasure_hunt_player_entity.h"

#include <utility>

#include "game/act/act_mgr.h"
#include "game/act/events/sound_speech_events.h"
#include "game/config/conf_dig_tool.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/social/team/team_module.h"
#include "protocol/fight/dig.msg.h"

namespace game {

void TreasureHuntPlayerEntity::setDigToolSn(std::int32_t toolSn) {
  // The same sn goes on when its model is not in yet, so a repeated call can still load it.
  if (m_digTool.DigToolSn() == toolSn && m_digTool.Model()) return;
  m_digTool.Unload(*this);
  m_digTool.Keep(toolSn);
  // No tool on the task map; a model on its way takes the tool when it is in.
  if (InTaskMap() || !IsAllAssetLoaded()) return;
  m_digTool.Load(*this, toolSn, IsRiding());
}

void TreasureHuntPlayerEntity::OnAllAssetLoaded() {
  if (!InTaskMap() && !m_digTool.Model()) m_digTool.Load(*this, m_digTool.DigToolSn(), IsRiding());
  ScenePlayerEntity::OnAllAssetLoaded();
}

void TreasureHuntPlayerEntity::OnUnloadedAsset(bool isDeInit) {
  m_digTool.Unload(*this);
  ScenePlayerEntity::OnUnloadedAsset(isDeInit);
}

void TreasureHuntPlayerEntity::OnMount() {
  ScenePlayerEntity::OnMount();
  m_digTool.Show(*this, false);
}

void TreasureHuntPlayerEntity::OnDismount() {
  ScenePlayerEntity::OnDismount();
  m_digTool.Show(*this, true);
}

void TreasureHuntPlayerEntity::StartDig(std::shared_ptr<const pb::SCTeamDigBox> msg, bool isDigUpTreasure) {
  // Read before msg is moved away below; without a msg the parameter alone decides.
  m_isDigUpTreasure = isDigUpTreasure || (msg && msg->isDigBox());
  m_teamDigBoxMsg = std::move(msg);
  StopMove();
  // A restart stops the old act here, before PlayStrokeAct overwrites the name it is stopped by.
  if (m_isDigging) StopAct(m_digActName, true);
  PlayStrokeAct(m_stroke.Start());
  setIsDigging(true);
}

void TreasureHuntPlayerEntity::EndDig(bool forceStop) {
  if (!m_isDigging) return;
  setIsDigging(false);
  if (forceStop) {
    StopAct(m_digActName, true);
    m_digActName.clear();
    return;
  }
  // m_isDigging is already false here, so digEnded may start the next dig from inside its call.
  if (m_isDigUpTreasure) DigUpTreasure();
  if (m_seams.digEnded) m_seams.digEnded(*this);
}

void TreasureHuntPlayerEntity::DigUpTreasure() { PlayToolAct(&ConfDigTool::digUpAct); }

void TreasureHuntPlayerEntity::Update(float deltaTime) {
  ScenePlayerEntity::Update(deltaTime);
  if (!m_isDigging || !m_seams.random) return;
  const DigStroke::Step step = m_stroke.Advance(deltaTime, *m_seams.random);
  // The end is tested first, so the step that ends the dig plays no further stroke.
  if (step.ended) {
    EndDig(false);
  } else if (step.started) {
    PlayStrokeAct(*step.started);
  }
}

// The flag changes before the broadcast, so a listener that asks IsDigging gets the new state.
void TreasureHuntPlayerEntity::setIsDigging(bool digging) {
  m_isDigging = digging;
  Messenger::Broadcast(GameEvent::TreasureHunt_DigStatusChange, static_cast<BaseEntity*>(this), digging);
}

void TreasureHuntPlayerEntity::PlayStrokeAct(DigStroke::Act act) {
  m_digActName = PlayToolAct(act == DigStroke::Act::Rest ? &ConfDigTool::digRestAct : &ConfDigTool::digAct);
}

std::string TreasureHuntPlayerEntity::PlayToolAct(const std::string& (ConfDigTool::*column)() const) {
  const auto tool = ConfDigTool::Get(m_digTool.DigToolSn());
  if (!tool || (tool.get()->*column)().empty()) return {};
  const std::string name = GetFileNameBySex((tool.get()->*column)());
  static const ActMgr::EventTypes kSilent = {typeid(AudioEvent)};
  PlayAct(name, nullptr, 1, TeamModule::Instance().IsTeammate(ID) ? nullptr : &kSilent);
  return name;
}

}  // namespace game
